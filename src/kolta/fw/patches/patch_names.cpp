#include "kolta/fw/patches/patch_names.h"

#include <cctype>

#include "framework/paks/pak_interface.h"

namespace kolta::fw::patches {

std::vector<std::string> pak_entry_names(const std::string& pak_path) {
    // A private interface: the process-wide one, made first, keeps serving the game.
    GlobalPakInterface();
    PakInterface pak;
    (void)pak.MountPak(pak_path);
    std::vector<std::string> names = pak.StoredNames();
    std::string own = pak_path.substr(pak_path.rfind('\\') + 1);
    own = own.substr(own.rfind('/') + 1);
    std::erase(names, own);
    return names;
}

std::string_view last_component(std::string_view stored_name) {
    const std::size_t separator = stored_name.rfind('\\');
    return separator == std::string_view::npos ? stored_name : stored_name.substr(separator + 1);
}

std::string normalized_name(std::string_view name) {
    std::size_t first = 0, last = name.size();
    while (first < last && std::isspace(static_cast<unsigned char>(name[first]))) ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(name[last - 1]))) --last;
    std::string result(name.substr(first, last - first));
    for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

bool is_xml_file_name(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return dot != std::string_view::npos && normalized_name(name.substr(dot)) == ".xml";
}

}  // namespace kolta::fw::patches
