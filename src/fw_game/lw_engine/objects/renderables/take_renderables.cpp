#include "fw_game/lw_engine/objects/renderables/take_renderables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/game_helpers.h"
#include "fw_game/game_resources.h"
#include "fw_game/image_renderable.h"
#include "fw_game/lw_engine/game/paths.h"
#include "kolta/crt_rand.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/particle_system.h"
#include "kolta/fw_helpers/rand.h"

namespace kolta::fw_game::lw_engine {

namespace {

using PointF = math::Point2<float>;

float length(float x, float y) { return std::sqrt(x * x + y * y); }

// Where the diagonals top-left to bottom-right and top-right to bottom-left cross; the
// middle of the first diagonal when they do not.
PointF diagonals_crossing(const PointF corners[4]) {
    const PointF& a = corners[0];
    const PointF& c = corners[2];
    const PointF& b = corners[1];
    const PointF& d = corners[3];
    const float rx = c.x - a.x, ry = c.y - a.y;
    const float sx = d.x - b.x, sy = d.y - b.y;
    const float denominator = rx * sy - ry * sx;
    if (denominator == 0.0f) return {(a.x + c.x) * 0.5f, (a.y + c.y) * 0.5f};
    const float t = ((b.x - a.x) * sy - (b.y - a.y) * sx) / denominator;
    return {a.x + t * rx, a.y + t * ry};
}

int round_half_away(float value) { return int(value < 0 ? value - 0.5f : value + 0.5f); }

}  // namespace

void TakeItemByNameRenderable::on_finished() {
    if (on_taken_) {
        // Cleared first, so that the callback runs at most once.
        auto on_taken = std::move(on_taken_);
        on_taken_ = nullptr;
        on_taken();
    }
}

WhirlMoveImageRenderableController::WhirlMoveImageRenderableController(const std::shared_ptr<ImageRenderable>& picture,
                                                                       math::Point2<int> target,
                                                                       math::Dimensions2<int> target_size,
                                                                       unsigned turns, float duration)
    : picture_(picture), target_(target), target_size_(target_size), turns_(turns), duration_(duration),
      remaining_(duration) {}

void WhirlMoveImageRenderableController::end() {
    if (on_finish_) on_finish_();
    finish();
}

void WhirlMoveImageRenderableController::update(float dt) {
    const auto picture = picture_.lock();
    if (!picture || picture->is_finished()) {
        end();
        return;
    }
    if (!started_) {
        started_ = true;
        picture->corners_from_placement();
        picture->corners(start_corners_[0], start_corners_[1], start_corners_[2], start_corners_[3]);
        start_centre_ = diagonals_crossing(start_corners_);
        end_centre_ = {float(target_.x + target_size_.width / 2), float(target_.y + target_size_.height / 2)};
        const float width = length(start_corners_[1].x - start_corners_[0].x, start_corners_[1].y - start_corners_[0].y);
        const float height = length(start_corners_[2].x - start_corners_[1].x, start_corners_[2].y - start_corners_[1].y);
        // A picture without size keeps its size instead of dividing by zero.
        end_scale_ = width > 0.0f && height > 0.0f
                         ? std::min(float(target_size_.width) / width, float(target_size_.height) / height)
                         : 1.0f;
    }
    remaining_ = std::max(0.0f, remaining_ - dt);
    // A move of no length arrives at once.
    const float t = duration_ > 0.0f ? 1.0f - remaining_ / duration_ : 1.0f;
    if (duration_ <= 0.0f) remaining_ = 0.0f;
    const float angle = t * 2.0f * 3.14159265f * float(turns_);
    const PointF centre{start_centre_.x + t * (end_centre_.x - start_centre_.x),
                        start_centre_.y + t * (end_centre_.y - start_centre_.y)};
    const float s = end_scale_ + (1.0f - t) * (1.0f - end_scale_);
    const float c = std::cos(angle), sn = std::sin(angle);
    PointF now[4];
    for (int i = 0; i < 4; ++i) {
        const float x = start_corners_[i].x - start_centre_.x;
        const float y = start_corners_[i].y - start_centre_.y;
        now[i] = {centre.x + s * (x * c - y * sn), centre.y + s * (x * sn + y * c)};
    }
    picture->set_corners(now[0], now[1], now[2], now[3]);
    if (remaining_ <= 0.0f) end();
}

TakeObjectRenderable::TakeObjectRenderable(std::shared_ptr<Fw::MemoryImage> image, math::Point2<int> start,
                                           math::Point2<int> target, math::Dimensions2<int> target_size,
                                           int deep_level)
    : start_(start),
      target_(target),
      target_size_(target_size),
      picture_(std::make_shared<ImageRenderable>(std::move(image), deep_level)) {
    picture_->set_position(start_);
    set_deep_level(deep_level);
}

TakeObjectRenderable::~TakeObjectRenderable() = default;

void TakeObjectRenderable::start() {
    started_ = true;
    const math::Point2<int> size = picture_->image_size();
    const float x = float(start_.x), y = float(start_.y), w = float(size.x), h = float(size.y);
    const CoordinatesImageRenderableController::Corners lying{PointF{x, y}, PointF{x + w, y}, PointF{x + w, y + h},
                                                              PointF{x, y + h}};
    const PointF centre{x + w * 0.5f, y + h * 0.5f};
    CoordinatesImageRenderableController::Corners pushed;
    for (size_t i = 0; i < 4; ++i) {
        const float dx = lying[i].x - centre.x, dy = lying[i].y - centre.y;
        const float d = length(dx, dy);
        // A picture without size has no diagonal to push along: its corners stay.
        const float k = d > 0.0f ? (d + 10.0f) / d : 1.0f;
        pushed[i] = {centre.x + dx * k, centre.y + dy * k};
    }

    std::vector<std::shared_ptr<BaseController>> chain;
    for (int pulse = 0; pulse < 3; ++pulse) {
        chain.push_back(std::make_shared<CoordinatesImageRenderableController>(picture_, lying, pushed, 0.15f));
        chain.push_back(std::make_shared<CoordinatesImageRenderableController>(picture_, pushed, lying, 0.15f));
    }
    auto whirl = std::make_shared<WhirlMoveImageRenderableController>(picture_, target_, target_size_, 1, 0.5f);
    whirl->set_on_finish([this] { done_ = true; });
    chain.push_back(whirl);
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        auto next = chain[i + 1];
        static_cast<CoordinatesImageRenderableController&>(*chain[i]).set_on_done(
            [this, next] { controllers_.add(next); });
    }
    controllers_.add(chain.front());
}

