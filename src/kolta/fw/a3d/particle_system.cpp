#include "kolta/fw/a3d/particle_system.h"

#include <cmath>
#include <cstring>

#include "framework/images/graphics.h"
#include "framework/paks/pak_files.h"
#include "framework/transform.h"
#include "kolta/fw/a3d/rgba_f.h"
#include "kolta/fw_helpers/rand.h"
#include "kolta/math/fast_inv_sqrt.h"

namespace kolta::fw {

namespace {

constexpr float half_pi = 1.5707964f;

float random_between(float a, float b) { return a + (b - a) * float(Fw::Rand() % 0x7FFF) / 32767.0f; }

// Every field of the record from offset 4 on, in file order; `relative` is one byte
// followed by three reserved ones.
template <typename Field, typename Flag>
void for_each_field(hgeParticleSystem::Info& in, Field&& field, Flag&& flag) {
    field(in.emission), field(in.lifetime), field(in.particle_life_min), field(in.particle_life_max);
    field(in.direction), field(in.spread), flag(in.relative);
    field(in.speed_min), field(in.speed_max), field(in.gravity_min), field(in.gravity_max);
    field(in.radial_accel_min), field(in.radial_accel_max), field(in.tangential_accel_min), field(in.tangential_accel_max);
    field(in.size_start), field(in.size_end), field(in.size_var), field(in.spin_start), field(in.spin_end), field(in.spin_var);
    for (hgeParticleSystem::ColorF* c : {&in.color_start, &in.color_end}) field(c->r), field(c->g), field(c->b), field(c->a);
    field(in.color_var), field(in.alpha_var);
}

// One colour channel at birth and its change per second.
void birth_channel(float start, float end, float variation, float life, float& value, float& delta) {
    value = random_between(start, start + (end - start) * variation);
    delta = (end - value) / life;
}

std::int32_t channel_byte(float c) { return a3d::trunc_to_int(double(c * 255)); }

}  // namespace

hgeParticleSystem::hgeParticleSystem(const Info& info, float frame_rate)
    : info_(info), step_(frame_rate != 0 ? 1.0f / frame_rate : 0.0f) {}

hgeParticleSystem::hgeParticleSystem(const std::string& file_name, std::shared_ptr<Fw::Image> image,
                                     float frame_rate)
    : hgeParticleSystem(load_info(file_name, std::move(image)), frame_rate) {}

bool hgeParticleSystem::parse_info(const std::uint8_t* data, std::size_t size, Info& info) {
    std::shared_ptr<Fw::Image> image = std::move(info.image);
    info = Info{};
    info.image = std::move(image);
    if (size < file_size) return false;
    std::size_t offset = 4;
    for_each_field(
        info,
        [&](auto& value) {
            std::memcpy(&value, data + offset, sizeof value);
            offset += sizeof value;
        },
        [&](bool& value) {
            value = data[offset] != 0;
            offset += 4;
        });
    return true;
}

std::array<std::uint8_t, hgeParticleSystem::file_size> psi_record(const hgeParticleSystem::Info& info) {
    std::array<std::uint8_t, hgeParticleSystem::file_size> record{};
    hgeParticleSystem::Info copy = info;
    std::size_t offset = 4;
    for_each_field(
        copy,
        [&](auto& value) {
            std::memcpy(record.data() + offset, &value, sizeof value);
            offset += sizeof value;
        },
        [&](bool& value) {
            record[offset] = value ? 1 : 0;
            offset += 4;
        });
    return record;
}

hgeParticleSystem::Info hgeParticleSystem::load_info(const std::string& file_name, std::shared_ptr<Fw::Image> image) {
    Info info;
    info.image = std::move(image);
    PakFile* file = pak_fopen(file_name, "rb");
    if (!file) return info;
    std::uint8_t record[file_size];
    const std::size_t got = pak_fread(record, 1, file_size, file);
    pak_fclose(file);
    parse_info(record, got, info);
    return info;
}

hgeParticleSystem::Info hgeParticleSystem::load_scaled_info(const std::string& file_name,
                                                            std::shared_ptr<Fw::Image> image) {
    Info info = load_info(file_name, std::move(image));
    for (float* v : {&info.speed_min, &info.speed_max, &info.gravity_min, &info.gravity_max, &info.radial_accel_min,
                     &info.radial_accel_max, &info.tangential_accel_min, &info.tangential_accel_max})
        *v /= 100;
    return info;
}

void hgeParticleSystem::start() {
    age_ = info_.lifetime == -1 ? -1.0f : 0.0f;
    step_time_ = 0;
}

void hgeParticleSystem::stop(bool kill) {
    age_ = -2;
    if (kill) {
        alive_ = 0;
        bounds_.empty = true;
    }
}

void hgeParticleSystem::start_at(float x, float y) {
    stop(false);
    prev_x_ = x_ = x;
    prev_y_ = y_ = y;
    start();
}

void hgeParticleSystem::move_to(float x, float y, bool move_particles) {
    if (move_particles) {
        const float dx = x - x_, dy = y - y_;
        for (int i = 0; i < alive_; ++i) {
            particles_[std::size_t(i)].x += dx;
            particles_[std::size_t(i)].y += dy;
        }
        prev_x_ += dx;
        prev_y_ += dy;
    } else if (age_ == -2) {
        prev_x_ = x;
        prev_y_ = y;
    } else {
        prev_x_ = x_;
        prev_y_ = y_;
    }
    x_ = x;
    y_ = y;
}

void hgeParticleSystem::update(float dt) {
    if (step_ == 0) {
        simulate(dt);
        return;
    }
    step_time_ += dt;
    if (step_time_ < step_) return;
    simulate(step_);
    // One step per call at most: the time of further whole steps is dropped.
    while (step_time_ >= step_) step_time_ -= step_;
}

void hgeParticleSystem::simulate(float h) {
    if (age_ >= 0) {
        age_ += h;
        if (age_ >= info_.lifetime) age_ = -2;
    }
    if (track_bounds_) bounds_.empty = true;

    for (int i = 0; i < alive_;) {
        Particle& p = particles_[std::size_t(i)];
        p.age += h;
        if (p.age >= p.terminal_age) {
            p = particles_[std::size_t(--alive_)];
            continue;
        }
        float nx = p.x - x_, ny = p.y - y_;
        const float s = nx * nx + ny * ny;
        if (s != 0) {
            const float inv = math::fast_inverse_sqrt(s);
            nx *= inv;
            ny *= inv;
        }
        const float ax = nx * p.radial_accel - ny * p.tangential_accel;
        const float ay = ny * p.radial_accel + nx * p.tangential_accel;
        p.vx += ax * h;
        p.vy += ay * h;
        p.vy += p.gravity * h;
        p.x += p.vx;
        p.y += p.vy;
        p.spin += p.spin_delta * h;
        p.size += p.size_delta * h;
        p.color.r += p.color_delta.r * h;
        p.color.g += p.color_delta.g * h;
        p.color.b += p.color_delta.b * h;
        p.color.a += p.color_delta.a * h;
        if (track_bounds_) bounds_.extend(p.x, p.y);
        ++i;
    }

    if (age_ != -2) {
        const float needed = float(info_.emission) * h + emission_residue_;
        const auto n = a3d::trunc_to_int(double(needed));
        emission_residue_ = needed - float(n);
        const Info& in = info_;
        for (std::int32_t k = 0; k < n && alive_ < max_particles; ++k) {
            Particle& p = particles_[std::size_t(alive_)];
            p.age = 0;
            p.terminal_age = random_between(in.particle_life_min, in.particle_life_max);
            const float f = random_between(0, 1);
            p.x = prev_x_ + (x_ - prev_x_) * f;
            p.y = prev_y_ + (y_ - prev_y_) * f;
            p.x += random_between(-2, 2);
            p.y += random_between(-2, 2);
            float angle = in.direction - half_pi + random_between(0, in.spread) - in.spread / 2;
            if (in.relative) angle += std::atan2(prev_y_ - y_, prev_x_ - x_) + half_pi;
            const float speed = random_between(in.speed_min, in.speed_max);
            p.vx = std::cos(angle) * speed;
            p.vy = std::sin(angle) * speed;
            p.gravity = random_between(in.gravity_min, in.gravity_max);
            p.radial_accel = random_between(in.radial_accel_min, in.radial_accel_max);
            p.tangential_accel = random_between(in.tangential_accel_min, in.tangential_accel_max);
            birth_channel(in.size_start, in.size_end, in.size_var, p.terminal_age, p.size, p.size_delta);
            birth_channel(in.spin_start, in.spin_end, in.spin_var, p.terminal_age, p.spin, p.spin_delta);
            const ColorF &s = in.color_start, &e = in.color_end;
            birth_channel(s.r, e.r, in.color_var, p.terminal_age, p.color.r, p.color_delta.r);
            birth_channel(s.g, e.g, in.color_var, p.terminal_age, p.color.g, p.color_delta.g);
            birth_channel(s.b, e.b, in.color_var, p.terminal_age, p.color.b, p.color_delta.b);
            birth_channel(s.a, e.a, in.alpha_var, p.terminal_age, p.color.a, p.color_delta.a);
            if (track_bounds_) bounds_.extend(p.x, p.y);
            ++alive_;
        }
    }
    prev_x_ = x_;
    prev_y_ = y_;
}

void hgeParticleSystem::draw(Fw::Graphics& g) {
    if (!info_.image || alive_ == 0) return;
    const std::int32_t mode = g.GetDrawMode();
    if (additive && mode == 0) g.SetDrawMode(1);
    if (!additive && mode == 1) g.SetDrawMode(0);
    const Fw::Color color = g.GetColor();
    g.SetColorizeImages(true);
    for (int i = 0; i < alive_; ++i) {
        const Particle& p = particles_[std::size_t(i)];
        // Channels out of 0..255 carry into their neighbours, as the packed word does.
        const std::uint32_t packed = std::uint32_t(channel_byte(p.color.a)) * 0x1000000u +
                                     std::uint32_t(channel_byte(p.color.r)) * 0x10000u +
                                     std::uint32_t(channel_byte(p.color.g)) * 0x100u +
                                     std::uint32_t(channel_byte(p.color.b));
        g.SetColor(Fw::Color(packed));
        Fw::Transform transform;
        transform.RotateRad(p.spin * p.age);
        transform.Scale(p.size, p.size);
        g.DrawImageWithTransformF(info_.image.get(), transform, p.x + offset_x_, p.y + offset_y_);
    }
    g.SetColor(color);
    g.SetColorizeImages(false);
    g.SetDrawMode(mode);
}

}  // namespace kolta::fw
