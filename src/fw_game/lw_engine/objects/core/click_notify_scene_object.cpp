#include "fw_game/lw_engine/objects/core/click_notify_scene_object.h"

#include "kolta/io/stream.h"

namespace kolta::fw_game::lw_engine {

ClickNotifyMaterialSceneObject::ClickNotifyMaterialSceneObject() = default;
ClickNotifyMaterialSceneObject::ClickNotifyMaterialSceneObject(std::string name, int32_t deep_level)
    : MaterialSceneObject(std::move(name), deep_level) {}
ClickNotifyMaterialSceneObject::~ClickNotifyMaterialSceneObject() = default;

void ClickNotifyMaterialSceneObject::save(io::OStream& s) const {
    s << uint32_t(0);
    MaterialSceneObject::save(s);
}

void ClickNotifyMaterialSceneObject::load(io::IStream& s) {
    uint32_t version = 0;
    s >> version;
    MaterialSceneObject::load(s);
}

void ClickNotifyMaterialSceneObject::on_click(math::Point2<int> where) {
    MaterialSceneObject::on_click(where);
    // A fader restored before any container took it has no callback yet.
    if (click_callback_) click_callback_();
}

}  // namespace kolta::fw_game::lw_engine
