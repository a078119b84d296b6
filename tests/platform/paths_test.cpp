#include "platform/paths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class CaseInsensitivePaths : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::current_path() / (std::string("paths_test_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "Images" / "Ui");
        std::ofstream(root_ / "Images" / "Ui" / "Button.PNG") << "x";
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_F(CaseInsensitivePaths, FindsEntryWhateverTheCaseAndSeparators) {
    std::string wanted = root_.string() + "\\images\\UI/button.png";
    auto found = platform::resolve_case_insensitive(wanted);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, (root_ / "Images" / "Ui" / "Button.PNG").string());
}

TEST_F(CaseInsensitivePaths, ExactPathIsReturnedAsIs) {
    std::string exact = (root_ / "Images").string();
    EXPECT_EQ(platform::resolve_case_insensitive(exact), exact);
}

// Of two folders whose names differ in case only, the one spelt as asked is taken, also once
// their parent's listing is kept.
TEST_F(CaseInsensitivePaths, AFolderSpeltAsAskedWinsOverItsOtherCases) {
    fs::create_directories(root_ / "Sub");
    fs::create_directories(root_ / "sub");
    std::ofstream(root_ / "sub" / "b.png") << "x";
    std::ofstream(root_ / "Sub" / "a.png") << "x";
    EXPECT_FALSE(platform::resolve_case_insensitive(root_.string() + "/SUB/none.png").has_value());
    EXPECT_EQ(platform::resolve_case_insensitive(root_.string() + "/sub/B.png"), (root_ / "sub" / "b.png").string());
    EXPECT_EQ(platform::resolve_case_insensitive(root_.string() + "/Sub/A.png"), (root_ / "Sub" / "a.png").string());
}

TEST_F(CaseInsensitivePaths, MissingEntryGivesNothing) {
    EXPECT_FALSE(platform::resolve_case_insensitive(root_.string() + "/images/nope.png").has_value());
    EXPECT_FALSE(platform::resolve_case_insensitive("").has_value());
}

// Folders' listings are kept between look-ups: an entry made since, in a folder last
// changed long ago, is still found, as is one made in a folder changed just now.
TEST_F(CaseInsensitivePaths, AnEntryMadeAfterALookUpIsFound) {
    const fs::path folder = root_ / "Images" / "Ui";
    const std::string wanted = root_.string() + "/images/ui/later.png";
    // The folder last changed an hour ago.
    const auto hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(folder, hour_ago);
    EXPECT_FALSE(platform::resolve_case_insensitive(wanted).has_value());
    std::ofstream(folder / "Later.png") << "x";
    EXPECT_EQ(platform::resolve_case_insensitive(wanted), (folder / "Later.png").string());
    // Made, and the folder's time stamp set back to the one the listing was read at.
    fs::last_write_time(folder, hour_ago);
    EXPECT_TRUE(platform::resolve_case_insensitive(wanted).has_value());
    std::ofstream(folder / "Third.PNG") << "x";
    EXPECT_EQ(platform::resolve_case_insensitive(root_.string() + "/IMAGES/ui/third.png"),
              (folder / "Third.PNG").string());
    fs::remove(folder / "Later.png");
    EXPECT_FALSE(platform::resolve_case_insensitive(wanted).has_value());
}

// A listing read while its folder's time stamp was recent is not trusted again: a file
// made within the same tick of the stamps' clock leaves the stamp as it was. (The stamp
// is a little ahead, so that it is still recent however slowly the test runs.)
TEST_F(CaseInsensitivePaths, AFolderChangedJustNowIsReadAgain) {
    const fs::path folder = root_ / "Images" / "Ui";
    const std::string wanted = root_.string() + "/images/ui/racy.png";
    const auto just_now = fs::file_time_type::clock::now() + std::chrono::seconds(1);
    fs::last_write_time(folder, just_now);
    EXPECT_FALSE(platform::resolve_case_insensitive(wanted).has_value());
    std::ofstream(folder / "Racy.png") << "x";
    fs::last_write_time(folder, just_now);
    EXPECT_EQ(platform::resolve_case_insensitive(wanted), (folder / "Racy.png").string());
}

// A folder changed some ticks of the stamps' clock ago, as a freshly copied installation's
// is when the game starts, is listed once: a file made since under the same stamp is not
// seen until the stamp moves on.
TEST_F(CaseInsensitivePaths, AFolderChangedSomeTicksAgoIsListedOnce) {
    const fs::path folder = root_ / "Images" / "Ui";
    const std::string wanted = root_.string() + "/images/ui/kept.png";
    const auto stamp = fs::file_time_type::clock::now() - std::chrono::milliseconds(30);
    fs::last_write_time(folder, stamp);
    EXPECT_FALSE(platform::resolve_case_insensitive(wanted).has_value());
    std::ofstream(folder / "Kept.png") << "x";
    fs::last_write_time(folder, stamp);
    EXPECT_FALSE(platform::resolve_case_insensitive(wanted).has_value());
    fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_EQ(platform::resolve_case_insensitive(wanted), (folder / "Kept.png").string());
}

TEST(Paths, ExecutablePathIsAbsolute) {
    std::string exe = platform::executable_path();
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(exe.front(), '/');
}

// An installation's program finds its data in the folder the installation names relative
// to it; a build tree's or a copied folder's program, beside itself.
TEST(Paths, TheDataLieInTheInstalledFolderOrBesideTheProgram) {
    const fs::path root = fs::current_path() / "paths_test_data_directory";
    fs::remove_all(root);
    fs::create_directories(root / "usr" / "lib" / "games" / "game");
    fs::create_directories(root / "usr" / "share" / "games" / "game");
    fs::create_directories(root / "build" / "game");
    const std::string installed_program = (root / "usr" / "lib" / "games" / "game").string();
    const std::string built_program = (root / "build" / "game").string();
    const std::string up = "../../../share/games/game";
    struct Case {
        std::string program_folder, installed, expected;
    } cases[] = {
        {installed_program, up, (root / "usr" / "share" / "games" / "game").string()},
        {built_program, up, built_program},
        {installed_program, "", installed_program},
        {"", up, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::data_directory_for(c.program_folder, c.installed), c.expected)
            << c.program_folder << " + " << c.installed;
    }
    // The test program lies in a build tree: its data beside it.
    const std::string exe = platform::executable_path();
    EXPECT_EQ(platform::data_directory(), exe.substr(0, exe.rfind('/')));
    fs::remove_all(root);
}

}  // namespace
