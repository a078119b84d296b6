#pragma once
// Shows what neighbouring plants do to a plant while it stands in their area: a "take"
// animation plays once when an influence begins, a "lose" animation once when it ends.
// One effect animation plays at a time, the others wait in ascending name order. An
// animation whose file is missing counts as already played, so it never blocks the rest.
#include <map>
#include <memory>
#include <string>

#include "kolta/io/object.h"
#include "verdane/farm/farm_types.h"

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

class VegetationEffectsDrawer : public io::Object {
public:
    struct Effect {
        std::string name;
        std::string take_anim;
        std::string lose_anim;
        bool taken = false;
        bool losing = false;
        bool lost = false;
        std::shared_ptr<fw::a3d::AnimationRender> take_render;
        std::shared_ptr<fw::a3d::AnimationRender> lose_render;
        std::shared_ptr<fw::FwPropertyHolder> properties;
    };

    VegetationEffectsDrawer() = default;
    explicit VegetationEffectsDrawer(Vegetation* plant) : vegetation_(plant) {}
    ~VegetationEffectsDrawer() override;

    // u32 version 0, the entries by name, the plant's back reference; what plays is not saved.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    // Reads the plant's environment record ("defence", "without_water", "hydro_veg_near")
    // and plays what is due.
    void update(float dt);
    void draw(Fw::Graphics& g, const PointI& at);
    // The day's start: everything goes without its lose animation.
    void clear();
    void set_level(float level, const std::string& name);
    void add_effect(const std::string& name);
    void advance(float dt);

    const std::map<std::string, Effect>& effects() const { return effects_; }
    // The name of the effect playing; "" for none.
    std::string current() const;
    void set_vegetation(Vegetation* plant) { vegetation_ = plant; }

private:
    void load_renders(Effect& effect);

    std::map<std::string, Effect> effects_;
    Effect* current_ = nullptr;
    Vegetation* vegetation_ = nullptr;
};

}  // namespace kolta::verdane
