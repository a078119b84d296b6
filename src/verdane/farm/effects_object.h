#pragma once
// Something flying across the field for a moment along an arch: water between the tank
// and a plant, a gathered prize, an arriving bug. One particle emitter from
// "root/effects/<kind>/particles" of the common skin is carried along the arch for the
// configured "time", the arch "interpolator_k" high; "prizes" and "product" shrink their
// particles as they fly, every other kind lowers their gravity. The farm keeps them until
// the day ends. Main thread only.
#include <memory>
#include <string>

#include "verdane/farm/farm_types.h"
#include "verdane/farm/interpolator_manager.h"
#include "verdane/farm/visual_object.h"

namespace Fw {
class Image;
}

namespace kolta::fw {
class FwPropertyHolder;
class StaticParticles;
class hgeParticleSystem;
}  // namespace kolta::fw

namespace kolta::verdane {

class EffectsObject : public VisualObject {
public:
    explicit EffectsObject(const std::string& kind);
    ~EffectsObject() override;
    EffectsObject(const EffectsObject&) = delete;
    EffectsObject& operator=(const EffectsObject&) = delete;

    // Once, before the first update.
    void set_path(const PointF& from, const PointF& to);
    // The emitter takes the image "part_path" + suffix when there is one.
    void load_particle_image(const std::string& suffix);

    // The lower end point's y + 410.
    int depth_key() const override;
    void update(float dt) override;
    void draw(Fw::Graphics& g) override;
    bool is_finished() const;
    // The arch's point at the time flown; (0, 0) before the first update.
    const PointF& current_point() const { return current_point_; }

    const std::string& kind() const { return kind_; }
    float time() const { return time_; }
    float elapsed() const { return elapsed_; }
    float remaining() const { return remaining_; }
    fw::hgeParticleSystem* emitter() const { return emitter_; }
    const InterpolatorManager& path() const { return *interpolator_; }

private:
    std::shared_ptr<InterpolatorManager> interpolator_;
    std::shared_ptr<fw::StaticParticles> particles_;
    std::shared_ptr<Fw::Image> particle_image_;
    float time_ = 0.0f;
    float elapsed_ = 0.0f;
    float interpolator_k_ = 0.0f;
    int depth_base_ = 0;
    std::string part_path_;
    std::string config_path_;
    std::string kind_;
    fw::hgeParticleSystem* emitter_ = nullptr;
    float base_start_size_ = 0.0f;
    float base_end_size_ = 0.0f;
    float remaining_ = 0.0f;
    PointF current_point_;
    // Its updaters write into the fields above: it goes first.
    std::unique_ptr<fw::FwPropertyHolder> properties_;
};

}  // namespace kolta::verdane
