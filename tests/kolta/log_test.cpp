#include "kolta/log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kolta/file.h"
#include "kolta/file_paths.h"
#include "kolta/log_channels.h"
#include "kolta/log_folder.h"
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

// An entry without a line end of its own gets one when it ends; an empty entry writes
// nothing, and a flushed entry ends on its own line too.
TEST(LogLineForms, EveryEntryEndsItsLine) {
    CapturedLog log("no_line_end.log");
    LogChannel channel(&log.stream(), std::string("a"), 4);
    channel.stream() << "x";
    channel.stream() << "y\n";
    channel.stream();
    channel.stream() << "two\nlines";
    {
        kolta::LogEntry entry = channel.stream();
        entry << "flushed" << std::flush;
    }
    channel.stream() << "z";
    EXPECT_EQ(log.text(), "[a] x\n[a] y\n[a] two\n    lines\n[a] flushed\n[a] z\n");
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

// A shipped game's log until the debug switch: errors, warnings and the start's summary.
TEST(LogChannel, LimitedToTheSummaryUntilTheDebugSwitch) {
    CapturedLog log("summary.log");
    LogChannel errors(&log.stream(), 1);
    LogChannel warnings(&log.stream(), std::string("summary.test"), 2);
    LogChannel information(&log.stream(), 4);
    LogChannel summary(&log.stream(), 4, kolta::channels::summary_level);
    EXPECT_EQ(kolta::channels::summary().level(), kolta::channels::summary_level);
    EXPECT_EQ(kolta::channels::summary().kind(), LogChannel::information);
    kolta::channels::limit_log_to_summary();
    errors.stream() << "failed\n";
    warnings.stream() << "odd\n";
    information.stream() << "left out\n";
    summary.stream() << "version\n";
    kolta::enable_log(7, INT_MAX);
    information.stream() << "everything\n";
    EXPECT_EQ(log.text(), "error: failed\n[summary.test] warning: odd\nversion\neverything\n");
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

TEST(LogStream, ANewFileTakesTheEntriesThatFollowAndTheOldKeepsItsOwn) {
    CapturedLog log("moving.log");
    LogChannel channel(&log.stream(), std::string("move"), 4);
    channel.stream() << "before\n";
    const std::string moved = (std::filesystem::current_path() / "moved.log").string();
    std::filesystem::remove(moved);
    log.buffer().set_file(moved, kolta::mode::out | kolta::mode::trunc);
    channel.stream() << "after\n";
    EXPECT_EQ(log.text(), "[move] before\n");
    std::ifstream file(moved, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), "[move] after\n");
    EXPECT_EQ(log.buffer().file_name(), moved);
}

// A log that would grow without end (a script logging in a loop) stops at its ceiling: the
// file ends with a line that says so and takes nothing more, and the stream stays good; a
// new file starts afresh.
TEST(LogStream, AFileStopsAtItsCeilingWithALineThatSaysSo) {
    CapturedLog log("ceiling.log");
    log.buffer().set_ceiling(1000);
    LogChannel channel(&log.stream(), std::string("loop"), 4);
    for (int i = 0; i < 200; ++i) channel.stream() << "line " << i << " of a script that never ends\n";
    const std::string text = log.text();
    const std::string last = "The log is cut here: it reached its ceiling of 0 MiB (1000 bytes)\n";
    EXPECT_LE(text.size(), 1000u + last.size());
    ASSERT_GE(text.size(), last.size());
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
    EXPECT_EQ(text.rfind("[loop] line 0 of", 0), 0u);
    EXPECT_EQ(text.find("line 199"), std::string::npos);
    EXPECT_TRUE(log.stream().good());

    const std::string next = (std::filesystem::current_path() / "ceiling_next.log").string();
    std::filesystem::remove(next);
    log.buffer().set_file(next, kolta::mode::out | kolta::mode::trunc);
    channel.stream() << "a new file\n";
    std::ifstream file(next, std::ios::binary);
    std::ostringstream written;
    written << file.rdbuf();
    EXPECT_EQ(written.str(), "[loop] a new file\n");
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

// The two locks of the log are never taken in both orders: a buffer's write-out takes
// the process-wide lock (through the file layer's messages, or an entry opened inside
// another), so nothing takes a buffer's lock while the process-wide one is held.
bool process_wide_lock_free() {
    bool free = false;
    std::thread probe([&] {
        if (kolta::log_lock().try_lock()) {
            free = true;
            kolta::log_lock().unlock();
        }
    });
    probe.join();
    return free;
}

// Sees every flush of the stream it is tied to, which comes after the entry has taken
// its buffer's lock.
class LockProbeBuf : public std::streambuf {
public:
    int sync() override {
        ++flushes;
        if (!process_wide_lock_free()) ++held;
        return 0;
    }
    int flushes = 0;
    int held = 0;
};

CapturedLog* g_probe_log = nullptr;
bool g_getter_saw_free_lock = false;
kolta::LogStream* probing_getter() {
    g_getter_saw_free_lock = process_wide_lock_free();
    return &g_probe_log->stream();
}

TEST(LogStream, ProcessWideLockIsNotHeldWhileABufferLockIsTaken) {
    CapturedLog log("lock_order.log");
    g_probe_log = &log;
    LockProbeBuf probe;
    std::ostream tied(&probe);
    log.stream().tie(&tied);
    LogChannel channel(probing_getter, 4);
    channel.stream() << "first\n";
    EXPECT_TRUE(g_getter_saw_free_lock) << "the sink was made under the process-wide lock";
    channel.stream() << "second\n";
    EXPECT_GE(probe.flushes, 2);
    EXPECT_EQ(probe.held, 0) << "an entry locked its buffer under the process-wide lock";
    log.stream().tie(nullptr);

    // Both orders at once: entries opened inside entries on one thread, first write-outs
    // (which open files) and new channels with new streams on another.
    std::atomic<bool> done{false};
    CapturedLog inner_log("inner.log");
    std::thread nested([&] {
        LogChannel outer(&log.stream(), std::string("outer"), 4);
        LogChannel inner(&inner_log.stream(), std::string("inner"), 4);
        for (int i = 0; i < 300; ++i) {
            kolta::LogEntry entry = outer.stream();
            entry << "outer ";
            inner.stream() << "inner\n";
            entry << i << '\n';
        }
    });
    std::thread opening([&] {
        for (int i = 0; i < 100; ++i) {
            CapturedLog fresh("fresh_" + std::to_string(i % 4) + ".log");
            LogChannel channel(&fresh.stream(), std::string("fresh"), 4);
            channel.stream() << "opened\n";
        }
    });
    std::thread watchdog([&] {
        for (int i = 0; i < 600 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!done) {
            std::fprintf(stderr, "log lock order: deadlock\n");
            std::_Exit(1);
        }
    });
    nested.join();
    opening.join();
    done = true;
    watchdog.join();
}

TEST(LogNames, NamedAfterTheExecutable) {
    EXPECT_EQ(kolta::log_file_name(), "tests_kolta.log");
    EXPECT_EQ(kolta::log_settings_file_name(), "tests_kolta.log.ini");
    EXPECT_EQ(kolta::log_name_for_module("", ".log"), "_kolta.log");
    EXPECT_EQ(kolta::log_name_for_module("verdane", ".log.ini"), "verdane.log.ini");
}

// The game sets the logs' folder to the player's state folder: every log and the leak
// report are named in it; unset, a name stays as it is (the current folder).
TEST(LogNames, TheLogsFolderPrefixesEveryName) {
    ASSERT_EQ(kolta::log_folder(), "");
    EXPECT_EQ(kolta::log_file_path("mem_leaks.txt"), "mem_leaks.txt");
    kolta::set_log_folder("/home/anna/.local/state/Koltrane93/Verdane2");
    EXPECT_EQ(kolta::log_file_path("mem_leaks.txt"), "/home/anna/.local/state/Koltrane93/Verdane2/mem_leaks.txt");
    EXPECT_EQ(kolta::log_file_path("profile.log"), "/home/anna/.local/state/Koltrane93/Verdane2/profile.log");
    kolta::set_log_folder("");
    EXPECT_EQ(kolta::log_file_path("profile.log"), "profile.log");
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
