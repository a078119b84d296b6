#pragma once
// The farm game's tasks: the generic property tasks bound to the running game. A task's
// conditions are the game's condition kinds and its actions go to the game's action bus;
// activating it lights the quest button and tells the current town's quest panel,
// completing it counts into the player's profile, reports to the usage statistics and
// tells the panel. Main thread only.
#include <memory>

#include "verdane/quests/properties_tasks.h"

namespace kolta::verdane {

class Game;

class VDTask : public fw::properties_tasks::PropertiesBaseTask {
public:
    explicit VDTask(Game* game);

protected:
    // u32 0.
    void write_extra(io::OStream& s) const override;
    // One u32, any value.
    void read_extra(io::IStream& s) override;
    void on_activated() override;
    void on_completed() override;
    bool check_conditions(const fw_game::NamedProperties& record) override;

private:
    Game* game_;
};

class VDTaskBuilder : public fw::properties_tasks::PropertiesBaseTaskBuilder {
public:
    explicit VDTaskBuilder(Game* game) : game_(game) {}
    fw::properties_tasks::PropertiesBaseTaskPtr create() override { return std::make_shared<VDTask>(game_); }

private:
    Game* game_;
};

class VDTasksActionsDispatcher : public fw::properties_tasks::PropertiesTasksActionDispatcher {
public:
    explicit VDTasksActionsDispatcher(Game* game) : game_(game) {}
    // Each record whose conditions hold is posted at once as "custom_action", as it is:
    // no location and no delay are added.
    void dispatch(fw::ActionList& actions) override;

private:
    Game* game_;
};

}  // namespace kolta::verdane
