#pragma once
// The adventure engine's game: one play-through of a scenario. It holds the scenario, the
// current scene and the one about to replace it, the scenes already visited (kept alive
// for re-entry), the preparations of scenes that may come next, the global marks and the
// custom actions waiting for their scene; it runs the scene change with its transitions
// and saves all of it (version 6).
//
// Threads: the game lives on the main thread. A threaded scene switch does everything on
// the main thread except waiting for the scene's resource group: a worker blocks until the
// group is loaded, the manager is idle or it is told to stop, then posts "scene_loaded"
// to the session's dispatcher, whose next dispatch finishes the switch on the main
// thread. Detaching or destroying the game joins the worker.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/named_properties.h"

namespace kolta::fw_game {
class BaseRenderable;
}

namespace kolta::fw_game::logic {
class ActionSubscriptions;
class BaseScene;
struct BaseAction;
}  // namespace kolta::fw_game::logic

namespace kolta::resources {
class GroupResourceManager;
}

namespace kolta::fw_game::lw_engine {

class BaseChangeSceneRenderable;
class BrevinorGame;
class BrevinorGameScenario;
class BrevinorScene;
class GameDifficultRules;
class NextScenePreparer;
class AmbientSoundsManager;
class SceneResourcesObject;

// The game's global scripts: running scripts by name with their class, driven by the
// game's update, detach, restart, save and load and by the input handler's pointer calls.
// The scripting library installs the implementation that runs them; without it the game
// keeps the names and their flags. Saved: u32 1, the count, then per name (in order) the
// name, the class, the created and attached bytes and the script's own data.
class GameScripts {
public:
    struct Entry {
        std::string class_name;
        bool created = false;
        bool attached = false;
    };

    virtual ~GameScripts() = default;
    // An existing name is left as it is.
    virtual void add_script(const std::string& name, const std::string& class_name);
    virtual void update(float dt) {}
    virtual void on_mouse_move() {}
    virtual void on_lb_down() {}
    virtual void on_lb_up() {}
    // Every attached script leaves; it attaches again on the next update.
    virtual void detach_all();
    // Detaches and forgets every script.
    virtual void clear();
    virtual void save(io::OStream& s) const;
    // A newer block fails the stream; version 0 takes each name as its class.
    virtual void load(io::IStream& s);

    // The older name of add_script.
    void start_script(const std::string& name, const std::string& class_name) { add_script(name, class_name); }
    // The running scripts' classes by name.
    std::map<std::string, std::string> running() const;
    const std::map<std::string, Entry>& entries() const { return entries_; }

protected:
    // The script's own data after its entry; nothing without scripts.
    virtual void save_script(const std::string& name, io::OStream& s) const {}
    // Makes the script of a loaded entry and reads its data; false when it cannot be made,
    // which fails the load: the data has no length and the rest could not be read.
    virtual bool load_script(const std::string& name, const Entry& entry, io::IStream& s) { return true; }
    virtual void forget_scripts() {}

    std::map<std::string, Entry> entries_;
};

// Makes the scripts of a game; the scripting library installs one at start-up.
using GameScriptsMaker = std::function<std::unique_ptr<GameScripts>(BrevinorGame& game)>;
void set_game_scripts_maker(GameScriptsMaker maker);

// The group resource manager the engine uses: the application's, unless one is set
// (tests, tools). Null when there is neither.
resources::GroupResourceManager* engine_group_manager();
void set_engine_group_manager(resources::GroupResourceManager* manager);

const logic::ActionType& scene_loaded_action();

class BrevinorGame : public logic::BaseGame {
public:
    static constexpr uint32_t version = 6;

    struct VisitedScene {
        std::shared_ptr<logic::BaseScene> scene;
        bool started = false;
    };
    using ActionList = std::vector<std::shared_ptr<NamedProperties>>;

    BrevinorGame();
    ~BrevinorGame() override;

