#include "kolta/fw_helpers/path_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct NameCase {
    std::string path;
    bool without_extension;
    std::string expected;
};

TEST(PathFileName, Table) {
    const NameCase cases[] = {
        {"dir.old/readme", true, "readme"},
        {"a/b.c.png", true, "b.c"},
        {"a/b.c.png", false, "b.c.png"},
        {"name", true, "name"},
        {"name.txt", true, "name"},
        {"a\\b/c\\d.txt", false, "d.txt"},
        {"a\\b/c/", false, ""},
        {"c:\\games\\v2\\main.pak", true, "main"},
    };
    for (const NameCase& c : cases) EXPECT_EQ(Fw::PathFileName(c.path, c.without_extension), c.expected) << c.path;
}

TEST(PathDirectory, Table) {
    EXPECT_EQ(Fw::PathDirectory("a\\b/c.txt", false), "a\\b");
    EXPECT_EQ(Fw::PathDirectory("a/b\\c.txt", true), "a/b\\");
    EXPECT_EQ(Fw::PathDirectory("file.txt", true), "");
    EXPECT_EQ(Fw::PathDirectory("/root.txt", false), "");
    EXPECT_EQ(Fw::PathDirectory("/root.txt", true), "/");
}

TEST(StripTrailingSeparator, RemovesOneOnly) {
    EXPECT_EQ(Fw::StripTrailingSeparator("a/b//"), "a/b/");
    EXPECT_EQ(Fw::StripTrailingSeparator("a\\"), "a");
    EXPECT_EQ(Fw::StripTrailingSeparator("a"), "a");
    EXPECT_EQ(Fw::StripTrailingSeparator(""), "");
}

struct ResolveCase {
    std::string relative;
    std::string base;
    std::string expected;
};

TEST(ResolvePath, Table) {
    const ResolveCase cases[] = {
        {"../x", "c:\\a\\b", "c:\\a\\x"},
        {"x/y", "a/b", "a/b/x/y"},
        {"./x", "a", "a/x"},
        {"d:\\other", "c:\\a", "d:\\other"},
        {"../../x", "a/b/c/", "a/x"},
        {"../x", "a", "x"},
        {"../../x", "../", "../../../x"},
        {"/abs/x", "a/b", "/abs/x"},
        {"/x", "c:\\a", "c:\\x"},
        {"..\\..\\x", "/a", "\\x"},
        {"x", "", "x"},
        {"../x", "", "../x"},
        {"./../y/z", "c:\\a\\b\\", "c:\\a\\y\\z"},
        {"data\\img.png", "/home/u", "\\home\\u\\data\\img.png"},
        {"x", "a/b", "a/b/x"},
    };
    for (const ResolveCase& c : cases) {
        EXPECT_EQ(Fw::ResolvePath(c.relative, c.base), c.expected) << c.relative << " against " << c.base;
    }
}

class FwDirectories : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::string("FwDirectories_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(root_);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::permissions(root_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(root_, ignored);
    }
    std::string root_;
};

TEST_F(FwDirectories, MakeDirectoriesCreatesEveryLevel) {
    Fw::MakeDirectories(root_ + "\\one/two\\three");
    EXPECT_TRUE(std::filesystem::is_directory(root_ + "/one/two/three"));
    Fw::MakeDirectories(root_ + "/one/two/three/");  // existing levels are no failure
    EXPECT_TRUE(std::filesystem::is_directory(root_ + "/one/two/three"));
}

TEST_F(FwDirectories, MakeDirectoriesFindsExistingFoldersInAnyCase) {
    std::filesystem::create_directories(root_ + "/Data");
    Fw::MakeDirectories(root_ + "/data/new");
    EXPECT_TRUE(std::filesystem::is_directory(root_ + "/Data/new"));
    EXPECT_FALSE(std::filesystem::exists(root_ + "/data"));
}

TEST_F(FwDirectories, DeleteTreeRemovesEverything) {
    std::filesystem::create_directories(root_ + "/a/b");
    std::ofstream(root_ + "/a/b/file.txt") << "x";
    std::ofstream(root_ + "/top.txt") << "y";
    EXPECT_TRUE(Fw::DeleteTree(root_ + "\\"));
    EXPECT_FALSE(std::filesystem::exists(root_));
}

TEST_F(FwDirectories, DeleteTreeRefusesShortAndMissingPaths) {
    EXPECT_FALSE(Fw::DeleteTree(""));
    EXPECT_FALSE(Fw::DeleteTree("x"));
    EXPECT_FALSE(Fw::DeleteTree(root_ + "/missing"));
}

TEST_F(FwDirectories, DeleteTreeGoesOnAfterAFailure) {
    std::filesystem::create_directories(root_ + "/locked/inner");
    std::ofstream(root_ + "/locked/inner/kept.txt") << "x";
    std::filesystem::create_directories(root_ + "/open");
    std::ofstream(root_ + "/open/gone.txt") << "x";
    std::filesystem::permissions(root_ + "/locked/inner", std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::owner_exec);
    if (std::ofstream(root_ + "/locked/inner/probe.txt")) GTEST_SKIP() << "running with rights that ignore permissions";
    EXPECT_FALSE(Fw::DeleteTree(root_));
    EXPECT_FALSE(std::filesystem::exists(root_ + "/open"));
    EXPECT_TRUE(std::filesystem::exists(root_ + "/locked/inner/kept.txt"));
    std::filesystem::permissions(root_ + "/locked/inner", std::filesystem::perms::owner_all);
}

TEST(FwCurrentDirectory, IsTheProcessFolder) {
    EXPECT_EQ(Fw::CurrentDirectory(), std::filesystem::current_path().string());
}

TEST(FwUserDataFolder, GetsASeparatorWhenItHasNone) {
    Fw::SetUserDataFolder("/home/u/.local/share/Company/Product");
    EXPECT_EQ(Fw::GetAppDataFolder(), "/home/u/.local/share/Company/Product\\");
    Fw::SetUserDataFolder("/data/");
    EXPECT_EQ(Fw::GetAppDataFolder(), "/data/");
}

}  // namespace
