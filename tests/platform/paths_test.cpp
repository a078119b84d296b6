#include "platform/paths.h"

#include <gtest/gtest.h>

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

TEST_F(CaseInsensitivePaths, MissingEntryGivesNothing) {
    EXPECT_FALSE(platform::resolve_case_insensitive(root_.string() + "/images/nope.png").has_value());
    EXPECT_FALSE(platform::resolve_case_insensitive("").has_value());
}

TEST(Paths, ExecutablePathIsAbsolute) {
    std::string exe = platform::executable_path();
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(exe.front(), '/');
}

}  // namespace
