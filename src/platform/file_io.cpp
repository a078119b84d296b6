#include "platform/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/later_replacements.h"
#include "platform/paths.h"

namespace platform {
namespace {

// The path as it is on disk for an existing entry, else the path with its folder
// resolved ignoring case (so that a new file lands in the existing folder).
std::string disk_path(const std::string& path) {
    const std::string slashed = to_slashes(path);
    if (slashed.empty()) return slashed;
    if (auto found = resolve_case_insensitive(slashed)) return *found;
    const std::size_t cut = slashed.find_last_of('/');
    if (cut == std::string::npos || cut == 0) return slashed;
    if (auto folder = resolve_case_insensitive(slashed.substr(0, cut))) {
        return *folder + slashed.substr(cut);
    }
    return slashed;
}

// True when the file at `target` holds exactly `bytes`.
bool holds_bytes(const std::string& target, const std::string& bytes) {
    struct stat st;
    if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) != bytes.size())
        return false;
    const int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::string held(bytes.size(), '\0');
    std::size_t done = 0;
    while (done < held.size()) {
        const ssize_t n = ::read(fd, held.data() + done, held.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    char extra;
    const bool at_end = done == held.size() && ::read(fd, &extra, 1) == 0;
    ::close(fd);
    return at_end && held == bytes;
}

}  // namespace

std::string file_key(const std::string& path) {
    namespace fs = std::filesystem;
    const int saved = errno;
    std::error_code error;
    const fs::path found = disk_path(path);
    fs::path absolute = fs::absolute(found, error);
    if (error) absolute = found;
    fs::path resolved = fs::weakly_canonical(absolute, error);
    if (error) resolved = absolute.lexically_normal();
    std::string key = resolved.string();
    while (key.size() > 1 && key.back() == '/') key.pop_back();
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    errno = saved;
    return key;
}

int last_error() { return errno; }

std::string error_text(int code) {
    char buffer[512];
    buffer[0] = 0;
    // The GNU form returns the text, which may or may not be the buffer.
    const char* text = ::strerror_r(code, buffer, sizeof buffer);
    std::string out = text ? text : "";
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

int file_open(const std::string& path, FileAccess access, FileCreation creation) {
    if (path.empty()) {
        errno = ENOENT;
        return invalid_file;
    }
    int flags = O_CLOEXEC;
    switch (access) {
        case FileAccess::read: flags |= O_RDONLY; break;
        case FileAccess::write: flags |= O_WRONLY; break;
        case FileAccess::read_write: flags |= O_RDWR; break;
    }
    switch (creation) {
        case FileCreation::open_existing: break;
        case FileCreation::open_or_create: flags |= O_CREAT; break;
        case FileCreation::create_or_replace: flags |= O_CREAT | O_TRUNC; break;
    }
    // A write of the file asked for earlier lands first: a read finds it, and a write after
    // it is not overwritten by it.
    finish_later_replacements(path);
    const std::string target = disk_path(path);
    if (is_directory(target)) {
        errno = EISDIR;
        return invalid_file;
    }
    int fd;
    do {
        fd = ::open(target.c_str(), flags, 0644);
    } while (fd < 0 && errno == EINTR);
    return fd < 0 ? invalid_file : fd;
}

bool file_close(int handle) { return handle >= 0 && ::close(handle) == 0; }

long long file_read(int handle, void* buffer, std::size_t count) {
    for (;;) {
        const ssize_t n = ::read(handle, buffer, count);
        if (n >= 0) return n;
        if (errno != EINTR) return -1;
    }
}

long long file_write(int handle, const void* buffer, std::size_t count) {
    for (;;) {
        const ssize_t n = ::write(handle, buffer, count);
        if (n >= 0) return n;
        if (errno != EINTR) return -1;
    }
}

long long file_seek(int handle, long long offset, int origin) {
    const int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END;
    const off_t at = ::lseek(handle, static_cast<off_t>(offset), whence);
    return at < 0 ? -1 : static_cast<long long>(at);
}

long long file_size(int handle) {
    struct stat st;
    if (::fstat(handle, &st) != 0) return -1;
    return static_cast<long long>(st.st_size);
}

bool file_truncate(int handle) { return ::ftruncate(handle, 0) == 0; }

bool file_flush(int handle) { return ::fsync(handle) == 0; }

bool file_exists(const std::string& path) {
    return !path.empty() && resolve_case_insensitive(path).has_value();
}

bool remove_file(const std::string& path) {
    finish_later_replacements(path);
    return ::unlink(disk_path(path).c_str()) == 0;
}

bool rename_file(const std::string& from, const std::string& to) {
    finish_later_replacements(from);
    finish_later_replacements(to);
    return ::rename(disk_path(from).c_str(), disk_path(to).c_str()) == 0;
}

bool make_directory(const std::string& path) {
    std::string target = disk_path(path);
    while (target.size() > 1 && target.back() == '/') target.pop_back();
    if (path_exists(target)) {
        errno = EEXIST;
        return false;
    }
    return ::mkdir(target.c_str(), 0755) == 0;
}

bool remove_directory(const std::string& path) { return ::rmdir(disk_path(path).c_str()) == 0; }

bool is_read_only(const std::string& path) {
    struct stat st;
    if (::stat(disk_path(path).c_str(), &st) != 0) return false;
    return (st.st_mode & S_IWUSR) == 0;
}

bool clear_read_only(const std::string& path) {
    const std::string target = disk_path(path);
    struct stat st;
    if (::stat(target.c_str(), &st) != 0) return false;
    return ::chmod(target.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0;
}

bool replace_file_contents(const std::string& path, const std::string& bytes) {
    // After the file's replacements asked for before: an earlier write never lands over this one.
    finish_later_replacements(path);
    return replace_file_contents_now(path, bytes);
}

bool replace_file_contents_now(const std::string& path, const std::string& bytes) {
    const std::string target = disk_path(path);
    // A file that already holds these bytes is left alone: settings written back unchanged
    // at every start cost a flush to disk each.
    if (holds_bytes(target, bytes)) return true;
    // The flush to disk before the rename: a system that stops after the rename would
    // otherwise find the name over an empty or partly written file, the old one's as well as
    // a new one's. The start's files go through the writer thread, which pays for it.
    const std::string temporary = target + ".tmp";
    int fd;
    do {
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    bool ok = true;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const long long n = file_write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) ok = false;
        else done += static_cast<std::size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (!file_close(fd)) ok = false;
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) ok = false;
    if (!ok) {
        const int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
    }
    return ok;
}

bool copy_file(const std::string& from, const std::string& to, bool overwrite) {
    // What was last asked of either file is on the disk first (the read below waits for from).
    finish_later_replacements(to);
    const int in = file_open(from, FileAccess::read, FileCreation::open_existing);
    if (in == invalid_file) return false;
    const std::string target = disk_path(to);
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (overwrite ? O_TRUNC : O_EXCL);
    const int out = ::open(target.c_str(), flags, 0644);
    if (out < 0) {
        const int saved = errno;
        ::close(in);
        errno = saved;
        return false;
    }
    std::vector<char> buffer(64 * 1024);
    bool ok = true;
    for (;;) {
        const long long n = file_read(in, buffer.data(), buffer.size());
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        long long done = 0;
        while (done < n) {
            const long long w = file_write(out, buffer.data() + done, static_cast<std::size_t>(n - done));
            if (w <= 0) {
                ok = false;
                break;
            }
            done += w;
        }
        if (!ok) break;
    }
    const int saved = errno;
    ::close(in);
    if (::close(out) != 0) ok = false;
    if (!ok) errno = saved ? saved : EIO;
    return ok;
}

bool list_directory(const std::string& folder, const std::string& pattern,
                    const std::function<void(const DirectoryEntry&)>& visit) {
    const std::string target = folder.empty() ? std::string(".") : disk_path(folder);
    DIR* dir = ::opendir(target.c_str());
    if (!dir) return false;
    // "*.*" matches every name, with or without a dot, as on the original system.
    const bool all = pattern.empty() || pattern == "*" || pattern == "*.*";
    std::vector<DirectoryEntry> entries;
    while (dirent* e = ::readdir(dir)) {
        if (!all && ::fnmatch(pattern.c_str(), e->d_name, FNM_CASEFOLD) != 0) continue;
        DirectoryEntry entry;
        entry.name = e->d_name;
        entry.is_directory = is_directory(target + "/" + entry.name);
        entries.push_back(std::move(entry));
    }
    ::closedir(dir);
    for (const DirectoryEntry& entry : entries) visit(entry);
    return true;
}

std::size_t page_size() {
    const long size = ::sysconf(_SC_PAGESIZE);
    return size > 0 ? static_cast<std::size_t>(size) : 4096;
}

bool debugger_attached() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("TracerPid:", 0) == 0) {
            return std::atoi(line.c_str() + 10) != 0;
        }
    }
    return false;
}

namespace {
std::atomic<bool> g_debugger_output_shown{false};
}  // namespace

void show_debugger_output(bool shown) { g_debugger_output_shown.store(shown); }

void debugger_output(const std::string& text) {
    if (!g_debugger_output_shown.load() && !debugger_attached()) return;
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace platform
