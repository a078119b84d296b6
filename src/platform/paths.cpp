#include "platform/paths.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/text.h"

namespace platform {

std::string to_slashes(std::string_view path) {
    std::string out(path);
    for (char& c : out) {
        if (c == '\\') c = '/';
    }
    return out;
}

bool path_exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool is_directory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

// The entries of the folders searched, by their names in lower case (the first entry
// read wins, as a scan would find it). Looking a resource up in the game's folders
// before its paks searched the same few folders thousands of times at start-up. A
// listing is read again when its folder's modification time changed. A listing read
// while its folder's time stamp was still recent may miss a change stamped with the
// same time, so it serves only once. The window is two ticks of the stamps' clock: two
// seconds on a file system that keeps whole seconds, 20 ms on one that keeps hundredths,
// else two ticks of the kernel's coarse clock, which stamps the changes (a few ms; a
// freshly copied installation's folder is trusted almost at once).
struct Listing {
    timespec modified{};
    bool complete = false;
    std::unordered_map<std::string, std::string> names;
    // Every entry as it is spelt: a name asked for in its own case is that entry.
    std::unordered_set<std::string> spelt;
};
std::mutex listings_mutex;
std::unordered_map<std::string, Listing> listings;
constexpr std::size_t kMostListings = 4096;

int64_t coarse_tick_ns() {
    static const int64_t tick = [] {
        timespec resolution{};
        if (::clock_getres(CLOCK_REALTIME_COARSE, &resolution) != 0) return int64_t(50000000);
        const int64_t ns = int64_t(resolution.tv_sec) * 1000000000 + resolution.tv_nsec;
        return std::clamp<int64_t>(ns, 1000000, 50000000);
    }();
    return tick;
}

bool settled(const timespec& now, const timespec& modified) {
    const int64_t elapsed_ns = (int64_t(now.tv_sec) - int64_t(modified.tv_sec)) * 1000000000 +
                               (int64_t(now.tv_nsec) - int64_t(modified.tv_nsec));
    const int64_t tick_ns = modified.tv_nsec == 0              ? 1000000000
                            : modified.tv_nsec % 10000000 == 0 ? 10000000
                                                               : coarse_tick_ns();
    return elapsed_ns > 2 * tick_ns;
}

// The entry of the folder named name whatever its case, the entry spelt as asked first.
// listed_only: the folder is looked at only when a listing of it was read before (false
// returned otherwise, found untouched); a caller with no listing yet tries the name as it is
// spelt first, which needs no listing at all.
bool find_entry(const std::string& folder, const std::string& name, bool listed_only,
                std::optional<std::string>& found_entry) {
    found_entry.reset();
    if (listed_only) {
        // Asked without a look at the disk: a folder never listed costs its caller nothing.
        std::lock_guard<std::mutex> lock(listings_mutex);
        if (listings.count(folder) == 0) return false;
    }
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return true;
    std::lock_guard<std::mutex> lock(listings_mutex);
    auto found = listings.find(folder);
    const bool current = found != listings.end() && found->second.complete &&
                         found->second.modified.tv_sec == st.st_mtim.tv_sec &&
                         found->second.modified.tv_nsec == st.st_mtim.tv_nsec;
    if (!current) {
        if (listings.size() >= kMostListings) listings.clear();
        Listing listing;
        listing.modified = st.st_mtim;
        // The time before reading: what changes after it gets a later stamp.
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        listing.complete = settled(now, st.st_mtim);
        DIR* dir = ::opendir(folder.c_str());
        if (!dir) return true;
        while (dirent* e = ::readdir(dir)) {
            listing.names.emplace(ascii_lower(e->d_name), e->d_name);
            listing.spelt.emplace(e->d_name);
        }
        ::closedir(dir);
        found = listings.insert_or_assign(folder, std::move(listing)).first;
    }
    if (found->second.spelt.count(name) != 0) {
        found_entry = name;
        return true;
    }
    auto entry = found->second.names.find(ascii_lower(name));
    if (entry != found->second.names.end()) found_entry = entry->second;
    return true;
}

}  // namespace

std::optional<std::string> resolve_case_insensitive(std::string_view path_in) {
    std::string path = to_slashes(path_in);
    if (path.empty()) return std::nullopt;
    if (path_exists(path)) return path;

    std::vector<std::string> parts;
    std::string current;
    std::size_t pos = 0;
    if (path[0] == '/') {
        current = "/";
        pos = 1;
    }
    while (pos <= path.size()) {
        std::size_t next = path.find('/', pos);
        if (next == std::string::npos) next = path.size();
        if (next > pos) parts.emplace_back(path.substr(pos, next - pos));
        pos = next + 1;
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        std::string joined = current.empty() ? part : (current.back() == '/' ? current + part : current + "/" + part);
        if (part == "." || part == "..") {
            current = joined;
            continue;
        }
        // A folder listed before answers from its listing: one look at its time stamp, where
        // trying the name first and then the listing took two for every name not there (a
        // start-up tries hundreds of file names in folders the game keeps in its paks).
        const std::string folder = current.empty() ? std::string(".") : current;
        std::optional<std::string> entry;
        if (!find_entry(folder, part, true, entry)) {
            if (path_exists(joined)) {
                current = joined;
                continue;
            }
            find_entry(folder, part, false, entry);
        }
        if (!entry) return std::nullopt;
        const std::string& match = *entry;
        current = current.empty() ? match : (current.back() == '/' ? current + match : current + "/" + match);
    }
    return current;
}

