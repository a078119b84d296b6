#pragma once
// A material object the player picks up with a press, drags with the pointer and releases
// over other objects of the scene. The object decides whether it may be taken ("can_take"
// conditions, "cant_take_actions" when not), what a release over each named object runs
// ("use_on_objects"), whether it stays in the hand afterwards ("keep_in_hand") and whether
// it flies back to its place ("place_back"). The scene input handler performs the drag.
// Main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/lw_engine/objects/core/material_scene_object.h"

namespace kolta::fw_game::lw_engine {

class ObjectInHandSceneObject : public MaterialSceneObject {
public:
    static constexpr uint32_t version = 1;

    struct ObjectData {
        ActionList actions;
        bool keep_in_hand = false;
        std::shared_ptr<fw::FwPropertyHolder> holder;
    };

    ObjectInHandSceneObject();
    explicit ObjectInHandSceneObject(std::string name, int32_t deep_level = 0);
    ~ObjectInHandSceneObject() override;

    void save(io::OStream& s) const override;
    // Version 0 holds the material part only.
    void load(io::IStream& s) override;
    void update(float dt) override;
    void on_attached() override;
    void on_detached() override;
    const std::string& cursor() const override;
    std::string default_cursor() const override { return "active_object"; }

    void on_can_take_conditions_changed(const std::string& conditions);
    void on_cant_take_actions_changed(const std::string& ids);
    void on_objects_changed(const std::string& names);

    bool can_take() const;
    // True when an action ran.
    bool run_cant_take_actions();
    bool place_back() const { return place_back_; }
    // Runs the actions of a release here; true when the object leaves the hand.
    bool use_on_objects();
    // The picture of this object meets the other's (every 8th pixel sampled).
    bool overlaps(const RenderableSceneObject& other) const;
    void target_names(std::vector<std::string>& out) const;
    bool target_has_hint_action(const std::string& target);

    const std::map<std::string, std::shared_ptr<ObjectData>>& targets() const { return targets_; }
    // Tools and tests: a target's actions without the properties.
    void set_target_actions(const std::string& target, ActionList actions, bool keep_in_hand = false);
    const NamedProperties& can_take_record() const { return can_take_; }
    const ActionList& cant_take_actions() const { return cant_take_actions_; }

    // Whether the game resources hold a "cursors/dragging" picture; asked once per process.
    // Tests set the answer.
    static void set_dragging_cursor_known(bool known);

private:
    std::shared_ptr<RenderableSceneObject> target_object(const std::string& name);

    std::map<std::string, std::shared_ptr<ObjectData>> targets_;
    std::map<std::string, std::weak_ptr<RenderableSceneObject>> target_cache_;
    bool design_check_pending_ = true;
    bool place_back_ = true;
    ActionList cant_take_actions_;
    NamedProperties can_take_;
    std::shared_ptr<fw::FwPropertyHolder> use_on_objects_holder_;
    std::shared_ptr<fw::FwPropertyHolder> can_take_holder_;
    std::shared_ptr<fw::FwPropertyHolder> cant_take_actions_holder_;
    mutable std::string cursor_name_;
};

}  // namespace kolta::fw_game::lw_engine
