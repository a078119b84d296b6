#include "fw_game/lw_engine/mini_games/move_blocks_mini_game_scene_object.h"

#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/mini_games/mini_game_callback.h"
#include "kolta/io/stream.h"

namespace kolta::fw_game::lw_engine {

MoveBlocksMiniGameSceneObject::MoveBlocksMiniGameSceneObject() : data_(std::make_shared<Data>()) {}

MoveBlocksMiniGameSceneObject::MoveBlocksMiniGameSceneObject(std::string name)
    : BaseMiniGameSceneObject(std::move(name)), data_(std::make_shared<Data>()) {}

MoveBlocksMiniGameSceneObject::~MoveBlocksMiniGameSceneObject() { release_callback(); }

void MoveBlocksMiniGameSceneObject::save(io::OStream& s) const {
    s << uint32_t(0);
    BaseMiniGameSceneObject::save(s);
    data_->save(s);
}

void MoveBlocksMiniGameSceneObject::load(io::IStream& s) {
    if (!read_block_version(s, 0)) return;
    BaseMiniGameSceneObject::load(s);
    if (s.ok()) data_->load(s);
}

void MoveBlocksMiniGameSceneObject::deactivate() {
    BaseMiniGameSceneObject::deactivate();
    control_.reset();
}

void MoveBlocksMiniGameSceneObject::create_control() {
    control_ = std::make_shared<fw::mini_games::MoveBlocksMiniGameControl>();
    control_->set_saveable_data(data_);
    control_->set_callback(create_callback());
    show_control(control_);
}

}  // namespace kolta::fw_game::lw_engine