    void save(io::OStream& s) const override;
    // A version newer than 6 fails the stream.
    void load(io::IStream& s) override;
    // Attach: the objects, the action handlers, "attach_scene" for the current scene.
    void activate() override;
    // Detach: a scene switch under way is finished first.
    void deactivate() override;
    void on_update(float dt) override;

    virtual void add_interface_objects();
    virtual void remove_interface_objects();
    virtual std::shared_ptr<logic::BaseGameObject> create_inventory_object();
    virtual std::shared_ptr<logic::BaseGameObject> create_hint_object();
    virtual std::shared_ptr<logic::BaseGameObject> create_tasks_object();
    virtual std::shared_ptr<logic::BaseGameObject> create_extra_interface_object();
    // The guide button with its gallery of the game's scenes; none for a game without one.
    virtual std::shared_ptr<logic::BaseGameObject> create_guide_object();
    virtual std::shared_ptr<BrevinorGameScenario> create_scenario();
    // Empty: no transition. May change the layer and the second number.
    virtual std::shared_ptr<BaseChangeSceneRenderable> create_change_scene_renderable(
        const std::shared_ptr<logic::BaseScene>& current, const std::shared_ptr<logic::BaseScene>& next, int& layer,
        int& second);
    virtual std::shared_ptr<BaseChangeSceneRenderable> create_show_scene_renderable(
        const std::shared_ptr<logic::BaseScene>& current, const std::shared_ptr<logic::BaseScene>& next);
    virtual bool hides_layers_while_loading() const { return true; }
    virtual float ambients_fade_out_time() const { return 1.0f; }

    bool start_scenario(const std::string& folder);
    bool load_scenario();
    bool make_next_scene(int32_t index);

    const std::shared_ptr<logic::BaseScene>& current_scene() const { return current_scene_; }
    const std::shared_ptr<logic::BaseScene>& next_scene() const { return next_scene_; }
    const std::shared_ptr<BrevinorGameScenario>& scenario() const { return scenario_; }
    const std::string& change_scene_effect() const { return change_scene_effect_; }
    const std::string& scenario_folder() const { return scenario_folder_; }
    int32_t scene_index() const { return scene_index_; }
    float play_time() const { return play_time_; }
    bool game_start_pending() const { return game_start_pending_; }
    bool scenario_complete_pending() const { return scenario_complete_pending_; }
    const std::set<std::string>& global_marks() const { return global_marks_; }
    const std::set<std::string>& no_auto_load_scenes() const { return no_auto_load_scenes_; }
    const std::map<std::string, VisitedScene>& visited_scenes() const { return visited_scenes_; }
    const std::map<std::string, std::list<std::shared_ptr<NamedProperties>>>& pending_custom_actions() const {
        return pending_custom_actions_;
    }
    // The left scene's sounds while they fade out; empty once they all stopped.
    const std::shared_ptr<AmbientSoundsManager>& ambients_fade() const { return ambients_fade_; }
    const std::map<std::string, std::shared_ptr<NextScenePreparer>>& scene_preparers() const {
        return scene_preparers_;
    }
    const std::set<std::string>& requested_groups() const { return requested_groups_; }
    const std::shared_ptr<GameDifficultRules>& difficulty_rules() const { return difficulty_rules_; }
    void set_difficulty_rules(std::shared_ptr<GameDifficultRules> rules) { difficulty_rules_ = std::move(rules); }
    GameScripts& scripts() { return *scripts_; }
    const std::shared_ptr<BaseChangeSceneRenderable>& change_scene_renderable() const {
        return change_scene_renderable_;
    }
    const std::shared_ptr<BaseChangeSceneRenderable>& show_scene_renderable() const {
        return show_scene_renderable_;
    }

    // From the start of a threaded switch until its tail.
    bool is_loading_scene() const { return loading_.load(); }
    bool is_changing_scene() const;
    bool has_global_mark(const std::string& name) const { return global_marks_.count(name) != 0; }
    void set_global_mark(const std::string& name, bool set) {
        if (set)
            global_marks_.insert(name);
        else
            global_marks_.erase(name);
    }
    std::shared_ptr<logic::BaseScene> started_scene(const std::string& name) const;

