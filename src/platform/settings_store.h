#pragma once
// The per-user settings store that stands in for the registry: typed values by name
// under "\"-separated key paths. FileSettingsStore keeps one small text file per key
// path under the user's config folder and replaces it through a ".tmp" file and a
// rename, so a crash never leaves half a file.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Value types, numbered as on the original system.
constexpr std::uint32_t REG_SZ = 1;
constexpr std::uint32_t REG_BINARY = 3;
constexpr std::uint32_t REG_DWORD = 4;

struct SettingValue {
    std::uint32_t type = 0;
    std::string data;  // the value's bytes
};

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // Creates the key when needed; false when it cannot be written.
    virtual bool write(const std::string& key, const std::string& name, const SettingValue& value) = 0;
    // Nothing when the key or the value is missing.
    virtual std::optional<SettingValue> read(const std::string& key, const std::string& name) = 0;
};

class FileSettingsStore final : public SettingsStore {
public:
    // root: the store's folder; empty means "<config home>/kolta/registry".
    explicit FileSettingsStore(std::string root = {});

    bool write(const std::string& key, const std::string& name, const SettingValue& value) override;
    std::optional<SettingValue> read(const std::string& key, const std::string& name) override;

    // The file that holds a key's values; empty for a key without a usable component.
    std::string key_file(const std::string& key) const;
    const std::string& root() const { return root_; }

private:
    std::string root_;
};

}  // namespace platform
