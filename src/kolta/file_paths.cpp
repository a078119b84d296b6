#include "kolta/file_paths.h"

#include "platform/file_io.h"
#include "platform/paths.h"

namespace kolta {
namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

}  // namespace

std::size_t module_file_name(PathBuffer& out) {
    out = platform::executable_path();
    return out.size();
}

std::size_t module_name(PathBuffer& out) {
    PathBuffer full;
    module_file_name(full);
    out = std::string(split_path(full).name);
    return out.size();
}

std::string module_folder() { return platform::data_directory(); }

SplitPath split_path(std::string_view path) {
    SplitPath parts;
    const std::size_t cut = path.find_last_of("\\/");
    std::string_view file = path;
    if (cut != std::string_view::npos) {
        parts.folder = path.substr(0, cut);
        file = path.substr(cut + 1);
    }
    const std::size_t dot = file.find_last_of('.');
    if (dot == std::string_view::npos) {
        parts.name = file;
    } else {
        parts.name = file.substr(0, dot);
        parts.extension = file.substr(dot);
    }
    return parts;
}

void temp_folder(PathBuffer& out) { out = platform::temp_directory(); }

void special_folder(PathBuffer& out, SpecialFolder id) {
    out.clear();
    switch (id) {
        case SpecialFolder::app_data: out = platform::user_data_home(); break;
    }
}

std::string app_data_folder() {
    PathBuffer out;
    special_folder(out, SpecialFolder::app_data);
    return out;
}

bool create_directories(const std::string& path) {
    std::vector<std::string> parts;
    std::string prefix;
    std::size_t pos = 0;
    if (path.size() >= 2 && is_separator(path[0]) && is_separator(path[1])) {
        // A network path keeps its server part and starts creating after it.
        std::size_t end = path.find_first_of("\\/", 2);
        if (end == std::string::npos) return true;
        prefix = "//" + path.substr(2, end - 2);
        pos = end + 1;
    } else if (!path.empty() && is_separator(path[0])) {
        prefix = "";
        pos = 1;
        parts.emplace_back();  // the root
    }
    std::vector<std::string> components;
    while (pos <= path.size()) {
        std::size_t next = path.find_first_of("\\/", pos);
        if (next == std::string::npos) next = path.size();
        components.emplace_back(path.substr(pos, next - pos));
        pos = next + 1;
    }
    if (components.empty()) return true;
    components.pop_back();  // the file name

    std::string current = prefix;
    bool first = parts.empty() && prefix.empty();
    for (const std::string& part : components) {
        if (part.empty() || part == "." || part == "..") continue;
        current = first ? part : current + "/" + part;
        first = false;
        if (platform::path_exists(current) || platform::resolve_case_insensitive(current)) continue;
        if (!platform::make_directory(current)) return false;
    }
    return true;
}

bool remove_directory_tree(const std::string& path_in) {
    std::string path = path_in;
    if (!path.empty() && is_separator(path.back())) path.pop_back();
    if (path.empty()) return false;
    bool all_files_gone = true;
    const bool listed = platform::list_directory(path, "*.*", [&](const platform::DirectoryEntry& e) {
        if (e.name == "." || e.name == "..") return;
        const std::string child = path + "/" + e.name;
        if (e.is_directory) {
            remove_directory_tree(child);
            return;
        }
        if (platform::is_read_only(child)) platform::clear_read_only(child);
        if (!platform::remove_file(child)) all_files_gone = false;
    });
    if (!listed || !all_files_gone) return false;
    return platform::remove_directory(path);
}

bool copy_file(const std::string& source, const std::string& target, bool overwrite) {
    create_directories(target);
    return platform::copy_file(source, target, overwrite);
}

std::string DirectoryListing::iterator::path() const {
    if (!valid()) return {};
    return folder_->empty() ? (*entries_)[index_].name : *folder_ + "/" + (*entries_)[index_].name;
}

DirectoryListing::DirectoryListing(const std::string& pattern, int kinds)
    : pattern_(pattern), kinds_(kinds) {
    const std::size_t cut = pattern.find_last_of("\\/");
    std::string match = pattern;
    if (cut != std::string::npos) {
        folder_ = pattern.substr(0, cut);
        match = pattern.substr(cut + 1);
    }
    const std::string where = cut == std::string::npos ? std::string(".") : (folder_.empty() ? std::string("/") : folder_);
    platform::list_directory(where, match, [&](const platform::DirectoryEntry& e) {
        const int kind = e.is_directory ? folders : files;
        if (kinds_ & kind) entries_.push_back(Entry{e.name, e.is_directory});
    });
}

DirectoryListing::iterator DirectoryListing::begin() const {
    iterator it;
    it.entries_ = &entries_;
    it.folder_ = &folder_;
    return it;
}

}  // namespace kolta