    // The game's action handler: "scene_complete", "restart_current_scene", "draw_marks"
    // and "custom_action".
    void handle_action(const logic::BaseAction& action);
    // Appends the block to the actions waiting for its "scene_name"; nothing without one.
    void queue_for_scene(const std::shared_ptr<NamedProperties>& block);

    void switch_to_next_scene();
    void prepare_next_scenes_resources();
    void request_resource_group(const std::string& name);
    void release_requested_groups();
    // Finishes a threaded switch whose worker has ended; nothing otherwise.
    void finish_scene_loading();

private:
    void run_game_start_actions();
    void enter_music_mode(const std::string& mode);
    void start_threaded_switch();
    void switch_leave_old_scene(std::string& previous_name);
    void switch_enter_new_scene(const std::string& previous_name);
    void loading_tail();
    void stop_loading_worker();
    void change_scene(const NamedProperties& block);
    void restart_current_scene(bool edit_state);
    void remove_from_visited(const NamedProperties& block);
    void handle_custom_action(const NamedProperties& block);
    void end_play_through(bool survey);
    std::shared_ptr<logic::BaseScene> take_prepared(const std::string& name);
    void register_scene_of_index();

    std::shared_ptr<GameDifficultRules> difficulty_rules_;
    std::string scenario_folder_;
    int32_t scene_index_ = 0;
    float play_time_ = 0.0f;
    bool scenario_complete_pending_ = false;
    bool survey_pending_ = false;
    bool game_start_pending_ = true;
    std::unique_ptr<GameScripts> scripts_;
    std::map<std::string, std::list<std::shared_ptr<NamedProperties>>> pending_custom_actions_;
    std::set<std::string> global_marks_;
    std::map<std::string, std::shared_ptr<NextScenePreparer>> scene_preparers_;
    std::map<std::string, VisitedScene> visited_scenes_;
    std::set<std::string> no_auto_load_scenes_;
    std::set<std::string> requested_groups_;
    std::shared_ptr<BaseChangeSceneRenderable> change_scene_renderable_;
    std::shared_ptr<BaseChangeSceneRenderable> show_scene_renderable_;
    // The left scene's ambient sounds while they fade out, with that scene's resources.
    std::shared_ptr<AmbientSoundsManager> ambients_fade_;
    std::shared_ptr<SceneResourcesObject> previous_scene_resources_;
    std::shared_ptr<logic::BaseScene> current_scene_;
    std::shared_ptr<logic::BaseScene> next_scene_;
    std::string change_scene_effect_;
    std::shared_ptr<BaseRenderable> design_marks_renderable_;
    std::shared_ptr<BrevinorGameScenario> scenario_;
    std::unique_ptr<logic::ActionSubscriptions> subscriptions_;

    // The threaded switch: the busy mark, whether its hiding actions were sent, the
    // previous scene's name, and the worker that waits for the resource group.
    std::atomic<bool> loading_{false};
    bool layers_hidden_ = false;
    std::string loading_previous_name_;
    std::thread loading_worker_;
    std::mutex worker_lock_;
    std::condition_variable worker_signal_;
    bool worker_stop_ = false;
};

// The current game of the application's game screen system; null when a link is missing
// or the session's game is not an engine game.
BrevinorGame* current_game();
// Plays the scene's sounds by name while the scene lives; empty when the scene is not the
// current scene of its game. Holds the scene weakly.
std::function<void(const std::string&)> scene_sound_player(const std::shared_ptr<logic::BaseScene>& scene);

// The application's loading mode, when there is an application.
void set_app_loading_mode(bool loading);

// The scene names a scene can lead to: the "name" of every entry of its level file whose
// path ends in "change_scene", and the targets of its exits.
void collect_next_scene_names(const logic::BaseScene& scene, std::set<std::string>& names);
// The game of the scene; null when the scene is in no game or its game is another kind.
BrevinorGame* game_of_scene(const logic::BaseScene& scene);

}  // namespace kolta::fw_game::lw_engine
