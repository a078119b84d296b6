#include "kolta/fw_helpers/leak_report.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <mutex>

#include "kolta/log_folder.h"
#include "platform/file_io.h"

namespace Fw {

namespace {

struct Allocation {
    std::size_t size;
    std::string file;
    int line;
};

struct LeakTable {
    std::mutex lock;
    bool tracking = false;
    bool exit_hook = false;
    std::map<const void*, Allocation> allocations;
};

// Never destroyed: the report runs at exit, after static objects may be gone.
LeakTable& table() {
    static auto* leaks = new LeakTable;
    return *leaks;
}

void report_at_exit() { DumpUnfreed(kolta::log_file_path("mem_leaks.txt")); }

}  // namespace

void StartLeakTracking() {
    LeakTable& leaks = table();
    std::lock_guard<std::mutex> guard(leaks.lock);
    leaks.tracking = true;
    if (!leaks.exit_hook) {
        leaks.exit_hook = true;
        std::atexit(report_at_exit);
    }
}

bool IsTrackingLeaks() {
    LeakTable& leaks = table();
    std::lock_guard<std::mutex> guard(leaks.lock);
    return leaks.tracking;
}

void StopLeakTracking() {
    LeakTable& leaks = table();
    std::lock_guard<std::mutex> guard(leaks.lock);
    leaks.tracking = false;
    leaks.allocations.clear();
}

void AddTrack(const void* address, std::size_t size, const char* file, int line) {
    LeakTable& leaks = table();
    std::lock_guard<std::mutex> guard(leaks.lock);
    if (leaks.tracking) leaks.allocations[address] = Allocation{size, file ? file : "", line};
}

void RemoveTrack(const void* address) {
    LeakTable& leaks = table();
    std::lock_guard<std::mutex> guard(leaks.lock);
    leaks.allocations.erase(address);
}

void DumpUnfreed(const std::string& path) {
    LeakTable& leaks = table();
    std::lock_guard<std::mutex> guard(leaks.lock);
    if (!leaks.tracking) return;
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return;
    const bool echo = platform::debugger_attached();
    const auto write = [&](const std::string& text) {
        std::fputs(text.c_str(), file);
        if (echo) platform::debugger_output(text);
    };
    char line[1024];
    const std::time_t now = std::time(nullptr);
    std::snprintf(line, sizeof line, "Memory Leak Report for %s\n", std::asctime(std::localtime(&now)));
    std::fputs(line, file);
    if (echo) platform::debugger_output(std::string("\n") + line);
    std::size_t total = 0;
    for (const auto& [address, allocation] : leaks.allocations) {
        std::snprintf(line, sizeof line, "%s(%d) : Leak %d byte%s\n", allocation.file.c_str(), allocation.line,
                      static_cast<int>(allocation.size), allocation.size > 1 ? "s" : "");
        write(line);
        total += allocation.size;
    }
    write(std::string(59, '-') + "\n");
    std::snprintf(line, sizeof line, "Total Unfreed: %d bytes (%dKB)\n\n", static_cast<int>(total),
                  static_cast<int>(total / 1024));
    write(line);
    std::fclose(file);
    leaks.tracking = false;
    leaks.allocations.clear();
}

}  // namespace Fw
