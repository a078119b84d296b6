#pragma once
// System file handles, folders and the few process facts the core library's file and
// log layers need. Paths may use "\" or "/"; an existing file or folder is found
// ignoring letter case when the exact name is missing.
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

enum class FileAccess { read, write, read_write };
enum class FileCreation {
    open_existing,      // fails when the file is missing
    open_or_create,     // keeps the content of an existing file
    create_or_replace,  // an existing file is cut to length 0
};

inline constexpr int invalid_file = -1;

// The system's last error code of the calling thread.
int last_error();
// The system's text for an error code, without trailing line ends.
std::string error_text(int code);

// A handle, or invalid_file with last_error() set. Waits first for the file's replacements
// asked of replace_file_contents_later.
int file_open(const std::string& path, FileAccess access, FileCreation creation);
bool file_close(int handle);
// Bytes read, 0 at the end, -1 on failure.
long long file_read(int handle, void* buffer, std::size_t count);
// Bytes written (possibly fewer than count), -1 on failure.
long long file_write(int handle, const void* buffer, std::size_t count);
// The new position, or -1. origin: 0 begin, 1 current, 2 end.
long long file_seek(int handle, long long offset, int origin);
// The file's size, or -1.
long long file_size(int handle);
bool file_truncate(int handle);
bool file_flush(int handle);

// The file at path whatever the path's spelling: absolute, "." and ".." and links
// resolved where they exist, either kind of slash, letter case folded (a lookup that finds a
// file ignoring case finds the same file). Two paths of one file give one key; two files
// whose names differ only in case share theirs. For the writer's waits (later_replacements.h).
std::string file_key(const std::string& path);

// Whole-file operations; each returns false with last_error() set on failure. Each waits
// first for the replacements of the files it reads or changes that were asked of
// replace_file_contents_later (platform/later_replacements.h).
bool file_exists(const std::string& path);
bool remove_file(const std::string& path);
bool rename_file(const std::string& from, const std::string& to);
// false when the folder exists already (as the system's create call does).
bool make_directory(const std::string& path);
bool remove_directory(const std::string& path);
bool is_read_only(const std::string& path);
bool clear_read_only(const std::string& path);
bool copy_file(const std::string& from, const std::string& to, bool overwrite);
// Replaces the file's content in one step: the bytes go to path + ".tmp", are flushed to
// the disk and renamed over path, so a process killed or a system that stops at any point
// leaves either the old content (no file, for a new one) or the new complete content. A file that already holds exactly these bytes is not
// written again. On failure the temporary file is removed and last_error() tells why.
// It waits first for the file's replacements asked of replace_file_contents_later
// (platform/later_replacements.h).
bool replace_file_contents(const std::string& path, const std::string& bytes);
// The same without that wait: the writer thread's own.
bool replace_file_contents_now(const std::string& path, const std::string& bytes);

struct DirectoryEntry {
    std::string name;
    bool is_directory = false;
};
// Calls visit for every entry of folder whose name matches the wildcard pattern ("*"
// any run, "?" one character, "*.*" everything), "." and ".." included as the system
// lists them. false when the folder cannot be listed.
bool list_directory(const std::string& folder, const std::string& pattern,
                    const std::function<void(const DirectoryEntry&)>& visit);

// The memory page size; 4096 when the system reports none.
std::size_t page_size();

// True when a debugger (a tracer) is attached to the process.
bool debugger_attached();
// Hands text to an attached debugger; here it goes to the standard error stream, and only
// while a debugger is attached or the output is shown (the game's debug switch): a shipped
// game keeps its terminal free of the scripts' lines and the frame statistics.
void debugger_output(const std::string& text);
void show_debugger_output(bool shown);

}  // namespace platform
