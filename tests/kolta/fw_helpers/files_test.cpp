#include "kolta/fw_helpers/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "kolta/fw_helpers/path_helpers.h"

namespace {

TEST(NormalizePath, SlashesAndLowerCase) {
    std::string path = "Data\\GUI\\Button.PNG";
    Fw::NormalizePath(path);
    EXPECT_EQ(path, "data/gui/button.png");
}

TEST(FileExists, FilesFoldersWildcardsAndLetterCase) {
    const std::string root = "FileExistsTest";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root + "/Shots");
    std::ofstream(root + "/Shots/image12.png") << "x";
    std::ofstream(root + "/readme") << "x";

    EXPECT_TRUE(Fw::FileExists(root + "\\shots\\IMAGE12.png"));
    EXPECT_TRUE(Fw::FileExists(root + "/Shots"));
    EXPECT_TRUE(Fw::FileExists(root + "/shots/image*.png"));
    EXPECT_TRUE(Fw::FileExists(root + "/shots/image??.PNG"));
    EXPECT_TRUE(Fw::FileExists(root + "/*.*"));
    EXPECT_TRUE(Fw::FileExists(root + "/read*.*"));
    EXPECT_FALSE(Fw::FileExists(root + "/shots/image?.png"));
    EXPECT_FALSE(Fw::FileExists(root + "/shots/*.jpg"));
    EXPECT_FALSE(Fw::FileExists(root + "/missing.txt"));
    EXPECT_FALSE(Fw::FileExists(root + "/missing/*.*"));
    EXPECT_FALSE(Fw::FileExists(""));
    std::filesystem::remove_all(root);
}

TEST(StringLessNoCase, OrdersMapsIgnoringCase) {
    std::map<std::string, int, Fw::StringLessNoCase> names;
    names["Beta"] = 1;
    names["alpha"] = 2;
    names["BETA"] = 3;
    names["_under"] = 4;
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names["beta"], 3);
    std::vector<std::string> order;
    for (const auto& entry : names) order.push_back(entry.first);
    // Letters compare as lower case, so "_" (0x5F) comes before them.
    EXPECT_EQ(order, (std::vector<std::string>{"_under", "alpha", "Beta"}));
    EXPECT_TRUE(Fw::StringLessNoCase()("ab", "ABC"));
    EXPECT_FALSE(Fw::StringLessNoCase()("ABC", "ab"));
}

TEST(GetFullPath, ResolvesAgainstTheCurrentFolder) {
    const std::string current = std::filesystem::current_path().string();
    EXPECT_EQ(Fw::GetFullPath("sub/file.txt"), current + "/sub/file.txt");
    EXPECT_EQ(Fw::GetFullPath("../x"), std::filesystem::current_path().parent_path().string() + "/x");
}

TEST(VersionTests, AnswerAsACurrentSystem) {
    EXPECT_FALSE(Fw::IsWin9x());
    EXPECT_TRUE(Fw::IsVistaOrLater());
}

}  // namespace
