#include "platform/crash/crash_text.h"

#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <boost/stacktrace/safe_dump_to.hpp>
#include <cstdint>
#include <cstring>
#include <ctime>

#include "platform/crash/crash_signals.h"
#include "platform/crash/own_symbols.h"
#include "platform/crash/signal_safe_output.h"

namespace platform {

namespace {

using signal_safe::put;
using signal_safe::put_decimal;
using signal_safe::put_hex;

constexpr std::size_t kMaxFrames = 128;
// Seconds the last-words hook may take before the process ends anyway.
constexpr unsigned kHookSeconds = 5;

// Fixed storage, filled when armed: the handler only reads it.
char text_path[4096];
char dump_copy_path[4096];
char product_line[512];
char version_line[512];
char system_line[512];
char module_name[256];
std::uintptr_t module_start = 0;
std::uintptr_t module_end = 0;
long primary_thread = 0;
timespec loaded_at{};
std::atomic<bool> full_screen{false};
std::atomic<CrashHook> hook{nullptr};
void* frames[kMaxFrames];

const CrashException kExceptionNames[] = {
    {0x40000005u, "Segment Notification"},    {0x80000003u, "Breakpoint"},
    {0x80000004u, "Single step"},             {0x00000000u, "Wait 0"},
    {0x00000080u, "Abandoned Wait 0"},        {0x000000C0u, "User APC"},
    {0x00000102u, "Timeout"},                 {0x00000103u, "Pending"},
    {0x80000001u, "Guard Page Violation"},    {0x80000002u, "Data Type Misalignment"},
    {0xC0000005u, "Access Violation"},        {0xC0000006u, "In Page Error"},
    {0xC0000017u, "No Memory"},               {0xC000001Du, "Illegal Instruction"},
    {0xC0000025u, "Noncontinuable Exception"}, {0xC0000026u, "Invalid Disposition"},
    {0xC000008Cu, "Array Bounds Exceeded"},   {0xC000008Du, "Float Denormal Operand"},
    {0xC000008Eu, "Divide by Zero"},          {0xC000008Fu, "Float Inexact Result"},
    {0xC0000090u, "Float Invalid Operation"}, {0xC0000091u, "Float Overflow"},
    {0xC0000092u, "Float Stack Check"},       {0xC0000093u, "Float Underflow"},
    {0xC0000094u, "Integer Divide by Zero"},  {0xC0000095u, "Integer Overflow"},
    {0xC0000096u, "Privileged Instruction"},  {0xC00000FDu, "Stack Overflow"},
    {0xC000013Au, "Ctrl+C Exit"},
};

// The program's own text: its first executable segment.
int find_own_text(dl_phdr_info* info, std::size_t, void*) {
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type == PT_LOAD && (header.p_flags & PF_X)) {
            module_start = info->dlpi_addr + header.p_vaddr;
            module_end = module_start + header.p_memsz;
            return 1;
        }
    }
    return 1;
}

bool copy_line(char* target, std::size_t size, const std::string& text) {
    if (text.size() >= size) return false;
    std::memcpy(target, text.c_str(), text.size() + 1);
    return true;
}

// "0001:OFFSET" for an address in the program's own text, else "0000:00000000".
void put_logical(int fd, std::uintptr_t address) {
    const bool own = address >= module_start && address < module_end;
    put(fd, own ? "0001:" : "0000:");
    put_hex(fd, own ? address - module_start : 0, 8);
}

