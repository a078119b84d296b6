#include "kolta/file_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(SplitPath, FolderNameExtension) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
        const char* extension;
    };
    const Case cases[] = {
        {"a/b.c/d.txt", "a/b.c", "d", ".txt"},
        {"dir\\name.tar.gz", "dir", "name.tar", ".gz"},
        {"noext", "", "noext", ""},
        {".log", "", "", ".log"},
        {"x/.hidden", "x", "", ".hidden"},
        {"folder/", "folder", "", ""},
        {"", "", "", ""},
        {"/root.dat", "", "root", ".dat"},
    };
    for (const Case& c : cases) {
        const kolta::SplitPath parts = kolta::split_path(c.path);
        EXPECT_EQ(parts.folder, c.folder) << c.path;
        EXPECT_EQ(parts.name, c.name) << c.path;
        EXPECT_EQ(parts.extension, c.extension) << c.path;
    }
}

TEST(ModulePaths, NameAndFolderOfTheTestProgram) {
    kolta::PathBuffer full;
    EXPECT_GT(kolta::module_file_name(full), 0u);
    kolta::PathBuffer name;
    EXPECT_EQ(kolta::module_name(name), std::string("tests_kolta").size());
    EXPECT_EQ(name, "tests_kolta");
    EXPECT_EQ(kolta::module_folder() + "/tests_kolta", full);
}

TEST(SpecialFolders, AppDataFollowsXdg) {
    kolta::PathBuffer temp;
    kolta::temp_folder(temp);
    EXPECT_FALSE(temp.empty());
    EXPECT_FALSE(kolta::app_data_folder().empty());
}

TEST(CreateDirectories, EveryFolderButTheFileName) {
    fs::remove_all("cd_root");
    EXPECT_TRUE(kolta::create_directories("cd_root/a\\b/./c/file.txt"));
    EXPECT_TRUE(fs::is_directory("cd_root/a/b/c"));
    EXPECT_FALSE(fs::exists("cd_root/a/b/c/file.txt"));
    // Existing parts are skipped.
    EXPECT_TRUE(kolta::create_directories("cd_root/a/b/d/"));
    EXPECT_TRUE(fs::is_directory("cd_root/a/b/d"));
    // An absolute path.
    const std::string absolute = (fs::current_path() / "cd_root" / "abs" / "f").string();
    EXPECT_TRUE(kolta::create_directories(absolute));
    EXPECT_TRUE(fs::is_directory("cd_root/abs"));
    // A file in the way.
    std::ofstream("cd_root/blocker") << "x";
    EXPECT_FALSE(kolta::create_directories("cd_root/blocker/sub/f"));
    fs::remove_all("cd_root");
}

TEST(RemoveDirectoryTree, RemovesEverythingReadOnlyFilesToo) {
    fs::remove_all("rt_root");
    fs::create_directories("rt_root/sub/deeper");
    std::ofstream("rt_root/a.txt") << "a";
    std::ofstream("rt_root/sub/deeper/b.txt") << "b";
    fs::permissions("rt_root/a.txt", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_TRUE(kolta::remove_directory_tree("rt_root/"));
    EXPECT_FALSE(fs::exists("rt_root"));
    EXPECT_FALSE(kolta::remove_directory_tree(""));
    EXPECT_FALSE(kolta::remove_directory_tree("rt_missing"));
}

TEST(CopyFile, CreatesFoldersAndHonoursOverwrite) {
    fs::remove_all("cp_root");
    fs::create_directories("cp_root");
    std::ofstream("cp_root/src.txt") << "one";
    EXPECT_TRUE(kolta::copy_file("cp_root/src.txt", "cp_root/new/dir/dst.txt", false));
    std::ofstream("cp_root/src.txt") << "two";
    EXPECT_FALSE(kolta::copy_file("cp_root/src.txt", "cp_root/new/dir/dst.txt", false));
    EXPECT_TRUE(kolta::copy_file("cp_root/src.txt", "cp_root/new/dir/dst.txt", true));
    std::ifstream in("cp_root/new/dir/dst.txt");
    std::string text;
    in >> text;
    EXPECT_EQ(text, "two");
    EXPECT_FALSE(kolta::copy_file("cp_root/absent.txt", "cp_root/x.txt", true));
    fs::remove_all("cp_root");
}

TEST(DirectoryListing, KindsAndPatterns) {
    fs::remove_all("dl_root");
    fs::create_directories("dl_root/folder.dat");
    std::ofstream("dl_root/one.dat") << "1";
    std::ofstream("dl_root/Two.DAT") << "2";
    std::ofstream("dl_root/three.txt") << "3";

    auto names = [](const kolta::DirectoryListing& listing) {
        std::set<std::string> out;
        for (const auto& entry : listing) out.insert(entry.name);
        return out;
    };
    EXPECT_EQ(names(kolta::DirectoryListing("dl_root/*.dat", kolta::DirectoryListing::files)),
              (std::set<std::string>{"one.dat", "Two.DAT"}));
    EXPECT_EQ(names(kolta::DirectoryListing("dl_root/*.dat", kolta::DirectoryListing::folders)),
              (std::set<std::string>{"folder.dat"}));
    EXPECT_EQ(names(kolta::DirectoryListing("dl_root/*.*", 3)),
              (std::set<std::string>{".", "..", "folder.dat", "one.dat", "Two.DAT", "three.txt"}));

    kolta::DirectoryListing some("dl_root/thr*", kolta::DirectoryListing::files);
    EXPECT_TRUE(some.begin() != some.end());
    EXPECT_EQ(some.begin().path(), "dl_root/three.txt");
    kolta::DirectoryListing none("dl_root/*.png", 3);
    EXPECT_TRUE(none.begin() == none.end());
    kolta::DirectoryListing missing("dl_missing/*.*", 3);
    EXPECT_TRUE(missing.begin() == missing.end());
    fs::remove_all("dl_root");
}

}  // namespace
