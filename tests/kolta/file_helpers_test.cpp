#include "kolta/file_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/named_blocks.h"

namespace {

class FileHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = "file_helpers_" + std::to_string(platform::current_process_id());
        std::filesystem::create_directories(root_ + "/Folder");
        std::ofstream(root_ + "/Folder/File.txt") << "data";
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    std::string root_;
};

TEST_F(FileHelpers, ExistsForFilesAndFolders) {
    EXPECT_TRUE(kolta::file_exists(root_ + "\\folder\\file.TXT"));
    EXPECT_TRUE(kolta::file_exists(root_ + "/FOLDER"));
    EXPECT_FALSE(kolta::file_exists(root_ + "/folder/none.txt"));
}

TEST_F(FileHelpers, WriteTime) {
    EXPECT_GT(kolta::file_write_time(root_ + "/folder/file.txt"), 116444736000000000u);
    EXPECT_EQ(kolta::file_write_time(root_ + "/folder/none.txt"), 0u);
}

TEST_F(FileHelpers, DeleteRemovesFilesOnly) {
    EXPECT_FALSE(kolta::delete_file(root_ + "/folder"));
    EXPECT_TRUE(kolta::delete_file(root_ + "\\FOLDER\\file.txt"));
    EXPECT_FALSE(kolta::file_exists(root_ + "/Folder/File.txt"));
    EXPECT_FALSE(kolta::delete_file(root_ + "/Folder/File.txt"));
}

TEST_F(FileHelpers, MoveCreatesTheFoldersAndKeepsExistingTargets) {
    ASSERT_TRUE(kolta::move_file(root_ + "/folder/file.txt", root_ + "/new/deeper/moved.txt"));
    EXPECT_FALSE(kolta::file_exists(root_ + "/Folder/File.txt"));
    std::ifstream in(root_ + "/new/deeper/moved.txt");
    std::string text;
    in >> text;
    EXPECT_EQ(text, "data");
    std::ofstream(root_ + "/other.txt") << "x";
    EXPECT_FALSE(kolta::move_file(root_ + "/other.txt", root_ + "/new/deeper/moved.txt"));
    EXPECT_FALSE(kolta::move_file(root_ + "/none.txt", root_ + "/x.txt"));
}

}  // namespace
