#pragma once
// File replacements made on a writer thread of their own, in the order asked: a start-up
// that writes its settings back does not wait for the disk. A file is known by where it
// lies, whatever the spelling of its path (either kind of slash, "." and "..", a link, the
// letter case the file system lookups ignore): every open, copy, rename or removal of a file
// (platform/file_io.h) waits first for the replacements of that file asked for before it, so
// a later write never loses to an earlier one and a read finds what was last asked for.
// The writer thread keeps the rule of platform/threads.h: until threads may work it does
// not start, and a wait meanwhile writes the queue on the waiting thread. The process's
// normal end waits for the queue; an end that skips the exit handlers says what it does
// with it (the termination watch gives it a short while, a crash leaves it and names it in
// its report); a replacement that was cut short leaves path + ".tmp", which the next start
// removes (remove_leftover_temporary).
#include <chrono>
#include <functional>
#include <string>

namespace platform {

// Replaces path's contents as replace_file_contents does, once the replacements asked for
// before are done. done, when given, is called with whether the file holds the bytes and,
// when not, the error number, on the thread that next calls
// deliver_later_replacement_outcomes (the application's main loop), never on the writer.
void replace_file_contents_later(std::string path, std::string bytes, std::function<void(bool written, int error)> done);
// Waits until every replacement asked for is made or has failed.
void finish_later_replacements();
// The same for the replacements of one file.
void finish_later_replacements(const std::string& path);
// The same, waiting at most for the given time: false when some are still to be made
// (those files keep their previous content).
bool finish_later_replacements_for(std::chrono::milliseconds longest);
// Calls the done functions of the replacements made since the last call, in their order.
void deliver_later_replacement_outcomes();
// Whether a replacement of the file is queued or being made.
bool later_replacement_pending(const std::string& path);
// Queued or being made, for a crash report: reads one atomic, nothing else
// (async-signal-safe).
int later_replacements_left();
// Removes path + ".tmp" when no replacement of path is queued or being made: what a run
// ended during a replacement left. True when one was removed.
bool remove_leftover_temporary(const std::string& path);

}  // namespace platform
