#include "kolta/fw_helpers/path_helpers.h"

#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#include "kolta/fw_helpers/files.h"
#include "platform/paths.h"

namespace Fw {
namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

std::size_t last_separator(const std::string& path) { return path.find_last_of("\\/"); }

bool has_drive(const std::string& path) { return path.size() >= 2 && path[1] == ':'; }

// The path as it is on disk: the case-insensitive match when there is one.
std::string disk_path(const std::string& path) {
    if (auto found = platform::resolve_case_insensitive(path)) return *found;
    return platform::to_slashes(path);
}

void make_one_directory(const std::string& path) {
    if (path.empty() || platform::resolve_case_insensitive(path)) return;
    std::string slashed = platform::to_slashes(path);
    while (slashed.size() > 1 && slashed.back() == '/') slashed.pop_back();
    const std::size_t cut = slashed.find_last_of('/');
    std::string target = slashed;
    if (cut != std::string::npos && cut > 0) {
        target = disk_path(slashed.substr(0, cut)) + slashed.substr(cut);
    }
    std::error_code ignored;
    std::filesystem::create_directory(target, ignored);
}

struct AppDataFolder {
    std::mutex lock;
    std::string path;
};

AppDataFolder& app_data_folder() {
    static AppDataFolder folder;
    return folder;
}

}  // namespace

std::string PathFileName(const std::string& path, bool without_extension) {
    const std::size_t separator = last_separator(path);
    std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    if (without_extension) {
        const std::size_t dot = name.find_last_of('.');
        if (dot != std::string::npos) name.resize(dot);
    }
    return name;
}

std::string PathDirectory(const std::string& path, bool keep_separator) {
    const std::size_t separator = last_separator(path);
    if (separator == std::string::npos) return {};
    return path.substr(0, keep_separator ? separator + 1 : separator);
}

std::string StripTrailingSeparator(const std::string& path) {
    if (!path.empty() && is_separator(path.back())) return path.substr(0, path.size() - 1);
    return path;
}

std::string ResolvePath(const std::string& relative, const std::string& base_directory) {
    if (has_drive(relative)) return relative;
    const bool backslash = relative.find('\\') != std::string::npos ||
                           base_directory.find('\\') != std::string::npos;
    const char separator = backslash ? '\\' : '/';

    std::string drive;
    std::string base = base_directory;
    if (has_drive(base)) {
        drive = base.substr(0, 2);
        base.erase(0, 2);
    }
    if (!base.empty() && !is_separator(base.back())) base += separator;

    std::string rest = relative;
    while (!base.empty()) {
        const std::size_t cut = rest.find_first_of("\\/");
        if (cut == std::string::npos) break;
        const std::string component = rest.substr(0, cut);
        rest.erase(0, cut + 1);
        if (component.empty()) {
            base.assign(1, separator);
            break;
        }
        if (component == ".") continue;
        if (component == "..") {
            // base ends with a separator; its last component lies before it.
            const std::size_t end = base.size() - 1;
            const std::size_t start = end == 0 ? std::string::npos : base.find_last_of("\\/", end - 1);
            const std::string last = base.substr(start == std::string::npos ? 0 : start + 1,
                                                 end - (start == std::string::npos ? 0 : start + 1));
            if (last == "..") {
                base += "..";
                base += separator;
            } else if (end == 0) {
                // ".." above the root stays at the root.
            } else {
                base.resize(start == std::string::npos ? 0 : start + 1);
            }
            continue;
        }
        base += component;
        base += separator;
        break;
    }

    std::string result = drive + base + rest;
    const char other = backslash ? '/' : '\\';
    for (char& c : result) {
        if (c == other) c = separator;
    }
    return result;
}

void MakeDirectories(const std::string& path) {
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (is_separator(path[i])) make_one_directory(path.substr(0, i));
    }
    make_one_directory(path);
}

bool DeleteTree(const std::string& directory) {
    if (directory.size() < 2) return false;
    const std::string folder = disk_path(directory);
    std::error_code error;
    std::filesystem::directory_iterator listing(folder, error);
    if (error) return false;

    // The entries are taken first: the walk does not delete under a running listing.
    std::vector<std::filesystem::directory_entry> entries;
    for (auto it = listing; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (error) break;
        entries.push_back(*it);
    }
    bool all_deleted = !error;
    std::string prefix = directory;
    if (!is_separator(prefix.back())) prefix += '\\';
    for (const auto& entry : entries) {
        std::error_code kind_error;
        const std::string name = entry.path().filename().string();
        if (entry.is_directory(kind_error) && !entry.is_symlink(kind_error)) {
            if (!DeleteTree(prefix + name)) all_deleted = false;
        } else {
            std::error_code remove_error;
            if (!std::filesystem::remove(entry.path(), remove_error)) all_deleted = false;
        }
    }
    std::error_code remove_error;
    if (!std::filesystem::remove(folder, remove_error)) all_deleted = false;
    return all_deleted;
}

std::string CurrentDirectory() { return platform::current_directory(); }

void SetUserDataFolder(const std::string& path) {
    if (!IsVistaOrLater()) return;
    AppDataFolder& folder = app_data_folder();
    const std::lock_guard<std::mutex> guard(folder.lock);
    folder.path = path;
    if (path.empty() || !is_separator(path.back())) folder.path += '\\';
}

std::string GetAppDataFolder() {
    AppDataFolder& folder = app_data_folder();
    const std::lock_guard<std::mutex> guard(folder.lock);
    return folder.path;
}

}  // namespace Fw
