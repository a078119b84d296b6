#pragma once
// What a plant shows in one of its states. The base draws the kind's own animation at the
// plant's place and zoom, laid over with a red silhouette that grows as a thirsty plant's
// water runs out, and keeps the state's linked parts (extra animations the field draws
// in depth order of their own). A renderer may hold its state until it can be left.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kolta/io/object.h"

namespace Fw {
class Graphics;
}

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::fw::a3d {
class AnimationRender;
}

namespace kolta::verdane {

class Vegetation;
class VegetationA3dVisualObject;

// The red overlay's alpha for a thirsty plant with that share of its water period left:
// 0 from a quarter on, growing to 191 when the water has run out.
int thirst_alpha(float water_share);

class VegetationStateRenderable : public io::Object {
public:
    VegetationStateRenderable();
    // Builds the linked parts of the plant's current state at once.
    explicit VegetationStateRenderable(Vegetation* plant);
    ~VegetationStateRenderable() override;

    // u32 version 0, the plant's reference, the force-brake byte; the linked parts are
    // rebuilt from the configuration on loading.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    virtual void draw(Fw::Graphics& g);
    virtual bool is_active() const { return true; }
    virtual void update(float dt);
    virtual bool can_leave() const { return true; }
    virtual bool is_finished() const { return false; }
    virtual std::set<std::string> collect_animation_files() const;
    virtual void preload(const std::string& location);
    virtual int draw_priority() const { return 0; }
    // The plant's own animation for the location (the farm's for "").
    virtual std::shared_ptr<fw::a3d::AnimationRender> animation(const std::string& location);
    virtual bool hit_test(float x, float y);

    Vegetation* vegetation() const { return vegetation_; }
    const std::vector<std::shared_ptr<VegetationA3dVisualObject>>& linked_parts() const { return linked_parts_; }
    bool force_brake() const { return force_brake_ != 0; }
    // Keeps the low 8 bits.
    void set_force_brake(int value) { force_brake_ = static_cast<std::uint8_t>(value); }
    void init_properties();
    const std::shared_ptr<fw::FwPropertyHolder>& properties() const { return properties_; }

private:
    void on_linked_count_changed(int count);
    // Places the animation at the plant; false without one.
    bool place(fw::a3d::AnimationRender* render) const;

    std::vector<std::shared_ptr<VegetationA3dVisualObject>> linked_parts_;
    Vegetation* vegetation_ = nullptr;
    std::uint8_t force_brake_ = 0;
    std::shared_ptr<fw::FwPropertyHolder> properties_;
};

class NormalVegetationStateRenderable : public VegetationStateRenderable {
public:
    using VegetationStateRenderable::VegetationStateRenderable;
    // The base record, then a u32 version 0 of its own.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
};

// The plant reference of a behaviour's or renderer's record: a back reference to the plant
// being written or read.
void write_plant(io::OStream& s, const Vegetation* plant);
Vegetation* read_plant(io::IStream& s);

// Draws a render twice for a thirsty plant: as it is, then as a red silhouette (colour
// operation 3) with the alpha of its water share; once otherwise.
void render_with_thirst(Fw::Graphics& g, fw::a3d::AnimationRender& render, const Vegetation& plant);

}  // namespace kolta::verdane
