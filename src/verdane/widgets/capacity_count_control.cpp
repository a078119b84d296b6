#include "verdane/widgets/capacity_count_control.h"

#include <algorithm>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/widgets/widget.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/universal_spot_button.h"

namespace kolta::verdane {

namespace {

float skin_hide_time() {
    fw::Skin* skin = fw::common_skin();
    return skin ? skin->float_variator_("root/common/in_game_progress", "hide_time", true, 1.0f) : 1.0f;
}

}  // namespace

ChangeCapacityCountControl::ChangeCapacityCountControl(const std::string& base_path,
                                                       std::shared_ptr<VDResourceManager> resources)
    : fw::Control(base_path + "/info_count_control", fw::common_property_manager_id),
      resources_(resources ? std::move(resources) : VDResourceManager::instance()) {
    const std::string path = base_path + "/info_count_control";
    button_ = std::make_unique<VDUniversalSpotButton>(*this, path + "/button", fw::common_property_manager_id, true,
                                                      resources_);
    button_not_enjoy_money_ = std::make_unique<VDUniversalSpotButton>(
        *this, path + "/button_not_enjoy_money", fw::common_property_manager_id, true, resources_);
    background_ = std::make_unique<fw::StaticImage>(*this, path + "/holder_bg", fw::lang_property_manager_id);
    text_ = std::make_unique<StaticTextSpotPropFarm>(*this, path + "/value_text", std::string(), resources_);
    icon_ = std::make_unique<fw::StaticImage>(*this, path + "/icon", fw::lang_property_manager_id);
    show_children(false, false, false, false, false);
    const auto image_path = [this](fw::StaticImage& image) {
        return properties::make_property_value_updater<const std::string&>([this, &image](const std::string& name) {
            image.set_image(name.empty() ? nullptr : resources_->image(name));
        });
    };
    background_holder_ = std::make_unique<fw::FwPropertyHolder>(path + "/holder_bg", fw::lang_property_manager_id);
    background_holder_->value("path", "", image_path(*background_));
    icon_holder_ = std::make_unique<fw::FwPropertyHolder>(path + "/icon", fw::lang_property_manager_id);
    icon_holder_->value("path", "", image_path(*icon_));
}

ChangeCapacityCountControl::~ChangeCapacityCountControl() = default;

void ChangeCapacityCountControl::show_children(bool background, bool button, bool button_not_enjoy_money, bool text,
                                               bool icon) {
    background_->set_visible(background);
    button_->set_visible(button);
    button_not_enjoy_money_->set_visible(button_not_enjoy_money);
    text_->set_visible(text);
    icon_->set_visible(icon);
}

void ChangeCapacityCountControl::set_mode(int mode) {
    if (mode == mode_) return;
    mode_ = mode;
    switch (mode) {
    case nothing:
    case fading:
        show_children(false, false, false, false, false);
        break;
    case button_and_text:
        snapshot_.reset();
        show_children(false, !not_enough_money_, not_enough_money_, true, false);
        break;
    case background_and_text:
        show_children(true, false, false, true, true);
        break;
    default:
        break;
    }
}

void ChangeCapacityCountControl::set_value_text(const std::wstring& text) {
    if (text == value_text_) return;
    value_text_ = text;
    text_->text_spot().spot()->set_text(text);
}

void ChangeCapacityCountControl::set_button_visible(bool visible) {
    (not_enough_money_ ? *button_not_enjoy_money_ : *button_).set_visible(visible);
    if (mode_ == fading) return;
    background_->set_visible(!visible);
    icon_->set_visible(!visible);
}

void ChangeCapacityCountControl::enable_buttons() {
    button_->set_enabled(true);
    button_not_enjoy_money_->set_enabled(true);
}

void ChangeCapacityCountControl::disable_buttons() {
    button_->set_enabled(false);
    button_not_enjoy_money_->set_enabled(false);
}

void ChangeCapacityCountControl::set_button_on_click(std::function<void()> callback) {
    button_->set_on_click(std::move(callback));
}

void ChangeCapacityCountControl::set_not_enough_money_on_click(std::function<void()> callback) {
    button_not_enjoy_money_->set_on_click(std::move(callback));
}

void ChangeCapacityCountControl::show() {
    if (mode_ == fading) set_mode(mode_before_fade_);
    set_visible(true);
    snapshot_.reset();
}

void ChangeCapacityCountControl::start_hide() {
    snapshot_.reset();
    if (!get_parent() || !get_widget()->GetParent()) return;
    // A second call during a fade keeps the mode from before the first, so that the end
    // of the fade, or a show, brings the former children back.
    if (mode_ != fading) mode_before_fade_ = mode_;
    hide_time_ = skin_hide_time();
    // No time to fade in: the panel goes at once.
    if (hide_time_ <= 0.0f) {
        fade_left_ = 0.0f;
        set_mode(mode_before_fade_);
        hide();
        return;
    }
    const auto size = get_dimensions();
    snapshot_ = std::make_shared<Fw::MemoryImage>();
    snapshot_->Create(size.width, size.height);
    snapshot_->ClearBits();
    {
        Fw::Graphics g(snapshot_.get());
        draw_at(g, 0, 0);
    }
    snapshot_->OnBitsChanged();
    fade_left_ = hide_time_;
    if (mode_ != fading) {
        mode_ = fading;
        show_children(false, false, false, false, false);
    }
}

void ChangeCapacityCountControl::on_update(float seconds) {
    ProfileBlock scope("ChangeCapacityCountControl::on_update");
    if (!is_screen_on_top()) {
        if (is_visible()) {
            hide();
            hidden_off_top_ = true;
        }
        return;
    }
    if (hidden_off_top_) {
        hidden_off_top_ = false;
        set_visible(true);
        return;
    }
    if (fade_left_ == 0.0f && mode_ == fading) {
        set_mode(mode_before_fade_);
        snapshot_.reset();
        hide();
    }
    if (fade_left_ > 0.0f) fade_left_ = std::max(0.0f, fade_left_ - seconds);
    // The children stand from the background up to the text; in that order already, they
    // stay as they are.
    add_children({background_.get(), button_.get(), button_not_enjoy_money_.get(), icon_.get(), text_.get()});
    if (button_->is_visible() && not_enough_money_ && button_->is_enabled()) {
        button_->hide();
        button_not_enjoy_money_->set_visible(true);
    }
    if (button_not_enjoy_money_->is_visible() && (!not_enough_money_ || !button_->is_enabled())) {
        button_->set_visible(true);
        button_not_enjoy_money_->hide();
    }
    if (snapshot_) button_->hide();
}

void ChangeCapacityCountControl::on_draw(Fw::Graphics* g) {
    ProfileBlock scope("ChangeCapacityCountControl::on_draw");
    if (!snapshot_) return;
    const Fw::Color kept = g->GetColor();
    const bool kept_colorize = g->GetColorizeImages();
    const float share = hide_time_ > 0.0f ? fade_left_ / hide_time_ : 0.0f;
    g->SetColorizeImages(true);
    g->SetColor(Fw::Color(255, 255, 255, static_cast<int>(share * 255.0f + 0.5f)));
    g->DrawImage(snapshot_.get(), 0, 0);
    g->SetColor(kept);
    g->SetColorizeImages(kept_colorize);
}

}  // namespace kolta::verdane
