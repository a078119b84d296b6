#include "fw_game/lw_engine/game/brevinor_game.h"

#include <algorithm>

#include "framework/fw_app_base.h"
#include "fw_game/base_renderable.h"
#include "fw_game/gui/app.h"
#include "fw_game/gui/game_screen_system.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/logic/base_scene.h"
#include "fw_game/lw_engine/game/class_registry.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/difficult_rules.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/next_scene_preparer.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/game/scenario.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/game/state_editor.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/change_scene_renderables.h"
#include "fw_game/lw_engine/scenes/lua_script_faces.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/factory.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "kolta/log_channels.h"
#include "kolta/xml/xml_node_reader.h"
#include "resources/app.h"
#include "resources/group_resource_manager.h"

namespace kolta::fw_game::lw_engine {

namespace {

resources::GroupResourceManager*& group_manager_slot() {
    static resources::GroupResourceManager* manager = nullptr;
    return manager;
}

// The smallest shared reference in a stream: its 4-byte tag.
constexpr uint64_t reference_bytes = 4;

template <class T>
std::shared_ptr<T> read_reference(io::IStream& s) {
    std::shared_ptr<T> object;
    s >> object;
    s.keep_alive().add(object);
    return object;
}

std::shared_ptr<logic::BaseGameObject> create_engine_game_object(const std::string& class_name) {
    kolta::AbstractFactory* factory = kolta::AbstractFactory::find(present_type_name(class_name));
    if (!factory || !factory->makes_objects()) return nullptr;
    std::shared_ptr<io::Object> object(static_cast<io::Object*>(factory->create_obj()));
    return std::dynamic_pointer_cast<logic::BaseGameObject>(object);
}

void remove_first_of_kind(logic::BaseGame& game, const std::string& class_name) {
    for (const auto& object : game.objects()) {
        if (!object) continue;
        const logic::BaseGameObject& kind = *object;
        if (kolta::saved_class_name(typeid(kind)) == present_type_name(class_name)) {
            game.remove_object(object.get());
            return;
        }
    }
}

}  // namespace

resources::GroupResourceManager* engine_group_manager() {
    if (auto* manager = group_manager_slot()) return manager;
    kolta::fw::App* app = kolta::fw::studio_app();
    return app ? app->group_resource_manager() : nullptr;
}

void set_engine_group_manager(resources::GroupResourceManager* manager) { group_manager_slot() = manager; }

const logic::ActionType& scene_loaded_action() {
    static const logic::ActionType type("scene_loaded");
    return type;
}

namespace {
GameScriptsMaker& game_scripts_maker() {
    static GameScriptsMaker maker;
    return maker;
}
}  // namespace

void set_game_scripts_maker(GameScriptsMaker maker) { game_scripts_maker() = std::move(maker); }

void GameScripts::add_script(const std::string& name, const std::string& class_name) {
    entries_.try_emplace(name, Entry{class_name});
}

void GameScripts::detach_all() {
    for (auto& entry : entries_) entry.second.attached = false;
}

void GameScripts::clear() {
    detach_all();
    forget_scripts();
    entries_.clear();
}

std::map<std::string, std::string> GameScripts::running() const {
    std::map<std::string, std::string> names;
    for (const auto& [name, entry] : entries_) names[name] = entry.class_name;
    return names;
}

void GameScripts::save(io::OStream& s) const {
    s << uint32_t(1) << uint32_t(entries_.size());
    for (const auto& [name, entry] : entries_) {
        io::write_string(s, name);
        io::write_string(s, entry.class_name);
        io::write_byte(s, entry.created);
        io::write_byte(s, entry.attached);
        save_script(name, s);
    }
}

void GameScripts::load(io::IStream& s) {
    uint32_t version = 0;
    if (!read_block_version(s, 1, &version)) return;
    forget_scripts();
    entries_.clear();
    uint32_t count = 0;
    // An entry is at least its name's length and its two flags.
    if (!io::read_array_count(s, count, version > 0 ? 10 : 6)) return;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string name;
        Entry entry;
        bool attached = false;
        io::read_string(s, name);
        if (version > 0)
            io::read_string(s, entry.class_name);
        else
            entry.class_name = name;
        io::read_byte(s, entry.created);
        io::read_byte(s, attached);
        if (!s.ok()) return;
        if (!load_script(name, entry, s)) {
            kolta::channels::error().stream() << "Global script " << name << " of class " << entry.class_name
                                              << " cannot be made: the saved game is not read further\n";
            s.set_state(io::Stream::failbit);
            return;
        }
        if (s.ok()) entries_[name] = entry;
    }
}

BrevinorGame::BrevinorGame()
    : scripts_(game_scripts_maker() ? game_scripts_maker()(*this) : nullptr) {
    if (!scripts_) scripts_ = std::make_unique<GameScripts>();
}

BrevinorGame::~BrevinorGame() {
    forget_lua_game_wrapper(this);
    stop_loading_worker();
    // The preparers' workers build scenes from the scenario: they end first.
    scene_preparers_.clear();
}

