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
// Two decimals, as demo files have always held them: a recorded 0.032 plays back as 0.03.
std::string demo_text(float value) { return platform::format_c("%0.2f", static_cast<double>(value)); }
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
    // The file's value has replaced the demo's: the next get records or plays it back
    // again, or an application started a second time in the process would lose its demo.
    fetched_ = false;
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
template class ConfigValueReadOnly<unsigned int>;
template class ConfigValueReadOnly<std::string>;
template class UserConfigValue<bool>;
template class UserConfigValue<int>;
template class UserConfigValue<unsigned int>;
template class DemoConfigValueReadOnly<bool>;
template class DemoConfigValueReadOnly<int>;
template class DemoConfigValueReadOnly<float>;
template class DemoConfigValueReadOnly<std::string>;

bool save_configuration(const Config& config, const std::string& path) {
    Fw::MakeDirectories(Fw::PathDirectory(path, false));
    if (config.save(path)) return true;
    kolta::channels::error().stream() << "Cannot save configuration file " << path << '\n';
    return false;
}

// The start's write-back (and the options' OK), on the writer thread: the disk's flush is
// not the caller's.
void save_configuration_later(const Config& config, const std::string& path) {
    Fw::MakeDirectories(Fw::PathDirectory(path, false));
    config.save_later(path, [path] {
        kolta::channels::error().stream() << "Cannot save configuration file " << path << '\n';
    });
}

void load_application_configuration(const std::string& path) {
    Config& app = app_config();
    if (!app.load(path)) log_message(kolta::channels::information(), "Cannot load application configuration file\n");
    if (app.read_values()) save_configuration_later(app, path);
}

void load_user_configuration(const std::string& path, const std::string& shipped_path) {
    Config& user = user_config();
    if (!user.load(path) && !user.load(shipped_path))
        log_message(kolta::channels::information(), "Cannot load user configuration file\n");
    user.read_values();
    save_configuration_later(user, path);
}

void load_configuration_files(const std::string& app_path, const std::string& user_path,
                              const std::string& shipped_user_path) {
    load_application_configuration(app_path);
    load_user_configuration(user_path, shipped_user_path);
}

}  // namespace kolta::fw
