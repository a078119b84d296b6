#include "fw_game/lw_engine/hint_indicator_control.h"

#include "framework/images/graphics.h"
#include "fw_game/lw_engine/hint_game_object.h"
#include "fw_game/lw_engine/scene_object_prop_holders.h"
#include "kolta/fw/gui/control_property_holders.h"
#include "kolta/fw/gui/events.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

namespace {

HintBalloonMaker& balloon_maker() {
    static HintBalloonMaker maker;
    return maker;
}

}  // namespace

void set_hint_balloon_maker(HintBalloonMaker maker) { balloon_maker() = std::move(maker); }

HintGameObjectControl::HintGameObjectControl(HintGameObject* owner) : owner_(owner) {
    const std::string path = layout_path;
    if (has_property_manager(fw::common_property_manager_id)) {
        layout_ = std::make_unique<fw::PropertyControlHolder>(*this, path, fw::common_property_manager_id);
        balloon_rect_ = make_scene_holder(path + "/baloon_hint", fw::common_property_manager_id);
    }
    if (balloon_maker()) balloon_ = balloon_maker()(path + "/on_indicator_click_hint");
}

HintGameObjectControl::~HintGameObjectControl() = default;

int HintGameObjectControl::bars(float energy) { return static_cast<int>(energy * 3.0f); }

fw::VotingResult HintGameObjectControl::catch_event(const fw::events::Event& event) {
    return dynamic_cast<const fw::SelectPressEvent*>(&event) != nullptr;
}

fw::HandlingResult HintGameObjectControl::process_event(const fw::events::Event& event) {
    const auto* press = dynamic_cast<const fw::SelectPressEvent*>(&event);
    if (!press || !balloon_) return false;
    if (event.processed_by()) {
        balloon_->hide();
        return false;
    }
    bool inside_area = false;
    if (balloon_rect_) {
        const auto position = balloon_rect_->point_value("position", {0, 0});
        const auto size = balloon_rect_->dimensions_value("dimensions", {0, 0});
        const auto point = press->get_position();
        inside_area = point.x >= position.x && point.x < position.x + size.width && point.y >= position.y &&
                      point.y < position.y + size.height;
    }
    if (inside_area && !balloon_->is_shown())
        balloon_->show();
    else
        balloon_->hide();
    return false;
}

void HintGameObjectControl::on_update(float seconds) {
    if (balloon_) balloon_->update(seconds);
}

void HintGameObjectControl::on_draw(Fw::Graphics* g) {
    if (!g) return;
    const Fw::Color kept = g->GetColor();
    const auto size = get_dimensions();
    g->SetColor(Fw::Color(135, 136, 121));
    g->FillRect(0, 0, size.width, size.height);
    g->SetColor(Fw::Color(45, 46, 37));
    const int n = owner_ ? bars(owner_->energy()) : 0;
    for (int i = 1; i <= n; ++i) g->FillRect(size.width - 10 * i, 1, 9, 10);
    g->SetColor(kept);
}

}  // namespace kolta::fw_game::lw_engine
