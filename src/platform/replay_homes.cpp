#include "platform/replay_homes.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/file_io.h"
#include "platform/paths.h"

namespace platform {

namespace {

std::int64_t write_time_of(const struct stat& st) {
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

// The whole file, or nothing when it does not read (or grows past limit meanwhile).
bool read_whole(const std::string& path, std::size_t limit, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    bytes.clear();
    char block[65536];
    bool read = true;
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            read = n == 0;
            break;
        }
        if (bytes.size() + static_cast<std::size_t>(n) > limit) {
            read = false;
            break;
        }
        bytes.append(block, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return read;
}

// A file of the replay's homes, which go with the run: written plainly, never flushed.
bool write_whole(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    const int error = errno;
    ::close(fd);
    errno = error;
    return written == bytes.size();
}

void set_write_time(const std::string& path, std::int64_t write_time) {
    if (write_time <= 0) return;
    const timespec times[2] = {{0, UTIME_OMIT},
                               {static_cast<time_t>(write_time / 1'000'000'000), static_cast<long>(write_time % 1'000'000'000)}};
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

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

bool is_home_path(const std::string& path) {
    if (path.empty() || path.size() > 4096 || path.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

std::vector<HomeFile> read_home_files(const std::string& home, const std::string& folder,
                                      const std::function<bool(const std::string&)>& leave_out,
                                      std::vector<std::string>& left_out) {
    std::vector<HomeFile> files;
    std::size_t kept = 0;
    // Depth first, each folder before what it holds, so that a replay makes them in order.
    std::vector<std::string> folders{folder};
    while (!folders.empty()) {
        const std::string path = folders.back();
        folders.pop_back();
        if (!is_home_path(path) || (leave_out && leave_out(path))) continue;
        struct stat st;
        if (::lstat((home + "/" + path).c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            files.push_back({path, {}, write_time_of(st), true});
            std::error_code error;
            std::vector<std::string> inside;
            for (std::filesystem::directory_iterator it(home + "/" + path, error), end; !error && it != end;
                 it.increment(error))
                inside.push_back(path + "/" + it->path().filename().string());
            // Listed in reverse, so that they come off the stack in name order.
            std::sort(inside.rbegin(), inside.rend());
            folders.insert(folders.end(), inside.begin(), inside.end());
            continue;
        }
        if (!S_ISREG(st.st_mode)) continue;
        const std::size_t size = static_cast<std::size_t>(st.st_size);
        HomeFile file{path, {}, write_time_of(st), false};
        if (size > kLargestHomeFile || kept + size > kLargestHomeFiles ||
            !read_whole(home + "/" + path, std::min(kLargestHomeFile, kLargestHomeFiles - kept), file.bytes)) {
            left_out.push_back(path);
            continue;
        }
        kept += file.bytes.size();
        files.push_back(std::move(file));
    }
    return files;
}

bool fill_home_files(const std::string& home, const std::vector<HomeFile>& files, std::string& problem) {
    problem.clear();
    for (const HomeFile& file : files) {
        if (!is_home_path(file.path)) {
            if (problem.empty()) problem = "\"" + file.path + "\" is no path below the homes";
            continue;
        }
        const std::string path = home + "/" + file.path;
        std::error_code error;
        if (file.folder) {
            std::filesystem::create_directories(path, error);
            if (error && problem.empty()) problem = path + ": " + error.message();
            continue;
        }
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
        if (!write_whole(path, file.bytes)) {
            if (problem.empty()) problem = path + ": " + error_text(errno);
            continue;
        }
        set_write_time(path, file.write_time);
    }
    // The folders' times last: making what they hold moved them.
    for (const HomeFile& file : files)
        if (file.folder && is_home_path(file.path)) set_write_time(home + "/" + file.path, file.write_time);
    return problem.empty();
}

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
