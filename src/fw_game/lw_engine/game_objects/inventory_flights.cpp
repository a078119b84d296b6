#include "fw_game/lw_engine/game_objects/inventory_flights.h"

#include <algorithm>
#include <cmath>

#include "framework/images/color.h"
#include "framework/images/memory_image.h"
#include "fw_game/image_renderable.h"
#include "fw_game/lw_engine/game_objects/inventory_control.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_show_controller.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

namespace {

int round_half_away(float value) { return int(std::lround(value)); }

// The picture's size fitted into the slot keeping its proportions, and the offset that
// centres it there.
void fit_into(math::Dimensions2<int> slot, math::Dimensions2<int>& size, math::Point2<int>& centring) {
    math::Point2<int> ignored;
    fw::fit_size_centered(slot.width, slot.height, size.width, size.height, ignored);
    centring = {(slot.width - size.width) / 2, (slot.height - size.height) / 2};
}

// The scale that takes a picture of width w to the target width at that progress; a
// picture without width keeps its size.
float scale_towards(int w, int target_width, float progress) {
    if (w <= 0) return 1.0f;
    return std::max(0.0f, (float(target_width - w) * progress + float(w)) / float(w));
}

math::Point2<int> between(math::Point2<int> from, math::Point2<int> to, float progress) {
    return {from.x + round_half_away(float(to.x - from.x) * progress),
            from.y + round_half_away(float(to.y - from.y) * progress)};
}

float advanced(float progress, float dt, float duration) {
    return duration <= 0.0f ? 1.0f : std::min(1.0f, progress + dt / duration);
}

}  // namespace

math::Point2<int> inventory_slot_screen_position(const InventoryControl* control, int32_t slot) {
    if (!control) return {0, 0};
    const math::Point2<int> origin = control->get_absolute_position();
    const math::Point2<int> place = control->target_slot_position(slot);
    return {origin.x + place.x, origin.y + place.y};
}

FlyImageRenderable::FlyImageRenderable(std::shared_ptr<Fw::MemoryImage> image, math::Point2<int> start, float duration)
    : picture_(std::make_shared<ImageRenderable>(std::move(image), 0)), start_(start), duration_(duration) {
    picture_->set_position(start);
}

FlyImageRenderable::~FlyImageRenderable() = default;

math::Dimensions2<int> FlyImageRenderable::target_size() const {
    const math::Point2<int> size = picture_->image_size();
    return {size.x, size.y};
}

void FlyImageRenderable::update(float dt) {
    if (is_finished()) return;
    const math::Point2<int> target = target_position();
    const math::Dimensions2<int> size = target_size();
    progress_ = advanced(progress_, dt, duration_);
    picture_->set_scale(scale_towards(picture_->image_size().x, size.width, progress_));
    picture_->set_position(between(start_, target, progress_));
    if (progress_ >= 1.0f) finish();
}

void FlyImageRenderable::draw(Fw::Graphics& graphics) { picture_->render(graphics); }

FlyToInventorySlotRenderable::FlyToInventorySlotRenderable(std::shared_ptr<Fw::MemoryImage> image,
                                                           math::Point2<int> start,
                                                           const std::shared_ptr<InventoryControl>& control,
                                                           int32_t slot)
    : FlyImageRenderable(std::move(image), start, duration), control_(control), slot_(slot) {}

void FlyToInventorySlotRenderable::update(float dt) {
    // Without its panel the picture arrives where it is.
    if (control_.expired()) {
        if (!is_finished()) finish();
        return;
    }
    FlyImageRenderable::update(dt);
}

math::Dimensions2<int> FlyToInventorySlotRenderable::target_size() const {
    math::Dimensions2<int> size = FlyImageRenderable::target_size();
    auto control = control_.lock();
    if (!control) return size;
    math::Point2<int> centring;
    fit_into(control->slot_dimensions(slot_), size, centring);
    return size;
}

math::Point2<int> FlyToInventorySlotRenderable::target_position() const {
    auto control = control_.lock();
    if (!control) return picture()->position();
    math::Dimensions2<int> size = FlyImageRenderable::target_size();
    math::Point2<int> centring;
    fit_into(control->slot_dimensions(slot_), size, centring);
    const math::Point2<int> slot = inventory_slot_screen_position(control.get(), slot_);
    const math::Point2<int> offset = fw::get_game_area_offset();
    return {slot.x + offset.x + centring.x, slot.y + offset.y + centring.y};
}

WhirlFlyToInventorySlotRenderable::WhirlFlyToInventorySlotRenderable(std::shared_ptr<Fw::MemoryImage> image,
                                                                     math::Point2<int> start, math::Point2<int> target,
                                                                     math::Dimensions2<int> target_size)
    : picture_(std::make_shared<ImageRenderable>(std::move(image), 0)), target_(target), target_size_(target_size) {
    picture_->set_position(start);
}

WhirlFlyToInventorySlotRenderable::~WhirlFlyToInventorySlotRenderable() = default;

void WhirlFlyToInventorySlotRenderable::update(float dt) {
    if (arrived_) return;
    if (!started_) {
        started_ = true;
        auto whirl = std::make_shared<WhirlMoveImageRenderableController>(picture_, target_, target_size_, 1, duration);
        whirl->set_on_finish([this] { arrived_ = true; });
        controllers_.add(whirl);
    }
    controllers_.update(dt);
}

void WhirlFlyToInventorySlotRenderable::on_finished() {
    TakeItemByNameRenderable::on_finished();
    controllers_.finish_all();
}

