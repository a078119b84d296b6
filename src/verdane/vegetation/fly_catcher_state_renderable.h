#pragma once
// The composite renderer of plants with independently animated parts: per numbered node
// (a fly-catcher's head, a hydro plant's storage) a map from node state to renderer and
// the node's state, drawn with an optional body in the order of their draw priorities.
// The plant never leaves the composite's state; node states change instead. The caught-bug
// renderer draws a held bug inside its head's catch animation.
#include <map>
#include <memory>
#include <string>

#include "kolta/math/vector2.h"
#include "verdane/vegetation/vegetation_state_renderable.h"

namespace kolta::verdane {

class Bug;

class FlyCatcherVegetationStateRenderable : public VegetationStateRenderable {
public:
    using StateRenderers = std::map<std::string, std::shared_ptr<VegetationStateRenderable>>;
    struct Nodes {
        std::map<int, StateRenderers> renderers;
        std::map<int, std::string> states;
    };

    FlyCatcherVegetationStateRenderable();
    FlyCatcherVegetationStateRenderable(Vegetation* plant, bool with_body);
    ~FlyCatcherVegetationStateRenderable() override;

    // The base record, u32 version 0, the node maps, the node states, the body.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    void draw(Fw::Graphics& g) override;
    void update(float dt) override;
    bool can_leave() const override { return false; }
    std::set<std::string> collect_animation_files() const override;
    void preload(const std::string& location) override;
    std::shared_ptr<fw::a3d::AnimationRender> animation(const std::string& location) override;

    void set_node_renderer(int node, const std::string& state, std::shared_ptr<VegetationStateRenderable> renderer);
    // Switches unless the current state's renderer holds it; the same state asks too.
    void set_node_state(int node, const std::string& state);
    // The renderer of the node's current state; none when it has none.
    std::shared_ptr<VegetationStateRenderable> node_renderer(int node) const;
    std::string node_state(int node) const;
    const Nodes& nodes() const { return *nodes_; }
    const std::shared_ptr<NormalVegetationStateRenderable>& body() const { return body_; }

private:
    std::unique_ptr<Nodes> nodes_;
    std::shared_ptr<NormalVegetationStateRenderable> body_;
};

class CatchedBugStateRenderable : public VegetationStateRenderable {
public:
    CatchedBugStateRenderable() = default;
    CatchedBugStateRenderable(Vegetation* plant, const std::shared_ptr<Bug>& bug, int stage);
    ~CatchedBugStateRenderable() override;

    // The base record, u32 version 0, the bug, the stage. The bug is written as a shared
    // reference: the plant's renderers come before its behaviours in its record, so this
    // is where the held bug first appears, and the head's shared reference must meet the
    // same object.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    void draw(Fw::Graphics& g) override;
    bool can_leave() const override { return is_finished(); }
    // Played once, or braked; a missing animation has nothing to play.
    bool is_finished() const override;
    std::set<std::string> collect_animation_files() const override;
    void preload(const std::string& location) override;
    int draw_priority() const override { return draw_priority_; }
    std::shared_ptr<fw::a3d::AnimationRender> animation(const std::string& location) override;

    std::string catch_name() const;
    Bug* bug() const { return bug_; }
    int stage() const { return stage_; }

private:
    void init_own_properties();

    Bug* bug_ = nullptr;
    std::weak_ptr<Bug> weak_bug_;
    int stage_ = 0;
    math::Vector2<int> offset_{0, 0};
    int draw_priority_ = 0;
    std::shared_ptr<fw::FwPropertyHolder> own_properties_;
};

}  // namespace kolta::verdane
