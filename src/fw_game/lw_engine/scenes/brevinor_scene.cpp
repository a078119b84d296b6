#include "fw_game/lw_engine/scenes/brevinor_scene.h"

#include <algorithm>

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/saved_lists.h"
#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/actions/input_mask_tools.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/game/scenario.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/scenes/lua_script_faces.h"
#include "fw_game/lw_engine/scenes/scene_input_handler.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "kolta/log_channels.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "resources/group_resource_manager.h"

namespace kolta::fw_game::lw_engine {

namespace {

using logic::kMinReferenceBytes;

template <class T>
void write_reference_map(io::OStream& s, const std::map<std::string, std::shared_ptr<T>>& map) {
    s << uint32_t(map.size());
    for (const auto& [key, object] : map) {
        io::write_string(s, key);
        s << object;
    }
}

template <class T>
void read_reference_map(io::IStream& s, std::map<std::string, std::shared_ptr<T>>& map) {
    map.clear();
    uint32_t count = 0;
    if (!io::read_array_count(s, count, 4 + kMinReferenceBytes)) return;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string key;
        std::shared_ptr<T> object;
        io::read_string(s, key);
        s >> object;
        if (s.ok()) map.emplace(std::move(key), std::move(object));
    }
}

template <class T>
std::shared_ptr<T> read_reference(io::IStream& s) {
    std::shared_ptr<T> object;
    s >> object;
    s.keep_alive().add(object);
    return object;
}

}  // namespace

BrevinorScene::BrevinorScene() : BrevinorScene(std::string()) {}

BrevinorScene::BrevinorScene(std::string name)
    : logic::BaseScene(std::move(name)),
      dialog_manager_([this] { attach_dialog_control(); },
                      [](const std::string& actions, const std::string& path, const std::string& manager_id,
                         gui::DialogActions& out) { enum_actions(actions, path, manager_id, out); },
                      [this](const std::string& sound, bool common) {
                          return static_cast<int32_t>(play_dialog_sound(sound, common));
                      }),
      sub_scenes_(this),
      exit_rects_(this) {}

BrevinorScene::~BrevinorScene() { forget_lua_scene_wrapper(this); }

void BrevinorScene::save(io::OStream& s) const {
    s << version;
    logic::BaseScene::save(s);
    s << reserved_word_;
    s << uint32_t(ordered_objects_.size());
    for (const auto& entry : ordered_objects_) s << entry.ref.lock();
    logic::write_object_list(s, objects_to_remove_);
    dialog_manager_.save(s);
    s << uint32_t(delayed_actions_.size());
    for (const auto& delayed : delayed_actions_) {
        s << uint32_t(0) << delayed.seconds_left;
        delayed.action.save(s);
    }
    s << key_holder_.lock() << items_by_name_group_manager_;
    fade_controllers_.save(s);
    drop_controllers_.save(s);
    s << scene_resources_ << input_handler_;
    sub_scenes_.save(s);
    write_reference_map(s, mini_games_);
    rotations_.save(s);
    skipable_blocks_.save(s);
    s << active_mini_game_ << blinks_;
    write_name_set(s, executed_prop_bases_);
    io::write_string(s, active_mini_game_name_);
    s << next_mini_game_;
    logic::write_weak_list(s, script_objects_);
    // The scripts' sounds are not saved.
    s << uint32_t(0);
    write_reference_map(s, stopped_scripts_);
    exit_rects_.save(s);
    objects_cover_mask_.save(s);
    write_name_set(s, active_events_);
}

void BrevinorScene::on_loading_objects() { register_scene_level_file(name()); }

