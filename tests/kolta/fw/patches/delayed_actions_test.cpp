#include "kolta/fw/patches/delayed_actions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kolta/fakes.h"
#include "kolta/fw/patches/fakes.h"
#include "kolta/io/fstream.h"

namespace kolta::fw::patches {
namespace {

constexpr std::uint32_t kFailures = io::Stream::failbit | io::Stream::badbit;

using patches_fixtures::read_file;
using patches_fixtures::write_file;

class DelayedActionsTest : public ::testing::Test {
protected:
    fixtures::ScratchFolder scratch{"delayed"};
    std::string folder = scratch.path() + "/";
    std::string actions = folder + "/delayed_actions.bin";

    void write_actions(const std::vector<DelayedAction>& list) {
        io::OFStream out(actions, mode::trunc, kFailures);
        write_delayed_actions(out, list);
        out.close();
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(folder + name); }
};

TEST_F(DelayedActionsTest, MarkerCountReadsTheRecordsThatFollow) {
    {
        io::OFStream out(actions, mode::trunc, kFailures);
        out << std::uint32_t(0xFFFFFFFEu) << std::uint32_t(2);
        write_delayed_action(out, {"a.pak", "", 0});
        write_delayed_action(out, {"b.tmp", "b.pak", 1});
        out.close();
    }
    io::IFStream in(actions, 0, kFailures);
    std::vector<DelayedAction> read{{"stale", "", 0}};
    read_delayed_actions(in, read);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].file, "a.pak");
    EXPECT_EQ(read[1].target, "b.pak");
    EXPECT_EQ(read[1].kind, 1u);
}

TEST_F(DelayedActionsTest, ReplacementDeletesThenMovesAndTheFileGoes) {
    write_file(folder + "A.pak", "old");
    write_file(folder + "p1.tmp", "new");
    write_file(folder + "gone.pak", "x");
    write_actions({{"A.pak", "", 0}, {"p1.tmp", "A.pak", 1}, {"other", "", 2}, {"gone.pak", "", 0}});
    apply_delayed_actions(folder);
    EXPECT_EQ(read_file(folder + "A.pak"), "new");
    EXPECT_FALSE(exists("p1.tmp"));
    // The record of kind 2 is skipped and the walk goes on.
    EXPECT_FALSE(exists("gone.pak"));
    EXPECT_FALSE(exists("delayed_actions.bin"));
}

TEST_F(DelayedActionsTest, MoveOntoAnExistingTargetLeavesBoth) {
    write_file(folder + "A.pak", "old");
    write_file(folder + "p1.tmp", "new");
    write_actions({{"p1.tmp", "A.pak", 1}});
    apply_delayed_actions(folder);
    EXPECT_EQ(read_file(folder + "A.pak"), "old");
    EXPECT_EQ(read_file(folder + "p1.tmp"), "new");
    EXPECT_FALSE(exists("delayed_actions.bin"));
}

TEST_F(DelayedActionsTest, FileCutInItsSecondRecordRunsNothing) {
    write_file(folder + "A.pak", "a");
    write_file(folder + "B.pak", "b");
    write_actions({{"A.pak", "", 0}, {"B.pak", "", 0}});
    const std::string bytes = read_file(actions);
    write_file(actions, bytes.substr(0, bytes.size() - 6));
    apply_delayed_actions(folder);
    EXPECT_TRUE(exists("A.pak"));
    EXPECT_TRUE(exists("B.pak"));
    EXPECT_FALSE(exists("delayed_actions.bin"));
    // The damaged file is kept for a look, not deleted.
    EXPECT_EQ(read_file(folder + "delayed_actions.bin.bad"), bytes.substr(0, bytes.size() - 6));
}

TEST_F(DelayedActionsTest, DamagedCountsRunNothing) {
    write_file(folder + "A.pak", "a");
    for (std::uint32_t count : {0xFFFFFFFDu, 0x7FFFFFFFu, 1000u}) {
        {
            io::OFStream out(actions, mode::trunc, kFailures);
            out << count;
            write_delayed_action(out, {"A.pak", "", 0});
            out.close();
        }
        apply_delayed_actions(folder);
        EXPECT_TRUE(exists("A.pak")) << count;
        EXPECT_FALSE(exists("delayed_actions.bin")) << count;
        EXPECT_TRUE(exists("delayed_actions.bin.bad")) << count;
    }
}

TEST_F(DelayedActionsTest, RecordsNamingOtherFoldersAreSkipped) {
    fixtures::ScratchFolder outside{"outside"};
    write_file(outside / "victim", "keep");
    write_file(folder + "A.pak", "a");
    write_file(folder + "B.pak", "b");
    write_actions({{"..\\x", "", 0},
                   {outside / "victim", "", 0},
                   {"../victim", "", 0},
                   {"A.pak", "../moved", 1},
                   {"B.pak", "", 0}});
    apply_delayed_actions(folder);
    EXPECT_EQ(read_file(outside / "victim"), "keep");
    EXPECT_TRUE(exists("A.pak"));
    EXPECT_FALSE(exists("B.pak"));
}

TEST_F(DelayedActionsTest, RecordingAppendsToWhatReadsAndReplacesWhatDoesNot) {
    record_delayed_actions(folder, {{"A.pak", "", 0}});
    record_delayed_actions(folder, {{"A.pak", "", 0}, {"p.tmp", "A.pak", 1}});
    {
        io::IFStream in(actions, 0, kFailures);
        std::vector<DelayedAction> read;
        read_delayed_actions(in, read);
        ASSERT_EQ(read.size(), 3u);
        EXPECT_EQ(read[2].file, "p.tmp");
    }
    // A header, a count of 1 and version 0 of the first record lead the file.
    const std::string bytes = read_file(actions);
    EXPECT_EQ(bytes.substr(21, 8), std::string("\x03\0\0\0\0\0\0\0", 8));

    write_file(actions, "garbage");
    record_delayed_actions(folder, {{"B.pak", "", 0}});
    io::IFStream in(actions, 0, kFailures);
    std::vector<DelayedAction> read;
    read_delayed_actions(in, read);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].file, "B.pak");
    EXPECT_FALSE(exists("delayed_actions.bin.tmp"));
}

TEST(PlainFileName, OnlyNamesWithoutFolders) {
    for (const char* good : {"a.pak", "patch-1.tmp", "x"}) EXPECT_TRUE(is_plain_file_name(good)) << good;
    for (const char* bad : {"", "..", "a/b", "a\\b", "/abs", "..\\x", "a..b"}) EXPECT_FALSE(is_plain_file_name(bad)) << bad;
}

}  // namespace
}  // namespace kolta::fw::patches
