#include "platform/settings_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/fakes.h"
#include "platform/instance_lock.h"

namespace fs = std::filesystem;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = (fs::current_path() / "settings_store_test").string();
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    std::string root_;
};

TEST_F(SettingsStoreTest, ValuesSurviveANewStoreObject) {
    {
        platform::FileSettingsStore store(root_);
        EXPECT_TRUE(store.write("SOFTWARE\\Maker\\Game", "MusicVolume", {platform::REG_DWORD, std::string("\x55\0\0\0", 4)}));
        EXPECT_TRUE(store.write("SOFTWARE\\Maker\\Game", "Title", {platform::REG_SZ, "a b\tc%"}));
        EXPECT_TRUE(store.write("SOFTWARE\\Maker\\Game", "odd name\n%", {platform::REG_BINARY, std::string("\0\xFF", 2)}));
    }
    platform::FileSettingsStore store(root_);
    auto volume = store.read("SOFTWARE\\Maker\\Game", "MusicVolume");
    ASSERT_TRUE(volume.has_value());
    EXPECT_EQ(volume->type, platform::REG_DWORD);
    EXPECT_EQ(volume->data, std::string("\x55\0\0\0", 4));
    EXPECT_EQ(store.read("SOFTWARE/Maker/Game/", "Title")->data, "a b\tc%");
    EXPECT_EQ(store.read("SOFTWARE\\Maker\\Game", "odd name\n%")->data, std::string("\0\xFF", 2));
    EXPECT_FALSE(store.read("SOFTWARE\\Maker\\Game", "Missing").has_value());
    EXPECT_FALSE(store.read("SOFTWARE\\Maker\\Other", "MusicVolume").has_value());
}

TEST_F(SettingsStoreTest, WritesThroughATemporaryFileAndLeavesNoneBehind) {
    platform::FileSettingsStore store(root_);
    ASSERT_TRUE(store.write("SOFTWARE\\Maker\\Game", "A", {platform::REG_DWORD, "1234"}));
    std::string file = store.key_file("SOFTWARE\\Maker\\Game");
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(fs::exists(file + ".tmp"));
    ASSERT_TRUE(store.write("SOFTWARE\\Maker\\Game", "A", {platform::REG_DWORD, "5678"}));
    EXPECT_EQ(store.read("SOFTWARE\\Maker\\Game", "A")->data, "5678");
}

TEST_F(SettingsStoreTest, KeyNamesIgnoreCase) {
    platform::FileSettingsStore store(root_);
    ASSERT_TRUE(store.write("SOFTWARE\\Maker\\Game", "A", {platform::REG_SZ, "one"}));
    ASSERT_TRUE(store.write("Software\\Maker\\Other\\Pos", "", {platform::REG_SZ, "two"}));
    EXPECT_EQ(store.key_file("software\\MAKER\\game"), store.key_file("SOFTWARE\\Maker\\Game"));
    ASSERT_TRUE(store.read("software\\maker\\GAME", "A"));
    EXPECT_EQ(store.read("software\\maker\\GAME", "A")->data, "one");
    ASSERT_TRUE(store.read("SOFTWARE\\MAKER\\OTHER\\POS", ""));
    EXPECT_EQ(store.read("SOFTWARE\\MAKER\\OTHER\\POS", "")->data, "two");
    // One folder for the key whatever case wrote it first.
    std::size_t top = 0;
    for (const auto& entry : fs::directory_iterator(root_)) top += entry.is_directory() ? 1 : 0;
    EXPECT_EQ(top, 1u);
    // Value names keep their case.
    EXPECT_FALSE(store.read("SOFTWARE\\Maker\\Game", "a"));
}

TEST_F(SettingsStoreTest, KeyPathsStayInsideTheStore) {
    platform::FileSettingsStore store(root_);
    EXPECT_EQ(store.key_file("..\\..\\etc\\passwd"), root_ + "/etc/passwd.reg");
    EXPECT_EQ(store.key_file("\\"), "");
    EXPECT_FALSE(store.write("", "A", {platform::REG_DWORD, "1234"}));
}

TEST_F(SettingsStoreTest, DamagedLinesAreSkipped) {
    platform::FileSettingsStore store(root_);
    ASSERT_TRUE(store.write("K", "Good", {platform::REG_DWORD, "abcd"}));
    {
        std::ofstream out(store.key_file("K"), std::ios::app);
        out << "Bad\t4\tXYZ\nNoTabs\nHalf\t4\nBig\t99999999999\t00\nShort\t4\t0\nTrailing%\t4\t00\n";
    }
    EXPECT_EQ(store.read("K", "Good")->data, "abcd");
    for (const char* name : {"Bad", "NoTabs", "Half", "Big", "Short", "Trailing%"}) {
        EXPECT_FALSE(store.read("K", name).has_value()) << name;
    }
}

TEST(InstanceLockTest, OnlyOneHolderAtATime) {
    std::string folder = fs::current_path().string();
    platform::InstanceLock first, second;
    ASSERT_TRUE(first.acquire("LockTestMutex", folder));
    EXPECT_FALSE(second.acquire("LockTestMutex", folder));
    first.release();
    EXPECT_TRUE(second.acquire("LockTestMutex", folder));
    EXPECT_TRUE(second.held());
}

}  // namespace

namespace {

TEST_F(SettingsStoreTest, KilledWriterLeavesOneCompleteVersion) {
    platform::FileSettingsStore store(root_);
    const std::string key = "SOFTWARE\\Maker\\Game";
    const auto value = [](int n) { return platform::SettingValue{platform::REG_SZ, std::string(4000 + 3000 * (n % 2), 'v')}; };
    ASSERT_TRUE(store.write(key, "Long", value(0)));
    std::string file;
    for (const auto& entry : fs::recursive_directory_iterator(root_))
        if (entry.path().extension() == ".reg") file = entry.path().string();
    ASSERT_FALSE(file.empty());
    const std::string first = platform_test::file_bytes(file);
    const auto seen = platform_test::kill_while_saving(file, [&](int n) { store.write(key, "Long", value(n)); }, 40);
    for (const std::string& bytes : seen) {
        EXPECT_TRUE(bytes == first || bytes.size() == first.size() + 6000) << bytes.size();
        EXPECT_EQ(bytes.substr(0, 11), "# settings\n");
    }
}

}  // namespace
