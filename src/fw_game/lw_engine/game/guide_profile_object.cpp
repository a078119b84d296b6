#include "fw_game/lw_engine/game/guide_profile_object.h"

#include "fw_game/logic/base_game_session.h"
#include "fw_game/logic/base_scene.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"

namespace kolta::fw_game::lw_engine {

const logic::ActionType& attach_scene_action() {
    static const logic::ActionType type("attach_scene");
    return type;
}

const logic::ActionType& detach_scene_action() {
    static const logic::ActionType type("detach_scene");
    return type;
}

GuideUnlockedScenesProfileObject::GuideUnlockedScenesProfileObject()
    : logic::BaseProfileObject("guide_unlocked_scenes") {}

GuideUnlockedScenesProfileObject::~GuideUnlockedScenesProfileObject() = default;

void GuideUnlockedScenesProfileObject::save(io::OStream& s) const {
    s << uint32_t(0);
    write_name_set(s, unlocked_scenes_);
}

void GuideUnlockedScenesProfileObject::load(io::IStream& s) {
    uint32_t version = 0;
    s >> version;
    if (s.ok()) {
        read_name_set(s, unlocked_scenes_, false);
    } else {
        unlocked_scenes_.clear();
    }
}

void GuideUnlockedScenesProfileObject::on_session_attached() {
    if (!session()) return;
    subscriptions_ = std::make_unique<logic::ActionSubscriptions>(session()->action_dispatcher());
    subscriptions_->subscribe(attach_scene_action(), [this](const logic::BaseAction& action) {
        const auto& attached = static_cast<const SceneAction&>(action);
        if (attached.scene) unlocked_scenes_.insert(attached.scene->name());
    });
}

void GuideUnlockedScenesProfileObject::on_session_detached() { subscriptions_.reset(); }

}  // namespace kolta::fw_game::lw_engine
