#include "kolta/failures/crash_dump.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "kolta/failures/call_stack.h"
#include "kolta/type_and_value.h"
#include "platform/crash/crash_signals.h"
#include "platform/later_replacements.h"
#include "platform/threads.h"

namespace fs = std::filesystem;

// A named function for the report to find; kept out of line and visible.
extern "C" __attribute__((noinline)) void verdane_test_fault_here(volatile int* where) { *where = 1; }

namespace {

// A death test's child is another process started in another folder: it finds the
// parent's folder through the environment.
fs::path temp_folder(const char* name) {
    const std::string variable = std::string("VD_TEST_FOLDER_") + name;
    if (const char* inherited = std::getenv(variable.c_str())) return inherited;
    fs::path folder = fs::temp_directory_path() / (std::string(name) + "_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    setenv(variable.c_str(), folder.c_str(), 1);
    return folder;
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(CrashDump, TheFirstFreeSerialIsReserved) {
    const fs::path folder = temp_folder("vd_dump_serial");
    std::ofstream(folder / "game2.036-dump-0000.dmp") << "x";
    std::ofstream(folder / "game2.036-dump-0001.dmp") << "x";
    kolta::prepare_crash_dump("2.036", folder.string(), "game");
    EXPECT_EQ(kolta::dump_file_path(), (folder / "game2.036-dump-0002.dmp").string());
    EXPECT_EQ(kolta::dump_suffix(), "2.036-dump-0002");
    fs::remove_all(folder);
}

// Older builds made the reserved report at start-up and a killed run left it empty: a
// reservation removes the empty reports of the program and keeps written ones and other
// programs' files.
TEST(CrashDump, TheEmptyReportsOlderRunsLeftAreRemoved) {
    const fs::path folder = temp_folder("vd_dump_leftovers");
    std::ofstream(folder / "game2.036-dump-0000.dmp").flush();
    std::ofstream(folder / "game2.036-dump-0001.dmp") << "Crash report";
    std::ofstream(folder / "game2.035-dump-0003.dmp").flush();
    std::ofstream(folder / "tool2.036-dump-0000.dmp").flush();
    std::ofstream(folder / "game2.036-dump-0004.txt").flush();
    kolta::prepare_crash_dump("2.036", folder.string(), "game");
    EXPECT_EQ(kolta::dump_file_path(), (folder / "game2.036-dump-0000.dmp").string());
    EXPECT_EQ(read_file(folder / "game2.036-dump-0001.dmp"), "Crash report");
    EXPECT_FALSE(fs::exists(folder / "game2.035-dump-0003.dmp")) << "an older version's empty report goes too";
    EXPECT_TRUE(fs::exists(folder / "tool2.036-dump-0000.dmp"));
    EXPECT_TRUE(fs::exists(folder / "game2.036-dump-0004.txt"));
    platform::disarm_crash_report();
    fs::remove_all(folder);
}

// The name is reserved, the file is not made: however a run ends without a crash (a clean
// end, a reservation made anew elsewhere, an end that skips the exit handlers as the
// termination watch's does), it leaves no report behind.
TEST(CrashDump, ARunThatDoesNotCrashLeavesNoReport) {
    const fs::path folder = temp_folder("vd_dump_reserved");
    const fs::path other = temp_folder("vd_dump_reserved_other");
    kolta::prepare_crash_dump("2.036", other.string(), "game");
    const fs::path earlier = kolta::dump_file_path();
    EXPECT_FALSE(fs::exists(earlier)) << earlier;
    kolta::prepare_crash_dump("2.036", folder.string(), "game");
    EXPECT_FALSE(fs::exists(earlier)) << earlier;
    const fs::path reserved = kolta::dump_file_path();
    EXPECT_FALSE(fs::exists(reserved)) << reserved;
    platform::disarm_crash_report();
    EXPECT_FALSE(fs::exists(reserved)) << reserved;
    fs::remove_all(folder);
    fs::remove_all(other);
}

using CrashDumpDeathTest = ::testing::Test;

TEST(CrashDumpDeathTest, AnEndWithoutExitHandlersLeavesNoReport) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path folder = temp_folder("vd_dump_cut");
    EXPECT_EXIT(
        {
            kolta::prepare_crash_dump("7.5", folder.string(), "child");
            kolta::install_dump_filter();
            ::_exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(fs::exists(folder / "child7.5-dump-0000.dmp"));
    fs::remove_all(folder);
}

TEST(CrashDumpDeathTest, AFaultingChildLeavesAReportNamingTheSignalAndFunction) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path folder = temp_folder("vd_dump_fault");
    EXPECT_EXIT(
        {
            kolta::prepare_crash_dump("7.5", folder.string(), "child");
            kolta::install_dump_filter();
            verdane_test_fault_here(reinterpret_cast<volatile int*>(8));
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    const std::string report = read_file(folder / "child7.5-dump-0000.dmp");
    EXPECT_NE(report.find("signal: SIGSEGV (11)"), std::string::npos) << report;
    EXPECT_NE(report.find("address: 0x00000008"), std::string::npos) << report;
    EXPECT_NE(report.find("version: 7.5"), std::string::npos) << report;
    EXPECT_NE(report.find("verdane_test_fault_here"), std::string::npos) << report;
    fs::remove_all(folder);
}

// A crash does not wait for the writer thread's queue (it would take locks): the report
// names what was left, those files keep their previous content.
TEST(CrashDumpDeathTest, TheReportNamesTheFileWritesLeftUnmade) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path folder = temp_folder("vd_dump_writes");
    EXPECT_EXIT(
        {
            kolta::prepare_crash_dump("7.5", folder.string(), "child");
            kolta::install_dump_filter();
            // No writer works before the window system has started: the two stay queued.
            platform::expect_window_system();
            platform::replace_file_contents_later((folder / "a.xml").string(), "a", {});
            platform::replace_file_contents_later((folder / "b.xml").string(), "b", {});
            verdane_test_fault_here(reinterpret_cast<volatile int*>(8));
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    const std::string report = read_file(folder / "child7.5-dump-0000.dmp");
    EXPECT_NE(report.find("file writes left unmade: 2\n"), std::string::npos) << report;
    EXPECT_FALSE(fs::exists(folder / "a.xml"));
    fs::remove_all(folder);
}

TEST(CrashDumpDeathTest, TheReportBeginsWithTheHeadTheApplicationKeptReady) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path folder = temp_folder("vd_dump_head");
    EXPECT_EXIT(
        {
            kolta::prepare_crash_dump("7.5", folder.string(), "child");
            kolta::install_dump_filter();
            platform::set_crash_report_head("Product: Old\r\n");
            platform::set_crash_report_head("Product: Game\r\nTime Loaded: 01:02:05\r\n");
            verdane_test_fault_here(reinterpret_cast<volatile int*>(8));
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    const std::string report = read_file(folder / "child7.5-dump-0000.dmp");
    EXPECT_EQ(report.rfind("Product: Game\r\nTime Loaded: 01:02:05\r\nCrash report\n", 0), 0u) << report;
    fs::remove_all(folder);
}

TEST(CrashDumpDeathTest, AnUncaughtExceptionIsReportedAsTerminate) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path folder = temp_folder("vd_dump_terminate");
    EXPECT_EXIT(
        {
            kolta::prepare_crash_dump("7.5", folder.string(), "child");
            kolta::install_dump_filter();
            std::thread([] { throw 1; }).join();
        },
        ::testing::KilledBySignal(SIGABRT), "");
    EXPECT_NE(read_file(folder / "child7.5-dump-0000.dmp").find("signal: terminate"), std::string::npos);
    fs::remove_all(folder);
}

// Parameters for every frame, from a source that knows one int parameter.
class OneParameterSource : public kolta::SymbolSource {
public:
    explicit OneParameterSource(const int* value) : value_(value) {}
    std::vector<kolta::SymbolRecord> parameters(std::uintptr_t) const override {
        return {{"count", 1, 0, static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(value_)), true}};
    }
    int tag(std::uint32_t) const override { return kolta::SymTagBaseType; }
    int basic_type(std::uint32_t) const override { return kolta::btInt; }

private:
    const int* value_;
};

__attribute__((noinline)) std::string stack_text(std::shared_ptr<const kolta::SymbolSource> source) {
    kolta::CallStack stack;
    if (source) stack.set_symbol_source(std::move(source));
    std::ostringstream out;
    stack.write(out);
    return out.str();
}

TEST(CallStack, FramesAreNamedWithTheirParametersOrAddresses) {
    const std::string plain = stack_text(nullptr);
    EXPECT_EQ(plain.rfind("\nCallStack:\n\n", 0), 0u) << plain;
    EXPECT_NE(plain.find("stack_text();"), std::string::npos) << plain;
    static const int count = 12;
    const std::string with = stack_text(std::make_shared<OneParameterSource>(&count));
    EXPECT_NE(with.find("stack_text(int count = 12);"), std::string::npos) << with;
    kolta::CallStack unknown;
    const void* frames[] = {reinterpret_cast<const void*>(0x10)};
    unknown.set_context(frames, 1);
    std::ostringstream out;
    unknown.write(out);
    EXPECT_EQ(out.str(), "\nCallStack:\n\n0x00000010();\n\n");
}

// A source whose look-up hangs: the writer gives up after its limit.
class HangingSource : public kolta::SymbolSource {
public:
    std::vector<kolta::SymbolRecord> parameters(std::uintptr_t) const override {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return {};
    }
};

TEST(CallStack, AHangingWalkEndsWithTheTimeOutLine) {
    kolta::CallStack stack;
    stack.set_symbol_source(std::make_shared<HangingSource>());
    stack.set_timeout_ms(50);
    std::ostringstream out;
    stack.write(out);
    EXPECT_EQ(out.str(), "\nCallStack - log timeout error ( 50 ms )\n");
    EXPECT_EQ(stack.type_aliases().at("kolta::math::Point3<int>"), "Point3I");
}

}  // namespace
