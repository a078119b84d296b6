#pragma once
// A bounded set of particle emitters stepped with a fixed 0.01-second step: at most 100
// emitters, at most one second of backlog caught up per update; an emitter that has
// stopped and has no live particle left is destroyed in the step that ends it, the last
// emitter taking its slot. Kept by value inside its owner; main thread only.
#include <array>
#include <memory>
#include <string>

#include "kolta/fw/a3d/particle_system.h"

namespace Fw {
class Graphics;
class Image;
}  // namespace Fw

namespace kolta::fw {

class ParticleSet {
public:
    static constexpr int max_emitters = 100;
    static constexpr float step = 0.01f;

    ParticleSet() = default;
    ~ParticleSet() = default;
    ParticleSet(const ParticleSet&) = delete;
    ParticleSet& operator=(const ParticleSet&) = delete;

    void init(float scale);
    // The new emitter, started at (x, y); null when the set is full.
    hgeParticleSystem* add(std::shared_ptr<Fw::Image> image, const hgeParticleSystem::Info& description, float x,
                           float y);
    // The image and the description named at the common skin's path; null without an image.
    hgeParticleSystem* add_from_skin(const std::string& path, float x, float y);
    hgeParticleSystem* add_from_skin(const std::string& path, int x, int y) {
        return add_from_skin(path, float(x), float(y));
    }
    void update(float seconds);
    void draw(Fw::Graphics* g);
    bool has_emitters() const { return count_ > 0; }
    bool contains(const hgeParticleSystem* emitter) const;
    void clear();

    int count() const { return count_; }
    float scale() const { return scale_; }
    // Seconds not stepped yet.
    float pending_time() const { return time_; }
    // Given to every emitter as its drawing offset.
    void set_offset(float x, float y) {
        offset_x_ = x;
        offset_y_ = y;
    }

private:
    float time_ = 0;
    float scale_ = 1;
    int count_ = 0;
    float offset_x_ = 0, offset_y_ = 0;
    std::array<std::unique_ptr<hgeParticleSystem>, max_emitters> emitters_;
};

}  // namespace kolta::fw
