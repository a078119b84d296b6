#include "verdane/screens/base/loading_screen.h"

#include <algorithm>
#include <set>
#include <string>

#include "framework/fw_app_base.h"
#include "kolta/crt_rand.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/screens/group_loading.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/log_channels.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/properties.h"
#include "properties/value_updater.h"
#include "verdane/game/app/fader_effect.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/widgets/farm_text_controls.h"

namespace kolta::verdane {

namespace {

constexpr const char* kLoadingPath = "root/loading";
constexpr const char* kTipsPath = "root/loading/tips/tips_";
constexpr const char* kTipTextPath = "root/loading/tips/static_text";
constexpr float kTipFadeTime = 1.0f;
constexpr float kLongLoadSeconds = 3.0f;
constexpr int kLongLoadResources = 6;

std::shared_ptr<VDResourceManager> or_farm(std::shared_ptr<VDResourceManager> resources) {
    return resources ? std::move(resources) : VDResourceManager::instance();
}

std::wstring tip_text_of(int index) {
    return fw::skin_text_or_path(kTipsPath + std::to_string(index + 1) + "/@text");
}

// An animation instance, or none when the file does not load.
std::shared_ptr<fw::a3d::AnimationRender> render_of(std::shared_ptr<fw::a3d::Animation> animation) {
    if (!animation) return nullptr;
    auto render = std::make_shared<fw::a3d::AnimationRender>();
    render->set_animation(std::move(animation));
    return render;
}

// The groups a load waits for, as "a, b"; "no group" for none.
std::string groups_text(const std::set<std::string>& groups) {
    std::string text;
    for (const std::string& name : groups) text += (text.empty() ? "" : ", ") + name;
    return text.empty() ? std::string("no group") : text;
}

}  // namespace

LoadingDrawControl::LoadingDrawControl(bool short_load, std::shared_ptr<VDResourceManager> resources)
    : resources_(or_farm(std::move(resources))), short_load_(short_load) {
    if (Fw::FwAppBase* app = fw::fw_app()) set_dimensions({app->GetWidth(), app->GetHeight()});
}

LoadingDrawControl::~LoadingDrawControl() {
    if (fw::GroupLoading* loading = fw::group_loading()) loading->unload_group(kLoadingGroup);
    resources_->random_loading_animation();
}

void LoadingDrawControl::on_activate() {
    holder_ = std::make_unique<fw::FwPropertyHolder>(kLoadingPath, true);
    holder_->int_value("anim_count", 1);
    tip_time_ = holder_->float_value("tips_change_time", 15.0f);
    tip_timer_ = tip_time_;
    holder_->int_value("tips_count", 0, properties::make_property_value_updater<int>([this](int count) { set_tips(count); }));
    if (short_load_) {
        background_ = render_of(resources_->animation(kShortLoadingAnimation));
    } else {
        background_ = render_of(resources_->loading_animation());
        front_mask_ = render_of(resources_->animation(kLoadingFrontMask));
        progress_ = render_of(resources_->animation(kLoadingProgress));
    }
    fw::Control::on_activate();
}

void LoadingDrawControl::on_deactivate() {
    front_mask_.reset();
    background_.reset();
    progress_.reset();
    fw::Control::on_deactivate();
}

void LoadingDrawControl::set_tips(int count) {
    tips_count_ = count;
    for (int i = 1; i <= count; ++i) {
        const std::string path = kTipsPath + std::to_string(i);
        fw::FwPropertyHolder tip(path, true);
        tip.value("text_key", path + "/@text");
        if (tip.properties()) tip.properties()->set_transient();
    }
    if (count < 1) return;
    if (!tip_text_) {
        tip_text_ = std::make_shared<VDStaticTextMarkup>(kTipTextPath, fw::lang_property_manager_id, resources_);
        tip_text_->set_visibility_effect(std::make_shared<FaderControlVisibilityChangeEffect>(tip_text_.get(), kTipFadeTime));
        add_child(*tip_text_);
    }
    show_tip(kolta::crt_rand() % count);
    tip_timer_ = tip_time_;
}

void LoadingDrawControl::show_tip(int index) {
    last_tip_ = index;
    tip_text_->set_text(tip_text_of(index));
}

void LoadingDrawControl::on_update(float seconds) {
    if (tips_count_ > 0 && tip_text_) {
        tip_timer_ -= seconds;
        if (tip_timer_ < 0.0f) {
            tip_timer_ = 0.0f;
            if (tip_text_->is_visible()) tip_text_->hide();
        }
        if (tip_timer_ == 0.0f && !tip_text_->has_running_visibility_effect()) {
            int next = 0;
            if (tips_count_ > 1) {
                do next = kolta::crt_rand() % tips_count_;
                while (next == last_tip_);
            }
            show_tip(next);
            tip_text_->set_visible(true);
            tip_timer_ = tip_time_;
        }
    }
    if (front_mask_) front_mask_->update(seconds);
    if (background_) background_->update(seconds);
}

void LoadingDrawControl::on_draw(Fw::Graphics* g) {
    if (!g) return;
    if (background_) background_->render(*g);
    if (front_mask_) front_mask_->render(*g);
    if (progress_) progress_->render(*g);
}

void LoadingDrawControl::set_progress(float fraction) {
    if (progress_) progress_->set_time(progress_->play_time() * std::min(fraction, 1.0f));
}

LoadingScreen::LoadingScreen(std::shared_ptr<VDResourceManager> resources) : resources_(or_farm(std::move(resources))) {}

LoadingScreen::~LoadingScreen() = default;

void LoadingScreen::on_deactivate() {
    draw_control_.reset();
    fw::GrmLoadingScreen::on_deactivate();
}

void LoadingScreen::on_popped() {
    channels::information().stream() << "Loading screen: " << groups_text(groups()) << " loaded\n";
    fw::GrmLoadingScreen::on_popped();
}

void LoadingScreen::on_loading_started(float seconds, int count) {
    fw::GroupLoading* loading = fw::group_loading();
    if (loading) loading->push_current_group(kLoadingGroup);
    short_load_ = !(seconds > kLongLoadSeconds && count >= kLongLoadResources);
    channels::information().stream() << "Loading screen: " << groups_text(groups()) << ", "
                                     << (short_load_ ? "short" : "long") << " load of " << count
                                     << " resources\n";
    draw_control_ = std::make_shared<LoadingDrawControl>(short_load_, resources_);
    control().add_child(*draw_control_);
    control().activate();
    draw_control_->activate();
    if (loading) loading->pop_current_group();
}

void LoadingScreen::on_progress(float progress) {
    if (draw_control_) draw_control_->set_progress(progress);
}

}  // namespace kolta::verdane
