#include "fw_game/lw_engine/mini_games/bee_rondo_mini_game_scene_object.h"

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/mini_games/mini_game_callback.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"

namespace kolta::fw_game::lw_engine {

BeeRondoMiniGameSceneObject::BeeRondoMiniGameSceneObject() : data_(std::make_shared<Data>()) {}

BeeRondoMiniGameSceneObject::BeeRondoMiniGameSceneObject(std::string name)
    : BaseMiniGameSceneObject(std::move(name)), data_(std::make_shared<Data>()) {}

BeeRondoMiniGameSceneObject::~BeeRondoMiniGameSceneObject() { release_callback(); }

void BeeRondoMiniGameSceneObject::save(io::OStream& s) const {
    s << record_version;
    BaseMiniGameSceneObject::save(s);
    data_->save(s);
}

void BeeRondoMiniGameSceneObject::load(io::IStream& s) {
    uint32_t version = 0;
    if (!read_block_version(s, record_version, &version)) return;
    BaseMiniGameSceneObject::load(s);
    if (s.ok() && version >= 1) data_->load(s);
}

void BeeRondoMiniGameSceneObject::deactivate() {
    BaseMiniGameSceneObject::deactivate();
    control_.reset();
}

void BeeRondoMiniGameSceneObject::create_control() {
    control_ = std::make_shared<fw::mini_games::BeeRondoMiniGameControl>();
    control_->set_saveable_data(data_);
    control_->set_callback(create_callback());
    if (config() && config()->bool_value("need_attach_effect", false)) {
        show_control(control_);
    } else if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this)) {
        dispatcher->dispatch(logic::AttachControlAction(control_.get(), 1, -1));
    }
}

bool BeeRondoMiniGameSceneObject::offer_item(const std::string& item_name, const math::Point2<int>&) {
    const bool accepted = control_ && control_->place(item_name);
    return finish_offer(accepted, item_name, "/on_place_item/");
}

}  // namespace kolta::fw_game::lw_engine
