#pragma once
// Path helpers of the core library: the executable's name and folder, special folders,
// splitting paths, creating and removing folder trees, copying files and listing a
// folder. Paths grow as needed (no fixed-size buffers); "\" and "/" both separate.
#include <string>
#include <string_view>
#include <vector>

namespace kolta {

// A path held by value; it grows as long as the path is.
using PathBuffer = std::string;

// The executable's full path; 0 and an empty path when it cannot be queried.
std::size_t module_file_name(PathBuffer& out);
// The executable's file name without folder and extension.
std::size_t module_name(PathBuffer& out);
// The folder of the program's data without the final separator: the executable's own
// folder, or the data folder of an installation (platform::data_directory); empty when
// unavailable.
std::string module_folder();

struct SplitPath {
    std::string_view folder;     // before the last separator; empty when there is none
    std::string_view name;       // between the separator and the extension
    std::string_view extension;  // from the name's last "." to the end
};
SplitPath split_path(std::string_view path);

// The system's temporary folder.
void temp_folder(PathBuffer& out);
// Special folders this system knows: the user's application data (the per-user data
// root, $XDG_DATA_HOME or ~/.local/share).
enum class SpecialFolder { app_data };
// Empty on failure.
void special_folder(PathBuffer& out, SpecialFolder id);
std::string app_data_folder();

// Creates every missing folder leading to the file named by path (the last part is a
// file name and is not created). false when a creation fails.
bool create_directories(const std::string& path);
// Removes a folder with everything in it; read-only files lose that attribute first.
// The folder goes only when every file went; false for an empty path or a folder that
// cannot be listed.
bool remove_directory_tree(const std::string& path);
// Creates the target's folders, then copies; without overwrite an existing target fails.
bool copy_file(const std::string& source, const std::string& target, bool overwrite);

// The entries that match a search pattern ("folder/*.dat"), of the kinds wanted:
// bit value 1 folders, 2 other entries.
class DirectoryListing {
public:
    enum Kinds { folders = 1, files = 2 };
    struct Entry {
        std::string name;
        bool is_directory = false;
    };

    class iterator {
    public:
        iterator() = default;
        const Entry& operator*() const { return (*entries_)[index_]; }
        const Entry* operator->() const { return &(*entries_)[index_]; }
        iterator& operator++() {
            ++index_;
            return *this;
        }
        // Equal when both are, or both are not, at a valid entry.
        bool operator==(const iterator& other) const { return valid() == other.valid(); }
        const std::string& folder() const { return *folder_; }
        // The entry's path: the folder part of the pattern and the name.
        std::string path() const;

    private:
        friend class DirectoryListing;
        bool valid() const { return entries_ && index_ < entries_->size(); }
        const std::vector<Entry>* entries_ = nullptr;
        const std::string* folder_ = nullptr;
        std::size_t index_ = 0;
    };

    DirectoryListing(const std::string& pattern, int kinds);
    iterator begin() const;
    iterator end() const { return iterator(); }
    const std::string& pattern() const { return pattern_; }

private:
    std::string pattern_;
    std::string folder_;
    int kinds_;
    std::vector<Entry> entries_;
};

}  // namespace kolta
