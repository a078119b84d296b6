#pragma once
// Folder walkers that list the resources under a root folder, so that a loader can fetch
// them by short names later: files classified by extension, alpha companions, font
// images and atlas pages left out, a folder of 3-D animation files taken as one unit,
// explicit lists read from "common.xml" files, and (in the language-aware walker) the
// resources that exist only in a language folder such as "data_en" beside "data".
// Every access goes through the pak file operations, so packed and loose files are
// listed alike. Names, folders and paths are lower-cased.
#include <cstdint>
#include <string>
#include <vector>

namespace kolta::fw_game {

enum class ResourceKind : int32_t {
    none = 0,
    image = 1,      // ".webp", ".ilnk", ".png", ".jpg", ".gif", or no extension
    animation = 2,  // ".a3d"
    font = 3,       // ".txt" font descriptors
    sound = 4,      // ".wav", ".ogg", ".mp3" not named "music"
    music = 5,      // the same, named "music"
};

// A copy with every character lower-cased (C locale).
std::string lower_case_name(const std::string& name);

class ResourcesWalker {
public:
    struct Entry {
        ResourceKind kind = ResourceKind::none;
        // Folder below the root, "/", and the file name without extension.
        std::string name;
        // The file to load; images without extension, so that the loader picks the format.
        std::string path;
        bool delay_load = false;

        bool operator==(const Entry&) const = default;
    };

    explicit ResourcesWalker(const std::string& root);
    virtual ~ResourcesWalker() = default;

    // Replaces the entries by the resources under root/subfolder. excludes holds name parts
    // separated by ";": a file or folder whose name contains one is skipped. pattern is
    // the search pattern ("*" for everything).
    virtual void walk(const std::string& subfolder, const std::string& excludes, const std::string& pattern);

    const std::string& root() const { return root_; }
    const std::vector<Entry>& entries() const { return entries_; }

protected:
    std::string root_;
    std::vector<Entry> entries_;
};

class ResourcesWalkerUseLang : public ResourcesWalker {
public:
    // base ("data") and language ("data_en") folder names are kept as given.
    ResourcesWalkerUseLang(const std::string& root, const std::string& base, const std::string& language);

    // The base walk, then the resources found only under the language root, with their
    // paths turned back to the base folder, in name order.
    void walk(const std::string& subfolder, const std::string& excludes, const std::string& pattern) override;

private:
    std::string base_;
    std::string language_;
};

using ResourceEntries = std::vector<ResourcesWalker::Entry>;

// The steps of a walk.
bool accept_file_name(const std::string& name, const std::vector<std::string>& excludes);
ResourceKind kind_of_file(const std::string& name);
// name ("tree_.png") is the separate alpha image of an image beside it in folder.
bool is_alpha_companion(const std::string& folder, const std::string& name);
// name belongs to the font descriptor of the same name in folder.
bool is_font_image(const std::string& folder, const std::string& name);
std::string resource_name(const std::string& folder, const std::string& name);
std::string resource_path(const std::string& root, const std::string& folder, const std::string& name,
                          bool keep_extension);
// Lists the ".a3d" files of the folder; false when there is none.
bool list_a3d_files(const std::string& root, const std::string& folder, ResourceEntries& entries,
                    const std::vector<std::string>& excludes);
void read_resource_list(const std::string& root, const std::string& folder, ResourceEntries& entries);
// folder is relative to the root ("" for the root itself).
void walk_folder(const std::string& root, const std::string& folder, ResourceEntries& entries,
                 const std::string& pattern, const std::vector<std::string>& excludes);
// path with its leading folder from replaced by to, when path begins with from followed
// by "/", "\" or nothing; otherwise path unchanged.
std::string replace_folder_prefix(const std::string& path, const std::string& from, const std::string& to);
bool file_exists(const std::string& path);

}  // namespace kolta::fw_game
