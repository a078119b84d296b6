#include "kolta/config/config.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>

#include "kolta/config/config_value.h"
#include "kolta/exception.h"
#include "kolta/fw_helpers/xml_parser.h"
#include "kolta/log_channels.h"
#include "kolta/player_files.h"
#include "kolta/xml/xml_node_reader.h"
#include "platform/c_locale.h"
#include "platform/file_io.h"
#include "platform/later_replacements.h"
#include "platform/paths.h"

namespace kolta::fw {

namespace {

[[noreturn]] void conversion_failed(const char* function, const char* message) {
    kolta::throw_domain_error(kolta::SourceLocation{__FILE__, __LINE__, function}, message);
}

// Optional sign and at least one decimal digit, nothing else.
bool parse_decimal(const std::string& text, bool& negative, std::uint64_t& magnitude) {
    std::size_t i = 0;
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return false;
    magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        magnitude = magnitude * 10 + static_cast<unsigned>(text[i] - '0');
        if (magnitude > 0xFFFFFFFFull + 1) return false;
    }
    return true;
}

// Splits "section/@name" at its last "@".
void split_path(const std::string& path, std::string& section, std::string& name) {
    const std::size_t at = path.rfind('@');
    if (at == std::string::npos) {
        section.clear();
        name = path;
        return;
    }
    name = path.substr(at + 1);
    section = at == 0 ? std::string() : path.substr(0, at - 1);
}

// Values are escaped so that the file reads back to the same text.
std::string escape_value(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '"': out += "&quot;"; break;
        default: out.push_back(c); break;
        }
    }
    return out;
}

}  // namespace

ConfigAttribute::operator int() const {
    bool negative;
    std::uint64_t magnitude;
    if (!parse_decimal(text_, negative, magnitude) ||
        magnitude > (negative ? 0x80000000ull : 0x7FFFFFFFull)) {
        conversion_failed("kolta::fw::ConfigAttribute::operator int", "Cannot convert value to Int");
    }
    return negative ? static_cast<int>(-static_cast<std::int64_t>(magnitude))
                    : static_cast<int>(magnitude);
}

ConfigAttribute::operator unsigned int() const {
    bool negative;
    std::uint64_t magnitude;
    if (!parse_decimal(text_, negative, magnitude) || magnitude > 0xFFFFFFFFull) {
        conversion_failed("kolta::fw::ConfigAttribute::operator unsigned int",
                          "Cannot convert value to UInt");
    }
    const auto value = static_cast<std::uint32_t>(magnitude);
    return negative ? static_cast<std::uint32_t>(0u - value) : value;
}

ConfigAttribute::operator float() const {
    char* end = nullptr;
    errno = 0;
    const double value = text_.empty() ? 0.0 : platform::strtod_c(text_.c_str(), &end);
    const bool whole = !text_.empty() && end == text_.c_str() + text_.size();
    const bool in_range = errno != ERANGE && (!std::isfinite(value) || std::fabs(value) <= 3.4028234663852886e38);
    if (!whole || !in_range || std::isspace(static_cast<unsigned char>(text_[0]))) {
        conversion_failed("kolta::fw::ConfigAttribute::operator float",
                          "Cannot convert value to float");
    }
    return static_cast<float>(value);
}

ConfigAttribute::operator bool() const { return text_ == "true" || text_ == "1"; }

ConfigAttribute& ConfigAttribute::operator=(int value) {
    text_ = std::to_string(value);
    return *this;
}

ConfigAttribute& ConfigAttribute::operator=(unsigned int value) {
    text_ = std::to_string(value);
    return *this;
}

ConfigAttribute& ConfigAttribute::operator=(float value) {
    if (std::isnan(value)) {
        text_ = std::signbit(value) ? "-nan" : "nan";
    } else if (std::isinf(value)) {
        text_ = value < 0 ? "-inf" : "inf";
    } else {
        text_ = platform::format_c("%.*g", 9, static_cast<double>(value));
        if (text_.empty()) {
            conversion_failed("kolta::fw::ConfigAttribute::operator =",
                              "Cannot convert value to string");
        }
    }
    return *this;
}

ConfigAttribute& ConfigAttribute::operator=(bool value) {
    text_ = value ? "true" : "false";
    return *this;
}

ConfigAttribute& ConfigAttribute::operator=(const std::string& value) {
    text_ = value;
    return *this;
}

