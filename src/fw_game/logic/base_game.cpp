#include "fw_game/logic/base_game.h"

#include <algorithm>
#include <stdexcept>

#include "fw_game/logic/base_game_session.h"
#include "fw_game/logic/saved_lists.h"

namespace kolta::fw_game::logic {

BaseGame::~BaseGame() {
    // An object listed twice is unlinked at its first entry; the second entry then just goes.
    while (!objects_.empty())
        if (!remove_object(objects_.front().get())) objects_.erase(objects_.begin());
}

void BaseGame::save(io::OStream& s) const {
    s << uint32_t{0};
    write_object_list(s, objects_);
}

void BaseGame::load(io::IStream& s) {
    // An object listed twice is unlinked at its first entry; the second entry then just goes.
    while (!objects_.empty())
        if (!remove_object(objects_.front().get())) objects_.erase(objects_.begin());
    uint32_t version = 0;
    s >> version;
    read_object_list(s, objects_);
    const auto read = objects_;
    for (const auto& object : read) {
        object->game_ = this;
        if (session_) object->activate();
    }
}

void BaseGame::activate() {
    const auto walk = objects_;
    for (const auto& object : walk)
        if (object->game_) object->activate();
}

void BaseGame::deactivate() {
    const auto walk = objects_;
    for (const auto& object : walk)
        if (object->game_) object->deactivate();
}

void BaseGame::update(float dt) {
    if (!is_running()) return;
    const auto walk = objects_;
    for (const auto& object : walk)
        if (object->game_) object->update(dt);
    on_update(dt);
}

const std::shared_ptr<BaseGameObject>& BaseGame::object_at(size_t index) const {
    if (index >= objects_.size()) throw std::out_of_range("invalid vector<T> subscript");
    return objects_[index];
}

void BaseGame::add_object(std::shared_ptr<BaseGameObject> object) {
    if (!object) return;
    if (object->game_) object->game_->remove_object(object.get());
    object->game_ = this;
    objects_.push_back(object);
    object->on_attached();
    if (session_) object->activate();
    on_object_added(object);
}

std::shared_ptr<BaseGameObject> BaseGame::remove_object(BaseGameObject* object) {
    auto entry = std::find_if(objects_.begin(), objects_.end(), [&](const auto& held) { return held.get() == object; });
    if (!object || entry == objects_.end()) return nullptr;
    std::shared_ptr<BaseGameObject> kept = *entry;
    on_object_removing(kept);
    if (session_) kept->deactivate();
    kept->on_detached();
    kept->game_ = nullptr;
    entry = std::find(objects_.begin(), objects_.end(), kept);
    if (entry != objects_.end()) objects_.erase(entry);
    return kept;
}

ActionDispatcher& BaseGame::action_dispatcher() const { return session_->action_dispatcher(); }

}  // namespace kolta::fw_game::logic
