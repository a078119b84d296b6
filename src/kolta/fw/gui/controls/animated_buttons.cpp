#include "kolta/fw/gui/controls/animated_buttons.h"

#include "framework/fonts/font.h"
#include "framework/fw_app_base.h"
#include "framework/images/graphics.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/skins/loaders.h"
#include "kolta/fw/gui/skins/sys_fonts.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/string_helpers.h"
#include "properties/value_updater.h"

namespace kolta::fw {

Animation3dButton::Animation3dButton() = default;

Animation3dButton::Animation3dButton(Control& parent) : BasicButton(parent, std::string()) {}

Animation3dButton::~Animation3dButton() = default;

void Animation3dButton::set_state_animation(int state, std::shared_ptr<a3d::Animation> animation) {
    if (state < 0) return;
    if (std::size_t(state) >= animations_.size()) animations_.resize(std::size_t(state) + 1);
    animations_[std::size_t(state)] = std::move(animation);
}

std::shared_ptr<a3d::Animation> Animation3dButton::get_state_animation(int state) const {
    if (state < 0 || std::size_t(state) >= animations_.size()) return nullptr;
    return animations_[std::size_t(state)];
}

void Animation3dButton::set_time(float time) { time_ = time; }
void Animation3dButton::advance_time(float time) { time_ += time; }
void Animation3dButton::set_animate(bool animate) { animate_ = animate; }
void Animation3dButton::set_reset_time_on_state_change(bool reset) { reset_time_on_state_change_ = reset; }

float Animation3dButton::get_current_play_time() const {
    const auto animation = get_state_animation(get_state());
    return animation ? animation->play_time() : 0;
}

void Animation3dButton::on_update(float seconds) {
    if (animate_) time_ += seconds;
}

void Animation3dButton::on_draw(Fw::Graphics* g) {
    if (const auto animation = get_state_animation(get_state()))
        animation->render_at(*g, 0, 0, time_, 1, 255, 255, 255, 255, -1);
}

void Animation3dButton::state_changed() {
    if (reset_time_on_state_change_) time_ = 0;
}

void Animation3dButton::on_selected() {
    BasicButton::on_selected();
    state_changed();
}

void Animation3dButton::on_deselected() {
    BasicButton::on_deselected();
    state_changed();
}

void Animation3dButton::on_activated() {
    BasicButton::on_activated();
    state_changed();
}

void Animation3dButton::on_deactivated() {
    BasicButton::on_deactivated();
    state_changed();
}

Animation3dButtonProp::Animation3dButtonProp(const std::string& path, std::shared_ptr<Animation3dLoader> loader,
                                             const std::string& manager_id)
    : animation_loader_(std::move(loader)),
      holder_(std::make_unique<PropertyControlHolder>(*this, path, manager_id)) {
    declare_properties();
}

Animation3dButtonProp::Animation3dButtonProp(Control& parent, const std::string& path,
                                             std::shared_ptr<Animation3dLoader> loader, const std::string& manager_id)
    : Animation3dButton(parent), animation_loader_(std::move(loader)),
      holder_(std::make_unique<PropertyControlHolder>(*this, path, manager_id)) {
    declare_properties();
}

Animation3dButtonProp::~Animation3dButtonProp() = default;

void Animation3dButtonProp::declare_properties() {
    static const char* const names[] = {"animation_normal", "animation_active", "animation_selected",
                                        "animation_disabled"};
    for (int state = 0; state < 4; ++state) {
        holder_->value(names[state], std::string(),
                       properties::make_property_value_updater<std::string>(
                           [this, state](const std::string& name) { set_animation(state, name); }));
    }
    holder_->bool_value("reset_time_on_state_change", false,
                        properties::make_property_value_updater<bool>(
                            [this](const bool& reset) { set_reset_time_on_state_change(reset); }));
}

void Animation3dButtonProp::set_animation(int state, const std::string& name) {
    if (animation_loader_) set_state_animation(state, animation_loader_->load(name));
}

void Animation3dButtonProp::set_input_mask_loader(std::shared_ptr<ImageLoader> loader) {
    input_mask_loader_ = std::move(loader);
    if (!input_mask_loader_ || input_mask_declared_) return;
    input_mask_declared_ = true;
    holder_->value("input_mask", std::string(),
                   properties::make_property_value_updater<std::string>([this](const std::string& name) {
                       if (input_mask_loader_) set_input_mask(make_input_mask(input_mask_loader_->load(name)));
                   }));
}

WinPushButton::WinPushButton() = default;

void WinPushButton::set_caption(const std::string& caption) {
    caption_ = caption;
    mark_dirty();
}

std::shared_ptr<Fw::Font> WinPushButton::get_font() const { return sys_fonts().get("Courier New", 12); }

std::pair<int, int> WinPushButton::get_preferred_size() const {
    const std::shared_ptr<Fw::Font> font = get_font();
    if (!font) return {4, 4};
    return {font->StringWidth(kolta::to_wstring(caption_)) + 4, font->GetHeight() + 4};
}

void WinPushButton::on_draw(Fw::Graphics* g) {
    const math::Dimensions2<int> size = get_dimensions();
    const int w = size.width;
    const int h = size.height;
    const State state = get_state();
    const Fw::Color old_color = g->GetColor();
    g->SetColor(Fw::Color(212, 208, 200));
    g->FillRect(0, 0, w, h);
    g->SetColor(Fw::Color(255, 255, 255));
    g->FillRect(0, 0, w, 1);
    g->FillRect(0, 0, 1, h);
    g->SetColor(Fw::Color(64, 64, 64));
    g->FillRect(w - 1, 0, 1, h);
    g->FillRect(0, h - 1, w - 1, 1);
    int shift = 0;
    if (state == selected) {
        g->FillRect(0, 0, w, 1);
        g->FillRect(0, 0, 1, h);
        shift = 1;
    } else {
        g->SetColor(Fw::Color(128, 128, 128));
        g->FillRect(1, h - 2, w - 2, 1);
        g->FillRect(w - 2, 1, 1, h - 2);
    }
    const std::shared_ptr<Fw::Font> font = get_font();
    if (!caption_.empty() && font) {
        const Fw::Color text_color = state == disabled ? Fw::Color(192, 192, 192) : Fw::Color(0, 0, 0);
        const std::wstring text = kolta::to_wstring(caption_);
        const int x = (w - font->StringWidth(text)) / 2 + shift;
        const int y = (h - font->GetHeight()) / 2 + font->GetAscent() + shift;
        Fw::FwAppBase* app = fw_app();
        const Fw::Rect clip{0, 0, app ? app->GetWidth() : w, app ? app->GetHeight() : h};
        font->DrawString(g, x, y, text, text_color, clip);
    }
    g->SetColor(old_color);
}

StaticAnimation3D::StaticAnimation3D() = default;

StaticAnimation3D::StaticAnimation3D(std::shared_ptr<a3d::AnimationRender> render) : render_(std::move(render)) {}

StaticAnimation3D::~StaticAnimation3D() = default;

void StaticAnimation3D::set_render(std::shared_ptr<a3d::AnimationRender> render) { render_ = std::move(render); }

void StaticAnimation3D::on_update(float seconds) {
    if (render_) render_->update(seconds);
}

void StaticAnimation3D::on_draw(Fw::Graphics* g) {
    if (render_) render_->render(*g);
}

}  // namespace kolta::fw
