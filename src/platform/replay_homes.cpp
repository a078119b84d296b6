#include "platform/replay_homes.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/paths.h"

namespace platform {

namespace {

// The process id of a replay folder's name, 0 when the name is not one.
long replay_process(const std::string& name, const std::string& prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
    const std::string digits = name.substr(prefix.size());
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stol(digits);
}

// Removes the replay folders in place whose process is gone (a replay killed or crashed).
void remove_left_folders(const std::string& place, const std::string& prefix) {
    namespace fs = std::filesystem;
    std::error_code error;
    for (fs::directory_iterator it(place, error), end; !error && it != end; it.increment(error)) {
        const long process = replay_process(it->path().filename().string(), prefix);
        if (process <= 0 || process == ::getpid()) continue;
        if (::kill(static_cast<pid_t>(process), 0) == 0 || errno != ESRCH) continue;
        std::error_code ignored;
        fs::remove_all(it->path(), ignored);
    }
}

}  // namespace

bool ReplayHomes::open(const std::string& tag) {
    close();
    const std::string prefix = tag + "-replay-";
    std::string made;
    (void)use_private_runtime_folder([&](const std::string& place) {
        remove_left_folders(place, prefix);
        const std::string folder = place + "/" + prefix + std::to_string(::getpid());
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        if (::mkdir(folder.c_str(), 0700) != 0) return false;
        made = folder;
        return true;
    });
    if (made.empty()) return false;
    folder_ = made;
    set_replay_homes(folder_);
    return true;
}

void ReplayHomes::close() {
    if (folder_.empty()) return;
    if (replay_homes() == folder_) set_replay_homes({});
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    folder_.clear();
}

}  // namespace platform
