#pragma once
// Settings declared as process-wide objects next to the code that uses them: each is
// bound to one path of the application or user configuration, with a type and a
// default, and registers itself so that loading the configuration reads every value
// in one pass and writes missing ones back with their defaults.
#include <optional>
#include <string>

#include "kolta/config/config.h"

namespace kolta::fw {

class BasicConfigValue {
public:
    virtual ~BasicConfigValue() = default;
    // Adds the default when the path is missing; true when it was missing (user values
    // answer true always).
    virtual bool read() = 0;
};

// What a demo value needs of the application object: the configuration values that a
// recording keeps and a playback gives back. The application registers itself; with
// nothing registered no demo is recorded or played.
class DemoConfigValues {
public:
    virtual ~DemoConfigValues() = default;
    virtual bool is_recording() const = 0;
    virtual bool is_playing() const = 0;
    // Stores the text under the path, replacing an earlier entry.
    virtual void record(const std::string& path, const std::string& text) = 0;
    virtual std::optional<std::string> recorded(const std::string& path) const = 0;
};

DemoConfigValues* demo_config_values();
void set_demo_config_values(DemoConfigValues* values);

// A read-only value of the application configuration (false until read).
template <class T>
class ConfigValueReadOnly : public BasicConfigValue {
public:
    ConfigValueReadOnly(std::string path, T fallback, Config& config = app_config());
    bool read() override;
    T get() const { return value_; }
    const std::string& path() const { return path_; }
    // Matters only before the configuration is read.
    void set_default(T value) { default_ = value; }

private:
    Config& config_;
    T default_;
    T value_{};
    std::string path_;
};

// A value of the user configuration. It keeps no copy: code reads it with
// user_config().get(path, ...), so a change made with set is seen at once.
template <class T>
class UserConfigValue : public BasicConfigValue {
public:
    UserConfigValue(std::string path, T fallback, Config& config = user_config());
    // A stored text that does not convert is logged and replaced by the default, so a
    // damaged user file cannot stop the start-up.
    bool read() override;
    const std::string& path() const { return path_; }
    T default_value() const { return default_; }

private:
    Config& config_;
    T default_;
    std::string path_;
};

// A read-only value that a demo recording captures, so that its playback sees the same
// setting. Fixed by its first get after each reading of the configuration.
template <class T>
class DemoConfigValueReadOnly : public BasicConfigValue {
public:
    DemoConfigValueReadOnly(std::string path, T fallback, Config& config = app_config());
    bool read() override;
    T get();
    const std::string& path() const { return path_; }
    // Matters only before the configuration is read.
    void set_default(T value) { default_ = value; }

private:
    Config& config_;
    bool fetched_ = false;
    T default_;
    T value_{};
    std::string path_;
};

extern template class ConfigValueReadOnly<bool>;
extern template class ConfigValueReadOnly<std::string>;
extern template class UserConfigValue<bool>;
extern template class UserConfigValue<int>;
extern template class UserConfigValue<unsigned int>;
extern template class DemoConfigValueReadOnly<bool>;
extern template class DemoConfigValueReadOnly<int>;
extern template class DemoConfigValueReadOnly<float>;
extern template class DemoConfigValueReadOnly<std::string>;

// Creates the folders of path and saves the configuration there; a failure is logged.
bool save_configuration(const Config& config, const std::string& path);
// The same on the writer thread (platform/later_replacements.h): the caller does not wait
// for the disk.
void save_configuration_later(const Config& config, const std::string& path);

// Start-up: loads the application configuration, reads its values and saves it when
// any was missing.
void load_application_configuration(const std::string& path);
// Then loads the user configuration (falling back to the shipped copy), reads its
// values and saves it to the user path.
void load_user_configuration(const std::string& path, const std::string& shipped_path);
// Both, in that order.
void load_configuration_files(const std::string& app_path, const std::string& user_path,
                              const std::string& shipped_user_path);

}  // namespace kolta::fw
