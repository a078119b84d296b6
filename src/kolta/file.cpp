#include "kolta/file.h"

#include <atomic>
#include <cstring>

#include "kolta/file_paths.h"
#include "kolta/log_channels.h"
#include "platform/file_io.h"
#include "platform/paths.h"

namespace kolta {
namespace {

std::atomic<std::size_t> g_page_size{0};

std::string system_error_text(const SystemErrorInfo& error) {
    char buffer[4096];
    error.format(buffer, sizeof buffer);
    return buffer;
}

}  // namespace

AbstractFile::AbstractFile() {
    if (g_page_size.load(std::memory_order_relaxed) == 0) {
        g_page_size.store(platform::page_size(), std::memory_order_relaxed);
    }
}

std::size_t AbstractFile::page_size() {
    std::size_t size = g_page_size.load(std::memory_order_relaxed);
    if (size == 0) {
        size = platform::page_size();
        g_page_size.store(size, std::memory_order_relaxed);
    }
    return size;
}

bool AbstractFile::open(const std::string& path, int open_mode) {
    if (!do_open(path, open_mode)) return false;
    mode_ = open_mode;
    return true;
}

bool AbstractFile::close() {
    if (mode_ == 0) return false;
    if (!do_close()) return false;
    mode_ = 0;
    return true;
}

std::size_t AbstractFile::text_size(const char* text, std::size_t length) const {
    if (mode_ & mode::binary) return length;
    std::size_t size = length;
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] == '\n') ++size;
    }
    return size;
}

File::File() : handle_(platform::invalid_file), error_(0) { error_.code = 0; }

File::~File() {
    if (is_open()) close();
    else if (owns_handle_ && handle_ != platform::invalid_file) platform::file_close(handle_);
}

void File::fail(const char* what) {
    error_.refresh(platform::last_error());
    channels::io_error().stream() << what << system_error_text(error_) << '\n';
}

bool File::attach(int handle, int open_mode) {
    if (is_open() || handle == platform::invalid_file) return false;
    handle_ = handle;
    owns_handle_ = false;
    set_mode(open_mode);
    return true;
}

bool File::do_open(const std::string& path, int open_mode) {
    if (is_open()) return false;
    platform::FileAccess access;
    platform::FileCreation creation;
    bool cut = false;
    switch (open_mode & ~(mode::ate | mode::binary)) {
        case mode::in:
            access = platform::FileAccess::read;
            creation = platform::FileCreation::open_existing;
            break;
        case mode::out:
        case mode::out | mode::app:
            access = platform::FileAccess::write;
            creation = platform::FileCreation::open_or_create;
            break;
        case mode::out | mode::trunc:
            access = platform::FileAccess::write;
            creation = platform::FileCreation::open_or_create;
            cut = true;
            break;
        case mode::in | mode::out:
            access = platform::FileAccess::read_write;
            creation = platform::FileCreation::open_or_create;
            break;
        case mode::in | mode::out | mode::trunc:
            access = platform::FileAccess::read_write;
            creation = platform::FileCreation::open_or_create;
            cut = true;
            break;
        default:
            return false;
    }
    int handle = platform::file_open(path, access, creation);
    bool ok = handle != platform::invalid_file;
    if (ok && cut) ok = platform::file_truncate(handle);
    if (ok && (open_mode & mode::ate)) ok = platform::file_seek(handle, 0, 2) >= 0;
    if (!ok) {
        error_.refresh(platform::last_error());
        if (handle != platform::invalid_file) platform::file_close(handle);
        LogChannel& channel = (open_mode & mode::in) ? channels::io_warning() : channels::io_error();
        LogEntry entry = (open_mode & mode::in) ? channel.stream(1) : channel.stream();
        entry << "'" << path << "' open failed: " << system_error_text(error_) << '\n';
        return false;
    }
    handle_ = handle;
    owns_handle_ = true;
    channels::io_information().stream(5) << "'" << path << "' file opened.\n";
    return true;
}

bool File::do_close() {
    bool ok = true;
    if (owns_handle_) ok = platform::file_close(handle_);
    handle_ = platform::invalid_file;
    owns_handle_ = false;
    return ok;
}

std::uint64_t File::do_size() {
    const long long size = platform::file_size(handle_);
    return size < 0 ? 0 : static_cast<std::uint64_t>(size);
}

bool File::do_flush() {
    if (platform::file_flush(handle_)) return true;
    fail("flush failed: ");
    return false;
}

