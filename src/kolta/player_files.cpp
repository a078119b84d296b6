#include "kolta/player_files.h"

#include <exception>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <utility>
#include <vector>

#include "kolta/file_paths.h"
#include "kolta/io/fstream.h"
#include "kolta/log_channels.h"
#include "platform/file_io.h"
#include "platform/later_replacements.h"

namespace kolta {

namespace {

std::mutex& kept_lock() {
    static std::mutex lock;
    return lock;
}

std::function<bool(const std::string&)>& kept_files() {
    static std::function<bool(const std::string&)> kept;
    return kept;
}

}  // namespace

void set_player_files_kept(std::function<bool(const std::string&)> kept) {
    std::lock_guard guard(kept_lock());
    kept_files() = std::move(kept);
}

bool player_files_kept(const std::string& path) {
    // Asked under the lock: the application that answers is not taken away meanwhile.
    std::lock_guard guard(kept_lock());
    const auto& kept = kept_files();
    return kept && kept(path);
}

void keep_damaged_file(const std::string& path, const std::string& reason, const std::string& fallback) {
    const std::string kept = path + ".bad";
    LogEntry entry = channels::error().stream();
    entry << path << " does not read (" << reason << "); " << fallback;
    if (!platform::file_exists(path)) {
        entry << '\n';
        return;
    }
    if (player_files_kept(path)) {
        entry << "; the file stays as it is while a demo plays back\n";
        return;
    }
    // rename replaces an older damaged copy, so they never pile up.
    if (platform::rename_file(path, kept))
        entry << "; the damaged file is kept as " << kept << '\n';
    else
        entry << "; it cannot be kept as " << kept << ": " << platform::error_text(platform::last_error()) << '\n';
}

PlayerFileRead read_player_file(const std::string& path, const std::function<bool()>& read,
                                const std::string& fallback) {
    try {
        return read() ? PlayerFileRead::read : PlayerFileRead::missing;
    } catch (const std::exception& error) {
        keep_damaged_file(path, error.what(), fallback);
    } catch (...) {
        keep_damaged_file(path, "an unknown error", fallback);
    }
    return PlayerFileRead::damaged;
}

namespace {

void log_not_saved(const std::string& path, const std::string& reason) {
    channels::error().stream() << "Cannot save " << path << ": " << reason << "; the previous file stays\n";
}


// A write that puts out the bytes as they are.
std::function<void(io::OStream&)> bytes_writer(const std::string& bytes) {
    return [&bytes](io::OStream& out) {
        if (!bytes.empty()) out.write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    };
}

// write_temporary fills the temporary file and returns why it failed (empty: it did not).
bool replace_file(const std::string& path, const std::function<std::string(const std::string&)>& write_temporary,
                  const std::function<void()>& before_replace) {
    const std::string temporary = path + ".tmp";
    std::string reason;
    try {
        create_directories(path);
        reason = write_temporary(temporary);
        if (reason.empty() && before_replace) before_replace();
    } catch (const std::exception& error) {
        reason = error.what();
    } catch (...) {
        reason = "an unknown error";
    }
    if (reason.empty()) {
        if (platform::rename_file(temporary, path)) return true;
        reason = platform::error_text(platform::last_error());
    }
    platform::remove_file(temporary);
    log_not_saved(path, reason);
    return false;
}

std::string write_stream(const std::string& temporary, bool stream_header,
                         const std::function<void(io::OStream&)>& write) {
    io::OFStream out;
    if (!stream_header) out.set_options(out.options() | io::Stream::no_header);
    out.open(temporary, mode::trunc, io::Stream::failbit | io::Stream::badbit);
    write(out);
    out.close();
    return out.ok() ? std::string() : std::string("the write failed");
}

// While the player's files are kept nothing reaches the disk: the write still runs, into
// memory, so that whatever it does besides writing happens as in the recorded run, and it
// counts as done, as the recorded one did.
bool write_nowhere(const std::string& path, bool stream_header, const std::function<void(io::OStream&)>& write) {
    std::string reason;
    try {
        std::stringbuf buffer;
        io::OStream out(&buffer);
        if (stream_header) out.write_header();
        write(out);
    } catch (const std::exception& error) {
        reason = error.what();
    } catch (...) {
        reason = "an unknown error";
    }
    if (!reason.empty()) {
        log_not_saved(path, reason);
        return false;
    }
    channels::information().stream() << path << " is not written while a demo plays back\n";
    return true;
}

}  // namespace

bool write_player_file(const std::string& path, const std::function<void(io::OStream&)>& write,
                       const std::function<void()>& before_replace) {
    if (player_files_kept(path)) return write_nowhere(path, true, write);
    return replace_file(
        path, [&](const std::string& temporary) { return write_stream(temporary, true, write); },
        before_replace);
}

bool write_player_file(const std::string& path, const std::string& bytes, const std::function<void()>& before_replace) {
    const auto write = bytes_writer(bytes);
    if (player_files_kept(path)) return write_nowhere(path, false, write);
    if (!before_replace) {
        // In one step of the system layer: a file that holds these bytes already is left
        // alone (settings written back unchanged at every start), and one that is replaced
        // is on the disk before the rename.
        std::string reason;
        try {
            create_directories(path);
            if (platform::replace_file_contents(path, bytes)) return true;
            reason = platform::error_text(platform::last_error());
        } catch (const std::exception& error) {
            reason = error.what();
        }
        log_not_saved(path, reason);
        return false;
    }
    return replace_file(
        path, [&](const std::string& temporary) { return write_stream(temporary, false, write); },
        before_replace);
}

void write_player_file_later(const std::string& path, std::string bytes, std::function<void()> failed) {
    if (player_files_kept(path)) {
        if (!write_nowhere(path, false, bytes_writer(bytes)) && failed) failed();
        return;
    }
    remove_leftover_temporary_file(path);
    try {
        create_directories(path);
    } catch (const std::exception& error) {
        log_not_saved(path, error.what());
        if (failed) failed();
        return;
    }
    platform::replace_file_contents_later(path, std::move(bytes), [path, failed = std::move(failed)](bool written, int error) {
        if (written) return;
        log_not_saved(path, platform::error_text(error));
        if (failed) failed();
    });
}

bool write_raw_player_file(const std::string& path, const std::function<void(io::OStream&)>& write,
                           const std::function<void()>& before_replace) {
    if (player_files_kept(path)) return write_nowhere(path, false, write);
    return replace_file(
        path, [&](const std::string& temporary) { return write_stream(temporary, false, write); },
        before_replace);
}

bool remove_player_file(const std::string& path) {
    if (player_files_kept(path)) {
        channels::information().stream() << path << " is not removed while a demo plays back\n";
        return false;
    }
    return platform::remove_file(path);
}

bool remove_player_folder(const std::string& folder) {
    if (player_files_kept(folder)) {
        channels::information().stream() << folder << " is not removed while a demo plays back\n";
        return false;
    }
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    return !error;
}

bool copy_player_file(const std::string& from, const std::string& to) {
    std::string bytes;
    const int handle = platform::file_open(from, platform::FileAccess::read, platform::FileCreation::open_existing);
    bool read = handle != platform::invalid_file;
    char block[65536];
    for (long long n = 0; read && (n = platform::file_read(handle, block, sizeof block)) != 0;) {
        if (n < 0) read = false;
        else bytes.append(block, static_cast<std::size_t>(n));
    }
    const std::string reason = read ? std::string() : platform::error_text(platform::last_error());
    if (handle != platform::invalid_file) platform::file_close(handle);
    if (!read) {
        channels::error().stream() << "Cannot copy " << from << " to " << to << ": " << reason << '\n';
        return false;
    }
    return write_player_file(to, bytes);
}

void log_leftover_removed(const std::string& temporary) {
    channels::warning().stream() << "Removed " << temporary << ", left by a save that did not finish\n";
}

bool remove_leftover_temporary_file(const std::string& path) {
    if (player_files_kept(path) || !platform::remove_leftover_temporary(path)) return false;
    log_leftover_removed(path + ".tmp");
    return true;
}

int remove_unfinished_writes(const std::string& folder) {
    if (player_files_kept(folder)) return 0;
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<fs::path> left;
    // Listed first, removed after: the walk never sees its own removals.
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        const fs::path& file = it->path();
        std::error_code kind_error;
        // One the writer thread is making (or is about to) is not left over.
        if (file.extension() == ".tmp" && it->is_regular_file(kind_error) &&
            !platform::later_replacement_pending(fs::path(file).replace_extension().string()))
            left.push_back(file);
    }
    int removed = 0;
    for (const fs::path& file : left) {
        std::error_code remove_error;
        if (!fs::remove(file, remove_error)) continue;
        ++removed;
        log_leftover_removed(file.string());
    }
    return removed;
}

}  // namespace kolta
