#include "framework/file_watch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class FileWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("vd_file_watch_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        file_ = (folder_ / "picture.png").string();
        std::ofstream(file_) << "one";
        watch_.SetCallback([this] { ++calls_; });
    }
    void TearDown() override { fs::remove_all(folder_); }
    // Moves the file's write time on, as an edit a second later would.
    void touch() {
        fs::last_write_time(file_, fs::last_write_time(file_) + std::chrono::seconds(1));
    }

    fs::path folder_;
    std::string file_;
    Fw::FileWatch watch_;
    int calls_ = 0;
};

TEST_F(FileWatchTest, AWatchWhosePathWasNeverSetNeverCalls) {
    EXPECT_FALSE(watch_.Poll());
    touch();
    EXPECT_FALSE(watch_.Poll());
    EXPECT_EQ(calls_, 0);
}

TEST_F(FileWatchTest, OneChangeCallsOnce) {
    watch_.SetFileName(file_);
    EXPECT_NE(watch_.GetLastWriteTime(), 0u);
    EXPECT_FALSE(watch_.Poll());
    touch();
    EXPECT_TRUE(watch_.Poll());
    EXPECT_FALSE(watch_.Poll());
    EXPECT_EQ(calls_, 1);
}

TEST_F(FileWatchTest, ADeletedFileCallsOnceAndReadsTimeZeroThenItsReturnCallsAgain) {
    watch_.SetFileName(file_);
    fs::remove(file_);
    EXPECT_TRUE(watch_.Poll());
    EXPECT_EQ(watch_.GetLastWriteTime(), 0u);
    EXPECT_FALSE(watch_.Poll());
    std::ofstream(file_) << "two";
    EXPECT_TRUE(watch_.Poll());
    EXPECT_EQ(calls_, 2);
}

}  // namespace
