#include "kolta/curl_global_init.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(CurlGlobalInit, TheLibraryStartsOnceHoweverManyObjectsAreMade) {
    kolta::CurlGlobalInit first;
    EXPECT_EQ(kolta::curl_initialisations(), 1);
    std::vector<std::thread> threads;
    for (int i = 0; i < 3; ++i) threads.emplace_back([] { kolta::CurlGlobalInit init; });
    for (std::thread& thread : threads) thread.join();
    kolta::CurlGlobalInit another;
    EXPECT_EQ(kolta::curl_initialisations(), 1);
}

}  // namespace
