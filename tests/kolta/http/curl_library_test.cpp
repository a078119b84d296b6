// The HTTP library's entry points, opened at the first call: every kind of option value
// and of information reaches the library and comes back as it was given.
#include <gtest/gtest.h>

#include <string>

#include "kolta/curl_global_init.h"
#include "kolta/http/curl_library.h"

namespace {

std::size_t discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

TEST(CurlLibrary, OptionsOfEveryKindReachTheLibrary) {
    kolta::CurlGlobalInit init;
    CURL* handle = kolta::curl::easy_init();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(kolta::curl::easy_setopt(handle, CURLOPT_URL, "https://verdane2.invalid/farm"), CURLE_OK);
    EXPECT_EQ(kolta::curl::easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, 15L), CURLE_OK);
    EXPECT_EQ(kolta::curl::easy_setopt(handle, CURLOPT_WRITEFUNCTION, &discard), CURLE_OK);
    EXPECT_EQ(kolta::curl::easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(1) << 40), CURLE_OK);
    EXPECT_EQ(kolta::curl::easy_setopt(handle, CURLOPT_CAPATH, nullptr), CURLE_OK);
    // A value the library refuses says the option came through with its value.
    EXPECT_EQ(kolta::curl::easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, -1L), CURLE_BAD_FUNCTION_ARGUMENT);
    char* url = nullptr;
    ASSERT_EQ(kolta::curl::easy_getinfo(handle, CURLINFO_EFFECTIVE_URL, &url), CURLE_OK);
    ASSERT_NE(url, nullptr);
    EXPECT_EQ(std::string(url), "https://verdane2.invalid/farm");
    long status = -1;
    EXPECT_EQ(kolta::curl::easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status), CURLE_OK);
    EXPECT_EQ(status, 0);
    curl_slist* headers = kolta::curl::slist_append(nullptr, "Expect:");
    ASSERT_NE(headers, nullptr);
    EXPECT_EQ(kolta::curl::easy_setopt(handle, CURLOPT_HTTPHEADER, headers), CURLE_OK);
    kolta::curl::easy_cleanup(handle);
    kolta::curl::slist_free_all(headers);
    EXPECT_STREQ(kolta::curl::easy_strerror(CURLE_OK), "No error");
}

TEST(CurlLibrary, AddressesAreTakenApart) {
    CURLU* parsed = kolta::curl::url();
    ASSERT_NE(parsed, nullptr);
    ASSERT_EQ(kolta::curl::url_set(parsed, CURLUPART_URL, "https://patches.verdane2.invalid/list", 0), CURLUE_OK);
    char* host = nullptr;
    ASSERT_EQ(kolta::curl::url_get(parsed, CURLUPART_HOST, &host, 0), CURLUE_OK);
    EXPECT_EQ(std::string(host), "patches.verdane2.invalid");
    kolta::curl::free(host);
    kolta::curl::url_cleanup(parsed);
}

TEST(CurlLibrary, AMultiHandleRunsWithNothingToDo) {
    CURLM* multi = kolta::curl::multi_init();
    ASSERT_NE(multi, nullptr);
    int running = -1;
    EXPECT_EQ(kolta::curl::multi_perform(multi, &running), CURLM_OK);
    EXPECT_EQ(running, 0);
    int queued = -1;
    EXPECT_EQ(kolta::curl::multi_info_read(multi, &queued), nullptr);
    EXPECT_EQ(kolta::curl::multi_poll(multi, nullptr, 0, 0, nullptr), CURLM_OK);
    EXPECT_EQ(kolta::curl::multi_cleanup(multi), CURLM_OK);
}

}  // namespace