void put_registers(int fd, const void* context) {
#if defined(__x86_64__)
    if (!context) return;
    const greg_t* r = static_cast<const ucontext_t*>(context)->uc_mcontext.gregs;
    const struct {
        const char* name;
        int index;
    } lines[][6] = {
        {{"RAX:", REG_RAX}, {" RBX:", REG_RBX}, {" RCX:", REG_RCX}, {" RDX:", REG_RDX}, {" RSI:", REG_RSI},
         {" RDI:", REG_RDI}},
        {{"R8:", REG_R8}, {" R9:", REG_R9}, {" R10:", REG_R10}, {" R11:", REG_R11}, {" R12:", REG_R12},
         {" R13:", REG_R13}},
        {{"R14:", REG_R14}, {" R15:", REG_R15}, {" RIP:", REG_RIP}, {" RSP:", REG_RSP}, {"  RBP:", REG_RBP},
         {nullptr, 0}},
    };
    for (const auto& line : lines) {
        for (const auto& entry : line) {
            if (!entry.name) continue;
            put(fd, entry.name);
            put_hex(fd, static_cast<std::uintptr_t>(r[entry.index]), 16);
        }
        put(fd, "\r\n");
    }
    const auto segments = static_cast<std::uintptr_t>(r[REG_CSGSFS]);
    put(fd, "CS:");
    put_hex(fd, segments & 0xFFFF, 4);
    put(fd, " GS:");
    put_hex(fd, (segments >> 16) & 0xFFFF, 4);
    put(fd, " FS:");
    put_hex(fd, (segments >> 32) & 0xFFFF, 4);
    put(fd, "\r\nFlags:");
    put_hex(fd, static_cast<std::uintptr_t>(r[REG_EFL]) & 0xFFFFFFFFu, 8);
    put(fd, "\r\n\r\n");
#else
    (void)fd;
    (void)context;
#endif
}

void put_two_digits(int fd, long value) {
    if (value < 10) put(fd, "0");
    put_decimal(fd, value);
}

void write_crash_text(int fd, int signal_number, int signal_code, const void* address, const void* pc,
                      const void* context) {
    const CrashException exception = crash_exception(signal_number, signal_code);
    put(fd, exception.name ? "Exception: " : "Unknown exception: ");
    if (exception.name) {
        put(fd, exception.name);
        put(fd, " ");
    }
    put(fd, "(code 0x");
    put_hex(fd, exception.code, 1);
    // Where the exception happened: the faulting instruction when known.
    put(fd, ") at address ");
    put_hex(fd, reinterpret_cast<std::uintptr_t>(pc ? pc : address), 8);
    put(fd, " in thread ");
    put_hex(fd, static_cast<std::uintptr_t>(::syscall(SYS_gettid)), 1);
    put(fd, "\r\n");
    const auto at = reinterpret_cast<std::uintptr_t>(pc);
    const bool own = at >= module_start && at < module_end;
    put(fd, "Module: ");
    put(fd, own ? module_name : "");
    put(fd, "\r\nLogical Address: ");
    put_logical(fd, at);
    put(fd, "\r\n\r\n");
    const std::size_t count = boost::stacktrace::safe_dump_to(0, frames, sizeof frames);
    for (std::size_t i = 0; i < count && i < kMaxFrames; ++i) {
        const auto frame = reinterpret_cast<std::uintptr_t>(frames[i]);
        put_hex(fd, frame, 16);
        put(fd, " ");
        const OwnSymbol symbol = find_own_symbol(frame);
        if (symbol.name) {
            put(fd, symbol.name);
            put(fd, "+");
            put_hex(fd, symbol.offset, 1);
        } else {
            put_logical(fd, frame);
        }
        put(fd, "\r\n");
    }
    put(fd, "\r\n");
    put_registers(fd, context);
    put(fd, system_line);
    put(fd, "\r\n\r\n");
    put(fd, product_line);
    put(fd, version_line);
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    const long seconds = now.tv_sec - loaded_at.tv_sec;
    put(fd, "Time Loaded: ");
    put_two_digits(fd, seconds / 3600);
    put(fd, ":");
    put_two_digits(fd, seconds / 60 % 60);
    put(fd, ":");
    put_two_digits(fd, seconds % 60);
    put(fd, "\r\nFullscreen: ");
    put(fd, full_screen ? "Yes" : "No");
    put(fd, "\r\nPrimary ThreadId: ");
    put_hex(fd, static_cast<std::uintptr_t>(primary_thread), 1);
    put(fd, "\r\n\r\n");
}

