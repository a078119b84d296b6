#include "kolta/fw/a3d/texture_controllers.h"

#include <algorithm>
#include <cmath>

#include "kolta/fw/a3d/map.h"
#include "kolta/fw/a3d/rgba_f.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"

namespace kolta::fw::a3d {

template <class Track, bool all>
void BasicTextureTransformationController<Track, all>::update(float t) {
    if (!active) return;
    transformation = transformation_at(local_time(t));
    if (auto* map = dynamic_cast<Map*>(target())) map->set_texture_matrix(transformation);
}

template <class Track, bool all>
math::Matrix4<float> BasicTextureTransformationController<Track, all>::transformation_at(float lt) const {
    auto at = [lt](const Track& track, float fallback) {
        return track.key_count() ? float(track.value(lt)) : fallback;
    };
    const float ou = at(u_offset, default_u_offset), ov = at(v_offset, default_v_offset);
    const float su = at(u_scale, default_u_scale), sv = at(v_scale, default_v_scale);
    const float a = at(angle, default_angle);
    math::Matrix4<float> m;
    m.m[2][0] = -ou - 0.5f;
    m.m[2][1] = -ov - 0.5f;
    if (a != 0) m.rotate_2d(std::cos(-a), std::sin(-a));
    if (su != 1 || sv != 1) m.scale(math::Vector4<float>(su, sv, 1, 1));
    m.m[2][0] += 0.5f;
    m.m[2][1] += 0.5f;
    return m;
}

template <class Track, bool all>
void BasicTextureTransformationController<Track, all>::save(io::OStream& s) const {
    g::Controller::save(s);
    for (const Track* track : {&u_offset, &v_offset, &u_scale, &v_scale, &angle}) track->save(s);
    s << default_u_offset << default_v_offset << default_u_scale << default_v_scale << default_angle;
}

template <class Track, bool all>
void BasicTextureTransformationController<Track, all>::load(io::IStream& s) {
    g::Controller::load(s);
    for (Track* track : {&u_offset, &v_offset, &u_scale, &v_scale, &angle}) {
        if (!s.ok()) return;
        track->load(s);
    }
    s >> default_u_offset >> default_v_offset >> default_u_scale >> default_v_scale >> default_angle;
    compute_key_range();
}

template <class Track, bool all>
void BasicTextureTransformationController<Track, all>::compute_key_range() {
    float first = 100000, last = 0;
    for (const Track* track : {&u_offset, &v_offset, &u_scale, &v_scale, &angle}) {
        if (!all && track->key_count() == 0) continue;
        first = std::min(first, track->start_time);
        last = std::max(last, track->end_time);
    }
    key_range_first = first;
    key_range_last = last;
    begin_key_time = first;
    end_key_time = last;
}

template class BasicTextureTransformationController<g::LinearInterpolator<g::LinearKey<float>>, false>;
template class BasicTextureTransformationController<g::DiscreteInterpolator<g::DiscreteKey<float>>, true>;

void TextureSequence::save(io::OStream& s) const { s << std::uint32_t(0) << frame_time << start_time << frame_count; }

void TextureSequence::load(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version >> frame_time >> start_time >> frame_count;
}

std::int32_t TextureSequence::frame_at(float t) const {
    // A frame time of 0 has no frame to step to: the first frame shows.
    if (frame_count <= 1 || frame_time == 0) return 0;
    std::int32_t k = trunc_to_int(double((t - start_time) / frame_time));
    k = k < 0 ? (k == -2147483647 - 1 ? 2147483647 : -k) : k;
    return std::int32_t(std::min<std::int64_t>(k, std::int64_t(frame_count) - 1));
}

void TextureSwitcher::save(io::OStream& s) const {
    io::write_byte(s, record_version);
    s << end << frame_names;
    track.save(s);
    s << frame_count << begin;
}

void TextureSwitcher::load(io::IStream& s) {
    std::uint8_t version = 0;
    io::read_byte(s, version);
    s >> end >> frame_names;
    if (!s.ok()) return;
    track.load(s);
    s >> frame_count;
    begin = 0;
    if (version != 0) s >> begin;
}

std::int32_t TextureSwitcher::frame_at(float t) const {
    if (track.key_count() == 0) return 0;
    const std::int64_t k = std::min<std::int64_t>(track.value(t), std::int64_t(frame_count) - 1);
    return std::int32_t(std::max<std::int64_t>(k, 0));
}

void TextureSwitcher::clear_keys() {
    frame_count = 0;
    track.clear_keys();
    track.start_time = 0;
    track.end_time = 0;
}

void TextureSwitcher::add_key(float time, std::int32_t frame) { track.insert({frame, time}); }

void TextureAnimationController::update(float t) {
    if (!active || !texture_animation) return;
    const float lt = local_time(t);
    if (auto* map = dynamic_cast<Map*>(target())) map->select_frame(texture_animation->frame_at(lt));
}

void TextureAnimationController::save(io::OStream& s) const {
    g::Controller::save(s);
    s << texture_animation;
}

void TextureAnimationController::load(io::IStream& s) {
    g::Controller::load(s);
    s >> texture_animation;
    if (texture_animation) {
        begin_key_time = texture_animation->begin_time();
        end_key_time = texture_animation->end_time();
    }
}

}  // namespace kolta::fw::a3d
