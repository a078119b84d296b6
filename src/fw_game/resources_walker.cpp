#include "fw_game/resources_walker.h"

#include <cctype>
#include <map>

#include "framework/paks/pak_files.h"
#include "fw_game/sound_layer.h"
#include "kolta/file_paths.h"
#include "kolta/log_channels.h"
#include "kolta/string_helpers.h"
#include "kolta/xml/xml_node_reader.h"
#include "platform/find_files.h"
#include "resources/studio_resource_manager.h"

namespace kolta::fw_game {
namespace {

std::string join(const std::string& root, const std::string& folder) {
    return folder.empty() ? root : root + "/" + folder;
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

std::string without_extension(const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Calls visit with every hit of the search that is not hidden.
template <class Visit>
void search(const std::string& pattern, Visit&& visit) {
    platform::FindData data;
    PakFind* found = pak_find_first(pattern, &data);
    if (!found) return;
    do {
        if (!(data.attributes & platform::file_attribute_hidden)) visit(data);
    } while (pak_find_next(found, &data));
    pak_find_close(found);
}

// A list entry may name any path; a placeholder is written only inside the working folder.
bool safe_placeholder_path(const std::string& path) {
    if (path.empty() || path[0] == '/' || path[0] == '\\' || (path.size() > 1 && path[1] == ':')) return false;
    size_t start = 0;
    for (;;) {
        const size_t end = path.find_first_of("/\\", start);
        if (path.compare(start, end == std::string::npos ? std::string::npos : end - start, "..") == 0) return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

void read_list(const kolta::fw::xml::XmlNodeReader& reader, const char* element, bool sounds, bool delay,
               const std::string& folder, ResourceEntries& entries) {
    auto list = reader.node(element);
    if (!list) return;
    for (const auto& child : list->children()) {
        ResourcesWalker::Entry entry;
        entry.name = resource_name(folder, lower_case_name(child->name()));
        std::string text = lower_case_name(kolta::fw::xml::narrow_xml_text(child->text()));
        entry.delay_load = delay;
        if (!sounds) {
            entry.kind = kind_of_file(text);
            entry.path = entry.kind == ResourceKind::image ? without_extension(text) : text;
        } else {
            text = without_extension(text);
            entry.kind = contains(text, "music") ? ResourceKind::music : ResourceKind::sound;
            entry.path = text;
            if (entry.kind == ResourceKind::music) {
                if (file_exists(text + ".wav")) {
                    entry.path += ".wav";
                } else if (file_exists(text + ".ogg")) {
                    entry.path += ".ogg";
                } else if (file_exists(text + ".mp3")) {
                    entry.path += ".mp3";
                } else if (!safe_placeholder_path(text)) {
                    kolta::channels::warning().stream()
                        << "common.xml of '" << folder << "': music entry '" << entry.name
                        << "' skipped, no placeholder is written at '" << text << "'\n";
                    continue;
                } else {
                    entry.path += ".wav";
                    sound_layer().ensure_sound_file(entry.path);
                }
            }
        }
        entries.push_back(std::move(entry));
    }
}

}  // namespace

std::string lower_case_name(const std::string& name) {
    std::string lower(name);
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool file_exists(const std::string& path) { return kolta::fw::pak_file_exists(path); }

bool accept_file_name(const std::string& name, const std::vector<std::string>& excludes) {
    if (name == "." || name == ".." || name == "thumbs.db") return false;
    if (name.compare(0, 8, "texture_") == 0 && name.size() > 8 && std::isdigit(static_cast<unsigned char>(name[8])))
        return false;
    for (const std::string& exclude : excludes)
        // An empty part (as in "a;") names nothing; it must not exclude every file.
        if (!exclude.empty() && name.find(exclude) != std::string::npos) return false;
    return true;
}

ResourceKind kind_of_file(const std::string& name) {
    const std::string extension = lower_case_name(std::string(split_path(name).extension));
    if (extension.empty() || extension == ".webp" || extension == ".ilnk" || extension == ".png" ||
        extension == ".jpg" || extension == ".gif")
        return ResourceKind::image;
    if (extension == ".a3d") return ResourceKind::animation;
    if (extension == ".txt") return ResourceKind::font;
    if (extension == ".wav" || extension == ".ogg" || extension == ".mp3")
        return contains(lower_case_name(name), "music") ? ResourceKind::music : ResourceKind::sound;
    return ResourceKind::none;
}

bool is_alpha_companion(const std::string& folder, const std::string& name) {
    const size_t at = name.rfind("_.");
    if (at == std::string::npos) return false;
    bool found = false;
    search(folder + "/" + name.substr(0, at) + ".*", [&found](const platform::FindData&) { found = true; });
    return found;
}

bool is_font_image(const std::string& folder, const std::string& name) {
    std::string base = name;
    if (!base.empty() && base.front() == '_') base.erase(0, 1);
    base = without_extension(base);
    if (!base.empty() && base.back() == '_') base.pop_back();
    base += ".txt";
    return base != name && file_exists(folder + "/" + base);
}

std::string resource_name(const std::string& folder, const std::string& name) {
    return folder.empty() ? without_extension(name) : folder + "/" + without_extension(name);
}

std::string resource_path(const std::string& root, const std::string& folder, const std::string& name,
                          bool keep_extension) {
    const std::string file = keep_extension ? name : without_extension(name);
    return root + "/" + (folder.empty() ? file : folder + "/" + file);
}

bool list_a3d_files(const std::string& root, const std::string& folder, ResourceEntries& entries,
                    const std::vector<std::string>& excludes) {
    bool any = false;
    search(join(root, folder) + "/*.a3d", [&](const platform::FindData& data) {
        any = true;
        const std::string name = lower_case_name(data.file_name);
        if (!accept_file_name(name, excludes)) return;
        entries.push_back({ResourceKind::animation, resource_name(folder, name), resource_path(root, folder, name, true),
                           false});
    });
    return any;
}

void read_resource_list(const std::string& root, const std::string& folder, ResourceEntries& entries) {
    kolta::fw::xml::XmlNodeReader reader;
    if (!reader.load(join(root, folder) + "/common.xml")) return;
    read_list(reader, "root/objects", false, false, folder, entries);
    read_list(reader, "root/delay_load_objects", false, true, folder, entries);
    read_list(reader, "root/sounds", true, false, folder, entries);
    read_list(reader, "root/delay_load_sounds", true, true, folder, entries);
}

void walk_folder(const std::string& root, const std::string& folder, ResourceEntries& entries,
                 const std::string& pattern, const std::vector<std::string>& excludes) {
    if (list_a3d_files(root, folder, entries, excludes)) return;
    const std::string searched = join(root, folder);
    search(searched + "/" + pattern, [&](const platform::FindData& data) {
        const std::string name = lower_case_name(data.file_name);
        if (!accept_file_name(name, excludes) || is_alpha_companion(searched, name) || is_font_image(searched, name))
            return;
        if (data.attributes & platform::file_attribute_directory) {
            walk_folder(root, folder.empty() ? name : folder + "/" + name, entries, pattern, excludes);
        } else if (name == "common.xml") {
            read_resource_list(root, folder, entries);
        } else {
            const ResourceKind kind = kind_of_file(name);
            entries.push_back({kind, resource_name(folder, name),
                               resource_path(root, folder, name, kind != ResourceKind::image), false});
        }
    });
}

std::string replace_folder_prefix(const std::string& path, const std::string& from, const std::string& to) {
    if (path.compare(0, from.size(), from) != 0) return path;
    if (path.size() > from.size() && path[from.size()] != '/' && path[from.size()] != '\\') return path;
    return to + path.substr(from.size());
}

ResourcesWalker::ResourcesWalker(const std::string& root) : root_(lower_case_name(root)) {}

void ResourcesWalker::walk(const std::string& subfolder, const std::string& excludes, const std::string& pattern) {
    entries_.clear();
    walk_folder(root_, lower_case_name(subfolder), entries_, pattern, split_semicolon_list(excludes));
}

ResourcesWalkerUseLang::ResourcesWalkerUseLang(const std::string& root, const std::string& base,
                                               const std::string& language)
    : ResourcesWalker(root), base_(base), language_(language) {}

void ResourcesWalkerUseLang::walk(const std::string& subfolder, const std::string& excludes,
                                  const std::string& pattern) {
    ResourcesWalker::walk(subfolder, excludes, pattern);
    if (base_ == language_) return;
    ResourcesWalker language_walk(replace_folder_prefix(root_, base_, language_));
    language_walk.walk(subfolder, excludes, pattern);
    std::map<std::string, Entry> only_language;
    for (const Entry& entry : language_walk.entries()) only_language[entry.name] = entry;
    for (const Entry& entry : entries_) only_language.erase(entry.name);
    for (auto& [name, entry] : only_language) {
        entry.path = replace_folder_prefix(entry.path, language_, base_);
        entries_.push_back(std::move(entry));
    }
}

}  // namespace kolta::fw_game
