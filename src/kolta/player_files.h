#pragma once
// The files of the player's folder (settings, profiles, saved games, statistics, group
// state, patch actions, high scores, demo recordings) share two rules. A file that does
// not read is logged once with its name and the reason, kept as "<name>.bad" (only the
// newest damaged copy: an older one is replaced) and its reader goes on with defaults, so
// a damaged file is neither lost nor read again at every start. A file is written beside
// itself as "<name>.tmp" and renamed over the old one, so a failed or killed write (a full
// disk) leaves the previous file whole. Any thread; callers keep one file to one thread.
#include <cstdint>
#include <functional>
#include <string>

namespace kolta::io {
class OStream;
}

namespace kolta {

// While the answer for a path is true (a demo plays back and the path lies outside the
// homes of the replay's own), that file of the player's is not written, put aside or
// removed: write_player_file runs its write into memory and logs that nothing was
// written, keep_damaged_file only logs, remove_player_file and remove_unfinished_writes
// remove nothing. Set by the application; an empty function (the default) keeps files
// live. The function is called under a lock, from any thread (saves, statistics).
void set_player_files_kept(std::function<bool(const std::string& path)> kept);
[[nodiscard]] bool player_files_kept(const std::string& path);

// Logs "<path> does not read (<reason>); <fallback>; the damaged file is kept as
// <path>.bad" on the error channel and moves the file there. Nothing but the line when
// the file is gone.
void keep_damaged_file(const std::string& path, const std::string& reason,
                       const std::string& fallback = "the defaults are used");

enum class PlayerFileRead { missing, read, damaged };

// Runs read, which opens and closes the file itself (streams of the data layer or of
// demo playback alike) and returns false when there is no file. An exception out of read
// sets the file aside as keep_damaged_file does, with the exception's text as the reason.
[[nodiscard]] PlayerFileRead read_player_file(const std::string& path, const std::function<bool()>& read,
                                              const std::string& fallback = "the defaults are used");

// Writes path through path + ".tmp" and a rename, making the folders on the way. write
// may throw; a failed stream or rename counts too. False (logged on the error channel,
// the temporary file removed, path untouched) when the file was not replaced.
// before_replace runs once the new file is complete, just before the rename: it may move
// the previous file away (a backup), which a failed write must never do.
[[nodiscard]] bool write_player_file(const std::string& path, const std::function<void(io::OStream&)>& write,
                                     const std::function<void()>& before_replace = {});

// Bytes written the same way. Without before_replace a file that holds these bytes already
// is left as it is, and a file that is replaced is flushed to the disk before the rename.
[[nodiscard]] bool write_player_file(const std::string& path, const std::string& bytes,
                                     const std::function<void()>& before_replace = {});

// Bytes written the same way on the writer thread (platform/later_replacements.h), after
// every replacement asked for before; a failure is logged and calls failed on the thread that
// delivers the writer's outcomes (the application's main loop). The "<name>.tmp" a run
// ended during a write of the file left is removed first, named in the log.
void write_player_file_later(const std::string& path, std::string bytes, std::function<void()> failed = {});

// What write puts out as it comes (a download), without the stream header, written the
// same way: before_replace may still refuse the whole (a digest that does not match) by
// throwing; the file it sees is path + ".tmp".
[[nodiscard]] bool write_raw_player_file(const std::string& path, const std::function<void(io::OStream&)>& write,
                                         const std::function<void()>& before_replace = {});

// Removes the file (a saved game the player gave up); false when it was not removed.
bool remove_player_file(const std::string& path);

// Removes the folder with everything in it (a profile the player deleted); false when it
// was not removed whole.
bool remove_player_folder(const std::string& folder);

// Writes a copy of the file from (one taken over from an older place) as to; false,
// logged, when from does not read or to is not written.
bool copy_player_file(const std::string& from, const std::string& to);

// Removes path + ".tmp" when no write of path is under way on the writer thread: what a run
// ended during a write left. Named in the log; true when one went.
bool remove_leftover_temporary_file(const std::string& path);
// The line that names such a temporary file once it went.
void log_leftover_removed(const std::string& temporary);

// Removes the "<name>.tmp" files a killed write left in folder and its subfolders, each
// named in the log (not those of files the writer thread still has to write); returns how
// many went. For the start, before the folder's files are
// written (the single-instance rule keeps other runs out).
int remove_unfinished_writes(const std::string& folder);

}  // namespace kolta
