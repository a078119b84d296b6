#include "fw_game/logic/user.h"

#include "fw_game/logic/saved_lists.h"

namespace kolta::fw_game::logic {

void BaseProfileObject::set_session(BaseGameSession* session) {
    if (session_) on_session_detached();
    session_ = session;
    if (session_) on_session_attached();
}

User::User(std::wstring display_name, std::string id) : display_name_(std::move(display_name)), id_(std::move(id)) {}

void User::add_profile_object(std::shared_ptr<BaseProfileObject> object) {
    if (!object) return;
    profile_objects_.emplace(object->name(), std::move(object));
}

void User::remove_profile_object(const std::string& name) {
    auto found = profile_objects_.find(name);
    if (found != profile_objects_.end()) found->second.reset();
}

void User::save(io::OStream& s) const {
    s << uint32_t{0};
    s << uint32_t(marks_.size());
    for (const std::string& mark : marks_) io::write_string(s, mark);
    s << uint32_t{0};
    s << uint32_t(profile_objects_.size());
    for (const auto& [name, object] : profile_objects_) {
        io::write_string(s, name);
        s << object;
    }
    save_extra(s);
}

void User::load(io::IStream& s) {
    uint32_t version = 0;
    s >> version;
    marks_.clear();
    uint32_t count = 0;
    if (io::read_array_count(s, count, 4)) {
        for (uint32_t i = 0; i < count && s.ok(); ++i) {
            std::string mark;
            io::read_string(s, mark);
            if (s.ok()) marks_.insert(std::move(mark));
        }
    }
    uint32_t block_version = 0;
    s >> block_version;
    profile_objects_.clear();
    if (io::read_array_count(s, count, 4 + kMinReferenceBytes)) {
        for (uint32_t i = 0; i < count && s.ok(); ++i) {
            std::string name;
            io::read_string(s, name);
            std::shared_ptr<BaseProfileObject> object;
            s >> object;
            if (!s.ok()) break;
            profile_objects_[name] = std::move(object);
        }
    }
    load_extra(s);
}

}  // namespace kolta::fw_game::logic
