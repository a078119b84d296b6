#include "kolta/log.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kolta/file.h"
#include "kolta/file_paths.h"
#include "kolta/log_channels.h"
#include "kolta/subsystem_logs.h"
#include "kolta/fakes.h"

namespace {

using kolta::LogChannel;
using kolta::testing::CapturedLog;

std::string blanks(std::size_t n) { return std::string(n, ' '); }

TEST(LogLineForms, PrefixByKindAndName) {
    struct Case {
        const char* name;  // null: an unnamed channel
        int kind_mask;
        const char* expected;
    };
    const Case cases[] = {
        {"exception", 1, "[exception] error: text\n"},
        {"kolta.io", 2, "[kolta.io] warning: text\n"},
        {"ScreenSystem", 4, "[ScreenSystem] text\n"},
        {"both", 3, "[both] error: text\n"},
        {"warn", 6, "[warn] warning: text\n"},
        {nullptr, 1, "error: text\n"},
        {nullptr, 2, "warning: text\n"},
        {nullptr, 4, "text\n"},
    };
    for (const Case& c : cases) {
        CapturedLog log("line_forms.log");
        {
            LogChannel channel = c.name ? LogChannel(&log.stream(), std::string(c.name), c.kind_mask)
                                        : LogChannel(&log.stream(), c.kind_mask);
            channel.stream() << "text\n";
        }
        EXPECT_EQ(log.text(), c.expected) << (c.name ? c.name : "(unnamed)");
    }
}

TEST(LogLineForms, ContinuationLinesIndentedByPrefixWidth) {
    CapturedLog log("indent.log");
    LogChannel channel(&log.stream(), std::string("exception"), 1);
    channel.stream() << "first\nsecond\nthird\n";
    const std::string indent = blanks(std::string("[exception] error: ").size());
    EXPECT_EQ(indent.size(), 19u);
    EXPECT_EQ(log.text(), "[exception] error: first\n" + indent + "second\n" + indent + "third\n");
}

TEST(LogLineForms, EntriesWithoutLineEndShareTheLine) {
    CapturedLog log("no_line_end.log");
    LogChannel channel(&log.stream(), std::string("a"), 4);
    channel.stream() << "x";
    channel.stream() << "y\n";
    EXPECT_EQ(log.text(), "[a] x[a] y\n");
}

TEST(LogLineForms, StreamNamedUsesTheGivenNameAndEmptyNameGivesEmptyBrackets) {
    CapturedLog log("named.log");
    LogChannel channel(&log.stream(), 1);
    channel.stream_named("lua_error") << "bad\nscript\n";
    channel.stream_named("") << "empty\n";
    EXPECT_EQ(log.text(), "[lua_error] error: bad\n" + blanks(19) + "script\n[] error: empty\n");
}

TEST(LogLineForms, ValuesOfAnyTypeAndManipulators) {
    CapturedLog log("values.log");
    LogChannel channel(&log.stream(), std::string("v"), 4);
    channel.stream() << 42 << ' ' << 1.5 << ' ' << std::string("s") << std::endl << "next" << std::endl;
    EXPECT_EQ(log.text(), "[v] 42 1.5 s\n    next\n");
}

TEST(LogLineForms, LogMessageOpensAnEntryAndKeepsItOpen) {
    CapturedLog log("message.log");
    LogChannel channel(&log.stream(), std::string("m"), 2);
    kolta::log_message(channel, "first ") << "second\n";
    kolta::log_message(channel, 'c') << '\n';
    EXPECT_EQ(log.text(), "[m] warning: first second\n[m] warning: c\n");
}

// Long entries are written out in page-sized chunks; the indentation must survive every
// chunk boundary, also one that falls right after a line end.
TEST(LogLineForms, LongLinesAcrossChunkBoundaries) {
    const std::size_t page = kolta::AbstractFile::page_size();
    const std::size_t room = page - 2;
    const std::size_t lengths[] = {300, room - 1, room, room + 1, 2 * room - 1, 2 * room, 3 * page + 17};
    for (std::size_t first : lengths) {
        for (bool flush_between : {false, true}) {
            CapturedLog log("chunks.log");
            LogChannel channel(&log.stream(), std::string("exception"), 1);
            const std::string line1(first, 'a');
            const std::string line2(300, 'b');
            {
                kolta::LogEntry entry = channel.stream();
                entry << line1 << '\n';
                if (flush_between) entry << std::flush;
                entry << line2 << '\n';
            }
            EXPECT_EQ(log.text(), "[exception] error: " + line1 + "\n" + blanks(19) + line2 + "\n")
                << "first line " << first << (flush_between ? " flushed" : "");
        }
    }
}

TEST(LogLineForms, ConsecutiveEntriesEachGetTheirPrefix) {
    CapturedLog log("consecutive.log");
    LogChannel errors(&log.stream(), std::string("x"), 1);
    LogChannel infos(&log.stream(), std::string("y"), 4);
    errors.stream() << "one\n";
    infos.stream() << "two\nthree\n";
    errors.stream() << "four\n";
    EXPECT_EQ(log.text(), "[x] error: one\n[y] two\n    three\n[x] error: four\n");
}

TEST(LogChannel, SwitchedOffChannelReturnsAnEmptyHandle) {
    CapturedLog log("off.log");
    LogChannel channel(&log.stream(), std::string("switched.off"), 4);
    {
        std::lock_guard<std::recursive_mutex> guard(kolta::log_lock());
        kolta::log_tables().named("switched.off").limits[2] = 4;
    }
    EXPECT_TRUE(static_cast<bool>(channel.stream(4)));
    EXPECT_FALSE(static_cast<bool>(channel.stream(5)));
    channel.stream(5) << "hidden\n";
    channel.stream(3) << "shown\n";
    EXPECT_EQ(log.text(), "[switched.off] shown\n");
}

TEST(LogChannel, SuspendedMasterTablePassesNothing) {
    CapturedLog log("suspended.log");
    LogChannel channel(&log.stream(), 4);
    kolta::log_tables().master.suspend.fetch_add(1);
    EXPECT_FALSE(static_cast<bool>(channel.stream()));
    kolta::log_tables().master.suspend.fetch_sub(1);
    EXPECT_TRUE(static_cast<bool>(channel.stream()));
}

TEST(LogChannel, DisableAndEnableLog) {
    CapturedLog log("enable.log");
    LogChannel named(&log.stream(), std::string("enable.test"), 1);
    LogChannel unnamed(&log.stream(), 4);
    kolta::disable_log(7, INT_MIN + 1);
    EXPECT_FALSE(static_cast<bool>(named.stream()));
    EXPECT_FALSE(static_cast<bool>(unnamed.stream()));
    named.stream() << "lost\n";
    kolta::enable_log(7, INT_MAX);
    EXPECT_TRUE(static_cast<bool>(named.stream()));
    EXPECT_TRUE(static_cast<bool>(unnamed.stream()));
    named.stream() << "kept\n";
    EXPECT_EQ(log.text(), "[enable.test] error: kept\n");
}

TEST(LogChannel, DisableOneKindOnly) {
    CapturedLog log("one_kind.log");
    LogChannel errors(&log.stream(), 1);
    LogChannel warnings(&log.stream(), 2);
    kolta::disable_log(2, 0);  // warnings up to level -1 only
    EXPECT_TRUE(static_cast<bool>(errors.stream()));
    EXPECT_FALSE(static_cast<bool>(warnings.stream()));
    EXPECT_TRUE(static_cast<bool>(warnings.stream(-1)));
    kolta::enable_log(2, INT_MAX);
    EXPECT_TRUE(static_cast<bool>(warnings.stream()));
}

TEST(LogChannel, FileNameOnlyAfterTheFirstEntry) {
    CapturedLog log("file_name.log");
    LogChannel getter_channel(+[]() -> kolta::LogStream* { return nullptr; }, 4);
    EXPECT_EQ(getter_channel.file_name(), "");
    EXPECT_FALSE(static_cast<bool>(getter_channel.stream()));

    LogChannel channel(&log.stream(), 4);
    EXPECT_EQ(channel.file_name(), log.path());
}

TEST(LogStream, BufferWithoutFileDiscardsEverything) {
    kolta::LogFileBuf buffer;
    kolta::LogStream stream(buffer);
    LogChannel channel(&stream, std::string("trace"), 4);
    channel.stream() << "discarded\n";
    EXPECT_FALSE(stream.good());
    EXPECT_EQ(buffer.file_name(), "");
}

TEST(LogStream, FileOpensAtTheFirstWriteOutAndKeepsThePrevious) {
    CapturedLog first("lazy.log");
    {
        std::ofstream old(first.path());
        old << "old run\n";
    }
    LogChannel channel(&first.stream(), std::string("lazy"), 4);
    EXPECT_EQ(first.text(), "old run\n");  // nothing opened yet
    channel.stream() << "new run\n";
    EXPECT_EQ(first.text(), "[lazy] new run\n");
    std::ifstream previous(std::filesystem::current_path() / "lazy.prev.log");
    std::string line;
    std::getline(previous, line);
    EXPECT_EQ(line, "old run");
}

TEST(LogStream, EntriesOfTwoThreadsDoNotInterleave) {
    CapturedLog log("threads.log");
    LogChannel a(&log.stream(), std::string("a"), 4);
    LogChannel b(&log.stream(), std::string("b"), 4);
    auto writer = [](LogChannel& channel, char c) {
        for (int i = 0; i < 500; ++i) {
            kolta::LogEntry entry = channel.stream();
            for (int j = 0; j < 5; ++j) entry << c;
            entry << '\n';
        }
    };
    std::thread one(writer, std::ref(a), 'x');
    std::thread two(writer, std::ref(b), 'y');
    one.join();
    two.join();
    std::istringstream lines(log.text());
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        EXPECT_TRUE(line == "[a] xxxxx" || line == "[b] yyyyy") << line;
        ++count;
    }
    EXPECT_EQ(count, 1000);
}

