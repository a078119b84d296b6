#include "platform/later_replacements.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/file_io.h"
#include "platform/settings_store.h"

namespace {

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replacements asked for later land in their order, each before a replacement made at
// once; one that cannot be made says so with its error.
TEST(LaterReplacements, LandInOrderBeforeAnImmediateOneAndReportFailures) {
    std::filesystem::remove_all("later");
    std::filesystem::create_directories("later");
    std::mutex lock;
    std::vector<std::string> outcomes;
    auto note = [&](const std::string& name) {
        return [&, name](bool written, int error) {
            std::lock_guard<std::mutex> guard(lock);
            outcomes.push_back(name + (written ? " written" : " failed " + std::to_string(error)));
        };
    };
    platform::replace_file_contents_later("later/settings.xml", "first", note("first"));
    platform::replace_file_contents_later("later/settings.xml", "second, longer", note("second"));
    platform::replace_file_contents_later("later/missing/settings.xml", "nowhere", note("missing"));
    ASSERT_TRUE(platform::replace_file_contents("later/settings.xml", "third"));
    {
        std::lock_guard<std::mutex> guard(lock);
        EXPECT_EQ(outcomes, (std::vector<std::string>{"first written", "second written",
                                                      "missing failed " + std::to_string(ENOENT)}));
    }
    EXPECT_EQ(read_file("later/settings.xml"), "third");

    platform::replace_file_contents_later("later/settings.xml", "fourth", note("fourth"));
    platform::finish_later_replacements("later\\settings.xml");
    EXPECT_EQ(read_file("later/settings.xml"), "fourth");
    platform::replace_file_contents_later("later/other.xml", "fifth", note("fifth"));
    platform::finish_later_replacements();
    EXPECT_EQ(read_file("later/other.xml"), "fifth");
    EXPECT_FALSE(std::filesystem::exists("later/settings.xml.tmp"));
    std::filesystem::remove_all("later");
}

// Held replacements wait until released, or until a wait for them ends the hold.
TEST(LaterReplacements, HeldReplacementsWaitForTheReleaseOrAWait) {
    std::filesystem::remove_all("held");
    std::filesystem::create_directories("held");
    platform::hold_later_replacements();
    platform::replace_file_contents_later("held/a.xml", "a", {});
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(std::filesystem::exists("held/a.xml"));
    platform::release_later_replacements();
    platform::finish_later_replacements();
    EXPECT_EQ(read_file("held/a.xml"), "a");

    platform::hold_later_replacements();
    platform::replace_file_contents_later("held/b.xml", "b", {});
    platform::finish_later_replacements("held/b.xml");
    EXPECT_EQ(read_file("held/b.xml"), "b");
    platform::replace_file_contents_later("held/c.xml", "c", {});
    platform::finish_later_replacements();
    EXPECT_EQ(read_file("held/c.xml"), "c");
    std::filesystem::remove_all("held");
}

// A value a settings store writes later is what its next read finds, and its next write
// of the key keeps it.
TEST(LaterReplacements, ASettingsStoresLaterWriteIsSeenByItsNextReadAndWrite) {
    const std::string root = (std::filesystem::current_path() / "later_store").string();
    std::filesystem::remove_all(root);
    platform::FileSettingsStore store(root);
    const std::string key = "SOFTWARE\\Maker\\Game";
    ASSERT_TRUE(store.write_later(key, "InProgress", {platform::REG_DWORD, std::string("\x01\0\0\0", 4)}));
    auto marker = store.read(key, "InProgress");
    ASSERT_TRUE(marker.has_value());
    EXPECT_EQ(marker->data, std::string("\x01\0\0\0", 4));
    ASSERT_TRUE(store.write_later(key, "InProgress", {platform::REG_DWORD, std::string("\x02\0\0\0", 4)}));
    ASSERT_TRUE(store.write(key, "MusicVolume", {platform::REG_DWORD, std::string("\x32\0\0\0", 4)}));
    platform::FileSettingsStore fresh(root);
    EXPECT_EQ(fresh.read(key, "InProgress")->data, std::string("\x02\0\0\0", 4));
    EXPECT_EQ(fresh.read(key, "MusicVolume")->data, std::string("\x32\0\0\0", 4));
    EXPECT_FALSE(store.write_later("..", "InProgress", {platform::REG_DWORD, std::string(4, '\0')}));
    std::filesystem::remove_all(root);
}

}  // namespace
