#pragma once
// Renderers that draw another animation than the plant kind's own. A by-name renderer
// draws "<folder>/<name>.a3d" and may hold its state until the animation has played out
// (or for good when it loops, until force_brake); a storage renderer shows one water
// storage of a hydro plant: a background, a level, an overlay and a foreground hung on an
// object of its parent's animation, the level still at the time its fill chooses.
#include <memory>
#include <set>
#include <string>

#include "kolta/math/vector2.h"
#include "verdane/vegetation/vegetation_state_renderable.h"

namespace kolta::verdane {

class ByNameVegetationStateRenderable : public VegetationStateRenderable {
public:
    ByNameVegetationStateRenderable() = default;
    ByNameVegetationStateRenderable(Vegetation* plant, const std::string& name, bool interruptible);
    ~ByNameVegetationStateRenderable() override;

    // The base record, u32 version 0, the name and the interruptible byte; loop, offset
    // and priority come from the configuration.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    // Held while the animation plays (for good when looping) unless interruptible or
    // braked; leaving rewinds it and clears the brake.
    bool can_leave() const override;
    // A missing animation has nothing to play and counts as finished.
    bool is_finished() const override;
    std::set<std::string> collect_animation_files() const override;
    void preload(const std::string& location) override;
    int draw_priority() const override { return draw_priority_; }
    std::shared_ptr<fw::a3d::AnimationRender> animation(const std::string& location) override;

    const std::string& name() const { return name_; }
    bool interruptible() const { return interruptible_; }
    bool loop() const { return loop_; }
    const math::Vector2<int>& offset() const { return offset_; }

private:
    void init_own_properties();

    math::Vector2<int> offset_{0, 0};
    std::string name_;
    bool interruptible_ = false;
    int draw_priority_ = 0;
    std::shared_ptr<fw::FwPropertyHolder> own_properties_;
    bool loop_ = false;
};

class ChangeCapacityStateRenderable : public VegetationStateRenderable {
public:
    // Four renders of one storage, each with a time of its own.
    struct StorAnimsObj {
        std::shared_ptr<fw::a3d::AnimationRender> overlay;
        std::shared_ptr<fw::a3d::AnimationRender> level;
        std::shared_ptr<fw::a3d::AnimationRender> foreground;
        std::shared_ptr<fw::a3d::AnimationRender> background;
    };

    ChangeCapacityStateRenderable() = default;
    // The parent is held weakly: it owns this renderer.
    ChangeCapacityStateRenderable(const std::shared_ptr<VegetationStateRenderable>& parent, Vegetation* plant,
                                  const std::string& name);
    ~ChangeCapacityStateRenderable() override;

    // The base record, u32 version 0, the name, the fill and the parent's shared reference.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    void draw(Fw::Graphics& g) override;
    void update(float dt) override;
    bool can_leave() const override { return false; }
    bool is_finished() const override { return false; }
    std::set<std::string> collect_animation_files() const override;
    void preload(const std::string& location) override;
    int draw_priority() const override { return draw_priority_; }
    std::shared_ptr<fw::a3d::AnimationRender> animation(const std::string& location) override;
    // The four renders, made once all four files are found; none before.
    std::shared_ptr<StorAnimsObj> stor_anims(const std::string& location);

    void set_fill(float fraction) { fill_ = fraction; }
    float fill() const { return fill_; }
    const std::string& name() const { return name_; }
    const std::string& node_name() const { return node_name_; }
    std::shared_ptr<VegetationStateRenderable> parent() const { return parent_.lock(); }
    void set_parent(const std::shared_ptr<VegetationStateRenderable>& parent) { parent_ = parent; }
    void on_node_name_changed(const std::string& value);

private:
    void init_own_properties();

    std::weak_ptr<VegetationStateRenderable> parent_;
    std::shared_ptr<StorAnimsObj> anims_;
    std::string node_name_;
    std::string name_;
    int draw_priority_ = 0;
    float fill_ = 0.0f;
    std::shared_ptr<fw::FwPropertyHolder> own_properties_;
};

}  // namespace kolta::verdane
