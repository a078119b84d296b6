#include "verdane/hud/skill_up_control.h"

#include <algorithm>
#include <cmath>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/profiler.h"
#include "kolta/text_params.h"
#include "properties/fw_property_holder.h"
#include "properties/property.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/game/progress/character_skills.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/widgets/screen_background_control.h"

namespace kolta::verdane {

namespace {

constexpr const char* kTextPath = "root/game_screen/special_skill_up/text";
constexpr const char* kProgressPath = "root/game_screen/special_skill_up/a3d_progress";

bool starts_with(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

int alpha_of(float visibility) { return static_cast<int>(std::lround(visibility * 255.0f)); }

}  // namespace

std::wstring SkillUpControl::text_for(const std::string& skill) {
    fw::Skin* skin = fw::skin();
    if (!skin) return std::wstring();
    TextParams params;
    static const std::string product = "new_product_specific_";
    static const std::string attack = "attack_specific_";
    if (starts_with(skill, product)) {
        params.set(L"%vegetation_name%", fw::skin_text("root/item_names/@" + skill.substr(product.size())));
        return skin->get_text_replaced("root/skill_up/@new_product_specific_text", params);
    }
    if (starts_with(skill, attack)) {
        params.set(L"%bug%", fw::skin_text("root/bug_names/@" + skill.substr(attack.size())));
        return skin->get_text_replaced("root/skill_up/@attack_specific_text", params);
    }
    params.set(L"%skill_characteristic_name%", fw::skin_text("root/skill_characteristic_names/@" + skill));
    return skin->get_text_replaced("root/skill_up/@text", params);
}

SkillUpControl::SkillUpControl(CharacterSkills& skills, const std::string& skill, float amount,
                               std::shared_ptr<VDResourceManager> resources)
    : fw::Control(kSkillUpPath, fw::lang_property_manager_id),
      resources_(resources ? std::move(resources) : VDResourceManager::instance()) {
    background_ = std::make_unique<ScreenBackGroundControl>(*this, kSkillUpPath, resources_);
    background_->hide();
    level_before_ = skills.bonus_progress(skill);
    skills.apply_bonus(skill, amount);
    level_after_ = skills.bonus_progress(skill);

    text_ = std::make_unique<fw::TextSpot>();
    text_->set_dimensions(get_dimensions().width, get_dimensions().height);
    text_->set_align(1);
    text_->set_rect_alignment_hor(1);
    text_->set_rect_alignment_ver(1);
    text_->set_text(text_for(skill));
    text_spot_holder_ = std::make_unique<fw::PropertySpotHolder>(*text_, this, kTextPath, fw::lang_property_manager_id);

    holder_ = std::make_unique<fw::FwPropertyHolder>(kSkillUpPath, fw::lang_property_manager_id);
    show_time_ = holder_->float_value("show_time", 2.0f);
    show_accel_ = holder_->float_value("show_accel", 1.25f);
    time_left_ = std::max(0.0f, show_time_);

    text_holder_ = std::make_unique<fw::FwPropertyHolder>(kTextPath, fw::lang_property_manager_id);
    text_holder_->point_value("position", {0, 0},
                              properties::make_property_value_updater<const math::Point2<int>&>(
                                  [this](const math::Point2<int>&) { snapshot_.reset(); }));
    text_holder_->value("font", "default",
                        properties::make_property_value_updater<const std::string&>([this](const std::string& name) {
                            if (auto font = resources_->get_font(name)) text_->set_font(font);
                            snapshot_.reset();
                        }));
    text_holder_->color_value<Fw::Color>("color", Fw::Color(255, 255, 255, 255),
                                         properties::make_property_value_updater<const Fw::Color&>(
                                             [this](const Fw::Color& color) {
                                                 text_->set_color(color);
                                                 snapshot_.reset();
                                             }));

    progress_control_ = std::make_unique<fw::Control>(*this, kProgressPath, fw::lang_property_manager_id);
    progress_holder_ = std::make_unique<fw::FwPropertyHolder>(kProgressPath, fw::lang_property_manager_id);
    progress_holder_->value("animation", "",
                            properties::make_property_value_updater<const std::string&>(
                                [this](const std::string& name) { set_animation(name); }));
    progress_holder_->point_value("position", {0, 0},
                                  properties::make_property_value_updater<const math::Point2<int>&>(
                                      [this](const math::Point2<int>&) { snapshot_.reset(); }));
    animation_time_ = before_time_;
}

SkillUpControl::~SkillUpControl() = default;

void SkillUpControl::set_animation(const std::string& name) {
    snapshot_.reset();
    if (name.empty()) return;
    auto animation = resources_->animation(name);
    if (!animation) return;
    if (!progress_) progress_ = std::make_shared<fw::a3d::AnimationRender>();
    progress_->set_animation(animation);
    before_time_ = animation->play_time() * level_before_;
    after_time_ = animation->play_time() * level_after_;
    const math::Box2<float> bounds = animation->dimensions(0.0f);
    // Bounds of nothing drawn are inverted; such an animation gets no size.
    const auto side = [](float length) {
        return length > 0.0f && length < 1.0e6f ? static_cast<int>(std::lround(length)) : 0;
    };
    progress_control_->set_dimensions({side(bounds.right - bounds.left), side(bounds.bottom - bounds.top)});
    if (auto* properties = progress_holder_->properties())
        if (auto* dimensions = properties->property("dimensions")) dimensions->set_transient(true);
}

void SkillUpControl::update(float seconds) {
    ProfileBlock scope("GameScreen::SkillUpControl::update");
    if (finished_) return;
    // Each phase starts with the update after the one that ended the phase before, so
    // that fading in, staying and fading out last exactly their configured times.
    const bool was_shown = fully_shown_;
    const bool was_over = fully_shown_ && time_left_ <= 0.0f;
    if (visibility_ < 1.0f && !fully_shown_) {
        visibility_ += seconds * show_accel_;
        if (visibility_ >= 1.0f) {
            visibility_ = 1.0f;
            fully_shown_ = true;
        }
    }
    if (was_shown && !was_over) {
        time_left_ -= seconds;
        // Steps that add up to the stay leave a residue of rounding, not a frame more.
        if (time_left_ < 1.0e-4f) time_left_ = 0.0f;
    }
    if (visibility_ < 1.0f) {
        animation_time_ = fully_shown_ ? after_time_ : before_time_;
    } else if (show_time_ > 0.0f) {
        animation_time_ = before_time_ + (1.0f - time_left_ / show_time_) * (after_time_ - before_time_);
    } else {
        // No time to stay: the animation shows the new level at once instead of 0 / 0.
        animation_time_ = after_time_;
    }
    if (was_over) {
        visibility_ -= seconds * show_accel_;
        if (visibility_ <= 0.0f) {
            visibility_ = 0.0f;
            finished_ = true;
        }
    }
}

void SkillUpControl::make_snapshot() {
    const auto size = get_dimensions();
    snapshot_ = std::make_shared<Fw::MemoryImage>();
    snapshot_->Create(std::max(1, size.width), std::max(1, size.height));
    snapshot_->ClearBits();
    {
        Fw::Graphics g(snapshot_.get());
        background_->set_visible(true);
        background_->draw_at(g, 0, 0);
        background_->hide();
        text_->draw(&g);
    }
    snapshot_->OnBitsChanged();
}

void SkillUpControl::on_draw(Fw::Graphics* g) {
    ProfileBlock scope("GameScreen::SkillUpControl::on_draw");
    if (!snapshot_) make_snapshot();
    if (visibility_ >= 1.0f) {
        g->DrawImage(snapshot_.get(), 0, 0);
    } else if (visibility_ > 0.0f) {
        // Blended over what is drawn already, at the same place.
        const Fw::Color kept = g->GetColor();
        const bool kept_colorize = g->GetColorizeImages();
        g->SetColorizeImages(true);
        g->SetColor(Fw::Color(255, 255, 255, alpha_of(visibility_)));
        g->DrawImage(snapshot_.get(), 0, 0);
        g->SetColor(kept);
        g->SetColorizeImages(kept_colorize);
    }
    if (progress_) {
        progress_->set_color(Fw::Color(255, 255, 255, alpha_of(visibility_)));
        const auto at = progress_control_->get_position();
        progress_->set_position(static_cast<float>(at.x), static_cast<float>(at.y));
        progress_->set_time(animation_time_);
        progress_->render(*g);
    }
}

SkillUpQueue::SkillUpQueue(fw::Control& root, std::shared_ptr<VDResourceManager> resources)
    : root_(root), resources_(std::move(resources)) {}

SkillUpQueue::~SkillUpQueue() = default;

void SkillUpQueue::add(CharacterSkills& skills, const std::string& skill, float amount) {
    notices_.push_back(std::make_unique<SkillUpControl>(skills, skill, amount, resources_));
    if (notices_.size() == 1) root_.add_child(*notices_.front());
}

void SkillUpQueue::update(float seconds) {
    if (notices_.empty()) return;
    notices_.front()->update(seconds);
    if (!notices_.front()->is_finished()) return;
    notices_.front()->detach();
    notices_.pop_front();
    if (!notices_.empty()) root_.add_child(*notices_.front());
}

}  // namespace kolta::verdane
