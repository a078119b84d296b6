#include "fw_game/lw_engine/objects/core/dynamic_scene_object.h"

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/base_scene.h"
#include "fw_game/logic/saved_lists.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"

namespace kolta::fw_game::lw_engine {

DynamicSceneObject::DynamicSceneObject() = default;
DynamicSceneObject::~DynamicSceneObject() = default;

void DynamicSceneObject::save(io::OStream& s) const {
    s << uint32_t(0);
    s << uint32_t(objects_.size());
    for (const auto& object : objects_) s << object;
    s << current_;
}

void DynamicSceneObject::load(io::IStream& s) {
    if (!read_block_version(s, 0)) return;
    objects_.clear();
    uint32_t count = 0;
    if (!io::read_array_count(s, count, 4)) return;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        std::shared_ptr<logic::BaseSceneObject> object;
        s >> object;
        s.keep_alive().add(object);
        if (s.ok()) objects_.push_back(std::move(object));
    }
    uint32_t current = 0;
    s >> current;
    if (s.ok()) current_ = current;
}

void DynamicSceneObject::set_objects(std::vector<std::shared_ptr<logic::BaseSceneObject>> objects, uint32_t current) {
    objects_ = std::move(objects);
    current_ = current;
}

void DynamicSceneObject::add_current() {
    logic::BaseScene* owner = scene();
    if (!owner || current_ >= objects_.size()) return;
    const auto& object = objects_[current_];
    if (object && object->scene() != owner) owner->add_object(object);
}

void DynamicSceneObject::activate() {
    add_current();
    subscriptions_.reset();
    logic::ActionDispatcher* dispatcher = scene_dispatcher(*this);
    if (!dispatcher) return;
    subscriptions_ = std::make_unique<logic::ActionSubscriptions>(*dispatcher);
    subscriptions_->subscribe(click_material_object_action(), [this](const logic::BaseAction& action) { on_click(action); });
}

void DynamicSceneObject::deactivate() { subscriptions_.reset(); }

void DynamicSceneObject::on_detached() { subscriptions_.reset(); }

void DynamicSceneObject::on_click(const logic::BaseAction& action) {
    const auto& clicked = static_cast<const ObjectAction&>(action).object;
    if (!clicked || current_ >= objects_.size() || objects_[current_] != clicked) return;
    if (current_ + 1 >= objects_.size()) return;
    // The clicked object may hold the last reference the dispatch keeps: it lives on in the list.
    if (logic::BaseScene* owner = clicked->scene(); owner && owner == scene()) owner->remove_object(clicked.get());
    ++current_;
    add_current();
}

}  // namespace kolta::fw_game::lw_engine
