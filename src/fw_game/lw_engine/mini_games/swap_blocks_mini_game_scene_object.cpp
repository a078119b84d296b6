#include "fw_game/lw_engine/mini_games/swap_blocks_mini_game_scene_object.h"

#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/mini_games/mini_game_callback.h"
#include "kolta/io/stream.h"

namespace kolta::fw_game::lw_engine {

SwapBlocksMiniGameSceneObject::SwapBlocksMiniGameSceneObject() : data_(std::make_shared<Data>()) {}

SwapBlocksMiniGameSceneObject::SwapBlocksMiniGameSceneObject(std::string name)
    : BaseMiniGameSceneObject(std::move(name)), data_(std::make_shared<Data>()) {}

SwapBlocksMiniGameSceneObject::~SwapBlocksMiniGameSceneObject() { release_callback(); }

void SwapBlocksMiniGameSceneObject::save(io::OStream& s) const {
    s << uint32_t(0);
    BaseMiniGameSceneObject::save(s);
    data_->save(s);
}

void SwapBlocksMiniGameSceneObject::load(io::IStream& s) {
    if (!read_block_version(s, 0)) return;
    BaseMiniGameSceneObject::load(s);
    if (s.ok()) data_->load(s);
}

void SwapBlocksMiniGameSceneObject::deactivate() {
    BaseMiniGameSceneObject::deactivate();
    control_.reset();
}

void SwapBlocksMiniGameSceneObject::create_control() {
    const bool fresh = data_->table.empty();
    control_ = std::make_shared<fw::mini_games::SwapBlocksMiniGameControl>();
    control_->set_saveable_data(data_);
    control_->set_callback(create_callback());
    show_control(control_);
    if (fresh) set_ready(data_->all_placed());
}

bool SwapBlocksMiniGameSceneObject::offer_item(const std::string& item_name, const math::Point2<int>& point) {
    const bool accepted = control_ && control_->place(item_name, point);
    return finish_offer(accepted, item_name, "/on_place_block/");
}

}  // namespace kolta::fw_game::lw_engine
