#include "fw_game/lw_engine/controls/star_sky_renderables.h"

#include <cmath>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "properties/fw_property_holder.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

StarSkyStarImageRenderable::StarSkyStarImageRenderable(const std::weak_ptr<fw::FwPropertyHolder>& star,
                                                       const std::shared_ptr<SceneResourcesObject>& resources,
                                                       int deep_level)
    : DelayLoadImageRenderable(resources, deep_level) {
    const auto holder = star.lock();
    if (!holder) return;
    using properties::make_property_value_updater;
    holder->value("image_id", "", make_property_value_updater<const std::string&>(
                                      [this](const std::string& id) { set_image_id(id); }));
    holder->point_value("position", {0, 0}, make_property_value_updater<const math::Point2<int>&>(
                                                [this](const math::Point2<int>& at) { set_position_point(at); }));
}

void StarSkyStarImageRenderable::set_image_id(const std::string& id) {
    image_id_ = id;
    set_image(nullptr);
}

StarSkyStarConnectionRenderable::StarSkyStarConnectionRenderable(std::shared_ptr<SceneResourcesObject> resources,
                                                                 std::string line_image_id,
                                                                 std::weak_ptr<StarSkyStar> first,
                                                                 std::weak_ptr<StarSkyStar> second, float appear_time)
    : resources_(std::move(resources)),
      line_image_id_(std::move(line_image_id)),
      first_(std::move(first)),
      second_(std::move(second)),
      appear_time_(appear_time),
      appear_time_left_(appear_time) {}

void StarSkyStarConnectionRenderable::update(float dt) {
    if (!line_image_) {
        if (resources_ && resources_->loaded_count() == resources_->total_count())
            line_image_ = std::dynamic_pointer_cast<Fw::MemoryImage>(resources_->image(line_image_id_));
        return;
    }
    if (appear_time_left_ > 0) appear_time_left_ -= dt;
    if (color_change_time_ > 0) {
        color_change_time_left_ -= dt;
        if (color_change_time_left_ <= 0) {
            color_ = target_color_;
            color_change_time_ = 0;
            color_change_time_left_ = 0;
        }
    }
}

void StarSkyStarConnectionRenderable::set_color(const Fw::Color& color) {
    color_ = color;
    target_color_ = color;
}

void StarSkyStarConnectionRenderable::change_color(const Fw::Color& color, float time) {
    if (color == color_) return;
    target_color_ = color;
    color_change_time_ = time;
    color_change_time_left_ = time;
}

Fw::Color StarSkyStarConnectionRenderable::current_stamp_color() const {
    if (color_change_time_ <= 0) return color_;
    const float f = 1 - color_change_time_left_ / color_change_time_;
    const auto mix = [f](int from, int to) { return int(float(from) + float(to - from) * f + 0.5f); };
    return Fw::Color(mix(color_.mRed, target_color_.mRed), mix(color_.mGreen, target_color_.mGreen),
                     mix(color_.mBlue, target_color_.mBlue), mix(color_.mAlpha, target_color_.mAlpha));
}

void StarSkyStarConnectionRenderable::draw(Fw::Graphics& graphics) {
    const auto first = first_.lock();
    const auto second = second_.lock();
    if (!first || !second || !line_image_) return;
    float growth = 1;
    if (appear_time_left_ > 0) growth = 1 - appear_time_left_ / appear_time_;
    const auto centre = [](const StarSkyStar& star) {
        const auto at = star.star_position();
        const auto size = star.star_dimensions();
        return math::Point2<int>{at.x + size.width / 2, at.y + size.height / 2};
    };
    const auto a = centre(*first);
    const auto b = centre(*second);
    const float dx = float(b.x - a.x) * growth, dy = float(b.y - a.y) * growth;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0)) return;
    const Fw::Color stamp = current_stamp_color();
    const int half_width = line_image_->GetWidth() / 2, half_height = line_image_->GetHeight() / 2;
    // Each stamp is the whole picture at whole pixels, modulated by the colour.
    for (int k = 0; float(k) < length; ++k) {
        const float t = float(k) / length;
        const int x = int(float(a.x) + dx * t + 0.5f - float(half_width));
        const int y = int(float(a.y) + dy * t + 0.5f - float(half_height));
        fw::draw_image_colored(line_image_.get(), &graphics, x, y, stamp, 0);
    }
}

}  // namespace kolta::fw_game::lw_engine
