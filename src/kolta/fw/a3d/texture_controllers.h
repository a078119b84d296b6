#pragma once
// Controllers that animate a map: a texture transformation (offset, scale and angle of
// the texture coordinates, keyed) writes the map's texture matrix; a texture animation
// controller asks a texture animation (a regular frame sequence or a keyed frame
// switcher) for the frame at its local time and selects it on the map.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "g/controller.h"
#include "g/keyed_tracks.h"
#include "kolta/io/object.h"
#include "kolta/math/matrix4.h"

namespace kolta::fw::a3d {

template <class Track, bool range_over_empty_tracks>
class BasicTextureTransformationController : public g::Controller {
public:
    void update(float t) override;
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    // The texture matrix at local time lt: the offset first, then rotation and scale
    // about the texture's centre (0.5, 0.5).
    math::Matrix4<float> transformation_at(float lt) const;

    Track u_offset, v_offset, u_scale, v_scale, angle;
    float default_u_offset = 0, default_v_offset = 0, default_u_scale = 1, default_v_scale = 1, default_angle = 0;
    float key_range_first = 0;
    float key_range_last = 1;
    math::Matrix4<float> transformation;

private:
    void compute_key_range();
};

// The linear range skips tracks without keys; the discrete one takes every track.
class TextureTransformationController
    : public BasicTextureTransformationController<g::LinearInterpolator<g::LinearKey<float>>, false> {};
class DiscreteTextureTransformationController
    : public BasicTextureTransformationController<g::DiscreteInterpolator<g::DiscreteKey<float>>, true> {};

extern template class BasicTextureTransformationController<g::LinearInterpolator<g::LinearKey<float>>, false>;
extern template class BasicTextureTransformationController<g::DiscreteInterpolator<g::DiscreteKey<float>>, true>;

class TextureAnimation : public io::Object {
public:
    void save(io::OStream&) const override {}
    void load(io::IStream&) override {}
    virtual std::int32_t frame_at(float t) const = 0;
    virtual float begin_time() const = 0;
    virtual float end_time() const = 0;
};

class TextureSequence : public TextureAnimation {
public:
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    // 0 with one frame or fewer, or a frame time of 0; otherwise the frame of |t − start|,
    // the last frame at most.
    std::int32_t frame_at(float t) const override;
    float begin_time() const override { return start_time; }
    float end_time() const override { return float(frame_count) * frame_time + start_time; }

    std::int32_t frame_count = 0;
    float frame_time = 0.033f;
    float start_time = 0;
};

class TextureSwitcher : public TextureAnimation {
public:
    static constexpr std::uint8_t record_version = 1;

    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    // The frame of the last key at or before t, within 0 .. frame_count − 1; 0 without keys.
    std::int32_t frame_at(float t) const override;
    float begin_time() const override { return begin; }
    float end_time() const override { return end; }

    // frame_count 0, no keys, stored track times 0.
    void clear_keys();
    // Adds the key (frame, time); the stored track times stay.
    void add_key(float time, std::int32_t frame);

    std::vector<std::string> frame_names;
    std::int32_t frame_count = 0;
    g::DiscreteInterpolator<g::DiscreteKey<std::int32_t>> track;
    float end = 1e12f;
    float begin = 0;
};

class TextureAnimationController : public g::Controller {
public:
    // Without a texture animation the controller does nothing.
    void update(float t) override;
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    std::shared_ptr<TextureAnimation> texture_animation;
};

}  // namespace kolta::fw::a3d
