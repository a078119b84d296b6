#include "platform/find_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/text.h"

namespace platform {

class DiskSearch {
public:
    std::vector<FindData> results;
    std::size_t next = 0;
};

namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool match_from(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool fill(const std::string& folder, const std::string& name, FindData& data) {
    std::string full = folder.empty() ? name : folder + "/" + name;
    struct stat st;
    if (::stat(full.c_str(), &st) != 0) return false;
    data = FindData{};
    bool directory = S_ISDIR(st.st_mode);
    data.attributes = directory ? file_attribute_directory : file_attribute_normal;
    if (name.size() > 1 && name[0] == '.' && name != "..") data.attributes |= file_attribute_hidden;
    data.last_write_time = unix_time_to_file_time(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    data.last_access_time = unix_time_to_file_time(st.st_atim.tv_sec, st.st_atim.tv_nsec);
    data.creation_time = data.last_write_time;
    if (!directory) {
        auto size = static_cast<std::uint64_t>(st.st_size);
        data.file_size_high = static_cast<std::uint32_t>(size >> 32);
        data.file_size_low = static_cast<std::uint32_t>(size);
    }
    std::size_t n = std::min(name.size(), sizeof(data.file_name) - 1);
    std::memcpy(data.file_name, name.data(), n);
    data.file_name[n] = 0;
    return true;
}

}  // namespace

bool wildcard_match(std::string_view pattern, std::string_view name) {
    if (pattern == "*.*") return true;
    return match_from(pattern, name);
}

std::uint64_t unix_time_to_file_time(std::int64_t seconds, std::int64_t nanoseconds) {
    constexpr std::int64_t epoch_difference = 11644473600;  // 1601 to 1970, in seconds
    std::int64_t ticks = (seconds + epoch_difference) * 10000000 + nanoseconds / 100;
    return ticks < 0 ? 0 : static_cast<std::uint64_t>(ticks);
}

std::uint64_t file_write_time(std::string_view path) {
    auto resolved = resolve_case_insensitive(path);
    struct stat st;
    if (!resolved || ::stat(resolved->c_str(), &st) != 0) return 0;
    return unix_time_to_file_time(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
}

DiskSearch* find_first_file(std::string_view pattern_in, FindData& data) {
    std::string pattern = to_slashes(pattern_in);
    std::size_t slash = pattern.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : pattern.substr(0, slash);
    std::string leaf = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
    if (leaf.empty()) return nullptr;
    if (slash == 0) folder = "/";

    std::string on_disk = ".";
    if (!folder.empty()) {
        auto resolved = resolve_case_insensitive(folder);
        if (!resolved || !is_directory(*resolved)) return nullptr;
        on_disk = *resolved;
    }
    DIR* dir = ::opendir(on_disk.c_str());
    if (!dir) return nullptr;
    std::vector<std::string> names;
    while (dirent* e = ::readdir(dir)) {
        if (wildcard_match(leaf, e->d_name)) names.emplace_back(e->d_name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        std::string la = ascii_lower(a), lb = ascii_lower(b);
        return la != lb ? la < lb : a < b;
    });

    auto* search = new DiskSearch;
    for (const std::string& name : names) {
        FindData found;
        if (fill(on_disk == "." ? std::string() : on_disk, name, found)) search->results.push_back(found);
    }
    if (search->results.empty()) {
        delete search;
        return nullptr;
    }
    data = search->results[0];
    search->next = 1;
    return search;
}

bool find_next_file(DiskSearch* search, FindData& data) {
    if (!search || search->next >= search->results.size()) return false;
    data = search->results[search->next++];
    return true;
}

void find_close(DiskSearch* search) { delete search; }

}  // namespace platform
