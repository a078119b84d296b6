#include "fw_game/logic/users.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <functional>
#include <system_error>

#include "framework/fw_app_base.h"
#include "framework/paks/pak_stream.h"
#include "fw_game/logic/user.h"
#include "kolta/io/array_io.h"
#include "kolta/io/fstream.h"
#include "kolta/log_channels.h"
#include "kolta/string_helpers.h"
#include "platform/file_io.h"

namespace kolta::fw_game::logic {

namespace {

bool is_decimal_id(const std::string& id) {
    return !id.empty() && id.size() <= 9 && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string folder_of(const std::string& file) {
    const auto slash = file.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

}  // namespace

struct Users::Impl {
    std::string folder;
    std::string names_file;
    std::string last_user_file;
    std::vector<std::pair<std::wstring, std::string>> entries;
    std::set<std::wstring> names;
    std::wstring last_user;

    void rebuild_names() {
        names.clear();
        for (const auto& entry : entries) names.insert(entry.first);
    }
    std::vector<std::pair<std::wstring, std::string>>::iterator find(const std::wstring& display_name) {
        return std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == display_name; });
    }
};

Users::Users(std::string folder) : impl_(std::make_unique<Impl>()) {
    impl_->folder = std::move(folder);
    impl_->names_file = impl_->folder + "/user_names.dat";
    impl_->last_user_file = impl_->folder + "/last_logged_user.dat";
    load_names();
}

Users::~Users() = default;

std::shared_ptr<User> Users::make_user(const std::wstring& display_name, const std::string& id) {
    return std::make_shared<User>(display_name, id);
}

bool Users::is_playing_demo() const {
    const Fw::FwAppBase* app = Fw::GetApp();
    return app && app->IsPlayingDemo();
}

std::string Users::user_file_path(const std::string& folder, const std::string& id) {
    return folder + "/" + id + "/user.dat";
}

const std::set<std::wstring>& Users::user_names() const { return impl_->names; }
const std::vector<std::pair<std::wstring, std::string>>& Users::entries() const { return impl_->entries; }
const std::string& Users::folder() const { return impl_->folder; }

namespace {

// Writes through path + ".tmp" and a rename, so that a failed or killed write leaves the
// previous file whole; failures are logged, never thrown.
void write_file(const std::string& path, const std::function<void(io::OStream&)>& content) {
    try {
        std::error_code error;
        const std::string folder = folder_of(path);
        if (!folder.empty()) std::filesystem::create_directories(folder, error);
        const std::string temporary = path + ".tmp";
        bool written = false;
        {
            io::OFStream stream(temporary);
            if (stream.ok()) {
                content(stream);
                stream.close();
                written = stream.ok();
            }
        }
        if (written && platform::rename_file(temporary, path)) return;
        platform::remove_file(temporary);
        channels::warning().stream() << "Users: could not write " << path << '\n';
    } catch (const std::exception& e) {
        channels::warning().stream() << "Users: could not write " << path << ": " << e.what() << '\n';
    }
}

}  // namespace

std::shared_ptr<User> Users::create_user(const std::wstring& display_name) {
    int n = 0;
    for (;; ++n) {
        // A listed id whose folder is not made yet is taken too: two profiles must never share a folder.
        const std::string candidate = std::to_string(n);
        const bool listed = std::any_of(impl_->entries.begin(), impl_->entries.end(),
                                        [&](const auto& entry) { return entry.second == candidate; });
        std::error_code error;
        if (!listed && !std::filesystem::exists(impl_->folder + "/" + candidate, error)) break;
    }
    const std::string id = std::to_string(n);
    std::shared_ptr<User> user = make_user(display_name, id);
    impl_->entries.emplace_back(display_name, id);
    impl_->names.insert(display_name);
    save_names();
    return user;
}

void Users::remove_user(const std::wstring& display_name) {
    auto found = impl_->find(display_name);
    if (found != impl_->entries.end()) {
        if (is_decimal_id(found->second)) {
            std::error_code error;
            std::filesystem::remove_all(impl_->folder + "/" + found->second, error);
            if (error)
                channels::warning().stream() << "Users: could not delete the profile folder " << found->second << '\n';
        }
        *found = impl_->entries.back();
        impl_->entries.pop_back();
        impl_->rebuild_names();
    }
    save_names();
}

std::shared_ptr<User> Users::load_user(const std::wstring& display_name) {
    auto found = impl_->find(display_name);
    if (found == impl_->entries.end()) return nullptr;
    const std::string id = found->second;
    const std::string path = user_file_path(impl_->folder, id);
    try {
        std::shared_ptr<User> user = make_user(display_name, id);
        fw::PakIFStream stream(path);
        if (!stream.ok()) return user;
        user->load(stream);
        return user;
    } catch (const std::exception& e) {
        // The profile folder also holds the player's saved games: only the broken file
        // is set aside.
        channels::warning().stream() << "Recreate User: " << to_ansi_string(display_name) << " (" << e.what()
                                     << "); the file is kept as user.dat.bad\n";
        platform::remove_file(path + ".bad");
        platform::rename_file(path, path + ".bad");
        return make_user(display_name, id);
    }
}

void Users::save_user(const std::shared_ptr<User>& user) {
    if (!user || is_playing_demo() || !is_decimal_id(user->id())) return;
    write_file(user_file_path(impl_->folder, user->id()), [&](io::OStream& s) { user->save(s); });
}

void Users::save_names() {
    if (is_playing_demo()) return;
    write_file(impl_->names_file, [&](io::OStream& s) {
        s << uint32_t{0};
        s << uint32_t(impl_->entries.size());
        for (const auto& [name, id] : impl_->entries) {
            io::write_wstring(s, name);
            io::write_string(s, id);
        }
    });
}

void Users::load_names() {
    impl_->entries.clear();
    try {
        fw::PakIFStream stream(impl_->names_file);
        if (stream.ok()) {
            uint32_t version = 0;
            stream >> version;
            uint32_t count = 0;
            if (io::read_array_count(stream, count, 8)) {
                for (uint32_t i = 0; i < count && stream.ok(); ++i) {
                    std::wstring name;
                    std::string id;
                    io::read_wstring(stream, name);
                    io::read_string(stream, id);
                    if (!stream.ok()) break;
                    // An id names a folder that remove_user deletes: anything but a
                    // decimal number (an empty one would be the profiles folder itself) is skipped.
                    if (!is_decimal_id(id)) {
                        channels::warning().stream() << "Users: skipped a profile entry with the id \"" << id << "\"\n";
                        continue;
                    }
                    impl_->entries.emplace_back(std::move(name), std::move(id));
                }
            }
        }
    } catch (const std::exception&) {
    }
    impl_->rebuild_names();
}

void Users::set_last_user(const std::wstring& display_name) {
    impl_->last_user = display_name;
    if (is_playing_demo()) return;
    write_file(impl_->last_user_file, [&](io::OStream& s) { io::write_wstring(s, display_name); });
}

const std::wstring& Users::last_user() {
    impl_->last_user.clear();
    try {
        fw::PakIFStream stream(impl_->last_user_file);
        std::wstring name;
        if (stream.ok()) io::read_wstring(stream, name);
        if (stream.ok()) impl_->last_user = std::move(name);
    } catch (const std::exception&) {
    }
    return impl_->last_user;
}

}  // namespace kolta::fw_game::logic
