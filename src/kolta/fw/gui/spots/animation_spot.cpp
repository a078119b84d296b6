#include "kolta/fw/gui/spots/animation_spot.h"

#include <algorithm>
#include <cmath>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "framework/transform.h"
#include "kolta/exception.h"
#include "kolta/fw/animation_data.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/profiler.h"

namespace kolta::fw {

namespace {

int to_milliseconds(float seconds) { return int(std::lround(double(seconds) * 1000.0)); }

const Fw::Color kOpaqueWhite(255, 255, 255, 255);

}  // namespace

struct AnimationSpot::Impl {
    std::shared_ptr<Fw::Image> image;
    std::shared_ptr<AnimationData> frames;
    int time = 0;
    int play_time = 0;
    int frame_time = 0;
    Fw::Rect source_rect;
    int frame_index = -1;
    bool playing = false;
    bool stopped = false;
    bool paused = false;
    bool loop = false;
    bool mirrored = false;
    bool additive = false;
    bool hide_when_stopped = true;
    int direction = 0;
    Fw::Color color = kOpaqueWhite;
    float rotation = 0;
    float scale = 1;
    float sub_x = 0;
    float sub_y = 0;
    math::Matrix4<float> transform;
    bool transform_is_identity = true;
};

AnimationSpot::AnimationSpot() : impl_(std::make_unique<Impl>()) {}

AnimationSpot::~AnimationSpot() = default;

void AnimationSpot::set_image(const std::shared_ptr<Fw::Image>& image) {
    impl_->image = image;
    if (!image) {
        impl_->frames.reset();
    } else if (Skin* s = skin()) {
        impl_->frames = s->get_frame_animation(image);
    } else {
        impl_->frames = std::make_shared<AnimationRegularData>(*image);
    }
    impl_->frame_index = -1;
    impl_->source_rect = {};
    if (impl_->frames && impl_->frames->frame_count() > 0) {
        const math::Point2<int32_t> size = impl_->frames->frame_size();
        set_dimensions(size.x, size.y);
    }
}

const std::shared_ptr<Fw::Image>& AnimationSpot::get_image() const { return impl_->image; }
bool AnimationSpot::has_image() const { return impl_->image != nullptr; }

void AnimationSpot::set_play_time(float seconds) {
    impl_->play_time = to_milliseconds(seconds);
    const int count = get_frame_count();
    // Without frames there is nothing to divide by: the frame time falls back as for 0.
    impl_->frame_time = count > 0 ? int(std::lround(double(impl_->play_time) / count)) : 0;
    if (impl_->frame_time == 0) impl_->frame_time = 100;
}

float AnimationSpot::get_play_time() const { return float(impl_->play_time) / 1000.0f; }

void AnimationSpot::set_time(float seconds) {
    impl_->time = to_milliseconds(seconds);
    select_frame();
    on_update(0);
}

float AnimationSpot::get_time() const { return float(impl_->time) / 1000.0f; }

void AnimationSpot::play() {
    if (!impl_->image) return;
    impl_->time = 0;
    select_frame();
    on_update(0);
    impl_->playing = true;
    impl_->stopped = false;
    impl_->paused = false;
}

void AnimationSpot::stop() {
    impl_->playing = false;
    impl_->stopped = true;
    impl_->time = 0;
    select_frame();
    on_update(0);
}

void AnimationSpot::pause() { impl_->paused = true; }
void AnimationSpot::resume() { impl_->paused = false; }
bool AnimationSpot::is_playing() const { return impl_->playing && !impl_->paused; }
bool AnimationSpot::is_stopped() const { return impl_->stopped; }

void AnimationSpot::set_loop(bool loop) { impl_->loop = loop; }
bool AnimationSpot::get_loop() const { return impl_->loop; }
void AnimationSpot::set_mirrored(bool mirrored) { impl_->mirrored = mirrored; }
bool AnimationSpot::is_mirrored() const { return impl_->mirrored; }
void AnimationSpot::set_additive(bool additive) { impl_->additive = additive; }
bool AnimationSpot::is_additive() const { return impl_->additive; }
void AnimationSpot::set_direction(int direction) { impl_->direction = direction; }
int AnimationSpot::get_direction() const { return impl_->direction; }
void AnimationSpot::set_color(const Fw::Color& color) { impl_->color = color; }
const Fw::Color& AnimationSpot::get_color() const { return impl_->color; }
void AnimationSpot::set_rotation(float radians) { impl_->rotation = radians; }
float AnimationSpot::get_rotation() const { return impl_->rotation; }
void AnimationSpot::set_scale(float scale) { impl_->scale = scale; }
float AnimationSpot::get_scale() const { return impl_->scale; }
void AnimationSpot::set_hide_when_stopped(bool hide) { impl_->hide_when_stopped = hide; }

void AnimationSpot::set_alpha(float alpha) {
    impl_->color.mAlpha = std::clamp(int(std::lround(double(alpha) * 255.0)), 0, 255);
}

float AnimationSpot::get_alpha() const {
    return impl_->color.mAlpha == 255 ? 1.0f : float(impl_->color.mAlpha) / 255.0f;
}

void AnimationSpot::set_transform(const math::Matrix4<float>& transform) {
    impl_->transform = transform;
    impl_->transform_is_identity = transform == math::Matrix4<float>::identity();
}

const math::Matrix4<float>& AnimationSpot::get_transform() const { return impl_->transform; }

void AnimationSpot::set_position(const math::Point2<float>& position) {
    const int x = int(position.x);
    const int y = int(position.y);
    BasicSpot::set_position(x, y);
    impl_->sub_x = position.x - float(x);
    impl_->sub_y = position.y - float(y);
}

math::Point2<float> AnimationSpot::get_position() const {
    return {float(get_rect().left) + impl_->sub_x, float(get_rect().top) + impl_->sub_y};
}

void AnimationSpot::on_position_changed() {
    impl_->sub_x = 0;
    impl_->sub_y = 0;
}

int AnimationSpot::get_frame_count() const { return impl_->frames ? impl_->frames->frame_count() : 0; }
int AnimationSpot::get_frame_index() const { return impl_->frame_index; }

math::Point2<int> AnimationSpot::get_frame_size() const {
    if (!impl_->frames) return {0, 0};
    const math::Point2<int32_t> size = impl_->frames->frame_size();
    return {size.x, size.y};
}

const std::shared_ptr<AnimationData>& AnimationSpot::get_frames() const { return impl_->frames; }
const Fw::Rect& AnimationSpot::get_source_rect() const { return impl_->source_rect; }

bool AnimationSpot::select_frame() {
    if (!impl_->frames) return false;
    int index = 0;
    if (impl_->frame_time != 0) {
        index = std::min(impl_->time / impl_->frame_time, impl_->frames->frame_count() - 1);
    }
    if (index == impl_->frame_index) return false;
    impl_->frame_index = index;
    const AnimationFrame& frame = impl_->frames->frame(index);
    impl_->source_rect = {frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top};
    return true;
}

bool AnimationSpot::advance(float seconds) {
    const int step = to_milliseconds(seconds);
    if (impl_->direction == 0) {
        impl_->time += step;
        if (impl_->time <= impl_->play_time) return true;
        if (impl_->loop) {
            impl_->time = 0;
            return true;
        }
        set_time(get_play_time());
        stop();
        return false;
    }
    if (impl_->direction == 1) {
        impl_->time -= step;
        if (impl_->time >= 0) return true;
        if (impl_->loop) {
            impl_->time = impl_->play_time;
            return true;
        }
        set_time(0);
        stop();
        return false;
    }
    throw_exception("NOT IMPLEMENTED");
}

bool AnimationSpot::on_update(float seconds) {
    if (!impl_->image || !impl_->playing || impl_->paused) return false;
    if (!advance(seconds)) return true;
    return select_frame();
}

void AnimationSpot::on_draw(Fw::Graphics* g) {
    ProfileBlock scope("AnimationSpot::on_draw()");
    Impl& d = *impl_;
    if (!d.image || !(d.playing || (d.stopped && !d.hide_when_stopped))) return;
    const int old_mode = g->GetDrawMode();
    if (d.additive) g->SetDrawMode(1);
    const bool tinted = !(d.color == kOpaqueWhite);
    const Fw::Color old_color = g->GetColor();
    const bool old_colorize = g->GetColorizeImages();
    if (tinted) {
        g->SetColor(d.color);
        g->SetColorizeImages(true);
    }
    const Fw::Rect& source = d.source_rect;
    const SpotRect& rect = get_rect();
    AnimationFrame frame;
    math::Point2<int32_t> full{0, 0};
    if (d.frames && d.frame_index >= 0) {
        frame = d.frames->frame(d.frame_index);
        full = d.frames->frame_size();
    }
    const bool simple = d.rotation == 0 && d.scale == 1 && d.sub_x == 0 && d.sub_y == 0;
    if (!d.transform_is_identity || !simple) {
        // The frame turns and scales about the centre of its full frame box.
        const float half_w = float(full.x) / 2;
        const float half_h = float(full.y) / 2;
        math::Matrix4<float> m;
        m.translate({float(frame.offset_x) - half_w, float(frame.offset_y) - half_h, 0});
        m.scale(math::Vector4<float>{d.mirrored ? -d.scale : d.scale, d.scale, d.scale, 1});
        m.rotate(math::axis_angle_rotation({0, 0, -1}, d.rotation));
        m.translate({d.sub_x + float(rect.left) + half_w, d.sub_y + float(rect.top) + half_h, 0});
        if (!d.transform_is_identity) {
            const math::Matrix4<float> through = m * d.transform;
            DrawImageTransform3F(g, d.image.get(), source.mX, source.mY, source.mWidth, source.mHeight,
                                 through.data());
        } else {
            const math::Vector3<float> centre =
                m.transform_point({float(source.mWidth) / 2, float(source.mHeight) / 2, 0});
            Fw::Transform transform;
            transform.Scale(d.mirrored ? -d.scale : d.scale, d.scale);
            transform.RotateRad(d.rotation);
            transform.Translate(centre.x, centre.y);
            g->DrawImageWithTransformF(d.image.get(), transform, source, 0, 0);
        }
    } else {
        int x = frame.offset_x;
        if (d.mirrored) x = full.x - (frame.right - frame.left) - frame.offset_x;
        g->DrawImageMirrored(d.image.get(), rect.left + x, rect.top + frame.offset_y, source, d.mirrored);
    }
    if (tinted) {
        g->SetColor(old_color);
        g->SetColorizeImages(old_colorize);
    }
    if (d.additive) g->SetDrawMode(old_mode);
}

std::unique_ptr<AnimationSpot> AnimationSpot::clone() const {
    auto copy = std::make_unique<AnimationSpot>();
    if (impl_->image) {
        copy->set_image(impl_->image);
        copy->impl_->play_time = impl_->play_time;
        copy->impl_->frame_time = impl_->frame_time;
    }
    copy->impl_->loop = impl_->loop;
    if (impl_->additive) copy->impl_->additive = true;
    copy->impl_->color.mAlpha = impl_->color.mAlpha;
    copy->impl_->hide_when_stopped = impl_->hide_when_stopped;
    copy->impl_->direction = impl_->direction;
    const auto [width, height] = get_dimensions();
    copy->set_dimensions(width, height);
    copy->set_position(get_position());
    copy->impl_->rotation = impl_->rotation;
    copy->impl_->scale = impl_->scale;
    copy->impl_->transform = impl_->transform;
    copy->impl_->transform_is_identity = impl_->transform_is_identity;
    return copy;
}

void load_animation_spot(AnimationSpot& spot, const std::string& path) {
    Skin& s = *skin();
    const math::Point2<int> position = s.position(path);
    spot.BasicSpot::set_position(position.x, position.y);
    spot.set_image(s.image(path));
    spot.set_play_time(s.float_variator_(path, "play_time", false, 0));
    spot.set_loop(s.bool_value(path, "loop", false));
    if (s.bool_value(path, "additive", false)) spot.set_additive(true);
}

}  // namespace kolta::fw
