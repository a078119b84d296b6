#include "platform/open_url.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <mutex>
#include <thread>

extern char** environ;

namespace platform {

namespace {

std::mutex starter_lock;
ProgramStarter starter;

bool spawn_program(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // The opener hands the address on and ends; its exit status is collected aside.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool starts_with_scheme(const std::string& url, const std::string& scheme) {
    if (url.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    }
    return true;
}

}  // namespace

bool is_openable_url(const std::string& url) {
    for (char c : url) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    }
    return starts_with_scheme(url, "http://") || starts_with_scheme(url, "https://") ||
           starts_with_scheme(url, "mailto:");
}

bool open_url(const std::string& url) {
    if (!is_openable_url(url)) return false;
    return start_program({"xdg-open", url});
}

bool start_program(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return false;
    std::lock_guard<std::mutex> guard(starter_lock);
    return starter ? starter(argv) : spawn_program(argv);
}

void set_program_starter(ProgramStarter replacement) {
    std::lock_guard<std::mutex> guard(starter_lock);
    starter = std::move(replacement);
}

}  // namespace platform
