// Registry options and the command line of the application object.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include "framework/fw_app_base.h"
#include "kolta/fw_helpers/path_helpers.h"
#include "kolta/player_files.h"
#include "platform/paths.h"
#include "platform/settings_store.h"
#include "platform/text.h"

namespace Fw {

namespace {

constexpr const char* kDemoBaseName = "fwapp";

std::string key_path(const std::string& registry_key, const std::string& name, std::string& value_name) {
    std::string key = "SOFTWARE\\" + StripTrailingSeparator(registry_key);
    auto slash = name.rfind('\\');
    if (slash == std::string::npos) {
        value_name = name;
    } else {
        key += "\\" + name.substr(0, slash);
        value_name = name.substr(slash + 1);
    }
    return key;
}

bool is_absolute(const std::string& path) {
    return !path.empty() && (path[0] == '/' || path[0] == '\\' || (path.size() > 2 && path[1] == ':'));
}

// The numbered demo files "fwapp<N>.dmo" in a folder, by number.
std::map<long, std::string> numbered_demo_files(const std::string& folder) {
    std::map<long, std::string> files;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec);
    if (ec) return files;
    const std::string base = kDemoBaseName;
    for (const auto& entry : it) {
        std::string name = entry.path().filename().string();
        if (name.size() <= base.size() + 4 || name.compare(0, base.size(), base) != 0 ||
            name.compare(name.size() - 4, 4, ".dmo") != 0) {
            continue;
        }
        std::string digits = name.substr(base.size(), name.size() - base.size() - 4);
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        files[std::stol(digits)] = entry.path().string();
    }
    return files;
}

// The key's file written on the writer thread: a run ended during such a write left its
// temporary file.
void remove_leftover_write(platform::SettingsStore* store, const std::string& key) {
    auto* files = dynamic_cast<platform::FileSettingsStore*>(store);
    if (!files) return;
    const std::string file = files->key_file(key);
    if (!file.empty()) kolta::remove_leftover_temporary_file(file);
}

std::string demo_file_named(const std::string& folder, long number) {
    return folder + kDemoBaseName + std::to_string(number) + ".dmo";
}

// "-playnum=N": the N-th latest numbered demo of the folder (1, the latest, by default).
std::string numbered_demo_to_play(const std::string& folder, const std::string& value) {
    long back = std::atol(value.c_str());
    if (back < 1) back = 1;
    auto files = numbered_demo_files(folder);
    long largest = files.empty() ? 0 : files.rbegin()->first;
    return demo_file_named(folder, largest - (back - 1));
}

}  // namespace

bool FwAppBase::RegistryWrite(const std::string& name, std::uint32_t type, const void* data, std::uint32_t length,
                              bool later) {
    if (registry_key_.empty()) return false;
    // A playback replays the recorded outcome and leaves the store alone.
    if (IsPlayingDemo() && !close_from_window_) {
        return TakeDemoRecord(DEMO_REGISTRY_WRITE) && demo_buffer_.ReadBits(1, false) != 0;
    }
    std::string value_name;
    std::string key = key_path(registry_key_, name, value_name);
    platform::SettingValue value{type, std::string(static_cast<const char*>(data), length)};
    if (later) remove_leftover_write(settings_store_, key);
    const bool written = settings_store_ && (later ? settings_store_->write_later(key, value_name, value)
                                                   : settings_store_->write(key, value_name, value));
    if (StartDemoRecord(DEMO_REGISTRY_WRITE)) demo_buffer_.WriteBits(written ? 1 : 0, 1);
    return written;
}