bool Config::load(const std::string& file_name) {
    // A write of the file asked for earlier is on the disk first.
    platform::finish_later_replacements(file_name);
    sections_.clear();
    Fw::XMLParser parser;
    if (!parser.Open(file_name)) return false;
    Fw::XMLItem item;
    int depth = 0;
    while (parser.ReadNext(item)) {
        if (item.kind == Fw::XMLItem::EndTag) --depth;
        if (item.kind != Fw::XMLItem::StartTag) continue;
        ++depth;
        if (item.attributes.empty()) continue;
        std::string name = xml::narrow_xml_text(item.section + L"/" + item.value);
        name.erase(0, name.find('/') + 1);
        Section& section = sections_[name];
        for (const auto& [key, value] : item.attributes) {
            section.emplace_back(xml::narrow_xml_text(key),
                                 ConfigAttribute(xml::narrow_xml_text(value)));
        }
    }
    if (!parser.Failed() && depth == 0) return true;
    // A broken file is not read in part, and it is kept for the player: the defaults
    // written in its place would otherwise be all that is left of the settings.
    sections_.clear();
    const std::string reason =
        parser.Failed() ? xml::narrow_xml_text(parser.ErrorText()) : std::string("the document is not closed");
    keep_damaged_file(platform::to_slashes(file_name), "line " + std::to_string(parser.LineNumber()) + ": " + reason);
    return false;
}

std::string Config::text() const {
    std::string out = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root>\r\n";
    for (const auto& [name, section] : sections_) {
        // A nested section ("debug/draw") is written inside its enclosing elements, so
        // that the file reads back to the same section.
        std::vector<std::string> steps;
        for (std::size_t start = 0;;) {
            const std::size_t slash = name.find('/', start);
            steps.push_back(name.substr(start, slash == std::string::npos ? slash : slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        for (std::size_t i = 0; i + 1 < steps.size(); ++i)
            out += std::string(2 * (i + 1), ' ') + "<" + steps[i] + ">\r\n";
        const std::string indent(2 * steps.size(), ' ');
        out += indent + "<" + steps.back();
        if (section.empty()) out += "/>";
        for (std::size_t i = 0; i < section.size(); ++i) {
            out += "\r\n" + indent + "  " + section[i].first + "=\"" +
                   escape_value(section[i].second.text()) + "\"";
            if (i + 1 == section.size()) out += "/>";
        }
        out += "\r\n";
        for (std::size_t i = steps.size() - 1; i-- > 0;)
            out += std::string(2 * (i + 1), ' ') + "</" + steps[i] + ">\r\n";
    }
    out += "</root>\r\n";
    return out;
}

// Through the player-files rule: never truncated in place (a kill while saving keeps the
// player's settings), and not written at all where a replay keeps the files.
bool Config::save(const std::string& file_name) const { return write_player_file(platform::to_slashes(file_name), text()); }

void Config::save_later(const std::string& file_name, std::function<void()> failed) const {
    write_player_file_later(platform::to_slashes(file_name), text(), std::move(failed));
}

const Config::Entry* Config::find_attribute(const std::string& path) const {
    std::string section_name, name;
    split_path(path, section_name, name);
    const auto section = sections_.find(section_name);
    if (section == sections_.end()) return nullptr;
    for (const Entry& entry : section->second) {
        if (entry.first == name) return &entry;
    }
    return nullptr;
}

Config::Entry* Config::find_attribute(const std::string& path) {
    return const_cast<Entry*>(static_cast<const Config*>(this)->find_attribute(path));
}

void Config::add_attribute(const std::string& path, const std::string& value) {
    std::string section_name, name;
    split_path(path, section_name, name);
    sections_[section_name].emplace_back(name, ConfigAttribute(value));
}

bool Config::read_values() {
    bool added = false;
    for (BasicConfigValue* value : values_) {
        if (value->read()) added = true;
    }
    return added;
}

bool Config::get(const std::string& path, bool fallback) const {
    const Entry* entry = find_attribute(path);
    return entry ? static_cast<bool>(entry->second) : fallback;
}

int Config::get(const std::string& path, int fallback) const {
    const Entry* entry = find_attribute(path);
    return entry ? static_cast<int>(entry->second) : fallback;
}

unsigned int Config::get(const std::string& path, unsigned int fallback) const {
    const Entry* entry = find_attribute(path);
    return entry ? static_cast<unsigned int>(entry->second) : fallback;
}

float Config::get(const std::string& path, float fallback) const {
    const Entry* entry = find_attribute(path);
    return entry ? static_cast<float>(entry->second) : fallback;
}

std::string Config::get(const std::string& path, const std::string& fallback) const {
    const Entry* entry = find_attribute(path);
    return entry ? entry->second.text() : fallback;
}

void Config::set_text(const std::string& path, const std::string& text) {
    if (Entry* entry = find_attribute(path)) {
        entry->second = text;
    } else {
        add_attribute(path, text);
    }
}

void Config::set(const std::string& path, bool value) { set_text(path, value ? "1" : "0"); }

void Config::set(const std::string& path, int value) {
    ConfigAttribute text;
    text = value;
    set_text(path, text.text());
}

void Config::set(const std::string& path, unsigned int value) {
    ConfigAttribute text;
    text = value;
    set_text(path, text.text());
}

void Config::set(const std::string& path, float value) {
    ConfigAttribute text;
    text = value;
    set_text(path, text.text());
}

void Config::set(const std::string& path, const std::string& value) { set_text(path, value); }

Config& app_config() {
    static Config config;
    return config;
}

Config& user_config() {
    static Config config;
    return config;
}

}  // namespace kolta::fw