void BrevinorGame::save(io::OStream& s) const {
    s << version;
    logic::BaseGame::save(s);
    s << difficulty_rules_;
    scripts_->save(s);
    io::write_string(s, scenario_folder_);
    write_name_set(s, global_marks_);
    s << static_cast<uint32_t>(scene_index_);
    s << uint32_t(pending_custom_actions_.size());
    for (const auto& [name, blocks] : pending_custom_actions_) {
        io::write_string(s, name);
        s << uint32_t(blocks.size());
        for (const auto& block : blocks) NamedProperties::save_shared(s, block);
    }
    write_name_set(s, no_auto_load_scenes_);
    s << uint32_t(visited_scenes_.size());
    for (const auto& [name, visited] : visited_scenes_) {
        io::write_string(s, name);
        s << visited.scene;
        io::write_byte(s, visited.started);
    }
    s << current_scene_ << next_scene_;
    s << play_time_;
    io::write_byte(s, scenario_complete_pending_);
    io::write_byte(s, game_start_pending_);
}

void BrevinorGame::load(io::IStream& s) {
    uint32_t v = 0;
    if (!read_block_version(s, version, &v)) return;
    logic::BaseGame::load(s);
    if (v >= 3) difficulty_rules_ = read_reference<GameDifficultRules>(s);
    if (v >= 5) scripts_->load(s);
    io::read_string(s, scenario_folder_);
    read_name_set(s, global_marks_);
    if (!s.ok()) return;
    load_scenario();
    uint32_t index = 0;
    s >> index;
    scene_index_ = static_cast<int32_t>(index);
    pending_custom_actions_.clear();
    no_auto_load_scenes_.clear();
    visited_scenes_.clear();
    uint32_t count = 0;
    if (v >= 2 && io::read_array_count(s, count, 8)) {
        for (uint32_t i = 0; i < count && s.ok(); ++i) {
            std::string name;
            uint32_t blocks = 0;
            io::read_string(s, name);
            if (!io::read_array_count(s, blocks, 5)) break;
            auto& list = pending_custom_actions_[name];
            for (uint32_t b = 0; b < blocks && s.ok(); ++b) {
                std::shared_ptr<NamedProperties> block;
                NamedProperties::load_shared(s, block);
                if (s.ok()) list.push_back(block);
            }
        }
    }
    if (v >= 4) read_name_set(s, no_auto_load_scenes_);
    if (!io::read_array_count(s, count, 4 + reference_bytes)) return;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string name;
        io::read_string(s, name);
        if (!s.ok()) break;
        register_scene_level_file(name);
        VisitedScene visited;
        visited.scene = read_reference<logic::BaseScene>(s);
        visited.started = true;
        if (v >= 1) io::read_byte(s, visited.started);
        if (!s.ok()) break;
        if (auto* scene = dynamic_cast<BrevinorScene*>(visited.scene.get())) {
            const auto& resources = scene->scene_resources();
            if (resources && !resources->has_list()) resources->prepare_load(name);
        }
        visited_scenes_[name] = std::move(visited);
    }
    if (!s.ok()) return;
    if (!scenario_ || scene_index_ < 0 || static_cast<uint32_t>(scene_index_) >= scenario_->scenes_count()) {
        // The scene the game was in is not in the scenario any more.
        s.set_state(io::Stream::failbit);
        return;
    }
    register_scene_level_file(scenario_->scene_entry(static_cast<uint32_t>(scene_index_)).name());
    current_scene_ = read_reference<logic::BaseScene>(s);
    next_scene_ = read_reference<logic::BaseScene>(s);
    s >> play_time_;
    io::read_byte(s, scenario_complete_pending_);
    if (v >= 6) io::read_byte(s, game_start_pending_);
    if (!s.ok()) return;
    prepare_next_scenes_resources();
    if (auto* scene = dynamic_cast<BrevinorScene*>(current_scene_.get()))
        if (const auto& resources = scene->scene_resources()) resources->load_all();
}

void BrevinorGame::activate() {
    logic::BaseGame::activate();
    auto& dispatcher = action_dispatcher();
    subscriptions_ = std::make_unique<logic::ActionSubscriptions>(dispatcher);
    const auto handler = [this](const logic::BaseAction& action) { handle_action(action); };
    subscriptions_->subscribe(scene_complete_action(), handler);
    subscriptions_->subscribe(restart_current_scene_action(), handler);
    subscriptions_->subscribe(draw_marks_action(), handler);
    subscriptions_->subscribe(custom_action_action(), handler);
    subscriptions_->subscribe(scene_loaded_action(), [this](const logic::BaseAction&) { finish_scene_loading(); });
    if (current_scene_) dispatcher.dispatch(SceneAction(attach_scene_action(), current_scene_));
    if (is_design_mode())
        if (GameResources* resources = game_resources_of_game(this)) add_global_inventory_items_properties_from_folder(*resources);
}