int File::do_read(void* buffer, int count) {
    if (count <= 0) return 0;
    const long long n = platform::file_read(handle_, buffer, static_cast<std::size_t>(count));
    if (n < 0) {
        fail("reading failed: ");
        return 0;
    }
    if (mode() & mode::binary) return static_cast<int>(n);

    char* bytes = static_cast<char*>(buffer);
    int length = static_cast<int>(n);
    if (void* z = std::memchr(bytes, 26, static_cast<std::size_t>(length))) {
        length = static_cast<int>(static_cast<char*>(z) - bytes);
    }
    int out = 0;
    for (int i = 0; i < length; ++i) {
        const char c = bytes[i];
        if (c == '\r') {
            if (i + 1 < length) {
                if (bytes[i + 1] == '\n') continue;  // CR LF -> LF
            } else {
                // The chunk ends in CR: look at the next byte of the file, then step back.
                char next = 0;
                const long long got = platform::file_read(handle_, &next, 1);
                if (got == 1) {
                    platform::file_seek(handle_, -1, 1);
                    if (next == '\n') continue;  // the LF comes with the next read
                }
            }
        }
        bytes[out++] = c;
    }
    return out;
}

int File::do_write(const void* buffer, int count) {
    const char* bytes = static_cast<const char*>(buffer);
    int done = 0;
    while (done < count) {
        if (mode() & mode::app) platform::file_seek(handle_, 0, 2);
        const long long n = platform::file_write(handle_, bytes + done, static_cast<std::size_t>(count - done));
        if (n <= 0) {
            fail("writing failed: ");
            break;
        }
        done += static_cast<int>(n);
    }
    return done;
}

std::int64_t File::do_seek(std::int64_t offset, int origin) {
    switch (origin) {
        case 0:
            if (offset < 0) return -1;
            break;
        case 1:
            break;
        case 2:
            if (offset < -static_cast<std::int64_t>(do_size())) return -1;
            break;
        default:
            return -1;
    }
    const long long at = platform::file_seek(handle_, offset, origin);
    if (at < 0) error_.refresh(platform::last_error());
    return at;
}

std::string base36(unsigned n) {
    if (n == 0) return "0";
    std::string digits;
    while (n) {
        const unsigned d = n % 36;
        digits.insert(digits.begin(), static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10));
        n /= 36;
    }
    return digits;
}

bool open_in_folder(File& file, const std::string& folder, const std::string& name,
                    const std::string& extension, int open_mode) {
    std::string base = folder;
    if (!base.empty() && base.back() != '\\' && base.back() != '/') base += '/';
    const std::string path = base + name + extension;
    if ((open_mode & (mode::out | mode::trunc)) && platform::file_exists(path)) {
        const std::string previous = base + name + ".prev" + extension;
        platform::remove_file(previous);
        platform::rename_file(path, previous);
    }
    if (file.open(path, open_mode)) return true;
    if (open_mode & mode::in) return false;
    for (unsigned n = 1; n <= 101; ++n) {
        if (n > 1) channels::information().stream() << "can't create unique file, trying again\n";
        if (file.open(base + name + "_" + base36(n) + extension, open_mode)) return true;
    }
    return false;
}

bool open_file(File& file, const std::string& path, int open_mode) {
    return detail::open_file_from(file, path, open_mode, module_folder());
}

bool detail::open_file_from(File& file, const std::string& path, int open_mode, const std::string& exe_folder) {
    if (file.is_open()) return false;
    const SplitPath parts = split_path(path);
    const std::string name(parts.name);
    const std::string extension(parts.extension);
    const bool reading = (open_mode & mode::in) != 0;

    if (!parts.folder.empty() || (!path.empty() && (path[0] == '/' || path[0] == '\\'))) {
        std::string folder(parts.folder);
        if (folder.empty()) folder = "/";
        if (open_in_folder(file, folder, name, extension, open_mode)) return true;
        if (reading) return false;
    }
    if (!exe_folder.empty()) {
        if (open_in_folder(file, exe_folder, name, extension, open_mode)) return true;
    }
    if (reading) return false;

    // The application-data sub-folder may already exist from an earlier run.
    const std::string app_data = app_data_folder();
    if (!app_data.empty()) {
        const std::string folder = app_data + "/" + name;
        if (platform::is_directory(folder) || platform::make_directory(folder)) {
            if (open_in_folder(file, folder, name, extension, open_mode)) return true;
        }
    }
    PathBuffer temp;
    temp_folder(temp);
    if (!temp.empty() && open_in_folder(file, temp, name, extension, open_mode)) return true;
    return open_in_folder(file, ".", name, extension, open_mode);
}

}  // namespace kolta
