#include "platform/settings_store.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "platform/file_io.h"
#include "platform/later_replacements.h"
#include "platform/paths.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// Files bigger than this are not ours: refuse them rather than read them whole.
constexpr std::uintmax_t kMaxFileSize = 1 << 20;

using Values = std::map<std::string, SettingValue>;

std::string escape_name(const std::string& name) {
    std::string out;
    for (unsigned char c : name) {
        if (c < 0x21 || c == '%' || c == 0x7F) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out.empty() ? "%" : out;  // "%" alone is the unnamed value
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::string> unescape_name(const std::string& text) {
    if (text == "%") return std::string();
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        int hi = hex_digit(text[i + 1]), lo = hex_digit(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

std::string to_hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::optional<std::string> from_hex(const std::string& text) {
    if (text.size() % 2 != 0) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int hi = hex_digit(text[i]), lo = hex_digit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
    }
    return out;
}

// Lines that do not parse are skipped: a damaged file loses those values only.
Values load(const std::string& file) {
    // A write of the file on the writer thread lands first.
    finish_later_replacements(file);
    Values values;
    std::error_code ec;
    auto size = fs::file_size(file, ec);
    if (ec || size > kMaxFileSize) return values;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        auto tab1 = line.find('\t');
        auto tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string::npos) continue;
        auto name = unescape_name(line.substr(0, tab1));
        auto data = from_hex(line.substr(tab2 + 1));
        std::string type_text = line.substr(tab1 + 1, tab2 - tab1 - 1);
        if (!name || !data || type_text.empty() || type_text.size() > 10 ||
            type_text.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        unsigned long long type = std::stoull(type_text);
        if (type > 0xFFFFFFFFull) continue;
        values[*name] = SettingValue{static_cast<std::uint32_t>(type), *data};
    }
    return values;
}

// Key names ignore case: an entry of the folder that differs only in case is the same key.
std::string existing_case(const std::string& folder, const std::string& entry) {
    std::error_code ec;
    if (fs::exists(folder + "/" + entry, ec)) return entry;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != entry.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) {
            same = std::tolower(static_cast<unsigned char>(name[i])) == std::tolower(static_cast<unsigned char>(entry[i]));
        }
        if (same) return name;
    }
    return entry;
}

}  // namespace

FileSettingsStore::FileSettingsStore(std::string root) : root_(std::move(root)) {
    if (root_.empty()) root_ = user_config_home() + "/kolta/registry";
}

std::string FileSettingsStore::key_file(const std::string& key) const {
    std::vector<std::string> components;
    std::string component;
    auto flush = [&] {
        // "." and ".." would leave the store's folder.
        if (!component.empty() && component != "." && component != "..") components.push_back(component);
        component.clear();
    };
    for (char c : key) {
        if (c == '\\' || c == '/') flush();
        else component += c;
    }
    flush();
    if (components.empty()) return std::string();
    std::string path = root_;
    for (std::size_t i = 0; i < components.size(); ++i) {
        const bool last = i + 1 == components.size();
        path += "/" + existing_case(path, last ? components[i] + ".reg" : components[i]);
    }
    return path;
}

std::optional<std::pair<std::string, std::string>> FileSettingsStore::written_file(const std::string& key,
                                                                                   const std::string& name,
                                                                                   const SettingValue& value) const {
    std::string file = key_file(key);
    if (file.empty()) return std::nullopt;
    std::error_code ec;
    fs::create_directories(fs::path(file).parent_path(), ec);
    Values values = load(file);
    values[name] = value;
    std::ostringstream out;
    out << "# settings\n";
    for (const auto& [n, v] : values) out << escape_name(n) << '\t' << v.type << '\t' << to_hex(v.data) << '\n';
    return std::make_pair(std::move(file), out.str());
}

bool FileSettingsStore::write(const std::string& key, const std::string& name, const SettingValue& value) {
    auto written = written_file(key, name, value);
    return written && replace_file_contents(written->first, written->second);
}

bool FileSettingsStore::write_later(const std::string& key, const std::string& name, const SettingValue& value) {
    auto written = written_file(key, name, value);
    if (!written) return false;
    replace_file_contents_later(std::move(written->first), std::move(written->second), {});
    return true;
}

std::optional<SettingValue> FileSettingsStore::read(const std::string& key, const std::string& name) {
    std::string file = key_file(key);
    if (file.empty()) return std::nullopt;
    Values values = load(file);
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

}  // namespace platform