void WhirlFlyToInventorySlotRenderable::draw(Fw::Graphics& graphics) {
    picture_->render(graphics);
    if (arrived_ && !is_finished()) finish();
}

FlyFromInventoryItemDialogRenderable::FlyFromInventoryItemDialogRenderable(
    std::shared_ptr<Fw::MemoryImage> image, math::Point2<int> start, const std::shared_ptr<InventoryControl>& control,
    int32_t slot, std::shared_ptr<fw::a3d::Animation> particle)
    : picture_(std::make_shared<ImageRenderable>(std::move(image), 0)), start_(start), particle_(std::move(particle)) {
    picture_->set_position(start);
    if (has_property_manager(fw::common_property_manager_id)) {
        fw::FwPropertyHolder settings(settings_path, fw::common_property_manager_id);
        fly_time_ = settings.float_value("fly_time", 0.4f);
        time_to_particle_ = settings.float_value("time_to_particle", 0.01f);
        // A bound above 255 or below 0 acts as 255.
        auto bound = [&settings](const char* key, int fallback) {
            const int value = settings.int_value(key, fallback);
            return value < 0 || value > 255 ? 255 : value;
        };
        min_r_ = bound("min_r_value", 0);
        min_g_ = bound("min_g_value", 0);
        min_b_ = bound("min_b_value", 0);
        max_r_ = bound("max_r_value", 255);
        max_g_ = bound("max_g_value", 255);
        max_b_ = bound("max_b_value", 255);
        particles_range_ = settings.int_value("particles_range", 50);
        fade_out_begin_progress_ = settings.float_value("fade_out_begin_progress", 0.8f);
    }
    particle_countdown_ = time_to_particle_;
    if (!control) {
        target_ = start;
        return;
    }
    // The slot of a panel opened for one slot, wherever the panel stands now.
    std::shared_ptr<LWInventoryShowController> shows;
    if (InventoryGameObject* owner = control->owner()) shows = owner->get_show_controller().lock();
    const math::Point2<int> size = picture_->image_size();
    opened_slot_rectangle(*control, shows.get(), {size.x, size.y}, slot, target_, target_size_);
}

void opened_slot_rectangle(const InventoryControl& control, const LWInventoryShowController* shows,
                           math::Dimensions2<int> picture, int32_t slot, math::Point2<int>& target,
                           math::Dimensions2<int>& size) {
    const math::Point2<int> panel = shows ? shows->opened_position(1) : control.get_position();
    const math::Point2<int> parent = control.get_parent() ? control.get_parent()->get_absolute_position()
                                                          : math::Point2<int>{0, 0};
    const math::Point2<int> place = control.target_slot_position(slot);
    const math::Point2<int> offset = fw::get_game_area_offset();
    size = picture;
    math::Point2<int> centring;
    fit_into(control.slot_dimensions(slot), size, centring);
    target = {place.x + panel.x + parent.x + offset.x + centring.x, place.y + panel.y + parent.y + offset.y + centring.y};
}

FlyFromInventoryItemDialogRenderable::~FlyFromInventoryItemDialogRenderable() = default;

void FlyFromInventoryItemDialogRenderable::emit(math::Point2<int> at, float scale) {
    auto render = std::make_shared<fw::a3d::AnimationRender>();
    render->set_animation(particle_);
    const float half = float(particles_range_ / 2);
    const float a = fw::random_in_range(-half, half);
    const float b = fw::random_in_range(-half, half);
    const math::Point2<int> size = picture_->image_size();
    render->set_position(float(at.x) + a + float(size.x) * scale / 2.0f, float(at.y) + b + float(size.y) * scale / 2.0f);
    const int blue = int(fw::random_in_range(float(min_b_), float(max_b_)) + 0.5f);
    const int green = int(fw::random_in_range(float(min_g_), float(max_g_)) + 0.5f);
    const int red = int(fw::random_in_range(float(min_r_), float(max_r_)) + 0.5f);
    int alpha = 255;
    if (progress_ > fade_out_begin_progress_)
        alpha = int((1.0f - (progress_ - fade_out_begin_progress_) / (1.0f - fade_out_begin_progress_)) * 255.0f);
    render->set_color(Fw::Color(red, green, blue, alpha));
    particles_.push_back(std::move(render));
}

void FlyFromInventoryItemDialogRenderable::update(float dt) {
    if (arrived_ || is_finished()) return;
    progress_ = advanced(progress_, dt, fly_time_);
    if (progress_ >= 1.0f && particles_.empty()) {
        arrived_ = true;
        return;
    }
    const float scale = scale_towards(picture_->image_size().x, target_size_.width, progress_);
    const math::Point2<int> at = between(start_, target_, progress_);
    picture_->set_scale(scale);
    picture_->set_position(at);
    if (particle_ && progress_ < 1.0f) {
        particle_countdown_ -= dt;
        if (particle_countdown_ <= 0.0f) {
            particle_countdown_ = time_to_particle_;
            emit(at, scale);
        }
    }
    for (auto particle = particles_.begin(); particle != particles_.end();) {
        (*particle)->update(dt);
        if ((*particle)->get_time() >= (*particle)->play_time())
            particle = particles_.erase(particle);
        else
            ++particle;
    }
}

void FlyFromInventoryItemDialogRenderable::draw(Fw::Graphics& graphics) {
    for (const auto& particle : particles_) particle->render(graphics);
    picture_->render(graphics);
    if (arrived_ && !is_finished()) finish();
}

}  // namespace kolta::fw_game::lw_engine
