#pragma once
// A configuration file in memory: sections of named text values, addressed by a path
// made of a section name, "/@" and a value name ("app/@dt", "options/@music_volume").
// The process has two: the application configuration and the user configuration.
// Not locked: configuration is read and written on the main thread.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kolta::fw {

class BasicConfigValue;

// One value, kept as its narrow text; the conversions throw a domain error with
// "Cannot convert value to Int", "... UInt", "... float" or "... string".
class ConfigAttribute {
public:
    ConfigAttribute() = default;
    explicit ConfigAttribute(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }

    // Optional sign and decimal digits, the whole text, within 32 bits.
    explicit operator int() const;
    // Optional sign and decimal digits; "-" negates modulo 2^32 ("-1" is 4294967295).
    explicit operator unsigned int() const;
    // The whole text as a floating-point number.
    explicit operator float() const;
    // "true" and "1" are true, every other text false; never fails.
    explicit operator bool() const;
    explicit operator std::string() const { return text_; }

    ConfigAttribute& operator=(int value);
    ConfigAttribute& operator=(unsigned int value);
    // Up to nine significant digits; "nan", "-nan", "inf", "-inf".
    ConfigAttribute& operator=(float value);
    // "true" or "false".
    ConfigAttribute& operator=(bool value);
    ConfigAttribute& operator=(const std::string& value);

private:
    std::string text_;
};

class Config {
public:
    using Entry = std::pair<std::string, ConfigAttribute>;
    using Section = std::vector<Entry>;

    // Empties the sections and reads the file; false when it cannot be opened. A
    // malformed spot ends the reading quietly. Registered values are kept.
    [[nodiscard]] bool load(const std::string& file_name);
    // Writes every section; false when the file cannot be created or written.
    bool save(const std::string& file_name) const;
    // The same on the writer thread (platform/later_replacements.h); a failure is logged
    // and calls failed on the main loop's thread.
    void save_later(const std::string& file_name, std::function<void()> failed) const;
    // The file's text as save writes it.
    std::string text() const;

    // The first entry of that section and name, or null.
    const Entry* find_attribute(const std::string& path) const;
    Entry* find_attribute(const std::string& path);
    bool has_attribute(const std::string& path) const { return find_attribute(path) != nullptr; }
    // Appends, never replaces: a repeated name leaves two entries, lookups see the first.
    void add_attribute(const std::string& path, const std::string& value);

    void register_value(BasicConfigValue* value) { values_.push_back(value); }
    const std::vector<BasicConfigValue*>& registered_values() const { return values_; }
    // Reads every registered value in order; true when any of them was missing and has
    // been added with its default.
    bool read_values();

    // The converted value, or the default when missing; conversion errors are thrown.
    bool get(const std::string& path, bool fallback) const;
    int get(const std::string& path, int fallback) const;
    unsigned int get(const std::string& path, unsigned int fallback) const;
    float get(const std::string& path, float fallback) const;
    std::string get(const std::string& path, const std::string& fallback) const;
    std::string get(const std::string& path, const char* fallback) const {
        return get(path, std::string(fallback));
    }

    // Replaces the text in place, or adds it. Bools are written as "1" and "0".
    void set(const std::string& path, bool value);
    void set(const std::string& path, int value);
    void set(const std::string& path, unsigned int value);
    void set(const std::string& path, float value);
    void set(const std::string& path, const std::string& value);
    void set(const std::string& path, const char* value) { set(path, std::string(value)); }

    const std::map<std::string, Section>& sections() const { return sections_; }

private:
    void set_text(const std::string& path, const std::string& text);

    std::vector<BasicConfigValue*> values_;
    std::map<std::string, Section> sections_;
};

// The two process-wide configurations, created on first use, destroyed at exit.
Config& app_config();
Config& user_config();

}  // namespace kolta::fw
