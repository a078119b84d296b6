// The HTTP library's entry points, opened at the first call: every kind of option value
// and of information reaches the library and comes back as it was given.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <string>

#include "kolta/curl_global_init.h"

namespace {

std::size_t discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

TEST(CurlLibrary, OptionsOfEveryKindReachTheLibrary) {
    kolta::CurlGlobalInit init;
    CURL* handle = curl_easy_init();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(curl_easy_setopt(handle, CURLOPT_URL, "https://verdane2.invalid/farm"), CURLE_OK);
    EXPECT_EQ(curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, 15L), CURLE_OK);
    EXPECT_EQ(curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &discard), CURLE_OK);
    EXPECT_EQ(curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(1) << 40), CURLE_OK);
    EXPECT_EQ(curl_easy_setopt(handle, CURLOPT_CAPATH, nullptr), CURLE_OK);
    // A value the library refuses says the option came through with its value.
    EXPECT_EQ(curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, -1L), CURLE_BAD_FUNCTION_ARGUMENT);
    char* url = nullptr;
    ASSERT_EQ(curl_easy_getinfo(handle, CURLINFO_EFFECTIVE_URL, &url), CURLE_OK);
    ASSERT_NE(url, nullptr);
    EXPECT_EQ(std::string(url), "https://verdane2.invalid/farm");
    long status = -1;
    EXPECT_EQ(curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status), CURLE_OK);
    EXPECT_EQ(status, 0);
    curl_slist* headers = curl_slist_append(nullptr, "Expect:");
    ASSERT_NE(headers, nullptr);
    EXPECT_EQ(curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers), CURLE_OK);
    curl_easy_cleanup(handle);
    curl_slist_free_all(headers);
    EXPECT_STREQ(curl_easy_strerror(CURLE_OK), "No error");
}

TEST(CurlLibrary, AddressesAreTakenApart) {
    CURLU* parsed = curl_url();
    ASSERT_NE(parsed, nullptr);
    ASSERT_EQ(curl_url_set(parsed, CURLUPART_URL, "https://patches.verdane2.invalid/list", 0), CURLUE_OK);
    char* host = nullptr;
    ASSERT_EQ(curl_url_get(parsed, CURLUPART_HOST, &host, 0), CURLUE_OK);
    EXPECT_EQ(std::string(host), "patches.verdane2.invalid");
    curl_free(host);
    curl_url_cleanup(parsed);
}

TEST(CurlLibrary, AMultiHandleRunsWithNothingToDo) {
    CURLM* multi = curl_multi_init();
    ASSERT_NE(multi, nullptr);
    int running = -1;
    EXPECT_EQ(curl_multi_perform(multi, &running), CURLM_OK);
    EXPECT_EQ(running, 0);
    int queued = -1;
    EXPECT_EQ(curl_multi_info_read(multi, &queued), nullptr);
    EXPECT_EQ(curl_multi_poll(multi, nullptr, 0, 0, nullptr), CURLM_OK);
    EXPECT_EQ(curl_multi_cleanup(multi), CURLM_OK);
}

}  // namespace
