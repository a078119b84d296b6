#pragma once
// The framework's path helpers. Paths are narrow; "\" and "/" both separate
// components everywhere. The only state is the process-wide application-data folder.
#include <string>

namespace Fw {

// The part after the last separator (the whole path when there is none); without
// extension also cuts at a last "." that follows the last separator.
std::string PathFileName(const std::string& path, bool without_extension = false);
// The part before the last separator, with that separator when keep_separator is set;
// empty when there is no separator.
std::string PathDirectory(const std::string& path, bool keep_separator);
// Removes one final "\" or "/".
std::string StripTrailingSeparator(const std::string& path);
// relative resolved against base: leading ".", ".." and plain components are walked
// into the base; a path with a drive ("c:...") is returned as it is. The result uses
// "\" when either path does, else "/".
std::string ResolvePath(const std::string& relative, const std::string& base);

// Creates every directory along the path, ignoring failures.
void MakeDirectories(const std::string& path);
// Deletes the directory with everything in it; true when all of it went.
bool DeleteTree(const std::string& directory);
std::string CurrentDirectory();

// Sets the application-data folder (a "\" appended when the path ends in no
// separator) on systems that have a per-user one.
void SetUserDataFolder(const std::string& path);
// A copy of the application-data folder; empty until SetUserDataFolder sets it.
std::string GetAppDataFolder();

}  // namespace Fw
