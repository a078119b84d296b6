#include "kolta/file_helpers.h"

#include <filesystem>
#include <system_error>

#include "kolta/file_paths.h"
#include "platform/find_files.h"
#include "platform/paths.h"

namespace kolta {

bool delete_file(const std::string& path) {
    auto resolved = platform::resolve_case_insensitive(path);
    if (!resolved || platform::is_directory(*resolved)) return false;
    std::error_code failed;
    return std::filesystem::remove(*resolved, failed);
}

bool move_file(const std::string& existing_path, const std::string& new_path) {
    auto from = platform::resolve_case_insensitive(existing_path);
    if (!from) return false;
    if (!create_directories(new_path)) return false;
    std::string to = platform::to_slashes(new_path);
    if (platform::resolve_case_insensitive(to)) return false;
    std::error_code failed;
    std::filesystem::rename(*from, to, failed);
    if (!failed) return true;
    // Another file system: copy, then remove the original.
    if (platform::is_directory(*from)) return false;
    if (!std::filesystem::copy_file(*from, to, failed)) return false;
    std::filesystem::remove(*from, failed);
    return true;
}

bool file_exists(const std::string& path) { return platform::resolve_case_insensitive(path).has_value(); }

std::uint64_t file_write_time(const std::string& path) { return platform::file_write_time(path); }

}  // namespace kolta