std::string executable_path() {
    std::vector<char> buffer(4096);
    for (;;) {
        ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return {};
        if (static_cast<std::size_t>(n) < buffer.size()) return std::string(buffer.data(), n);
        buffer.resize(buffer.size() * 2);
    }
}

#ifndef KOLTA_INSTALLED_DATA
#define KOLTA_INSTALLED_DATA ""
#endif

std::string data_directory_for(const std::string& program_folder, const std::string& installed_data) {
    if (program_folder.empty() || installed_data.empty()) return program_folder;
    const std::string installed = program_folder + "/" + installed_data;
    if (!is_directory(installed)) return program_folder;
    // The folder by its own name, without the way up from the program's.
    char* resolved = ::realpath(installed.c_str(), nullptr);
    if (!resolved) return installed;
    std::string folder(resolved);
    std::free(resolved);
    return folder;
}

std::string data_directory() {
    // Looked for once: every file the game opens by a relative name asks for it.
    static const std::string folder = [] {
        const std::string program = executable_path();
        const std::size_t slash = program.rfind('/');
        if (slash == std::string::npos) return std::string();
        return data_directory_for(program.substr(0, slash), KOLTA_INSTALLED_DATA);
    }();
    return folder;
}

namespace {
// $HOME, else the home of the user's account: the shared temporary folder only when he has
// none, since what lies there (his state folder with his lock among it) others can move.
std::string home_folder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    passwd entry{}, *found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return "/tmp";
}

std::string env_or_home(const char* variable, const char* home_suffix) {
    if (const char* value = std::getenv(variable); value && *value) return value;
    return home_folder() + home_suffix;
}

std::mutex& replay_lock() {
    static std::mutex lock;
    return lock;
}

std::string& replay_folder() {
    static std::string folder;
    return folder;
}

// A folder that is this user's and that no one else can write to: nobody else can put a
// file into it or take one away. follow: a symbolic link to such a folder will do (the
// user named it himself in his environment).
bool own_private_folder(const std::string& path, bool follow) {
    struct stat st;
    if ((follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Makes the folders of path that are missing, the last one for this user alone.
void make_private_folder(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), 0700);
    ::mkdir(path.c_str(), 0700);
}

}  // namespace

std::string user_data_home() {
    if (std::string replay = replay_homes(); !replay.empty()) return replay + "/data";
    return player_data_home();
}

std::string user_config_home() {
    if (std::string replay = replay_homes(); !replay.empty()) return replay + "/config";
    return env_or_home("XDG_CONFIG_HOME", "/.config");
}

std::string player_data_home() { return env_or_home("XDG_DATA_HOME", "/.local/share"); }

void set_replay_homes(const std::string& folder) {
    std::lock_guard guard(replay_lock());
    replay_folder() = folder;
}

std::string replay_homes() {
    std::lock_guard guard(replay_lock());
    return replay_folder();
}

bool in_replay_homes(const std::string& path) {
    std::lock_guard guard(replay_lock());
    const std::string& folder = replay_folder();
    return !folder.empty() && path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

bool use_private_runtime_folder(const std::function<bool(const std::string&)>& use) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && own_private_folder(runtime, true) && use(runtime)) return true;
    // Where the login manager makes that folder: a start without the variable (su, ssh
    // without a session) meets a game of the same user started in his session.
    const std::string session = "/run/user/" + std::to_string(::geteuid());
    if ((!runtime || session != runtime) && own_private_folder(session, false) && use(session)) return true;
    // Never the shared temporary folder: what another user makes there, or takes away,
    // would move the place from one start to the next (and a lock with it).
    const std::string state = user_state_home() + "/kolta";
    if (state[0] != '/') return false;
    make_private_folder(state);
    return own_private_folder(state, false) && use(state);
}

std::string user_state_home() { return env_or_home("XDG_STATE_HOME", "/.local/state"); }

std::string temp_directory() {
    if (const char* value = std::getenv("TMPDIR"); value && *value) return value;
    return "/tmp";
}

std::string current_directory() {
    std::vector<char> buffer(4096);
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE) return ".";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

}  // namespace platform
