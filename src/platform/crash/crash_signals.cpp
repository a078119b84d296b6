#include "platform/crash/crash_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <boost/stacktrace/safe_dump_to.hpp>
#include <cstdint>
#include <cstring>
#include <exception>

#include "platform/crash/crash_text.h"
#include "platform/crash/own_symbols.h"
#include "platform/crash/signal_safe_output.h"
#include "platform/later_replacements.h"

namespace platform {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t kMaxFrames = 128;

// Fixed storage, filled before any crash: the handler only reads it. An empty path: no
// report is armed.
char report_path[4096];
char report_version[256];
volatile sig_atomic_t handler_entered = 0;
// Two buffers for the report's head: the main thread fills the one not published and then
// publishes it, so a crash on any thread reads a whole text.
char report_heads[2][1024];
std::atomic<int> published_head{-1};
std::atomic<bool> installed{false};
void* frames[kMaxFrames];

// The descriptor of the report being written.
int out_fd = -1;

void put(const char* text) { signal_safe::put(out_fd, text); }

void put_hex(std::uintptr_t value) {
    put("0x");
    signal_safe::put_hex(out_fd, value, 8);
}

void put_decimal(long value) { signal_safe::put_decimal(out_fd, value); }

void put_function(std::uintptr_t address) {
    put_hex(address);
    const OwnSymbol symbol = find_own_symbol(address);
    if (symbol.name) {
        put(" ");
        put(symbol.name);
        put("+");
        put_hex(symbol.offset);
    }
    put("\n");
}

const char* signal_name(int number) {
    switch (number) {
        case SIGSEGV: return "SIGSEGV";
        case SIGBUS: return "SIGBUS";
        case SIGFPE: return "SIGFPE";
        case SIGILL: return "SIGILL";
        case SIGABRT: return "SIGABRT";
        default: return "signal";
    }
}

const void* faulting_pc(void* context) {
    if (!context) return nullptr;
    const auto* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    return reinterpret_cast<const void*>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return reinterpret_cast<const void*>(uc->uc_mcontext.pc);
#else
    (void)uc;
    return nullptr;
#endif
}

void die_by(int number) {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(number, &action, nullptr);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, number);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    raise(number);
    _exit(128 + number);
}

void on_signal(int number, siginfo_t* info, void* context) {
    // A second fault (inside this handler or another thread's) ends the process at once.
    if (handler_entered) die_by(number);
    handler_entered = 1;
    write_crash_report(signal_name(number), number, info ? info->si_addr : nullptr, faulting_pc(context));
    write_next_start_report(signal_name(number), number, info ? info->si_code : 0, info ? info->si_addr : nullptr,
                            faulting_pc(context), context);
    die_by(number);
}

void on_terminate() {
    if (!handler_entered) {
        handler_entered = 1;
        write_crash_report("terminate", 0, nullptr, nullptr);
        write_next_start_report("terminate", 0, 0, nullptr, nullptr, nullptr);
    }
    die_by(SIGABRT);
}

}  // namespace

bool arm_crash_report(const std::string& path, const std::string& version) {
    load_own_symbols();
    if (path.empty() || path.size() >= sizeof report_path) return false;
    std::memcpy(report_path, path.c_str(), path.size() + 1);
    const std::size_t length = std::min(version.size(), sizeof report_version - 1);
    std::memcpy(report_version, version.data(), length);
    report_version[length] = '\0';
    return true;
}

void install_crash_handlers() {
    if (installed.exchange(true)) return;
    // Pre-load what the unwinder needs, so that the first dump in a handler loads nothing.
    void* warm[4];
    boost::stacktrace::safe_dump_to(0, warm, sizeof warm);
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = on_signal;
    action.sa_flags = SA_SIGINFO | SA_NODEFER | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int number : kSignals) sigaction(number, &action, nullptr);
    std::set_terminate(on_terminate);
}

void disarm_crash_report() {
    if (report_path[0] == '\0') return;
    // A report begun and left empty (its writing failed at once) is no report.
    struct stat written {};
    if (::stat(report_path, &written) == 0 && S_ISREG(written.st_mode) && written.st_size == 0) ::unlink(report_path);
    report_path[0] = '\0';
}

bool crash_report_armed() { return report_path[0] != '\0'; }

void set_crash_report_head(const std::string& text) {
    const int target = published_head.load() == 0 ? 1 : 0;
    const std::size_t length = std::min(text.size(), sizeof report_heads[target] - 1);
    std::memcpy(report_heads[target], text.data(), length);
    report_heads[target][length] = '\0';
    published_head.store(target);
}

bool write_crash_report(const char* reason, int signal_number, const void* address, const void* pc) {
    if (report_path[0] == '\0') return false;
    // Made only now (open is async-signal-safe): a run that does not crash leaves no file.
    const int fd = ::open(report_path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    write_dump_to(fd, reason, signal_number, address, pc);
    ::close(fd);
    return true;
}

void write_dump_to(int fd, const char* reason, int signal_number, const void* address, const void* pc) {
    out_fd = fd;
    const int head = published_head.load();
    if (head >= 0) put(report_heads[head]);
    put("Crash report\n");
    put("signal: ");
    put(reason);
    if (signal_number != 0) {
        put(" (");
        put_decimal(signal_number);
        put(")");
    }
    put("\naddress: ");
    put_hex(reinterpret_cast<std::uintptr_t>(address));
    put("\nversion: ");
    put(report_version);
    put("\n");
    // The writer thread's queue is left as it is (waiting for it would take locks): those
    // files keep their previous content, and a temporary file cut short goes at the next start.
    if (const int left = later_replacements_left(); left > 0) {
        put("file writes left unmade: ");
        put_decimal(left);
        put("\n");
    }
    if (pc) {
        put("at: ");
        put_function(reinterpret_cast<std::uintptr_t>(pc));
    }
    put("frames:\n");
    const std::size_t count = boost::stacktrace::safe_dump_to(0, frames, sizeof frames);
    for (std::size_t i = 0; i < count && i < kMaxFrames; ++i) {
        put("  #");
        put_decimal(static_cast<long>(i));
        put(" ");
        put_function(reinterpret_cast<std::uintptr_t>(frames[i]));
    }
    put("\n");
    ::fsync(fd);
}

}  // namespace platform
