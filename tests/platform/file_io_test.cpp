#include "platform/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/fakes.h"

namespace fs = std::filesystem;

namespace {

TEST(ReplaceFileContents, ReplacesWholeAndLeavesNoTemporaryFile) {
    fs::remove_all("replace");
    fs::create_directories("replace");
    ASSERT_TRUE(platform::replace_file_contents("replace/a.txt", "a longer first content"));
    ASSERT_TRUE(platform::replace_file_contents("replace\\a.txt", "short"));
    EXPECT_EQ(platform_test::file_bytes("replace/a.txt"), "short");
    EXPECT_FALSE(fs::exists("replace/a.txt.tmp"));

    // A folder that is a file: nothing is written, and the reason is kept.
    std::ofstream("replace/file") << "x";
    EXPECT_FALSE(platform::replace_file_contents("replace/file/a.txt", "new"));
    EXPECT_NE(platform::last_error(), 0);
    EXPECT_EQ(platform_test::file_bytes("replace/file"), "x");
}

// A writer killed anywhere leaves the old or the new file, never a cut one.
TEST(ReplaceFileContents, KilledWriterLeavesOneCompleteVersion) {
    const std::string versions[] = {std::string(20000, 'a'), std::string(30000, 'b')};
    ASSERT_TRUE(platform::replace_file_contents("killed.txt", versions[0]));
    const auto seen = platform_test::kill_while_saving(
        "killed.txt", [&](int n) { platform::replace_file_contents("killed.txt", versions[n % 2]); }, 60);
    for (const std::string& bytes : seen) EXPECT_TRUE(bytes == versions[0] || bytes == versions[1]) << bytes.size();
}

// Writing back what a file already holds leaves the file as it is (no new copy is renamed
// over it); any difference, even one of length or of one byte, replaces it.
TEST(ReplaceFileContents, UnchangedBytesLeaveTheFileInPlace) {
    fs::remove_all("same");
    fs::create_directories("same");
    const auto inode = [] {
        struct stat st {};
        return ::stat("same/a.txt", &st) == 0 ? st.st_ino : ino_t{0};
    };
    ASSERT_TRUE(platform::replace_file_contents("same/a.txt", "settings"));
    struct Case {
        const char* bytes;
        bool rewritten;
    };
    for (const Case& c : {Case{"settings", false}, Case{"settingz", true}, Case{"settings and more", true},
                          Case{"settings", true}, Case{"settings", false}}) {
        const auto before = inode();
        ASSERT_TRUE(platform::replace_file_contents("same/a.txt", c.bytes)) << c.bytes;
        EXPECT_EQ(inode() != before, c.rewritten) << c.bytes;
        EXPECT_EQ(platform_test::file_bytes("same/a.txt"), c.bytes);
        EXPECT_FALSE(fs::exists("same/a.txt.tmp"));
    }
}

// Without a debugger the lines reach the standard error only while the output is shown.
TEST(DebuggerOutput, ReachesTheStandardErrorOnlyWhileShown) {
    if (platform::debugger_attached()) GTEST_SKIP() << "an attached debugger is handed every line";
    testing::internal::CaptureStderr();
    platform::debugger_output("hidden\n");
    platform::show_debugger_output(true);
    platform::debugger_output("shown\n");
    platform::show_debugger_output(false);
    platform::debugger_output("hidden again\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "shown\n");
}

}  // namespace
