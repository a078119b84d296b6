#include "platform/crash/crash_text.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/crash/crash_signals.h"

namespace {

std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::filesystem::path g_hook_mark;
void mark_hook() { std::ofstream(g_hook_mark) << "hook ran"; }

// A named function for the frames; kept out of line.
extern "C" __attribute__((noinline)) void verdane_crash_text_fault(volatile int* where) { *where = 1; }

TEST(CrashText, SignalsMapToTheReportsExceptionNames) {
    struct Case {
        int signal;
        int code;
        unsigned expected;
        const char* name;
    };
    const Case cases[] = {
        {SIGSEGV, SEGV_MAPERR, 0xC0000005u, "Access Violation"},
        {SIGFPE, FPE_INTDIV, 0xC0000094u, "Integer Divide by Zero"},
        {SIGFPE, FPE_FLTOVF, 0xC0000091u, "Float Overflow"},
        {SIGILL, ILL_ILLOPC, 0xC000001Du, "Illegal Instruction"},
        {SIGILL, ILL_PRVOPC, 0xC0000096u, "Privileged Instruction"},
        {SIGBUS, BUS_ADRALN, 0x80000002u, "Data Type Misalignment"},
        {SIGBUS, BUS_ADRERR, 0xC0000006u, "In Page Error"},
        {SIGABRT, 0, 0x40000015u, nullptr},
        {0, 0, 0xE06D7363u, nullptr},
    };
    for (const Case& c : cases) {
        const platform::CrashException exception = platform::crash_exception(c.signal, c.code);
        EXPECT_EQ(exception.code, c.expected);
        if (c.name) {
            EXPECT_STREQ(exception.name, c.name);
        } else {
            EXPECT_EQ(exception.name, nullptr);
        }
    }
}

TEST(CrashText, AFaultLeavesTheReportTheDumpCopyAndRunsTheHook) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("crash_text_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    g_hook_mark = folder / "hook.txt";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::arm_crash_text(folder.string(), "Verdane 2", "2.036");
        platform::set_crash_fullscreen(true);
        platform::set_crash_hook(&mark_hook);
        platform::install_crash_handlers();
        verdane_crash_text_fault(reinterpret_cast<volatile int*>(16));
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    const std::string text = read_text(folder / "crash.txt");
    EXPECT_EQ(text.rfind("Exception: Access Violation (code 0xC0000005) at address ", 0), 0u) << text;
    EXPECT_NE(text.find("\r\nModule: "), std::string::npos);
    EXPECT_NE(text.find("\r\nLogical Address: 0001:"), std::string::npos);
    EXPECT_NE(text.find("verdane_crash_text_fault+"), std::string::npos);
#if defined(__x86_64__)
    EXPECT_NE(text.find("\r\nRAX:"), std::string::npos);
    EXPECT_NE(text.find("\r\nFlags:"), std::string::npos);
#endif
    EXPECT_NE(text.find("\r\nSystem: "), std::string::npos);
    EXPECT_NE(text.find("\r\nProduct: Verdane 2\r\nVersion: 2.036\r\nTime Loaded: 00:00:"), std::string::npos);
    EXPECT_NE(text.find("\r\nFullscreen: Yes\r\nPrimary ThreadId: "), std::string::npos);
    EXPECT_EQ(read_text(folder / "crash.dmp").rfind("Crash report\nsignal: SIGSEGV", 0), 0u);
    EXPECT_EQ(read_text(g_hook_mark), "hook ran");
    std::filesystem::remove_all(folder);
}

}  // namespace