bool FwAppBase::RegistryRead(const std::string& name, std::uint32_t& type, void* data, std::uint32_t& length) {
    if (registry_key_.empty()) return false;
    if (IsPlayingDemo() && !close_from_window_) {
        if (!TakeDemoRecord(DEMO_REGISTRY_READ) || demo_buffer_.ReadBits(1, false) == 0) return false;
        const auto recorded_type = static_cast<std::uint32_t>(demo_buffer_.ReadLong());
        const auto recorded_length = static_cast<std::uint32_t>(demo_buffer_.ReadLong());
        // The recorded length comes from the file: it must fit the caller's buffer and the stream.
        const auto left = static_cast<std::uint32_t>((demo_buffer_.BitSize() - demo_buffer_.ReadPosition()) / 8);
        if (recorded_length > length || recorded_length > left) return false;
        type = recorded_type;
        length = recorded_length;
        if (length > 0) demo_buffer_.ReadBytes(data, static_cast<int>(length));
        return true;
    }
    std::string value_name;
    std::string key = key_path(registry_key_, name, value_name);
    auto value = settings_store_ ? settings_store_->read(key, value_name) : std::nullopt;
    // A value larger than the caller's buffer is a failed read, as on the original system.
    if (!value || value->data.size() > length) {
        if (StartDemoRecord(DEMO_REGISTRY_READ)) demo_buffer_.WriteBits(0, 1);
        return false;
    }
    type = value->type;
    length = static_cast<std::uint32_t>(value->data.size());
    if (length > 0) std::memcpy(data, value->data.data(), length);
    if (StartDemoRecord(DEMO_REGISTRY_READ)) {
        demo_buffer_.WriteBits(1, 1);
        demo_buffer_.WriteLong(static_cast<std::int32_t>(type));
        demo_buffer_.WriteLong(static_cast<std::int32_t>(length));
        if (length > 0) demo_buffer_.WriteBytes(data, static_cast<int>(length));
    }
    return true;
}

bool FwAppBase::RegistryWriteString(const std::string& name, const std::string& text) {
    return RegistryWrite(name, platform::REG_SZ, text.data(), static_cast<std::uint32_t>(text.size()));
}

bool FwAppBase::RegistryWriteInteger(const std::string& name, std::uint32_t value, bool later) {
    unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                              static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    return RegistryWrite(name, platform::REG_DWORD, bytes, 4, later);
}

bool FwAppBase::RegistryReadInteger(const std::string& name, std::uint32_t& value) {
    unsigned char bytes[4] = {};
    std::uint32_t type = 0, length = 4;
    if (!RegistryRead(name, type, bytes, length) || type != platform::REG_DWORD || length != 4) return false;
    value = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    return true;
}

void FwAppBase::ApplyRegistryDword(const char* name, const std::function<void(std::uint32_t)>& apply) {
    std::uint32_t value = 0;
    if (RegistryReadInteger(name, value)) apply(value);
}

void FwAppBase::ReadOptions() {
    options_read_ = true;
    if (registry_key_.empty()) return;
    ApplyRegistryDword("MusicVolume", [this](std::uint32_t v) { music_volume_ = static_cast<std::int32_t>(v) / 100.0; });
    ApplyRegistryDword("SfxVolume", [this](std::uint32_t v) { sfx_volume_ = static_cast<std::int32_t>(v) / 100.0; });
    ApplyRegistryDword("Muted", [this](std::uint32_t v) { mute_count_ = static_cast<std::int32_t>(v); });
    ApplyRegistryDword("PreferredX", [this](std::uint32_t v) { preferred_x_ = static_cast<std::int32_t>(v); });
    ApplyRegistryDword("PreferredY", [this](std::uint32_t v) { preferred_y_ = static_cast<std::int32_t>(v); });
    ApplyRegistryDword("CustomCursors", [this](std::uint32_t v) {
        custom_cursors_ = v != 0;
        ApplyCursor();
    });
    ApplyRegistryDword("WaitForVSync", [this](std::uint32_t v) { wait_for_vsync_ = v != 0; });
    ApplyRegistryDword("InProgress", [](std::uint32_t) {});
    // The marker of a run in progress is on the disk a moment later: the start does not
    // wait for the flush.
    if (!screen_saver_) RegistryWriteInteger("InProgress", 1, true);
}

void FwAppBase::WriteOptions() {
    RegistryWriteInteger("MusicVolume", static_cast<std::uint32_t>(static_cast<std::int32_t>(music_volume_ * 100)));
    RegistryWriteInteger("SfxVolume", static_cast<std::uint32_t>(static_cast<std::int32_t>(sfx_volume_ * 100)));
    RegistryWriteInteger("Muted", mute_count_ > auto_mute_count_ ? 1 : 0);
    RegistryWriteInteger("PreferredX", static_cast<std::uint32_t>(preferred_x_));
    RegistryWriteInteger("PreferredY", static_cast<std::uint32_t>(preferred_y_));
    RegistryWriteInteger("CustomCursors", custom_cursors_ ? 1 : 0);
    RegistryWriteInteger("InProgress", 0);
    RegistryWriteInteger("WaitForVSync", wait_for_vsync_ ? 1 : 0);
}

