#include "platform/find_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/named_blocks.h"

namespace {

TEST(FindFiles, Wildcards) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    const Case cases[] = {
        {"*", "abc", true},       {"*.PNG", "a.png", true},  {"*.png", "a.png.bak", false},
        {"a?c", "ABC", true},     {"a?c", "ac", false},      {"*.*", "noext", true},
        {"*b*", "abc", true},     {"*x*", "abc", false},     {"abc", "abd", false},
        {"a*c*e", "abcde", true}, {"a*c*e", "abcd", false},  {"", "", true},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::wildcard_match(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(FindFiles, FileTimes) {
    EXPECT_EQ(platform::unix_time_to_file_time(0, 0), 116444736000000000u);
    EXPECT_EQ(platform::unix_time_to_file_time(1, 500), 116444736010000005u);
}

TEST(FindFiles, SearchesIgnoreCaseAndTakeEitherSeparator) {
    std::string root = "find_" + std::to_string(platform::current_process_id());
    std::filesystem::create_directories(root + "/Sub/Inner");
    std::ofstream(root + "/Sub/b.PNG") << "12345";
    std::ofstream(root + "/Sub/a.png") << "1";
    std::ofstream(root + "/Sub/c.txt") << "1";

    platform::FindData data;
    std::vector<std::string> names;
    platform::DiskSearch* search = platform::find_first_file(root + "\\SUB\\*.png", data);
    ASSERT_NE(search, nullptr);
    do names.push_back(data.file_name);
    while (platform::find_next_file(search, data));
    platform::find_close(search);
    EXPECT_EQ(names, (std::vector<std::string>{"a.png", "b.PNG"}));

    search = platform::find_first_file(root + "/sub/B.png", data);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(data.file_size_low, 5u);
    EXPECT_EQ(data.attributes & platform::file_attribute_directory, 0u);
    EXPECT_EQ(data.last_write_time, platform::file_write_time(root + "/Sub/b.PNG"));
    EXPECT_FALSE(platform::find_next_file(search, data));
    platform::find_close(search);

    search = platform::find_first_file(root + "/sub/inn*", data);
    ASSERT_NE(search, nullptr);
    EXPECT_STREQ(data.file_name, "Inner");
    EXPECT_NE(data.attributes & platform::file_attribute_directory, 0u);
    platform::find_close(search);

    EXPECT_EQ(platform::find_first_file(root + "/none/*", data), nullptr);
    EXPECT_EQ(platform::find_first_file(root + "/sub/*.bmp", data), nullptr);
    EXPECT_EQ(platform::file_write_time(root + "/none"), 0u);
    std::filesystem::remove_all(root);
}

}  // namespace
