#include "fw_game/logic/users.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

#include "framework/paks/pak_stream.h"
#include "fw_game/logic/user.h"
#include "kolta/io/array_io.h"
#include "kolta/io/fstream.h"
#include "kolta/log_channels.h"
#include "kolta/player_files.h"
#include "kolta/string_helpers.h"
#include "platform/file_io.h"

namespace kolta::fw_game::logic {

namespace {

bool is_decimal_id(const std::string& id) {
    return !id.empty() && id.size() <= 9 && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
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

std::string Users::user_file_path(const std::string& folder, const std::string& id) {
    return folder + "/" + id + "/user.dat";
}

const std::set<std::wstring>& Users::user_names() const { return impl_->names; }
const std::vector<std::pair<std::wstring, std::string>>& Users::entries() const { return impl_->entries; }
const std::string& Users::folder() const { return impl_->folder; }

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
            if (!remove_player_folder(impl_->folder + "/" + found->second))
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
    std::shared_ptr<User> user = make_user(display_name, id);
    // The profile folder also holds the player's saved games: only the broken file is
    // set aside, and a fresh profile under the same id keeps them listed.
    const auto read = read_player_file(path, [&] {
        fw::PakIFStream stream(path);
        if (!stream.file_buf().is_open()) return false;
        if (!stream.ok()) throw io::Failure("bad header");
        user->load(stream);
        if (!stream.ok()) throw io::Failure("the profile ends early");
        return true;
    }, "a fresh profile is used");
    return read == PlayerFileRead::damaged ? make_user(display_name, id) : user;
}

void Users::save_user(const std::shared_ptr<User>& user) {
    if (!user || !is_decimal_id(user->id())) return;
    (void)write_player_file(user_file_path(impl_->folder, user->id()), [&](io::OStream& s) { user->save(s); });
}

void Users::save_names() {
    (void)write_player_file(impl_->names_file, [&](io::OStream& s) {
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
    const auto read = read_player_file(impl_->names_file, [&] {
        fw::PakIFStream stream(impl_->names_file);
        if (!stream.file_buf().is_open()) return false;
        if (!stream.ok()) throw io::Failure("bad header");
        uint32_t version = 0;
        stream >> version;
        if (stream.ok() && version != 0) throw io::Failure(("unknown version " + std::to_string(version)).c_str());
        uint32_t count = 0;
        if (!io::read_array_count(stream, count, 8)) throw io::Failure("bad profile count");
        for (uint32_t i = 0; i < count; ++i) {
            std::wstring name;
            std::string id;
            io::read_wstring(stream, name);
            io::read_string(stream, id);
            if (!stream.ok()) throw io::Failure("the list ends early");
            // An id names a folder that remove_user deletes: anything but a decimal number
            // (an empty one would be the profiles folder itself) is skipped.
            if (!is_decimal_id(id)) {
                channels::warning().stream() << "Users: skipped a profile entry with the id \"" << id << "\"\n";
                continue;
            }
            impl_->entries.emplace_back(std::move(name), std::move(id));
        }
        return true;
    }, "the list is rebuilt from the profile folders");
    if (read == PlayerFileRead::damaged) {
        impl_->entries.clear();
        rebuild_from_folders();
    }
    impl_->rebuild_names();
}

// Every decimal folder is a profile (remove_user deletes the folder with the entry): a
// damaged list must not orphan a player's profile and saved games. The names are lost
// with the list, so each gets "Player", "Player 2", ...
void Users::rebuild_from_folders() {
    std::vector<std::pair<long, std::string>> ids;
    std::error_code error;
    for (std::filesystem::directory_iterator it(impl_->folder, error), end; !error && it != end; it.increment(error)) {
        const std::string id = it->path().filename().string();
        if (is_decimal_id(id) && it->is_directory(error)) ids.emplace_back(std::stol(id), id);
    }
    std::sort(ids.begin(), ids.end());
    for (const auto& [number, id] : ids) {
        std::wstring name = L"Player";
        for (int n = 2; impl_->find(name) != impl_->entries.end(); ++n) name = L"Player " + std::to_wstring(n);
        impl_->entries.emplace_back(name, id);
    }
    channels::warning().stream() << "Users: " << ids.size() << " profile(s) found in " << impl_->folder << '\n';
    save_names();
}

void Users::set_last_user(const std::wstring& display_name) {
    impl_->last_user = display_name;
    (void)write_player_file(impl_->last_user_file, [&](io::OStream& s) { io::write_wstring(s, display_name); });
}

const std::wstring& Users::last_user() {
    impl_->last_user.clear();
    (void)read_player_file(impl_->last_user_file, [&] {
        fw::PakIFStream stream(impl_->last_user_file);
        if (!stream.file_buf().is_open()) return false;
        if (!stream.ok()) throw io::Failure("bad header");
        std::wstring name;
        io::read_wstring(stream, name);
        if (!stream.ok()) throw io::Failure("the name does not read");
        impl_->last_user = std::move(name);
        return true;
    }, "no profile is chosen");
    return impl_->last_user;
}

}  // namespace kolta::fw_game::logic