namespace {

// The command line after the program's path: empty when there is none.
std::string CommandLineArguments(const std::string& line) {
    std::size_t pos = 0;
    if (!line.empty() && line[0] == '"') {
        std::size_t close = line.find('"', 1);
        if (close == std::string::npos) return {};
        pos = close + 1;
    }
    std::size_t blank = line.find(' ', pos);
    if (blank == std::string::npos || blank + 1 >= line.size()) return {};
    return line.substr(blank + 1);
}

// Calls each with every key and its value, in order: "-key", "-key=value", a quoted
// "-key=a value" or "-key=\"a value\"".
void ForEachCommandLineParam(const std::string& text,
                             const std::function<void(const std::string&, const std::string&)>& each) {
    std::string key, value;
    bool quoted = false, in_value = false;
    auto finish = [&] {
        if (!key.empty()) each(key, value);
        key.clear();
        value.clear();
        in_value = false;
    };
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            if (!quoted) finish();
        } else if (c == ' ' && !quoted) {
            finish();
        } else if (c == '=') {
            in_value = true;
        } else {
            (in_value ? value : key) += c;
        }
    }
    finish();
}

}  // namespace

void FwAppBase::ParseCommandLine() {
    command_line_parsed_ = true;
    const std::string arguments = CommandLineArguments(GetProcessCommandLine());
    if (!arguments.empty()) ParseCommandLineString(arguments);
}

void FwAppBase::ParseCommandLineString(const std::string& text) {
    ForEachCommandLineParam(text, [this](const std::string& key, const std::string& value) {
        HandleCommandLineParam(key, value);
    });
}

bool FwAppBase::CommandLineAsksForPlayback() {
    // As HandleCommandLineParam sets the playing flag.
    bool playing = false;
    ForEachCommandLineParam(CommandLineArguments(GetProcessCommandLine()),
                            [&](const std::string& key, const std::string&) {
                                if (key == "-play" || key == "-playnum") playing = true;
                                else if (key == "-record") playing = false;
                            });
    return playing;
}

std::string FwAppBase::DemoFileToPlay() const {
    // As Init names the file and the command line then renames it.
    const std::string folder = platform::player_data_home() + ProductDataFolder() + "/";
    std::string file = is_absolute(demo_file_name_) ? demo_file_name_ : folder + demo_file_name_;
    if (command_line_parsed_) return file;
    ForEachCommandLineParam(CommandLineArguments(GetProcessCommandLine()),
                            [&](const std::string& key, const std::string& value) {
                                if (key == "-demofile") file = is_absolute(value) ? value : folder + value;
                                else if (key == "-playnum") file = numbered_demo_to_play(folder, value);
                            });
    return file;
}

std::string FwAppBase::DemoFolder() const {
    return demo_folder_.empty() ? platform::to_slashes(GetAppDataFolder()) : demo_folder_;
}

void FwAppBase::HandleCommandLineParam(const std::string& key, const std::string& value) {
    // Numbered demos are listed, deleted, recorded and played in one folder: the
    // application-data folder, where the default demo goes too.
    const std::string demo_folder = DemoFolder();
    if (key == "-play") {
        playing_demo_ = true;
        recording_demo_ = false;
    } else if (key == "-record") {
        recording_demo_ = true;
        playing_demo_ = false;
    } else if (key == "-recnum") {
        long keep = std::atol(value.c_str());
        if (keep <= 0) keep = 5;
        auto files = numbered_demo_files(demo_folder);
        if (!files.empty() && static_cast<long>(files.size()) >= keep) (void)kolta::remove_player_file(files.begin()->second);
        long next = files.empty() ? 1 : files.rbegin()->first + 1;
        demo_file_name_ = demo_file_named(demo_folder, next);
        recording_demo_ = true;
    } else if (key == "-playnum") {
        demo_file_name_ = numbered_demo_to_play(demo_folder, value);
        playing_demo_ = true;
    } else if (key == "-demofile") {
        demo_file_name_ = is_absolute(value) ? value : demo_folder + value;
    } else if (key == "-screensaver") {
        screen_saver_ = true;
        allow_second_instance_exit_ = false;
    } else if (key == "-changedir") {
        change_dir_ = value;
    } else if (key == "-crash") {
        crash_test_requested_ = true;
    } else {
        ShowFatalError(L"Invalid command line parameter: " + platform::ansi_to_wide(key));
        // A refused command line is a failed start.
        throw ProcessExit{2};
    }
}

}  // namespace Fw