void TakeObjectRenderable::update(float dt) {
    if (!started_) start();
    controllers_.update(dt);
    if (done_) finish();
}

void TakeObjectRenderable::on_finished() {
    TakeItemByNameRenderable::on_finished();
    controllers_.finish_all();
    // What follows the picture (a star trail) sees the flight end with it.
    picture_->finish();
}

void TakeObjectRenderable::draw(Fw::Graphics& graphics) {
    if (!picture_->is_finished()) picture_->render(graphics);
}

int BurnOutTakeItemByNameRenderable::fog_step(int width, int height) {
    const float area = float(width) * float(height) / 22500.0f;
    return area > 1.0f ? int(10.0f * area + 0.5f) : 10;
}

int BurnOutTakeItemByNameRenderable::fog_jitter(int step) { return round_half_away(float(step) / 1.5f); }

BurnOutTakeItemByNameRenderable::BurnOutTakeItemByNameRenderable(const AnimationSource& source,
                                                                 const std::shared_ptr<Fw::Image>& picture,
                                                                 math::Point2<int> position,
                                                                 const std::shared_ptr<Fw::Image>& mask,
                                                                 math::Point2<int> fog_origin, float taken_delay)
    : taken_delay_(taken_delay) {
    auto animation = source ? source("game/item_by_name_dissapear") : nullptr;
    if (!animation) return;
    burn_ = std::make_shared<fw::a3d::AnimationRender>();
    burn_->set_animation(animation);
    constexpr int ghost_side = 256;
    const int width = picture ? picture->GetWidth() : 0;
    const int height = picture ? picture->GetHeight() : 0;
    ghost_ = std::make_shared<Fw::MemoryImage>();
    ghost_->Create(ghost_side, ghost_side);
    ghost_->ClearBits();
    // A picture without size leaves the ghost plane clear instead of stretching by infinity.
    if (width > 0 && height > 0) {
        const float s = std::min(float(ghost_side) / float(width), float(ghost_side) / float(height));
        Fw::Graphics g(ghost_.get());
        g.DrawImageStretched(picture.get(), 0, 0, round_half_away(float(width) * s), round_half_away(float(height) * s));
    }
    burn_->set_texture("@ghost_object", ghost_);
    burn_->set_position(float(position.x), float(position.y));
    burn_->set_scale(std::max(float(width) / float(ghost_side), float(height) / float(ghost_side)));

    std::vector<std::shared_ptr<fw::a3d::Animation>> variants;
    const std::string fog_name = "game/item_by_name_overed_fog";
    if (auto first = source(fog_name)) {
        variants.push_back(first);
        for (int n = 2;; ++n) {
            auto next = source(fog_name + "_" + std::to_string(n));
            if (!next) break;
            variants.push_back(std::move(next));
        }
    }
    if (variants.empty() || !mask) return;
    const int mask_width = mask->GetWidth();
    const int mask_height = mask->GetHeight();
    const int step = fog_step(mask_width, mask_height);
    const int jitter = std::max(1, fog_jitter(step));
    for (int y = step / 2; y < mask_height; y += step) {
        for (int x = step / 2; x < mask_width; x += step) {
            if (!image_pixel_visible(*mask, {x, y})) continue;
            const float delay = 0.25f * float(Fw::Rand() % 101) / 100.0f;
            auto puff = std::make_shared<fw::a3d::AnimationRender>();
            puff->set_animation(variants[size_t(Fw::Rand()) % variants.size()]);
            const int dy = kolta::crt_rand() % jitter - jitter / 2;
            const int dx = Fw::Rand() % jitter - jitter / 2;
            puff->set_position(float(fog_origin.x + x + dx), float(fog_origin.y + y + dy));
            fog_.emplace_back(delay, std::move(puff));
        }
    }
}

