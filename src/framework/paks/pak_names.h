#pragma once
// How the pak file system turns a file name into the key of its entry table.
#include <string>
#include <string_view>

namespace Fw {

// The key of name: an absolute name inside working_folder is made relative; ASCII letters
// are upper-cased; "/" and "\" become one "\" (runs collapse); "X\.." removes the
// component X. A ".." with no component before it to remove is kept as it is, so a name
// that climbs above the archive root never matches an archive entry.
std::string NormalizePakName(std::string_view name, std::string_view working_folder);

// True when the name is absolute, so that normalising it needs the working folder.
bool IsAbsolutePakName(std::string_view name);

// The key of an archive's own record name: ASCII letters upper-cased, nothing else.
std::string PakKey(std::string_view stored_name);

// The text before the last "." that comes after the last "/" or "\"; the whole text when
// there is no such ".".
std::string_view DropExtension(std::string_view name);

}  // namespace Fw
