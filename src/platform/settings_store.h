#pragma once
// The per-user settings store that stands in for the registry: typed values by name
// under "\"-separated key paths. FileSettingsStore keeps one small text file per key
// path under the user's config folder and replaces it through a ".tmp" file and a
// rename, so a crash never leaves half a file.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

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
    // As write, where the store may finish the write on a thread of its own: a read or
    // write of the key after it sees the value. False when it cannot be written (a write
    // that fails on the other thread leaves the key as it was, unreported).
    virtual bool write_later(const std::string& key, const std::string& name, const SettingValue& value) {
        return write(key, name, value);
    }
};

class FileSettingsStore final : public SettingsStore {
public:
    // root: the store's folder; empty means "<config home>/kolta/registry".
    explicit FileSettingsStore(std::string root = {});

    bool write(const std::string& key, const std::string& name, const SettingValue& value) override;
    std::optional<SettingValue> read(const std::string& key, const std::string& name) override;
    // The file replaced on the writer thread (platform/later_replacements.h).
    bool write_later(const std::string& key, const std::string& name, const SettingValue& value) override;

    // The file that holds a key's values; empty for a key without a usable component.
    std::string key_file(const std::string& key) const;

    const std::string& root() const { return root_; }

private:
    // The key's file and its text with the value set; nothing for a key without a file.
    std::optional<std::pair<std::string, std::string>> written_file(const std::string& key, const std::string& name,
                                                                    const SettingValue& value) const;

    std::string root_;
};

}  // namespace platform