void BrevinorScene::load(io::IStream& s) {
    uint32_t v = 0;
    // A scene written by a newer program is not read as if it were this version.
    if (!read_block_version(s, version, &v)) return;
    logic::BaseScene::load(s);
    s >> reserved_word_;
    std::vector<std::weak_ptr<MaterialSceneObject>> ordered;
    logic::read_weak_list(s, ordered);
    ordered_objects_.clear();
    for (const auto& ref : ordered) ordered_objects_.push_back({ref, ref.lock().get()});
    objects_to_remove_.clear();
    logic::read_object_list(s, objects_to_remove_);
    dialog_manager_.load(s);
    delayed_actions_.clear();
    uint32_t count = 0;
    if (io::read_array_count(s, count, 16)) {
        for (uint32_t i = 0; i < count && s.ok(); ++i) {
            uint32_t entry_version = 0;
            DelayedAction delayed;
            s >> entry_version >> delayed.seconds_left;
            delayed.action.load(s);
            if (s.ok()) delayed_actions_.push_back(std::move(delayed));
        }
    }
    key_holder_ = read_reference<KeyHolderSceneObject>(s);
    items_by_name_group_manager_ = read_reference<ItemsByNameGroupManagerSceneObject>(s);
    fade_controllers_.load(s);
    drop_controllers_.load(s);
    scene_resources_ = read_reference<SceneResourcesObject>(s);
    input_handler_ = read_reference<logic::BaseInputHandler>(s);
    if (!s.ok()) return;
    if (v >= 1) sub_scenes_.load(s);
    if (v >= 2) read_reference_map(s, mini_games_);
    if (v >= 3) rotations_.load(s);
    // Before version 17 the blocks were kept as seconds left.
    if (v >= 17)
        skipable_blocks_.load(s);
    else if (v >= 4)
        skipable_blocks_.load_seconds_left(s);
    if (v >= 5) active_mini_game_ = read_reference<BaseMiniGameSceneObject>(s);
    if (v >= 6) blinks_ = read_reference<BlinksSceneObject>(s);
    if (v >= 7) read_name_set(s, executed_prop_bases_);
    // Versions 8 to 12 held a global inventory item here; it is read and dropped.
    if (v >= 8 && v <= 12) read_reference<io::Object>(s);
    if (v >= 9) {
        io::read_string(s, active_mini_game_name_);
        next_mini_game_ = read_reference<BaseMiniGameSceneObject>(s);
    }
    if (v >= 10) logic::read_weak_list(s, script_objects_);
    if (v >= 11) {
        uint32_t lua_word = 0;
        s >> lua_word;
    }
    if (v >= 12) read_reference_map(s, stopped_scripts_);
    if (v >= 14) exit_rects_.load(s);
    if (v >= 15) objects_cover_mask_.load(s);
    if (v >= 16) read_name_set(s, active_events_);
}

void BrevinorScene::update(float dt) {
    // The scene stands still while the loader threads work.
    if (!resources_idle()) return;
    // What the frame runs may take the scene out of its game: it lives until the frame ends.
    const auto keep_alive = game() ? logic::find_shared(game()->objects(), this) : nullptr;
    logic::BaseScene::update(dt);
    sub_scenes_.update();
    remove_queued_objects();
    run_delayed_actions(dt);
    fade_controllers_.update(dt);
    zoom_objects_.update(dt);
    dialog_manager_.update(dt);
    drop_controllers_.update(dt);
    rotations_.update(dt);
    skipable_blocks_.update(dt);
    update_mini_games();
}

void BrevinorScene::on_attached() {
    input_handler_ = create_input_handler();
    if (input_handler_) add_object(input_handler_);
}

void BrevinorScene::on_detached() {
    if (input_handler_) remove_object(input_handler_.get());
    input_handler_.reset();
}

