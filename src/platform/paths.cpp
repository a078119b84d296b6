#include "platform/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/text.h"

namespace platform {

std::string to_slashes(std::string_view path) {
    std::string out(path);
    for (char& c : out) {
        if (c == '\\') c = '/';
    }
    return out;
}

bool path_exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool is_directory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::string> resolve_case_insensitive(std::string_view path_in) {
    std::string path = to_slashes(path_in);
    if (path.empty()) return std::nullopt;
    if (path_exists(path)) return path;

    std::vector<std::string> parts;
    std::string current;
    std::size_t pos = 0;
    if (path[0] == '/') {
        current = "/";
        pos = 1;
    }
    while (pos <= path.size()) {
        std::size_t next = path.find('/', pos);
        if (next == std::string::npos) next = path.size();
        if (next > pos) parts.emplace_back(path.substr(pos, next - pos));
        pos = next + 1;
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        std::string joined = current.empty() ? part : (current.back() == '/' ? current + part : current + "/" + part);
        if (part == "." || part == ".." || path_exists(joined)) {
            current = joined;
            continue;
        }
        DIR* dir = ::opendir(current.empty() ? "." : current.c_str());
        if (!dir) return std::nullopt;
        std::string match;
        while (dirent* e = ::readdir(dir)) {
            if (iequals_ascii(e->d_name, part)) {
                match = e->d_name;
                break;
            }
        }
        ::closedir(dir);
        if (match.empty()) return std::nullopt;
        current = current.empty() ? match : (current.back() == '/' ? current + match : current + "/" + match);
    }
    return current;
}

std::string executable_path() {
    std::vector<char> buffer(4096);
    for (;;) {
        ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return {};
        if (static_cast<std::size_t>(n) < buffer.size()) return std::string(buffer.data(), n);
        buffer.resize(buffer.size() * 2);
    }
}

namespace {
std::string env_or_home(const char* variable, const char* home_suffix) {
    if (const char* value = std::getenv(variable); value && *value) return value;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + home_suffix;
}
}  // namespace

std::string user_data_home() { return env_or_home("XDG_DATA_HOME", "/.local/share"); }

std::string user_config_home() { return env_or_home("XDG_CONFIG_HOME", "/.config"); }

std::string temp_directory() {
    if (const char* value = std::getenv("TMPDIR"); value && *value) return value;
    return "/tmp";
}

std::string current_directory() {
    std::vector<char> buffer(4096);
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE) return ".";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

}  // namespace platform
