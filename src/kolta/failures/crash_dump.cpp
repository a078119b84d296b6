#include "kolta/failures/crash_dump.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "kolta/failures/call_stack.h"
#include "kolta/file_paths.h"
#include "kolta/log.h"
#include "platform/crash/crash_signals.h"

namespace kolta {

namespace {

std::mutex state_lock;
std::string suffix;
std::string path;

std::string fallback_name() {
    PathBuffer name;
    if (module_name(name) == 0 || name.empty()) name = "minidump";
    return name;
}

// Older builds made the reserved report at start-up and a killed run never removed it:
// the empty ones of the program go.
void remove_empty_reports(const std::string& folder, const std::string& module) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(module, 0) != 0 || name.find("-dump-") == std::string::npos || name.size() < 4 ||
            name.compare(name.size() - 4, 4, ".dmp") != 0)
            continue;
        std::error_code size_error;
        if (entry.is_regular_file(size_error) && entry.file_size(size_error) == 0 && !size_error)
            std::filesystem::remove(entry.path(), size_error);
    }
}

}  // namespace

void prepare_crash_dump(const char* version, const std::string& folder) {
    PathBuffer name;
    const bool known = module_name(name) != 0 && !name.empty();
    prepare_crash_dump(version, folder, known ? name : std::string("minidump"));
}

void prepare_crash_dump(const char* version, const std::string& folder, const std::string& module) {
    std::lock_guard<std::mutex> guard(state_lock);
    // A reservation made before (another folder, an earlier start in this process) goes
    // when it stayed empty.
    platform::disarm_crash_report();
    suffix = version ? version : "";
    path.clear();
    remove_empty_reports(folder, module);
    for (int i = 0; i < 1000; ++i) {
        char serial[16];
        std::snprintf(serial, sizeof serial, "%04d", i);
        const std::string candidate = folder + "/" + module + suffix + "-dump-" + serial + ".dmp";
        std::error_code ec;
        if (std::filesystem::exists(candidate, ec)) continue;
        suffix += std::string("-dump-") + serial;
        path = candidate;
        break;
    }
    if (path.empty()) return;
    if (platform::arm_crash_report(path, version ? version : "")) {
        // A report begun and left empty at a clean end goes.
        static bool registered = false;
        if (!registered) {
            registered = true;
            std::atexit(platform::disarm_crash_report);
        }
    }
}

std::string dump_file_path() {
    std::lock_guard<std::mutex> guard(state_lock);
    return path;
}

std::string dump_suffix() {
    std::lock_guard<std::mutex> guard(state_lock);
    return suffix;
}

void install_dump_filter() { platform::install_crash_handlers(); }

bool write_crash_dump() {
    CallStack stack;
    if (LogStream* log = default_log_stream()) stack.write(*log);
    if (platform::crash_report_armed()) return platform::write_crash_report("exception", 0, nullptr, nullptr);
    const std::string target = dump_file_path().empty() ? fallback_name() + dump_suffix() + ".dmp" : dump_file_path();
    std::ofstream out(target, std::ios::binary | std::ios::app);
    if (!out) return false;
    out << "Crash report\nsignal: exception\nversion: " << dump_suffix() << '\n';
    stack.write(out);
    return static_cast<bool>(out);
}

}  // namespace kolta
