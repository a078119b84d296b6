#include "fw_game/lw_engine/mini_games/default_mini_game_scene_object.h"

#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/mini_games/mini_game_callback.h"
#include "kolta/fw/mini_games/default_mini_game_control.h"
#include "kolta/io/stream.h"

namespace kolta::fw_game::lw_engine {

DefaultMiniGameSceneObject::DefaultMiniGameSceneObject() = default;

DefaultMiniGameSceneObject::DefaultMiniGameSceneObject(std::string name) : BaseMiniGameSceneObject(std::move(name)) {}

DefaultMiniGameSceneObject::~DefaultMiniGameSceneObject() { release_callback(); }

void DefaultMiniGameSceneObject::save(io::OStream& s) const {
    s << uint32_t(0);
    BaseMiniGameSceneObject::save(s);
}

void DefaultMiniGameSceneObject::load(io::IStream& s) {
    if (read_block_version(s, 0)) BaseMiniGameSceneObject::load(s);
}

void DefaultMiniGameSceneObject::activate() {
    BaseMiniGameSceneObject::activate();
    control_ = std::make_shared<fw::mini_games::DefaultMiniGameControl>(name());
    control_->set_callback(create_callback());
    show_control(control_);
}

void DefaultMiniGameSceneObject::deactivate() {
    BaseMiniGameSceneObject::deactivate();
    control_.reset();
}

}  // namespace kolta::fw_game::lw_engine
