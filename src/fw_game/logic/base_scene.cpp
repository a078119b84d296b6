#include "fw_game/logic/base_scene.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "fw_game/logic/base_game.h"
#include "fw_game/logic/saved_lists.h"
#include "resources/app.h"
#include "resources/group_resource_manager.h"

namespace kolta::fw_game::logic {

namespace {

// The scene's group is current while its objects activate, so that what they request is
// the scene's; the previous one comes back also when an activation throws.
class CurrentGroup {
public:
    explicit CurrentGroup(const std::string& name) {
        fw::App* app = fw::studio_app();
        manager_ = app ? app->group_resource_manager() : nullptr;
        if (manager_) manager_->push_current_group(name);
    }
    ~CurrentGroup() {
        if (manager_) manager_->pop_current_group();
    }
    CurrentGroup(const CurrentGroup&) = delete;
    CurrentGroup& operator=(const CurrentGroup&) = delete;

private:
    resources::GroupResourceManager* manager_ = nullptr;
};

}  // namespace

BaseScene::~BaseScene() {
    // An object listed twice is unlinked at its first entry; the second entry then just goes.
    while (!objects_.empty())
        if (!remove_object(objects_.front().get())) objects_.erase(objects_.begin());
}

void BaseScene::save(io::OStream& s) const {
    s << uint32_t{0};
    io::write_string(s, name_);
    write_object_list(s, objects_);
}

void BaseScene::load(io::IStream& s) {
    uint32_t version = 0;
    s >> version;
    io::read_string(s, name_);
    objects_.clear();
    if (s.ok()) on_loading_objects();
    read_object_list(s, objects_);
    // A read object joins its scene as an added one does, once however often the list
    // holds it: its hook builds what is not saved (a picture, its bound properties).
    const auto read = objects_;
    std::set<const BaseSceneObject*> attached;
    for (const auto& object : read) {
        object->scene_ = this;
        if (attached.insert(object.get()).second) object->on_attached();
    }
    for (const auto& object : read)
        if (active_ && object->scene_ == this) activate_member(object);
}

void BaseScene::update(float dt) {
    const auto walk = objects_;
    for (const auto& object : walk)
        if (object->scene_) object->update(dt);
}

void BaseScene::activate_member(const std::shared_ptr<BaseSceneObject>& object) {
    object->activate();
    on_object_activated(object);
}

void BaseScene::activate() {
    CurrentGroup group(name_);
    active_ = true;
    const auto walk = objects_;
    for (const auto& object : walk)
        if (object->scene_) activate_member(object);
}

void BaseScene::deactivate() {
    active_ = false;
    const auto walk = objects_;
    for (const auto& object : walk) {
        if (!object->scene_) continue;
        object->deactivate();
        on_object_deactivated(object);
    }
}

const std::shared_ptr<BaseSceneObject>& BaseScene::object_at(size_t index) const {
    if (index >= objects_.size()) throw std::out_of_range("invalid vector<T> subscript");
    return objects_[index];
}

void BaseScene::insert_object(std::shared_ptr<BaseSceneObject> object, size_t position) {
    if (!object) return;
    if (object->scene_) object->scene_->remove_object(object.get());
    object->scene_ = this;
    objects_.insert(objects_.begin() + std::ptrdiff_t(std::min(position, objects_.size())), object);
    object->on_attached();
    if (active_) object->activate();
    on_object_added(object);
    if (active_) on_object_activated(object);
}

void BaseScene::add_object(std::shared_ptr<BaseSceneObject> object) {
    insert_object(std::move(object), objects_.size());
}

std::shared_ptr<BaseSceneObject> BaseScene::remove_object(BaseSceneObject* object) {
    if (!object || object->scene_ != this) return nullptr;
    auto entry = std::find_if(objects_.begin(), objects_.end(), [&](const auto& held) { return held.get() == object; });
    if (entry == objects_.end()) return nullptr;
    std::shared_ptr<BaseSceneObject> kept = *entry;
    on_object_removing(kept);
    if (active_) {
        kept->deactivate();
        on_object_deactivated(kept);
    }
    kept->on_detached();
    kept->scene_ = nullptr;
    // Looked up again: a hook may have moved the list.
    entry = std::find(objects_.begin(), objects_.end(), kept);
    if (entry != objects_.end()) objects_.erase(entry);
    return kept;
}

ActionDispatcher& BaseScene::action_dispatcher() const { return game()->action_dispatcher(); }

}  // namespace kolta::fw_game::logic
