#include "fw_game/lw_engine/controls/baloon_hint.h"

#include <algorithm>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/game_resources.h"
#include "fw_game/image_renderable.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/controls/static_text.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/controls/tooltip.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

BaloonHint::BaloonHint(logic::BaseGameSession* session, const std::string& path) : session_(session) {
    if (!has_property_manager(fw::common_property_manager_id)) return;
    using properties::make_property_value_updater;
    holder_ = std::make_unique<fw::FwPropertyHolder>(path, fw::common_property_manager_id);
    if (has_property_manager(fw::lang_property_manager_id))
        language_holder_ = std::make_unique<fw::FwPropertyHolder>(path, fw::lang_property_manager_id);
    holder_->float_value("time_to_hint_remove", 20.0f, properties::make_value_updater(&time_to_hint_remove_));
    remaining_ = time_to_hint_remove_;
    holder_->value("tooltip_base", "", make_property_value_updater<const std::string&>(
                                           [this](const std::string& base) { set_tooltip_base(base); }));
    holder_->value("font", "", make_property_value_updater<const std::string&>(
                                   [this](const std::string& name) { set_font(name); }));
    holder_->value("text_key", "", make_property_value_updater<const std::string&>(
                                       [this](const std::string& key) { set_text_key(key); }));
    holder_->color_value("color", Fw::Color(255, 255, 255, 255),
                         make_property_value_updater<const Fw::Color&>([this](const Fw::Color& color) { set_color(color); }));
    holder_->int_value("width", 1024, make_property_value_updater<int>([this](int width) { set_width(width); }));
    holder_->point_value("position", {0, 0}, properties::make_value_updater(&position_));
}

BaloonHint::~BaloonHint() {
    language_holder_.reset();
    holder_.reset();
    if (renderable_) renderable_->finish();
}

void BaloonHint::request_show() { show_requested_ = true; }

void BaloonHint::hide_soon() { remaining_ = fade_time; }

void BaloonHint::set_tooltip_base(const std::string& path) {
    tooltip_base_ = path;
    cached_image_.reset();
}

void BaloonHint::set_font(const std::string& name) { font_ = name; }

void BaloonHint::set_text_key(const std::string& key) {
    text_key_ = key;
    cached_image_.reset();
}

void BaloonHint::set_color(const Fw::Color& color) {
    color_ = color;
    cached_image_.reset();
}

void BaloonHint::set_width(int width) {
    width_ = width;
    cached_image_.reset();
}

void BaloonHint::render_image() {
    cached_image_.reset();
    if (tooltip_base_.empty() || !has_property_manager(fw::common_property_manager_id)) return;
    fw::Tooltip tooltip(tooltip_base_, fw::common_property_manager_id);
    GameResources* resources = session_ ? session_->game_resources.get() : nullptr;
    {
        fw::FwPropertyHolder frame(tooltip_base_, fw::common_property_manager_id);
        const std::string frame_image = frame.value("frame_image", "");
        if (resources && !frame_image.empty()) tooltip.set_frame_image(resources->get_image(frame_image));
    }
    auto text = std::make_shared<fw::StaticText>();
    text->get_text_spot()->set_rect_alignment_hor(1);
    text->get_text_spot()->set_rect_alignment_ver(1);
    text->set_dimensions({width_, 0});
    if (resources && !font_.empty()) text->set_font(resources->get_font(font_));
    text->set_color(color_);
    text->set_text(fw::skin_text_or_path(text_key_));
    text->update_layout();
    tooltip.set_content(text);
    const auto size = tooltip.get_dimensions();
    auto picture = std::make_shared<Fw::MemoryImage>();
    picture->Create(std::max(1, size.width), std::max(1, size.height));
    picture->ClearBits();
    {
        Fw::Graphics graphics(picture.get());
        graphics.begin_draw();
        tooltip.draw_at(graphics, 0, 0);
        graphics.end_draw();
    }
    cached_image_ = std::move(picture);
}

void BaloonHint::show() {
    if (!cached_image_) render_image();
    if (!cached_image_) return;
    if (renderable_) renderable_->finish();
    renderable_ = std::make_shared<ImageRenderable>(cached_image_, 0);
    renderable_->set_position(position_);
    renderable_->set_alpha(0);
    if (session_) session_->action_dispatcher().dispatch(logic::AddRenderableAction(renderable_, 1, 0));
    controllers_.add(std::make_shared<AlphaImageRenderableController>(renderable_, 0.0f, 1.0f, fade_time));
}

void BaloonHint::update(float dt) {
    if (renderable_) {
        remaining_ -= dt;
        if (remaining_ <= 0) {
            renderable_->finish();
            renderable_.reset();
        } else if (!fading_out_ && remaining_ <= fade_time) {
            fading_out_ = true;
            // The fade-out takes over from a fade-in still running.
            controllers_.finish_all();
            controllers_.add(
                std::make_shared<AlphaImageRenderableController>(renderable_, renderable_->alpha(), 0.0f, remaining_));
        }
    } else if (show_requested_) {
        remaining_ = time_to_hint_remove_;
        show_requested_ = false;
        fading_out_ = false;
        show();
    }
    controllers_.update(dt);
}

}  // namespace kolta::fw_game::lw_engine
