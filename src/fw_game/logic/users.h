#pragma once
// The list of player profiles of one installation, kept in "<folder>/user_names.dat"
// (u32 version 0, u32 count, then display name and id per entry), the last chosen one in
// "<folder>/last_logged_user.dat" (one wide string) and each profile in
// "<folder>/<id>/user.dat". Only the list decides which profiles exist; the ids are the
// decimal names of the profile folders. Files are written and removed through the
// player-files rule (a ".tmp" file and a rename; nothing where a replay keeps the files).
// Main thread only.
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kolta::fw_game::logic {

class User;

class Users {
public:
    // Reads the names file.
    explicit Users(std::string folder);
    virtual ~Users();
    Users(const Users&) = delete;
    Users& operator=(const Users&) = delete;

    // Every user that Users creates or loads is made here.
    virtual std::shared_ptr<User> make_user(const std::wstring& display_name, const std::string& id);

    // Takes the first id whose folder does not exist yet; the user's folder and file are
    // made by save_user.
    std::shared_ptr<User> create_user(const std::wstring& display_name);
    // Deletes the first entry of that name with its folder; the last entry takes its place.
    void remove_user(const std::wstring& display_name);
    // Empty when no entry has the name; a fresh user when its file is missing. A file that
    // does not read is kept as "user.dat.bad" and a fresh user under the same id comes
    // back; the saved games beside it stay.
    std::shared_ptr<User> load_user(const std::wstring& display_name);
    void save_user(const std::shared_ptr<User>& user);
    void save_names();
    // A list that does not read is kept as "user_names.dat.bad" and rebuilt from the
    // profile folders found, so that no profile goes unlisted.
    void load_names();

    const std::set<std::wstring>& user_names() const;
    // In list order: (display name, id).
    const std::vector<std::pair<std::wstring, std::string>>& entries() const;
    void set_last_user(const std::wstring& display_name);
    // Read afresh from its file; empty when it does not read.
    const std::wstring& last_user();
    const std::string& folder() const;

    static std::string user_file_path(const std::string& folder, const std::string& id);


private:
    void rebuild_from_folders();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kolta::fw_game::logic