void BrevinorScene::activate() {
    const bool in_session = game() && game()->session();
    const auto handle = [this](const logic::BaseAction& action) { handle_action(action); };
    if (in_session) {
        action_subscriptions_ = std::make_unique<logic::ActionSubscriptions>(action_dispatcher());
        static const char* const handled[] = {"click_material_object", "take_object", "draw_deep_level_map",
                                              "draw_input_masks", "create_input_mask", "make_psd_from_scene",
                                              "glue_scene_objects", "make_scene_objects_name_html",
                                              "reread_layer_positions", "custom_action"};
        for (const char* type : handled) action_subscriptions_->subscribe(logic::ActionType(type), handle);
    }
    logic::BaseScene::activate();
    bind_configuration();
    if (is_design_mode() && action_subscriptions_)
        action_subscriptions_->subscribe(logic::ActionType(user_defined_name()), handle);
    // A dialog shown when the scene was left comes back with it.
    if (dialog_manager_.control()) attach_dialog_control();
    if (in_session) {
        ActionList reset{std::make_shared<NamedProperties>("reset_objects_min_deep_level")};
        dispatch_custom_actions(reset, *this);
    }
}

// The scene's parameters with the common ones beneath them, the exits, the skipable
// blocks and the on-hint (and in design mode the user-defined) action lists. Without the
// scene's property database (a scene built by hand) only the exits and blocks attach.
void BrevinorScene::bind_configuration() {
    const bool common = has_property_manager(fw::common_property_manager_id);
    if (is_design_mode() && common)
        fw::FwPropertyHolder("root/common/params", fw::common_property_manager_id).bool_value("visit_once", false);
    params_ = make_scene_holder(scene_params_key(name()), name());
    if (params_) {
        if (common) params_->set_base_holder("root/common/params", fw::common_property_manager_id);
        params_->bool_value("visit_once", visit_once_, properties::make_value_updater(&visit_once_));
    }
    exit_rects_.attach(scene_params_path() + "/exit_rects", name());
    skipable_blocks_.attach();
    on_hint_params_ = make_scene_holder(scene_on_hint_key(name()), name());
    if (on_hint_params_) {
        fw::FwPropertyHolder* holder = on_hint_params_.get();
        on_hint_params_->value("actions", "", properties::make_property_value_updater<const std::string&>(
                                                  [this, holder](const std::string& actions) {
                                                      enum_actions(actions, holder->path(), name(), on_hint_actions_);
                                                  }));
    }
    if (!is_design_mode()) return;
    register_scene_property_manager(user_defined_name(), user_defined_actions_file());
    user_defined_params_ = make_scene_holder("root/common/user_defined_actions", user_defined_name());
    if (user_defined_params_) {
        fw::FwPropertyHolder* holder = user_defined_params_.get();
        user_defined_params_->value("actions", "", properties::make_property_value_updater<const std::string&>(
                                                       [this, holder](const std::string& actions) {
                                                           enum_actions(actions, holder->path(), user_defined_name(),
                                                                        user_defined_actions_);
                                                       }));
    }
}

void BrevinorScene::deactivate() {
    objects_cover_mask_.make(*this);
    logic::BaseScene::deactivate();
    fade_out_script_sounds(this);
    on_hint_params_.reset();
    user_defined_params_.reset();
    exit_rects_.detach();
    skipable_blocks_.detach();
    params_.reset();
    dialog_manager_.detach();
    fade_controllers_.complete_hides();
    drop_controllers_.stop_all();
    rotations_.clear();
    zoom_objects_.detach();
    action_subscriptions_.reset();
    // A design overlay or map shown when the scene was left goes with it.
    input_mask_renderables_.reset();
    if (deep_level_map_control_) {
        deep_level_map_control_->detach();
        deep_level_map_control_.reset();
        if (game() && game()->session()) action_dispatcher().dispatch(logic::BaseAction(logic::resume_action()));
    }
}

void BrevinorScene::on_object_activated(const std::shared_ptr<logic::BaseSceneObject>& object) {
    if (auto* lw_object = dynamic_cast<LWSceneObject*>(object.get())) lw_object->run_pending_init();
}

std::string BrevinorScene::scene_params_path() const { return "root/scenes/" + name(); }

