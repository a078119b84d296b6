#pragma once
// The framework's path normalisation, file tests and system-version tests.
#include <string>

namespace Fw {

// Every "\" becomes "/" and letters become lower case: the resource manager's keys.
void NormalizePath(std::string& path);
// True when a search for the path finds a file or a folder. The last component may
// hold the wildcards "*" and "?"; letter case is ignored, as on the original system.
bool FileExists(const std::string& path);
// Case-insensitive order of the resource manager's name maps.
struct StringLessNoCase {
    bool operator()(const std::string& a, const std::string& b) const;
};
// The path resolved against the current directory.
std::string GetFullPath(const std::string& path);

// Version tests of the original platform. This system answers as a current one: not
// of the 9x family, and with a per-user application-data folder.
bool IsWin9x();
bool IsVistaOrLater();

}  // namespace Fw
