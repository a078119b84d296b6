#include "platform/system_library.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(SystemLibrary, OpensALibraryOfTheSystemByItsFileName) {
    const platform::SystemLibrary c_library("libc.so.6");
    ASSERT_TRUE(c_library.loaded());
    using Length = std::size_t (*)(const char*);
    const auto length = reinterpret_cast<Length>(c_library.entry("strlen"));
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length("farm"), 4u);
    EXPECT_EQ(c_library.entry("no_such_verdane_entry"), nullptr);
}

TEST(SystemLibrary, AMissingLibraryHasNoEntries) {
    const platform::SystemLibrary missing("libno_such_verdane_library.so.1");
    EXPECT_FALSE(missing.loaded());
    EXPECT_EQ(missing.entry("strlen"), nullptr);
}

}  // namespace