void BrevinorScene::on_object_added(const std::shared_ptr<logic::BaseSceneObject>& object) {
    if (auto material = std::dynamic_pointer_cast<MaterialSceneObject>(object)) {
        kolta::ProfileBlock scope("BrevinorScene::on_object_added::material");
        insert_ordered(material);
    } else if (auto keys = std::dynamic_pointer_cast<KeyHolderSceneObject>(object)) {
        key_holder_ = keys;
    } else if (auto groups = std::dynamic_pointer_cast<ItemsByNameGroupManagerSceneObject>(object)) {
        items_by_name_group_manager_ = groups;
    } else if (auto resources = std::dynamic_pointer_cast<SceneResourcesObject>(object)) {
        scene_resources_ = resources;
    } else if (auto blinks = std::dynamic_pointer_cast<BlinksSceneObject>(object)) {
        blinks_ = blinks;
    } else if (auto script = std::dynamic_pointer_cast<ScriptSceneObject>(object)) {
        script_objects_.push_back(script);
    }
}

void BrevinorScene::on_object_removing(const std::shared_ptr<logic::BaseSceneObject>& object) {
    auto* renderable = dynamic_cast<RenderableSceneObject*>(object.get());
    fade_controllers_.on_object_removed(renderable);
    if (renderable && scene_resources_) scene_resources_->mark_unloaded(renderable->resource_id());
    if (dynamic_cast<MaterialSceneObject*>(object.get())) {
        kolta::ProfileBlock scope("BrevinorScene::on_object_removed::material");
        const auto found = std::find_if(ordered_objects_.begin(), ordered_objects_.end(),
                                        [&](const auto& entry) { return entry.object == object.get(); });
        if (found != ordered_objects_.end()) ordered_objects_.erase(found);
    } else if (dynamic_cast<KeyHolderSceneObject*>(object.get())) {
        // Any key holder leaving clears the reference, the referenced one or not.
        key_holder_.reset();
    } else if (dynamic_cast<ItemsByNameGroupManagerSceneObject*>(object.get())) {
        items_by_name_group_manager_.reset();
    } else if (dynamic_cast<SceneResourcesObject*>(object.get())) {
        scene_resources_.reset();
    } else if (dynamic_cast<BlinksSceneObject*>(object.get())) {
        blinks_.reset();
    } else if (dynamic_cast<ScriptSceneObject*>(object.get())) {
        const auto found = std::find_if(script_objects_.begin(), script_objects_.end(),
                                        [&](const auto& entry) { return entry.lock() == object; });
        if (found != script_objects_.end()) script_objects_.erase(found);
    }
}

std::shared_ptr<logic::BaseInputHandler> BrevinorScene::create_input_handler() {
    return std::make_shared<BrevinorSceneInputHandler>();
}

uint32_t BrevinorScene::play_dialog_sound(const std::string& name, bool common) const {
    return static_cast<uint32_t>(common ? play_sound(name) : play_scene_sound(name, *this, false));
}

void BrevinorScene::attach_dialog_control() {
    if (!game() || !game()->session()) return;
    auto* handler = dynamic_cast<BrevinorSceneInputHandler*>(input_handler_.get());
    if (!handler || !handler->item_in_hand()) action_dispatcher().dispatch(logic::SetCursorAction("normal"));
    if (const auto& control = dialog_manager_.control())
        action_dispatcher().dispatch(logic::AttachControlAction(control.get(), 2, 0));
}

void BrevinorScene::insert_ordered(const std::shared_ptr<MaterialSceneObject>& object) {
    insert_ordered(OrderedEntry{object, object.get()});
}

// After every entry of a lower or equal level; the others keep their order. The vector is
// ordered, so the place is found by halving.
void BrevinorScene::insert_ordered(const OrderedEntry& entry) {
    const int32_t level = entry.object->deep_level();
    const auto at = std::upper_bound(ordered_objects_.begin(), ordered_objects_.end(), level,
                                     [](int32_t value, const OrderedEntry& other) {
                                         return value < other.object->deep_level();
                                     });
    ordered_objects_.insert(at, entry);
}