TEST(LogNames, NamedAfterTheExecutable) {
    EXPECT_EQ(kolta::log_file_name(), "tests_kolta.log");
    EXPECT_EQ(kolta::log_settings_file_name(), "tests_kolta.log.ini");
    EXPECT_EQ(kolta::log_name_for_module("", ".log"), "_kolta.log");
    EXPECT_EQ(kolta::log_name_for_module("verdane", ".log.ini"), "verdane.log.ini");
}

TEST(CoreChannels, NamesAndKinds) {
    EXPECT_EQ(kolta::channels::exception().name(), "exception");
    EXPECT_EQ(kolta::channels::exception().kind(), LogChannel::error);
    EXPECT_EQ(kolta::channels::io_error().kind(), LogChannel::error);
    EXPECT_EQ(kolta::channels::io_warning().kind(), LogChannel::warning);
    EXPECT_EQ(kolta::channels::io_information().kind(), LogChannel::information);
    EXPECT_EQ(kolta::channels::io_information().name(), "kolta.io");
    EXPECT_EQ(kolta::channels::information().name(), "");
    EXPECT_EQ(kolta::channels::product().name(), "Product");
    EXPECT_EQ(kolta::channels::vegetation().name(), "Vegetation");
    EXPECT_EQ(kolta::channels::d3d_texture_err().name(), "d3d_texture_err");
}

TEST(SubsystemLogs, VegetationLogBesideTheExecutable) {
    kolta::channels::vegetation().stream() << "plant grew\n";
    const std::string expected = kolta::module_folder() + "/vegetation.log";
    EXPECT_EQ(kolta::channels::vegetation().file_name(), expected);
    std::ifstream file(expected);
    std::string line;
    std::getline(file, line);
    EXPECT_EQ(line, "[Vegetation] plant grew");
}

}  // namespace
