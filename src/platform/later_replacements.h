#pragma once
// File replacements made on a writer thread of their own, in the order asked: a start-up
// that writes its settings back does not wait for the disk. A replace_file_contents call
// of a file waits for the replacements of that file asked for before it, so a later write
// never loses to an earlier one; the process waits for them all as it ends.
#include <functional>
#include <string>

namespace platform {

// Replaces path's contents as replace_file_contents does, once the replacements asked for
// before are done; done is called on the writer thread with whether the file holds the
// bytes and, when not, the error number.
void replace_file_contents_later(std::string path, std::string bytes, std::function<void(bool written, int error)> done);
// Held, the replacements asked for wait (and no writer thread starts) until released or
// waited for: a program whose window system may fork a helper process (the desktop bus's
// launcher) holds them until it has started, since a child forked while another thread
// works may hang before it runs the helper.
void hold_later_replacements();
void release_later_replacements();
// Waits until every replacement asked for is made or has failed.
void finish_later_replacements();
// The same for the replacements of one file (its path with either kind of slash).
void finish_later_replacements(const std::string& path);

}  // namespace platform