void BrevinorScene::object_deep_level_changed(const RenderableSceneObject* object) {
    kolta::ProfileBlock scope("BrevinorScene::object_deep_level_changed");
    const auto found = std::find_if(ordered_objects_.begin(), ordered_objects_.end(),
                                    [object](const auto& entry) { return entry.object == object; });
    if (found == ordered_objects_.end()) return;
    const int32_t level = object->deep_level();
    const bool after_higher = found != ordered_objects_.begin() && std::prev(found)->object->deep_level() > level;
    const bool before_lower =
        std::next(found) != ordered_objects_.end() && std::next(found)->object->deep_level() < level;
    if (!after_higher && !before_lower) return;
    const OrderedEntry entry = *found;
    ordered_objects_.erase(found);
    insert_ordered(entry);
}

void BrevinorScene::queue_removal(std::shared_ptr<RenderableSceneObject> object) {
    objects_to_remove_.push_back(std::move(object));
}

void BrevinorScene::remove_queued_objects() {
    const auto queued = std::move(objects_to_remove_);
    objects_to_remove_.clear();
    for (const auto& object : queued) remove_object(object.get());
}

// Entries added by a dispatched action land behind the walk and count down in this pass.
// An action that queues itself again with no delay would keep the walk going for ever:
// once a frame has dispatched its share, the entries that were there at its start still
// count down and the rest wait, due ones going first in the next frame.
void BrevinorScene::run_delayed_actions(float dt) {
    if (delayed_actions_.empty()) return;
    // A dispatched action may take the scene out of its game: it lives until the walk ends.
    const auto keep_alive = game() ? logic::find_shared(game()->objects(), this) : nullptr;
    size_t walked = 0;
    const size_t present = delayed_actions_.size();
    int dispatched = 0;
    for (auto it = delayed_actions_.begin(); it != delayed_actions_.end();) {
        const bool full = dispatched >= max_delayed_actions_per_frame;
        if (full && walked >= present) break;
        ++walked;
        it->seconds_left -= dt;
        if (it->seconds_left > 0.0f || full) {
            ++it;
            continue;
        }
        // Erased only after its dispatch, so that entries it adds are still ahead of the walk.
        // Without a session there is no one to run it: it is dropped.
        const NamedProperties action = std::move(it->action);
        logic::BaseGame* owner = game();
        if (owner && owner->session()) {
            ++dispatched;
            owner->action_dispatcher().dispatch(CustomAction(action));
        }
        it = delayed_actions_.erase(it);
    }
    if (dispatched >= max_delayed_actions_per_frame && !delayed_actions_overflow_logged_) {
        delayed_actions_overflow_logged_ = true;
        kolta::channels::warning().stream() << "Scene \"" << name() << "\": " << max_delayed_actions_per_frame
                                            << " delayed actions ran in one frame; any more wait for the next\n";
    }
}

void BrevinorScene::add_delayed_action(const NamedProperties& action, float delay) {
    delayed_actions_.push_back(DelayedAction{delay, action});
}

bool BrevinorScene::mark_executed_once(const NamedProperties& action) {
    const auto base = action.parameters.find("prop_base");
    if (base == action.parameters.end()) return false;
    return executed_prop_bases_.insert(base->second).second;
}

bool BrevinorScene::was_executed_once(const NamedProperties& action) const {
    const auto base = action.parameters.find("prop_base");
    return base != action.parameters.end() && executed_prop_bases_.count(base->second) != 0;
}

void BrevinorScene::collect_renderable_objects(std::vector<std::shared_ptr<RenderableSceneObject>>& out) const {
    out.clear();
    for (const auto& object : objects()) {
        if (auto renderable = std::dynamic_pointer_cast<RenderableSceneObject>(object)) out.push_back(renderable);
    }
}

std::shared_ptr<MaterialSceneObject> find_scene_object(const BrevinorScene& scene, const std::string& name) {
    for (size_t i = 0; i < scene.ordered_objects_size(); ++i) {
        auto object = scene.ordered_object(i).lock();
        if (object && object->name() == name) return object;
    }
    return nullptr;
}

}  // namespace kolta::fw_game::lw_engine