void BrevinorGame::deactivate() {
    // A switch under way is finished here, while the session can still hear its actions.
    if (loading_.load()) {
        stop_loading_worker();
        finish_scene_loading();
    }
    logic::BaseGame::deactivate();
    if (current_scene_) action_dispatcher().dispatch(SceneAction(detach_scene_action(), current_scene_));
    subscriptions_.reset();
    scripts_->detach_all();
    if (design_marks_renderable_) {
        design_marks_renderable_->finish();
        design_marks_renderable_.reset();
    }
    release_requested_groups();
}

void BrevinorGame::add_interface_objects() {
    if (auto inventory = create_inventory_object()) add_object(inventory);
    if (auto hint = create_hint_object()) add_object(hint);
    if (auto tasks = create_tasks_object()) add_object(tasks);
    if (auto extra = create_extra_interface_object()) add_object(extra);
    if (auto zoomed = create_engine_game_object("ZoomedContentFactory")) add_object(zoomed);
    // The items a scene asks for, and the guide button with its gallery of scenes.
    if (auto items = create_engine_game_object("InventoryItemTaskGameObject")) add_object(items);
    if (auto guide = create_guide_object()) add_object(guide);
}

void BrevinorGame::remove_interface_objects() {
    for (const char* kind : {"InventoryGameObject", "HintGameObject", "TasksGameObject", "ZoomedContentFactory",
                             "InventoryItemTaskGameObject", "GuideGameObject"})
        remove_first_of_kind(*this, kind);
}

std::shared_ptr<logic::BaseGameObject> BrevinorGame::create_inventory_object() {
    return create_engine_game_object("InventoryGameObject");
}

std::shared_ptr<logic::BaseGameObject> BrevinorGame::create_hint_object() {
    return create_engine_game_object("HintGameObject");
}

std::shared_ptr<logic::BaseGameObject> BrevinorGame::create_tasks_object() {
    return create_engine_game_object("TasksGameObject");
}

std::shared_ptr<logic::BaseGameObject> BrevinorGame::create_extra_interface_object() { return nullptr; }

std::shared_ptr<logic::BaseGameObject> BrevinorGame::create_guide_object() {
    return create_engine_game_object("GuideGameObject");
}

std::shared_ptr<BrevinorGameScenario> BrevinorGame::create_scenario() {
    return std::make_shared<BrevinorGameScenario>();
}

bool BrevinorGame::start_scenario(const std::string& folder) {
    scenario_folder_ = folder;
    if (!load_scenario()) {
        scenario_folder_.clear();
        return false;
    }
    add_interface_objects();
    return true;
}

bool BrevinorGame::load_scenario() {
    kolta::fw::xml::XmlNodeReader reader;
    if (!reader.load(scenario_file())) return false;
    const auto scenes = reader.node(scenario_folder_ + "/scenes");
    if (!scenes) return false;
    scenario_ = create_scenario();
    return scenario_->load_scenes(*scenes);
}

bool BrevinorGame::make_next_scene(int32_t index) {
    if (!scenario_ || index < 0) return false;
    auto scene = scenario_->create_scene(static_cast<uint32_t>(index));
    if (!scene) return false;
    next_scene_ = std::move(scene);
    scene_index_ = index;
    return true;
}

bool BrevinorGame::is_changing_scene() const { return change_scene_renderable_ || show_scene_renderable_; }

std::shared_ptr<logic::BaseScene> BrevinorGame::started_scene(const std::string& name) const {
    const auto found = visited_scenes_.find(name);
    return found != visited_scenes_.end() && found->second.started ? found->second.scene : nullptr;
}

void BrevinorGame::queue_for_scene(const std::shared_ptr<NamedProperties>& block) {
    if (!block) return;
    const auto name = block->parameters.find("scene_name");
    if (name == block->parameters.end() || name->second.empty()) return;
    pending_custom_actions_[name->second].push_back(block);
}

BrevinorGame* current_game() {
    auto* app = dynamic_cast<gui::App*>(Fw::GetApp());
    gui::GameScreenSystem* system = app ? app->game_screen_system() : nullptr;
    if (!system || !system->session()) return nullptr;
    return dynamic_cast<BrevinorGame*>(system->session()->game().get());
}

std::function<void(const std::string&)> scene_sound_player(const std::shared_ptr<logic::BaseScene>& scene) {
    BrevinorGame* game = scene ? game_of_scene(*scene) : nullptr;
    if (!game || game->current_scene() != scene) return {};
    std::weak_ptr<logic::BaseScene> weak = scene;
    return [weak](const std::string& name) {
        const auto locked = weak.lock();
        if (auto* brevinor = dynamic_cast<BrevinorScene*>(locked.get())) play_scene_sound(name, *brevinor, false);
    };
}

BrevinorGame* game_of_scene(const logic::BaseScene& scene) { return dynamic_cast<BrevinorGame*>(scene.game()); }

}  // namespace kolta::fw_game::lw_engine
