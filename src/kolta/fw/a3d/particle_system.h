#pragma once
// The 2-D particle emitter and its description, read from 128-byte ".psi" files: a fixed
// pool of particles that move, spin, scale and change colour over their short lives.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "kolta/math/box2.h"

namespace Fw {
class Graphics;
class Image;
}  // namespace Fw

namespace kolta::fw {

class hgeParticleSystem {
public:
    static constexpr int max_particles = 500;
    static constexpr std::size_t file_size = 128;

    struct ColorF {
        float r = 0, g = 0, b = 0, a = 0;
    };

    struct Info {
        std::shared_ptr<Fw::Image> image;
        std::int32_t emission = 0;
        float lifetime = 0;
        float particle_life_min = 0, particle_life_max = 0;
        float direction = 0, spread = 0;
        bool relative = false;
        float speed_min = 0, speed_max = 0;
        float gravity_min = 0, gravity_max = 0;
        float radial_accel_min = 0, radial_accel_max = 0;
        float tangential_accel_min = 0, tangential_accel_max = 0;
        float size_start = 0, size_end = 0, size_var = 0;
        float spin_start = 0, spin_end = 0, spin_var = 0;
        ColorF color_start, color_end;
        float color_var = 0, alpha_var = 0;
    };

    struct Particle {
        float x = 0, y = 0;
        float vx = 0, vy = 0;
        float gravity = 0, radial_accel = 0, tangential_accel = 0;
        float spin = 0, spin_delta = 0;
        float size = 0, size_delta = 0;
        ColorF color, color_delta;
        float age = 0, terminal_age = 0;
    };

    using Bounds = math::Box2<float>;

    // frame_rate 0: every update is one step of the given time.
    explicit hgeParticleSystem(const Info& info, float frame_rate = 0);
    hgeParticleSystem(const std::string& file_name, std::shared_ptr<Fw::Image> image, float frame_rate = 0);

    // The description of a ".psi" record; false (and an empty description) for fewer than
    // 128 bytes, so that nothing is driven from fields the file does not hold.
    static bool parse_info(const std::uint8_t* data, std::size_t size, Info& info);
    // A description read from a ".psi" file; a file that does not open or is short gives
    // an empty description, which neither emits nor draws.
    static Info load_info(const std::string& file_name, std::shared_ptr<Fw::Image> image = nullptr);
    // As load_info, with speeds and accelerations divided by 100.
    static Info load_scaled_info(const std::string& file_name, std::shared_ptr<Fw::Image> image = nullptr);

    void start();
    void stop(bool kill = false);
    void start_at(float x, float y);
    void move_to(float x, float y, bool move_particles = false);
    void update(float dt);
    void draw(Fw::Graphics& g);

    void set_offset(float x, float y) {
        offset_x_ = x;
        offset_y_ = y;
    }
    void set_track_bounds(bool track) { track_bounds_ = track; }
    // Null while there are no particles to bound.
    const Bounds* bounds() const { return bounds_.empty ? nullptr : &bounds_; }
    bool is_running() const { return info_.lifetime == -1 || age_ != -2; }
    // -2 stopped, -1 emitting without end, else seconds since the start.
    float age() const { return age_; }
    std::int32_t alive() const { return alive_; }
    const Info& info() const { return info_; }
    // A new description for the next emissions; the living particles keep theirs.
    void set_info(const Info& info) { info_ = info; }
    // Take effect for the particles emitted from now on.
    void set_size_start(float size) { info_.size_start = size; }
    void set_size_end(float size) { info_.size_end = size; }
    void set_gravity_max(float gravity) { info_.gravity_max = gravity; }
    const Particle& particle(int index) const { return particles_[std::size_t(index)]; }
    float x() const { return x_; }
    float y() const { return y_; }

    bool additive = false;

private:
    void simulate(float h);

    Info info_;
    float step_ = 0;
    float step_time_ = 0;
    float age_ = -2;
    float emission_residue_ = 0;
    float prev_x_ = 0, prev_y_ = 0;
    float x_ = 0, y_ = 0;
    float offset_x_ = 0, offset_y_ = 0;
    std::int32_t alive_ = 0;
    Bounds bounds_;
    bool track_bounds_ = false;
    std::array<Particle, max_particles> particles_;
};

// Our writer of the ".psi" record (the game only reads them), for tests and generated samples.
std::array<std::uint8_t, hgeParticleSystem::file_size> psi_record(const hgeParticleSystem::Info& info);

}  // namespace kolta::fw
