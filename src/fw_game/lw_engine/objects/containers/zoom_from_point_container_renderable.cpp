#include "fw_game/lw_engine/objects/containers/zoom_from_point_container_renderable.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "framework/images/graphics.h"
#include "framework/render/d3d_image.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/objects/containers/container_scene_object.h"
#include "fw_game/lw_engine/objects/core/input_mask_image.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/profiler.h"
#include "kolta/string_helpers.h"

namespace kolta::fw_game::lw_engine {

namespace {

int round_away(float value) { return int(std::lround(value)); }

}  // namespace

std::shared_ptr<Fw::Image> create_container_image(const std::string& names, BrevinorScene& scene,
                                                  math::Point2<int>& origin) {
    kolta::ProfileBlock scope("create_container_image");
    const auto list = kolta::split_semicolon_list(names);
    const std::set<std::string> unique(list.begin(), list.end());
    std::vector<std::shared_ptr<RenderableSceneObject>> kept;
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const std::string& name : unique) {
        if (name == container_fader_name()) continue;
        auto object = find_renderable_scene_object(scene, name);
        if (!object || !object->renderable()) continue;
        object->update(0.0f);
        const auto& renderable = object->renderable();
        if (!renderable) continue;
        const auto at = renderable->position();
        const auto size = renderable->dimensions();
        left = std::min(left, at.x);
        top = std::min(top, at.y);
        right = std::max(right, at.x + size.width);
        bottom = std::max(bottom, at.y + size.height);
        kept.push_back(object);
    }
    // Nothing drawable: no picture; the zoom still runs its time and calls back.
    if (kept.empty() || right <= left || bottom <= top) return nullptr;
    auto image = std::make_shared<Fw::RTImage>();
    image->Create(right - left, bottom - top);
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto& a, const auto& b) { return a->renderable()->deep_level() < b->renderable()->deep_level(); });
    Fw::Graphics graphics(image.get());
    graphics.begin_draw();
    for (const auto& object : kept) {
        const auto& renderable = object->renderable();
        const bool visible = renderable->is_visible();
        const auto at = renderable->float_position();
        renderable->set_position(math::Point2<float>{at.x - float(left), at.y - float(top)});
        renderable->set_visible(true);
        renderable->draw(graphics);
        renderable->set_visible(visible);
        renderable->set_position(at);
    }
    graphics.end_draw();
    origin = {left, top};
    return image;
}

math::Dimensions2<int> zoom_thumbnail_size(int width, int height) {
    if (width <= 0 || height <= 0) return {0, 0};
    const float factor = std::min(100.0f / float(width), 100.0f / float(height));
    return {int(std::floor(float(width) * factor + 0.5f)), int(std::floor(float(height) * factor + 0.5f))};
}

int zoom_darkening_alpha(float t) {
    if (t <= 0.5f) return 0;
    return round_away(0.5882353f * ((t - 0.5f) / (1.0f - 0.5f)) * 255.0f);
}

ZoomFromPointContainerRenderable::ZoomFromPointContainerRenderable(ContainerSceneObject* container)
    : container_(container), darken_(container && container->needs_fader()) {}

ZoomFromPointContainerRenderable::~ZoomFromPointContainerRenderable() {
    completion_ = nullptr;
    picture_.reset();
}

float ZoomFromPointContainerRenderable::progress() const {
    const float done = remaining_ / duration;
    return std::clamp(backwards_ ? done : 1.0f - done, 0.0f, 1.0f);
}

void ZoomFromPointContainerRenderable::prepare() {
    prepared_ = true;
    if (!container_) return;
    const auto at = container_->position();
    if (const auto& mask = container_->input_mask()) {
        const auto offset = container_->input_offset();
        start_point_ = {at.x + offset.x + mask->GetWidth() / 2, at.y + offset.y + mask->GetHeight() / 2};
    } else {
        const auto size = container_->dimensions();
        start_point_ = {at.x + size.width / 2, at.y + size.height / 2};
    }
    BrevinorScene* scene = container_->brevinor_scene();
    if (!scene) return;
    picture_ = create_container_image(container_->objects_to_show(), *scene, picture_origin_);
    if (picture_) start_size_ = zoom_thumbnail_size(picture_->GetWidth(), picture_->GetHeight());
}

void ZoomFromPointContainerRenderable::update(float dt) {
    if (!prepared_) prepare();
    remaining_ -= dt;
    if (remaining_ > 0 || is_finished()) return;
    if (completion_) {
        auto callback = std::move(completion_);
        completion_ = nullptr;
        callback();
    }
    finish();
}

void ZoomFromPointContainerRenderable::frame_at(float t, math::Point2<int>& top_left,
                                                 math::Dimensions2<int>& size) const {
    const int w = picture_ ? picture_->GetWidth() : 0, h = picture_ ? picture_->GetHeight() : 0;
    // Signed differences: a close-up smaller than the thumbnail shrinks to its own size.
    size = {round_away(float(start_size_.width) + float(w - start_size_.width) * t),
            round_away(float(start_size_.height) + float(h - start_size_.height) * t)};
    const float target_x = float(picture_origin_.x + w / 2), target_y = float(picture_origin_.y + h / 2);
    const float centre_x = float(start_point_.x) + t * (target_x - float(start_point_.x));
    const float centre_y = float(start_point_.y) + t * (target_y - float(start_point_.y));
    top_left = {round_away(centre_x - float(size.width) / 2), round_away(centre_y - float(size.height) / 2)};
}

void ZoomFromPointContainerRenderable::draw(Fw::Graphics& graphics) {
    if (!picture_) return;
    const float t = progress();
    const Fw::Color saved = graphics.GetColor();
    if (darken_ && t > 0.5f) {
        graphics.SetColor(Fw::Color(0, 0, 0, zoom_darkening_alpha(t)));
        graphics.FillRect(0, 0, application_width(), application_height());
    }
    math::Point2<int> top_left;
    math::Dimensions2<int> size;
    frame_at(t, top_left, size);
    const bool colorize = graphics.GetColorizeImages();
    graphics.SetColorizeImages(true);
    graphics.SetColor(Fw::Color(255, 255, 255, int(std::floor(t * 255.0f + 0.5f))));
    graphics.DrawImageStretched(picture_.get(), top_left.x, top_left.y, size.width, size.height);
    graphics.SetColorizeImages(colorize);
    graphics.SetColor(saved);
}

}  // namespace kolta::fw_game::lw_engine
