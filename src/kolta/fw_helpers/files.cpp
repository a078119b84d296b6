#include "kolta/fw_helpers/files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "kolta/fw_helpers/path_helpers.h"
#include "platform/paths.h"

namespace Fw {
namespace {

char lower_ascii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// "*" matches any run of characters, "?" one character; letter case is ignored.
bool wildcard_match(const char* pattern, const char* name) {
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name) {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern == '?' || (*pattern && lower_ascii(*pattern) == lower_ascii(*name))) {
            ++pattern;
            ++name;
        } else if (star) {
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == 0;
}

bool matches(const std::string& pattern, const std::string& name) {
    if (wildcard_match(pattern.c_str(), name.c_str())) return true;
    // A final ".*" also matches names without an extension ("*.*" matches everything).
    if (pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0) {
        return wildcard_match(pattern.substr(0, pattern.size() - 2).c_str(), name.c_str());
    }
    return false;
}

}  // namespace

void NormalizePath(std::string& path) {
    for (char& c : path) c = c == '\\' ? '/' : lower_ascii(c);
}

bool FileExists(const std::string& path) {
    const std::string slashed = platform::to_slashes(path);
    const std::size_t cut = slashed.find_last_of('/');
    const std::string name = cut == std::string::npos ? slashed : slashed.substr(cut + 1);
    if (name.find_first_of("*?") == std::string::npos) {
        return !slashed.empty() && platform::resolve_case_insensitive(slashed).has_value();
    }
    std::string folder = cut == std::string::npos ? "." : slashed.substr(0, cut);
    if (folder.empty()) folder = "/";
    const auto disk_folder = platform::resolve_case_insensitive(folder);
    if (!disk_folder) return false;
    std::error_code error;
    for (std::filesystem::directory_iterator it(*disk_folder, error), end; !error && it != end;
         it.increment(error)) {
        if (matches(name, it->path().filename().string())) return true;
    }
    return false;
}

bool StringLessNoCase::operator()(const std::string& a, const std::string& b) const {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(lower_ascii(a[i]));
        const auto cb = static_cast<unsigned char>(lower_ascii(b[i]));
        if (ca != cb) return ca < cb;
    }
    return a.size() < b.size();
}

std::string GetFullPath(const std::string& path) { return ResolvePath(path, CurrentDirectory()); }

bool IsWin9x() { return false; }

bool IsVistaOrLater() { return true; }

}  // namespace Fw
