#pragma once
// Named one-shot rules of a scene and the scene's completion. A trigger lives in its
// scene from "start_trigger" until the first update at which its conditions hold (or a
// "do_trigger" forced it): it then runs its actions and leaves the scene. The completion
// object waits for one action type per task of the scene, runs the level's stored
// actions of each type on the update after it arrives, and dispatches "scene_complete"
// once nothing is awaited any more. Both read their lists from the scene's level file
// when they join the game, and save only their state. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/interned_name.h"
#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/game/scenario.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"

namespace kolta::fw {
class FwPropertyHolder;
}
namespace kolta::fw_game::logic {
class ActionSubscriptions;
}

namespace kolta::fw_game::lw_engine {

class TriggerSceneObject : public LWSceneObject {
public:
    static constexpr uint32_t version = 1;

    TriggerSceneObject();
    explicit TriggerSceneObject(std::string name);
    ~TriggerSceneObject() override;

    void save(io::OStream& s) const override;
    // A block of version 0 has no forced flag: it reads false.
    void load(io::IStream& s) override;
    // Fires when forced or when the conditions hold, then leaves the scene.
    void update(float dt) override;
    void activate() override;
    void deactivate() override;

    void handle_action(const logic::BaseAction& action);
    bool forced() const { return forced_; }
    const ActionList& actions() const { return actions_; }
    const NamedProperties& condition() const { return condition_; }

private:
    bool forced_ = false;
    ActionList actions_;
    NamedProperties condition_;
    std::shared_ptr<kolta::fw::FwPropertyHolder> actions_holder_;
    std::shared_ptr<kolta::fw::FwPropertyHolder> conditions_holder_;
    std::shared_ptr<logic::ActionSubscriptions> subscriptions_;
};

class CompleteConditionSceneObject : public LWSceneObject, public CompleteConditions {
public:
    static constexpr uint32_t version = 0;

    struct CompleteActionsData {
        ActionList actions;
        std::shared_ptr<kolta::fw::FwPropertyHolder> actions_holder;
    };

    CompleteConditionSceneObject();
    ~CompleteConditionSceneObject() override;

    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    void update(float dt) override;
    void activate() override;
    void deactivate() override;

    void add_awaited(const InternedName& type) { awaited_.push_back(type); }
    void add_condition(const std::string& action_type) override { add_awaited(InternedName(action_type)); }
    void handle_action(const logic::BaseAction& action);

    const std::vector<InternedName>& awaited() const { return awaited_; }
    const std::vector<InternedName>& happened() const { return happened_; }
    bool completed() const { return completed_; }

private:
    std::vector<InternedName> awaited_;
    std::vector<InternedName> happened_;
    std::map<InternedName, std::shared_ptr<CompleteActionsData>> complete_actions_;
    bool completed_ = false;
    std::shared_ptr<logic::ActionSubscriptions> subscriptions_;
};

// The scene's part of the action language: "start_trigger", "stop_trigger", "execute"
// and "actions_group". True when the record was one of them.
bool handle_scene_flow_action(BrevinorScene& scene, const NamedProperties& record);
// The first trigger of the scene with that name.
std::shared_ptr<TriggerSceneObject> find_trigger(const BrevinorScene& scene, const std::string& name);
// Runs the scene's stored list "root/scenes/<scene>/stored_actions/<name>".
void run_stored_actions(BrevinorScene& scene, const std::string& name);

}  // namespace kolta::fw_game::lw_engine
