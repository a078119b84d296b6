#include "kolta/config/config_value.h"

#include <cstdlib>

#include "kolta/fw_helpers/path_helpers.h"
#include "kolta/log_channels.h"
#include "platform/c_locale.h"

namespace kolta::fw {

namespace {

void config_log(const std::string& text) { kolta::channels::warning().stream() << text << '\n'; }

DemoConfigValues*& demo_values_slot() {
    static DemoConfigValues* values = nullptr;
    return values;
}

template <class T>
T zero_value() {
    return T{};
}

std::string demo_text(bool value) { return value ? "true" : "false"; }
std::string demo_text(int value) { return std::to_string(value); }
std::string demo_text(float value) { return platform::format_c("%.9g", static_cast<double>(value)); }
std::string demo_text(const std::string& value) { return value; }

void parse_demo_text(const std::string& text, bool& value) { value = text == "true"; }
void parse_demo_text(const std::string& text, int& value) { value = std::atoi(text.c_str()); }
void parse_demo_text(const std::string& text, float& value) {
    value = static_cast<float>(platform::atof_c(text.c_str()));
}
void parse_demo_text(const std::string& text, std::string& value) { value = text; }

// The typed getter of a Config for each value type.
bool config_get(const Config& config, const std::string& path, bool fallback) {
    return config.get(path, fallback);
}
int config_get(const Config& config, const std::string& path, int fallback) {
    return config.get(path, fallback);
}
unsigned int config_get(const Config& config, const std::string& path, unsigned int fallback) {
    return config.get(path, fallback);
}
float config_get(const Config& config, const std::string& path, float fallback) {
    return config.get(path, fallback);
}
std::string config_get(const Config& config, const std::string& path, const std::string& fallback) {
    return config.get(path, fallback);
}

}  // namespace

DemoConfigValues* demo_config_values() { return demo_values_slot(); }
void set_demo_config_values(DemoConfigValues* values) { demo_values_slot() = values; }

template <class T>
ConfigValueReadOnly<T>::ConfigValueReadOnly(std::string path, T fallback, Config& config)
    : config_(config), default_(fallback), path_(std::move(path)) {
    config_.register_value(this);
}

template <class T>
bool ConfigValueReadOnly<T>::read() {
    const bool missing = !config_.has_attribute(path_);
    if (missing) config_.set(path_, default_);
    value_ = config_get(config_, path_, zero_value<T>());
    return missing;
}

template <class T>
UserConfigValue<T>::UserConfigValue(std::string path, T fallback, Config& config)
    : config_(config), default_(fallback), path_(std::move(path)) {
    config_.register_value(this);
}

template <class T>
bool UserConfigValue<T>::read() {
    if (!config_.has_attribute(path_)) {
        config_.set(path_, default_);
        return true;
    }
    try {
        config_get(config_, path_, zero_value<T>());
    } catch (const std::exception& e) {
        config_log("the user setting " + path_ + " (\"" + config_.get(path_, std::string()) +
                   "\") cannot be read: " + e.what() + "; its default is used");
        config_.set(path_, default_);
    }
    return true;
}

template <class T>
DemoConfigValueReadOnly<T>::DemoConfigValueReadOnly(std::string path, T fallback, Config& config)
    : config_(config), default_(fallback), path_(std::move(path)) {
    config_.register_value(this);
}

template <class T>
bool DemoConfigValueReadOnly<T>::read() {
    const bool missing = !config_.has_attribute(path_);
    if (missing) config_.set(path_, default_);
    value_ = config_get(config_, path_, zero_value<T>());
    return missing;
}

template <class T>
T DemoConfigValueReadOnly<T>::get() {
    if (!fetched_) {
        fetched_ = true;
        if (DemoConfigValues* demo = demo_config_values()) {
            if (demo->is_recording()) {
                demo->record(path_, demo_text(value_));
            } else if (demo->is_playing()) {
                if (std::optional<std::string> text = demo->recorded(path_))
                    parse_demo_text(*text, value_);
            }
        }
    }
    return value_;
}

template class ConfigValueReadOnly<bool>;
template class UserConfigValue<bool>;
template class UserConfigValue<int>;
template class UserConfigValue<unsigned int>;
template class DemoConfigValueReadOnly<bool>;
template class DemoConfigValueReadOnly<int>;
template class DemoConfigValueReadOnly<float>;
template class DemoConfigValueReadOnly<std::string>;

void load_configuration_files(const std::string& app_path, const std::string& user_path,
                              const std::string& shipped_user_path) {
    Config& app = app_config();
    if (!app.load(app_path)) config_log("Cannot load application configuration file");
    if (app.read_values()) {
        Fw::MakeDirectories(Fw::PathDirectory(app_path, false));
        if (!app.save(app_path)) config_log("Cannot save application configuration file " + app_path);
    }
    Config& user = user_config();
    if (!user.load(user_path) && !user.load(shipped_user_path))
        config_log("Cannot load user configuration file");
    user.read_values();
    Fw::MakeDirectories(Fw::PathDirectory(user_path, false));
    if (!user.save(user_path)) config_log("Cannot save user configuration file " + user_path);
}

}  // namespace kolta::fw
