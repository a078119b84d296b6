#pragma once
// The by-name item groups of a scene: items of enabled groups may be listed by the find
// task, a group needs its configured number of finds ("need_objects", all its items when
// 0), runs its completion actions once when it has them, and "item_by_name_change_group"
// moves items between groups. The totals are rebuilt from the items still in the scene on
// the first update after attach or load, because found items have left the scene. Main
// thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "fw_game/logic/game_objects.h"
#include "fw_game/lw_engine/actions/action_basics.h"

namespace kolta::fw {
class FwPropertyHolder;
}
namespace kolta::fw_game::logic {
class ActionSubscriptions;
struct BaseAction;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::lw_engine {

class BrevinorScene;

class ItemsByNameGroupManagerSceneObject : public logic::BaseSceneObject {
public:
    // The completion action list of one group and the holder whose "actions" fills it.
    struct ActionsProp {
        ActionList actions;
        std::shared_ptr<fw::FwPropertyHolder> holder;
    };

    ItemsByNameGroupManagerSceneObject();
    ~ItemsByNameGroupManagerSceneObject() override;

    // u32 0, the enabled groups, the taken counts (name, i32), the completed groups.
    void save(io::OStream& s) const override;
    // A newer version fails the stream; counts reserve nothing. The totals are rebuilt.
    void load(io::IStream& s) override;
    // Recounts once after attach or load.
    void update(float dt) override;
    void activate() override;
    void deactivate() override;
    void on_detached() override;

    bool is_group_enabled(const std::string& group) const { return enabled_groups_.count(group) != 0; }
    // No total but some finds, or a total no greater than the finds.
    bool is_group_complete(const std::string& group) const;
    // Known: counted, found from, or enabled.
    bool knows_group(const std::string& group) const;
    int32_t total(const std::string& group) const;
    int32_t taken_count(const std::string& group) const;
    bool is_group_actions_run(const std::string& group) const { return completed_groups_.count(group) != 0; }
    bool counted() const { return counted_; }

    void handle_action(const logic::BaseAction& action);
    void recount();
    void load_group_actions(const std::string& group);
    void run_group_actions(const std::string& group);

private:
    BrevinorScene* own_scene() const;
    void on_item_taken(const std::string& group);
    void change_group(const std::string& items, const std::string& group);
    void warn_about_multi_items(BrevinorScene& scene, const std::string& manager);

    std::set<std::string> enabled_groups_;
    std::map<std::string, int32_t> totals_;
    std::map<std::string, int32_t> taken_counts_;
    std::set<std::string> completed_groups_;
    bool counted_ = false;
    std::map<std::string, std::shared_ptr<ActionsProp>> group_actions_;
    std::unique_ptr<logic::ActionSubscriptions> subscriptions_;
};

// The scene's manager answers the conditions' and the find task's group questions.
void install_group_condition_queries();

}  // namespace kolta::fw_game::lw_engine
