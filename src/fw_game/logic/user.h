#pragma once
// A player's profile: the display name the player typed, the id that names the profile's
// folder, a set of marks (named flags such as "buy_water") and named profile objects that
// keep per-player state of game parts. While the user is the session's user its profile
// objects are attached to the session and updated by it. Main thread only.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "fw_game/logic/game_objects.h"

namespace kolta::fw_game::logic {

class BaseProfileObject : public BaseObject {
public:
    explicit BaseProfileObject(std::string name) : name_(std::move(name)) {}

    virtual void update(float dt) {}
    virtual void on_session_attached() {}
    virtual void on_session_detached() {}

    const std::string& name() const { return name_; }
    BaseGameSession* session() const { return session_; }
    // Detaches from the current session (hook), then attaches to the new one (hook);
    // the same session again runs both.
    void set_session(BaseGameSession* session);

private:
    std::string name_;
    BaseGameSession* session_ = nullptr;
};

class User {
public:
    User(std::wstring display_name, std::string id);
    virtual ~User() = default;
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    // What a derived user adds to its file, after the base's part.
    virtual void save_extra(io::OStream& s) const {}
    virtual void load_extra(io::IStream& s) {}

    const std::string& id() const { return id_; }
    const std::wstring& display_name() const { return display_name_; }
    // By name; an entry may hold an empty pointer.
    const std::map<std::string, std::shared_ptr<BaseProfileObject>>& profile_objects() const { return profile_objects_; }

    bool has_mark(const std::string& mark) const { return marks_.count(mark) != 0; }
    void add_mark(const std::string& mark) { marks_.insert(mark); }
    void remove_mark(const std::string& mark) { marks_.erase(mark); }
    void clear_marks() { marks_.clear(); }
    const std::set<std::string>& marks() const { return marks_; }

    // Kept under the object's name unless that name is taken already.
    void add_profile_object(std::shared_ptr<BaseProfileObject> object);
    // Leaves the entry with an empty pointer.
    void remove_profile_object(const std::string& name);

    void save(io::OStream& s) const;
    // Keeps what it could read when the stream fails (profile objects stop at the first
    // failed read).
    void load(io::IStream& s);

private:
    std::wstring display_name_;
    std::string id_;
    std::map<std::string, std::shared_ptr<BaseProfileObject>> profile_objects_;
    std::set<std::string> marks_;
};

}  // namespace kolta::fw_game::logic
