#include "framework/paks/pak_names.h"

namespace Fw {
namespace {

bool is_separator(char c) { return c == '/' || c == '\\'; }

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The length of the working-folder prefix ("folder" + separator) that name starts with,
// compared without regard to letter case or separator kind; 0 when it does not.
std::size_t working_prefix(std::string_view name, std::string_view folder) {
    while (!folder.empty() && is_separator(folder.back())) folder.remove_suffix(1);
    if (folder.empty() || name.size() <= folder.size()) return 0;
    for (std::size_t i = 0; i < folder.size(); ++i) {
        char a = name[i], b = folder[i];
        if (is_separator(a) && is_separator(b)) continue;
        if (upper(a) != upper(b)) return 0;
    }
    return is_separator(name[folder.size()]) ? folder.size() + 1 : 0;
}

}  // namespace

bool IsAbsolutePakName(std::string_view name) {
    return (name.size() > 1 && name[1] == ':') || (!name.empty() && name[0] == '/');
}

std::string NormalizePakName(std::string_view name, std::string_view working_folder) {
    std::size_t i = IsAbsolutePakName(name) ? working_prefix(name, working_folder) : 0;
    std::string out;
    out.reserve(name.size() - i);
    while (i < name.size()) {
        char c = name[i];
        if (is_separator(c)) {
            if (out.empty() || out.back() != '\\') out.push_back('\\');
            ++i;
            continue;
        }
        bool whole_dots = c == '.' && i + 1 < name.size() && name[i + 1] == '.' &&
                          (i + 2 == name.size() || is_separator(name[i + 2]));
        if (whole_dots && out.size() >= 2 && out.back() == '\\') {
            std::size_t previous = out.rfind('\\', out.size() - 2);
            std::size_t start = previous == std::string::npos ? 0 : previous + 1;
            std::string_view component(out.data() + start, out.size() - 1 - start);
            if (component != "..") {
                out.resize(start);
                i += 2;
                while (i < name.size() && is_separator(name[i])) ++i;
                continue;
            }
        }
        out.push_back(upper(c));
        ++i;
    }
    return out;
}

std::string PakKey(std::string_view stored_name) {
    std::string key(stored_name);
    for (char& c : key) c = upper(c);
    return key;
}

std::string_view DropExtension(std::string_view name) {
    std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return name;
    std::size_t separator = name.find_last_of("/\\");
    if (separator != std::string_view::npos && separator > dot) return name;
    return name.substr(0, dot);
}

}  // namespace Fw