BurnOutTakeItemByNameRenderable::~BurnOutTakeItemByNameRenderable() = default;

void BurnOutTakeItemByNameRenderable::update(float dt) {
    if (!burn_) {
        finish();
        return;
    }
    if (taken_delay_ >= 0.0f) {
        taken_delay_ -= dt;
        if (taken_delay_ <= 0.0f && !taken_fired_) {
            taken_fired_ = true;
            TakeItemByNameRenderable::on_finished();
        }
    }
    burn_->update(dt);
    for (auto puff = fog_.begin(); puff != fog_.end();) {
        if (puff->first > 0.0f) {
            puff->first -= dt;
            ++puff;
            continue;
        }
        puff->second->update(dt);
        if (puff->second->get_time() >= puff->second->play_time()) {
            puff = fog_.erase(puff);
        } else {
            ++puff;
        }
    }
    if (burn_->get_time() >= burn_->play_time() && fog_.empty()) finish();
}

void BurnOutTakeItemByNameRenderable::draw(Fw::Graphics& graphics) {
    if (burn_) burn_->render(graphics);
    for (const auto& [delay, puff] : fog_)
        if (delay <= 0.0f) puff->render(graphics);
}

TakeItemParticlesRenderable::TakeItemParticlesRenderable(GameResources& resources,
                                                         const std::shared_ptr<ImageRenderable>& target,
                                                         int layer_mode)
    : target_(target), layer_mode_(layer_mode) {
    auto star = resources.get_image(star_image);
    if (!star) {
        finish();
        return;
    }
    const std::string file = data_folder() + "/psi/" + description_file;
    emitter_ = std::make_unique<fw::hgeParticleSystem>(fw::hgeParticleSystem::load_info(file, std::move(star)));
    if (target) target->update(0.0f);
}

TakeItemParticlesRenderable::~TakeItemParticlesRenderable() = default;

int TakeItemParticlesRenderable::stars() const { return emitter_ ? emitter_->alive() : 0; }

void TakeItemParticlesRenderable::update(float dt) {
    if (!emitter_) {
        finish();
        return;
    }
    const auto target = target_.lock();
    if (!target || target->is_finished()) emitting_ = false;
    if (target && emitting_) {
        if (layer_mode_ == 0) set_deep_level(target->deep_level() - 1);
        else if (layer_mode_ == 1) set_deep_level(target->deep_level() + 1);
        const auto centre = target->centre();
        if (!started_) {
            started_ = true;
            emitter_->start_at(centre.x, centre.y);
        } else {
            emitter_->move_to(centre.x, centre.y);
        }
    } else if (emitter_->is_running()) {
        emitter_->stop();
    }
    emitter_->update(dt);
    if (!emitting_ && emitter_->alive() == 0) finish();
}

void TakeItemParticlesRenderable::draw(Fw::Graphics& graphics) {
    if (emitter_) emitter_->draw(graphics);
}

}  // namespace kolta::fw_game::lw_engine
