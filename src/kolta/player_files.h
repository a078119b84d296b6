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

// While the answer is true (a demo plays back: the run replays what was recorded, and what
// it reads of the player's files may come from the demo), no file of the player's is
// written, put aside or removed: write_player_file runs its write into memory and logs
// that nothing was written, keep_damaged_file only logs, remove_player_file and
// remove_unfinished_writes remove nothing. Set by the application; an empty function (the
// default) keeps files live.
void set_player_files_kept(std::function<bool()> kept);
[[nodiscard]] bool player_files_kept();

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

// Bytes written the same way.
[[nodiscard]] bool write_player_file(const std::string& path, const std::string& bytes,
                                     const std::function<void()>& before_replace = {});

// Removes the file (a saved game the player gave up); false when it was not removed.
bool remove_player_file(const std::string& path);

// Removes the "<name>.tmp" files a killed write left in folder and its subfolders, each
// named in the log; returns how many went. For the start, before the folder's files are
// written (the single-instance rule keeps other runs out).
int remove_unfinished_writes(const std::string& folder);

}  // namespace kolta
