#include "verdane/widgets/global_shop_button.h"

#include <cmath>

#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"
#include "properties/value_updater.h"
#include "verdane/game/app/vd_resource_manager.h"

namespace kolta::verdane {

namespace {

constexpr const char* kBalloonFolder = "data/game/global_map/baloon/";

std::shared_ptr<fw::a3d::AnimationRender> render_of(VDResourceManager& resources, const std::string& name) {
    auto animation = resources.animation(kBalloonFolder + name);
    if (!animation) return nullptr;
    auto render = std::make_shared<fw::a3d::AnimationRender>();
    render->set_animation(std::move(animation));
    return render;
}

int round_half_up(float value) { return static_cast<int>(std::floor(value + 0.5f)); }

}  // namespace

GlobalShopButton::GlobalShopButton(const std::string& path, std::shared_ptr<VDResourceManager> resources)
    : fw::Control(path, fw::common_property_manager_id) {
    if (!resources) resources = VDResourceManager::instance();
    set_editable(true);
    balloon_ = render_of(*resources, "baloon.a3d");
    balloon_selected_ = render_of(*resources, "baloon_selected.a3d");
    shadow_ = render_of(*resources, "baloon_shadow.a3d");
    shadow_selected_ = render_of(*resources, "baloon_selected_shadow.a3d");
    if (balloon_) {
        const math::Box2<float> bounds = balloon_->animation()->dimensions(0.0f);
        const float width = bounds.right - bounds.left;
        const float height = bounds.bottom - bounds.top;
        // A flat or empty balloon keeps the natural size: the scale divides by it.
        if (width >= 0.5f && height >= 0.5f && width < 1.0e6f && height < 1.0e6f) {
            natural_width_ = round_half_up(width);
            natural_height_ = round_half_up(height);
        }
    }
    if (properties::PropertyValueSelecters* selecters = properties::property_value_selecters())
        selecters->set(path, "height", std::make_shared<properties::ValueRangePropertyValueSelecter>(1, 1, 768));
    fw::FwPropertyHolder holder(path, fw::common_property_manager_id);
    height_ = holder.int_value("height", get_dimensions().height, properties::make_value_updater(&height_));
    holder.bool_value("shadow", false, properties::make_value_updater(&shadow_on_));
    holder.vector_value("shadow_offset", {0, 0}, properties::make_value_updater(&shadow_offset_));
    holder.float_value("shadow_zoom", 1.0f, properties::make_value_updater(&shadow_zoom_));
}

GlobalShopButton::~GlobalShopButton() = default;

bool GlobalShopButton::hit(const math::Point2<int>& point) const {
    const float k = static_cast<float>(height_) / static_cast<float>(natural_height_);
    const auto at = get_absolute_position();
    const auto size = get_dimensions();
    const int width = round_half_up(static_cast<float>(size.width) * k);
    const int height = round_half_up(static_cast<float>(size.height) * k);
    return at.x <= point.x && point.x < at.x + width && at.y <= point.y && point.y < at.y + height;
}

fw::VotingResult GlobalShopButton::catch_event(const fw::events::Event& event) {
    return dynamic_cast<const fw::PositionEvent*>(&event) || dynamic_cast<const fw::SelectPressEvent*>(&event) ||
           dynamic_cast<const fw::SelectReleaseEvent*>(&event);
}

fw::HandlingResult GlobalShopButton::process_event(const fw::events::Event& event) {
    if (event.processed_by()) return false;
    if (const auto* move = dynamic_cast<const fw::PositionEvent*>(&event)) {
        selected_ = hit(move->get_position());
        return selected_;
    }
    if (const auto* press = dynamic_cast<const fw::SelectPressEvent*>(&event)) return hit(press->get_position());
    if (const auto* release = dynamic_cast<const fw::SelectReleaseEvent*>(&event)) {
        if (!hit(release->get_position())) return false;
        if (on_click_) on_click_();
        return true;
    }
    return false;
}

void GlobalShopButton::on_update(float seconds) {
    ProfileBlock scope("GlobalShopButton::on_update");
    time_ += seconds;
    const float scale = static_cast<float>(height_) / static_cast<float>(natural_height_);
    for (const auto& render : {balloon_, balloon_selected_}) {
        if (!render) continue;
        render->set_time(time_);
        render->set_scale(scale);
    }
    if (!shadow_on_) return;
    for (const auto& render : {shadow_, shadow_selected_}) {
        if (!render) continue;
        render->set_time(time_);
        render->set_scale(shadow_zoom_);
        render->set_position(static_cast<float>(shadow_offset_.x), static_cast<float>(shadow_offset_.y));
    }
}

void GlobalShopButton::on_draw(Fw::Graphics* g) {
    ProfileBlock scope("GlobalShopButton::on_draw");
    const auto& balloon = selected_ ? balloon_selected_ : balloon_;
    const auto& shadow = selected_ ? shadow_selected_ : shadow_;
    if (balloon) balloon->render(*g);
    if (shadow_on_ && shadow) shadow->render(*g);
}

}  // namespace kolta::verdane
