#include "fw_game/lw_engine/objects/tasks/key_holder_scene_object.h"

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "kolta/io/stream.h"
#include "kolta/string_helpers.h"

namespace kolta::fw_game::lw_engine {

KeyHolderSceneObject::KeyHolderSceneObject() = default;
KeyHolderSceneObject::~KeyHolderSceneObject() = default;

void KeyHolderSceneObject::save(io::OStream& s) const {
    s << uint32_t(0);
    write_name_set(s, marks_);
}

void KeyHolderSceneObject::load(io::IStream& s) {
    uint32_t version = 0;
    s >> version;
    if (s.ok()) read_name_set(s, marks_);
}

void KeyHolderSceneObject::activate() {
    subscriptions_.reset();
    logic::ActionDispatcher* dispatcher = scene_dispatcher(*this);
    if (!dispatcher) return;
    subscriptions_ = std::make_unique<logic::ActionSubscriptions>(*dispatcher);
    subscriptions_->subscribe(custom_action_action(), [this](const logic::BaseAction& action) { handle_action(action); });
}

void KeyHolderSceneObject::deactivate() { subscriptions_.reset(); }

void KeyHolderSceneObject::on_detached() { subscriptions_.reset(); }

void KeyHolderSceneObject::handle_action(const logic::BaseAction& action) {
    const NamedProperties& block = static_cast<const CustomAction&>(action).block;
    const bool set = block.name == "set_mark";
    if (!set && block.name != "reset_mark") return;
    std::string names;
    if (!block.get_string("name", names)) return;
    for (const std::string& name : kolta::split_semicolon_list(names)) {
        if (set) {
            marks_.insert(name);
        } else {
            marks_.erase(name);
        }
    }
}

}  // namespace kolta::fw_game::lw_engine