int open_report(const char* path) {
    if (path[0] == '\0') return -1;
    return ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

}  // namespace

CrashException crash_exception(int signal_number, int signal_code) {
    unsigned code = 0;
    switch (signal_number) {
        case SIGSEGV: code = 0xC0000005u; break;
        case SIGBUS: code = signal_code == BUS_ADRALN ? 0x80000002u : 0xC0000006u; break;
        case SIGILL: code = signal_code == ILL_PRVOPC ? 0xC0000096u : 0xC000001Du; break;
        case SIGFPE:
            switch (signal_code) {
                case FPE_INTDIV: code = 0xC0000094u; break;
                case FPE_INTOVF: code = 0xC0000095u; break;
                case FPE_FLTDIV: code = 0xC000008Eu; break;
                case FPE_FLTOVF: code = 0xC0000091u; break;
                case FPE_FLTUND: code = 0xC0000093u; break;
                case FPE_FLTRES: code = 0xC000008Fu; break;
                case FPE_FLTSUB: code = 0xC000008Cu; break;
                default: code = 0xC0000090u; break;
            }
            break;
        // abort() ends a Windows program with the fatal-exit code, an uncaught C++ exception
        // with the compiler's own; neither is in the table.
        case SIGABRT: code = 0x40000015u; break;
        default: code = 0xE06D7363u; break;
    }
    for (const CrashException& entry : kExceptionNames) {
        if (entry.code == code) return entry;
    }
    return {code, nullptr};
}

bool arm_crash_text(const std::string& folder, const std::string& product, const std::string& version) {
    load_own_symbols();
    text_path[0] = dump_copy_path[0] = '\0';
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    utsname name{};
    std::string system = "System: ";
    if (::uname(&name) == 0) system += std::string(name.sysname) + " " + name.release + " " + name.version;
    char executable[sizeof module_name] = {};
    const ssize_t length = ::readlink("/proc/self/exe", executable, sizeof executable - 1);
    const char* slash = length > 0 ? std::strrchr(executable, '/') : nullptr;
    if (!copy_line(module_name, sizeof module_name, slash ? slash + 1 : "") ||
        !copy_line(product_line, sizeof product_line, "Product: " + product + "\r\n") ||
        !copy_line(version_line, sizeof version_line, "Version: " + version + "\r\n") ||
        !copy_line(system_line, sizeof system_line, system.substr(0, sizeof system_line - 1)) ||
        !copy_line(dump_copy_path, sizeof dump_copy_path, base + kCrashDumpCopyName) ||
        !copy_line(text_path, sizeof text_path, base + kCrashTextName)) {
        text_path[0] = dump_copy_path[0] = '\0';
        return false;
    }
    dl_iterate_phdr(find_own_text, nullptr);
    primary_thread = ::syscall(SYS_gettid);
    ::clock_gettime(CLOCK_MONOTONIC, &loaded_at);
    return true;
}

void disarm_crash_text() { text_path[0] = dump_copy_path[0] = '\0'; }

void set_crash_fullscreen(bool value) { full_screen = value; }

void set_crash_hook(CrashHook value) { hook = value; }

void write_next_start_report(const char* reason, int signal_number, int signal_code, const void* address,
                             const void* pc, const void* context) {
    if (text_path[0] == '\0') return;
    const int dump_copy = open_report(dump_copy_path);
    if (dump_copy >= 0) {
        write_dump_to(dump_copy, reason, signal_number, address, pc);
        ::close(dump_copy);
    }
    const int text = open_report(text_path);
    if (text >= 0) {
        write_crash_text(text, signal_number, signal_code, address, pc, context);
        ::fsync(text);
        ::close(text);
    }
    if (CrashHook last_words = hook.load()) {
        // A hook caught in a lock the crash left held must not keep the process alive.
        ::alarm(kHookSeconds);
        last_words();
    }
}

}  // namespace platform
