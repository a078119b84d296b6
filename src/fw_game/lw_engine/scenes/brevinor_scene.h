#pragma once
// The scene of the adventure engine: its objects (owned by the base scene in insertion
// order), an index of its material objects ordered by deep level, direct references to
// its one-of-a-kind helper objects, its per-scene helpers (fades, drops, rotations, sub
// scenes, exits, cover mask), the queues and registers of the action language, and the
// saved state of all of it (version 17 written, 0 to 17 read). Main thread only.
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fw_game/logic/base_scene.h"
#include "fw_game/lw_engine/actions/skipable_blocks_manager.h"
#include "fw_game/lw_engine/game_objects/engine_dialogs.h"
#include "fw_game/lw_engine/scenes/drop_controllers.h"
#include "fw_game/lw_engine/scenes/fade_controllers.h"
#include "fw_game/lw_engine/scenes/object_pictures.h"
#include "fw_game/lw_engine/scenes/scene_exits.h"
#include "fw_game/lw_engine/scenes/scene_helpers.h"
#include "fw_game/lw_engine/scenes/zoom_objects.h"
#include "fw_game/named_properties.h"

namespace kolta::fw_game::logic {
class ActionSubscriptions;
struct BaseAction;
}  // namespace kolta::fw_game::logic

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::fw_game::lw_engine {

class BaseMiniGameSceneObject;
class DeepLevelMapControl;
class BlinksSceneObject;
class ItemsByNameGroupManagerSceneObject;
class KeyHolderSceneObject;
class MaterialSceneObject;
class RenderableSceneObject;
class SceneResourcesObject;
class ScriptSceneObject;
class SoundsSceneObject;

class BrevinorScene : public logic::BaseScene {
public:
    static constexpr uint32_t version = 17;

    struct DelayedAction {
        float seconds_left = 0;
        NamedProperties action;
    };

    BrevinorScene();
    explicit BrevinorScene(std::string name);
    ~BrevinorScene() override;

    void save(io::OStream& s) const override;
    // A version newer than 17 fails the stream.
    void load(io::IStream& s) override;
    // The scene's level file is registered before its objects attach, so that they find
    // their settings: a scene read with a saved game (the farm's resumed mini games among
    // them) comes before the game has registered it.
    void on_loading_objects() override;

    // The frame: nothing while the group resource manager loads; otherwise the objects,
    // the sub-scene grouping, queued removals, due delayed actions, the helpers, then the
    // mini games' start and end.
    void update(float dt) override;
    // Into the game: the input handler joins the scene.
    void on_attached() override;
    void on_detached() override;
    // The game attached: the action handler subscribed, the objects activated, the
    // scene's parameters, exits, skipable blocks and on-hint actions bound, and the
    // objects' minimum deep level reset.
    void activate() override;
    // The game detached: the same undone, the cover mask made first.
    void deactivate() override;
    void on_object_activated(const std::shared_ptr<logic::BaseSceneObject>& object) override;

    void on_object_added(const std::shared_ptr<logic::BaseSceneObject>& object) override;
    void on_object_removing(const std::shared_ptr<logic::BaseSceneObject>& object) override;

    virtual std::shared_ptr<logic::BaseInputHandler> create_input_handler();
    // The scene's share of its game's actions (scene_actions.cpp), subscribed while active:
    // the engine messages addressed to it and the custom kinds that act on its objects,
    // scripts, sounds, mini games and action blocks.
    virtual void handle_action(const logic::BaseAction& action);
    // The dialogs' sounds: a common sound, or one of this scene's; the playing handle.
    uint32_t play_dialog_sound(const std::string& name, bool common) const;
    // A dialog starts: the cursor turns normal unless an item is in the hand, and the
    // dialog's control goes onto the game screen above the interface.
    void attach_dialog_control();

    void object_deep_level_changed(const RenderableSceneObject* object);
    size_t ordered_objects_size() const { return ordered_objects_.size(); }
    std::weak_ptr<MaterialSceneObject> ordered_object(size_t index) const { return ordered_objects_.at(index).ref; }

    void queue_removal(std::shared_ptr<RenderableSceneObject> object);
    void remove_queued_objects();
    void add_delayed_action(const NamedProperties& action, float delay);
    // Counts every entry down by dt and dispatches the due ones as "custom_action", in
    // list order; entries added meanwhile count down in the same pass.
    void run_delayed_actions(float dt);
    // At most this many delayed actions are dispatched in one frame.
    static constexpr int max_delayed_actions_per_frame = 256;
    const std::list<DelayedAction>& delayed_actions() const { return delayed_actions_; }
    // Inserts the action's "prop_base"; false when it has none or ran before.
    bool mark_executed_once(const NamedProperties& action);
    bool was_executed_once(const NamedProperties& action) const;

    bool has_event(const std::string& name) const { return active_events_.count(name) != 0; }
    void add_event(const std::string& name) { active_events_.insert(name); }
    void remove_event(const std::string& name) { active_events_.erase(name); }

    size_t script_objects_size() const { return script_objects_.size(); }
    std::weak_ptr<ScriptSceneObject> script_object(size_t index) const { return script_objects_.at(index); }

    // Every renderable object in list order.
    void collect_renderable_objects(std::vector<std::shared_ptr<RenderableSceneObject>>& out) const;

    uint32_t reserved_word() const { return reserved_word_; }
    std::shared_ptr<KeyHolderSceneObject> key_holder() const { return key_holder_.lock(); }
    const std::shared_ptr<ItemsByNameGroupManagerSceneObject>& items_by_name_group_manager() const {
        return items_by_name_group_manager_;
    }
    const std::shared_ptr<SceneResourcesObject>& scene_resources() const { return scene_resources_; }
    // The first sounds object among the objects, found by type; null when there is none.
    SoundsSceneObject* find_sounds_object() const;
    const std::shared_ptr<BlinksSceneObject>& blinks() const { return blinks_; }
    const std::shared_ptr<logic::BaseInputHandler>& input_handler() const { return input_handler_; }
    const std::shared_ptr<BaseMiniGameSceneObject>& active_mini_game() const { return active_mini_game_; }
    void set_active_mini_game(std::shared_ptr<BaseMiniGameSceneObject> game) { active_mini_game_ = std::move(game); }
    const std::shared_ptr<BaseMiniGameSceneObject>& next_mini_game() const { return next_mini_game_; }
    const std::string& active_mini_game_name() const { return active_mini_game_name_; }
    // Left, unfinished mini games by name, waiting to be resumed.
    const std::map<std::string, std::shared_ptr<BaseMiniGameSceneObject>>& left_mini_games() const {
        return mini_games_;
    }
    // "start_mini_game": ignored while a game is current or when either word is empty; a
    // left game of that name is resumed, else one is created; every kind joins the scene.
    void start_mini_game(const std::string& type, const std::string& name);
    // "skip_block": skips the block when forced or ready; skipping the current game's
    // block solves the game.
    void skip_block(const std::string& name, bool forced);

    LWDialogManager& dialog_manager() { return dialog_manager_; }
    const LWDialogManager& dialog_manager() const { return dialog_manager_; }
    FadeControllersHolder& fade_controllers() { return fade_controllers_; }
    DropControllersHolder& drop_controllers() { return drop_controllers_; }
    RotationsHolder& rotations() { return rotations_; }
    SubScenesHolder& sub_scenes() { return sub_scenes_; }
    SkipableBlocksManager& skipable_blocks() { return skipable_blocks_; }
    SceneExitRectsHolder& exit_rects() { return exit_rects_; }
    ObjectsCoverMask& objects_cover_mask() { return objects_cover_mask_; }
    ZoomObjectsManager& zoom_objects() { return zoom_objects_; }
    const ZoomObjectsManager& zoom_objects() const { return zoom_objects_; }
    bool visit_once() const { return visit_once_; }
    // The scene's "params" holder while the scene is active; null otherwise.
    fw::FwPropertyHolder* params() const { return params_.get(); }
    // The configured actions to run on a hint, refilled on each activation.
    const std::vector<std::shared_ptr<NamedProperties>>& on_hint_actions() const { return on_hint_actions_; }
    // Design mode: the actions "user_defined" runs.
    const std::vector<std::shared_ptr<NamedProperties>>& user_defined_actions() const { return user_defined_actions_; }
    const std::string& current_sub_scene() const { return sub_scenes_.current(); }

    // Design mode: the map of the scene's depth while it is shown, and the holder of the
    // click-mask overlay while it is shown.
    const std::shared_ptr<DeepLevelMapControl>& deep_level_map_control() const { return deep_level_map_control_; }
    const RenderablesHolder* input_mask_renderables() const { return input_mask_renderables_.get(); }

private:
    // The designer's scene tools (scene_design_actions.cpp); false for other actions.
    bool handle_design_action(const logic::BaseAction& action);
    void toggle_deep_level_map();
    void toggle_input_masks();
    void glue_scene_objects(bool trim_only);
    void reread_layer_positions();

    // An entry is erased while its object is still alive, so the plain pointer beside the
    // weak one is always valid and the ordering compares without locking.
    struct OrderedEntry {
        std::weak_ptr<MaterialSceneObject> ref;
        const MaterialSceneObject* object;
    };

    void handle_custom_action(const NamedProperties& block);
    void show_or_hide(const NamedProperties& block, bool show);
    void start_script(const NamedProperties& block);
    // After the objects' update: the skip block, the follower, the end and the promotion.
    void update_mini_games();
    void insert_ordered(const std::shared_ptr<MaterialSceneObject>& object);
    void insert_ordered(const OrderedEntry& entry);
    std::string scene_params_path() const;
    void bind_configuration();

    uint32_t reserved_word_ = 0;
    std::vector<OrderedEntry> ordered_objects_;
    std::vector<std::shared_ptr<RenderableSceneObject>> objects_to_remove_;
    std::vector<std::weak_ptr<ScriptSceneObject>> script_objects_;
    std::map<std::string, std::shared_ptr<ScriptSceneObject>> stopped_scripts_;
    std::set<std::string> active_events_;
    std::shared_ptr<BlinksSceneObject> blinks_;
    LWDialogManager dialog_manager_;
    FadeControllersHolder fade_controllers_;
    DropControllersHolder drop_controllers_;
    RotationsHolder rotations_;
    SkipableBlocksManager skipable_blocks_{this};
    SubScenesHolder sub_scenes_;
    std::shared_ptr<BaseMiniGameSceneObject> active_mini_game_;
    std::shared_ptr<BaseMiniGameSceneObject> next_mini_game_;
    std::string active_mini_game_name_;
    std::map<std::string, std::shared_ptr<BaseMiniGameSceneObject>> mini_games_;
    std::list<DelayedAction> delayed_actions_;
    std::set<std::string> executed_prop_bases_;
    std::weak_ptr<KeyHolderSceneObject> key_holder_;
    std::shared_ptr<ItemsByNameGroupManagerSceneObject> items_by_name_group_manager_;
    std::shared_ptr<SceneResourcesObject> scene_resources_;
    std::shared_ptr<logic::BaseInputHandler> input_handler_;
    bool visit_once_ = true;
    SceneExitRectsHolder exit_rects_;
    ObjectsCoverMask objects_cover_mask_;
    ZoomObjectsManager zoom_objects_{this};
    // The scene's share of its game's actions, while the scene is active in a session.
    std::unique_ptr<logic::ActionSubscriptions> action_subscriptions_;
    // Bound configuration while the scene is active; their updaters end with them.
    std::shared_ptr<fw::FwPropertyHolder> params_;
    std::shared_ptr<fw::FwPropertyHolder> on_hint_params_;
    std::shared_ptr<fw::FwPropertyHolder> user_defined_params_;
    std::vector<std::shared_ptr<NamedProperties>> on_hint_actions_;
    std::vector<std::shared_ptr<NamedProperties>> user_defined_actions_;
    bool delayed_actions_overflow_logged_ = false;
    std::shared_ptr<DeepLevelMapControl> deep_level_map_control_;
    std::unique_ptr<RenderablesHolder> input_mask_renderables_;
};

// The first material object of the deep-level order with exactly that name.
std::shared_ptr<MaterialSceneObject> find_scene_object(const BrevinorScene& scene, const std::string& name);

}  // namespace kolta::fw_game::lw_engine
