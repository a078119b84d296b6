#include "fw_game/lw_engine/game_objects/hint_game_object.h"

#include <algorithm>

#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/actions/debug_flags.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/difficult_rules.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/game_objects/hint_data.h"
#include "fw_game/lw_engine/game_objects/hint_indicator_control.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_items.h"
#include "fw_game/lw_engine/game_objects/inventory_show_controller.h"
#include "fw_game/lw_engine/objects/containers/container_fader_frame.h"
#include "fw_game/lw_engine/objects/containers/container_scene_object.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/objects/tasks/takeable_scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_helpers.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/io/stream.h"
#include "kolta/profiler.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

namespace {

const logic::ActionType& lb_down_type() {
    static const logic::ActionType type("lb_down");
    return type;
}
const logic::ActionType& want_hint_type() {
    static const logic::ActionType type("want_hint");
    return type;
}
const logic::ActionType& hint_button_pressed_type() {
    static const logic::ActionType type("hint_button_pressed");
    return type;
}
const logic::ActionType& container_hint_type() {
    static const logic::ActionType type("container_hint");
    return type;
}

const char* const low_battery_text = "root/hints/@cant_hint_low_battery";
const char* const other_scene_text = "root/hints/@item_in_other_scene";

BrevinorScene* scene_of(const RenderableSceneObject& object) { return dynamic_cast<BrevinorScene*>(object.scene()); }

std::shared_ptr<InventoryItemSceneObject> scene_object_of(const std::weak_ptr<InventorySlotGameObject>& slot_item) {
    auto item = std::dynamic_pointer_cast<InventoryItemGameObject>(slot_item.lock());
    return item ? item->scene_object() : nullptr;
}

}  // namespace

HintGameObject::HintGameObject() {
    do_hint_.set_hinter(make_hinter("default"));
    if (!has_property_manager(fw::common_property_manager_id)) return;
    holder_ = std::make_shared<fw::FwPropertyHolder>(hint_indicator_path(), fw::common_property_manager_id);
    charge_time_ = holder_->float_value("charge_time", 0.0f, properties::make_value_updater(&charge_time_));
    direct_hint_price_ =
        holder_->float_value("direct_hint_price", 1.0f, properties::make_value_updater(&direct_hint_price_));
    indirect_hint_price_ =
        holder_->float_value("indirect_hint_price", 0.33f, properties::make_value_updater(&indirect_hint_price_));
    dummy_control_ = holder_->bool_value("dummy_control", false, properties::make_value_updater(&dummy_control_));
    std::weak_ptr<bool> alive = alive_;
    holder_->value("hinter_type", "default",
                   properties::make_property_value_updater<const std::string&>([this, alive](const std::string& type) {
                       if (!alive.expired()) set_hinter_type(type);
                   }));
}

HintGameObject::~HintGameObject() {
    alive_.reset();
    renderables_.reset();
}

void HintGameObject::save(io::OStream& s) const {
    s << version << energy_;
    io::write_byte(s, hidden_mode_);
}

void HintGameObject::load(io::IStream& s) {
    uint32_t stored = 0;
    float energy = 1.0f;
    s >> stored >> energy;
    if (!s.ok()) return;
    bool hidden = false;
    if (stored > 0) io::read_byte(s, hidden);
    if (!s.ok()) return;
    set_energy(energy);
    hidden_mode_ = hidden;
}

void HintGameObject::activate() {
    if (!game() || !game()->session()) return;
    logic::ActionDispatcher& dispatcher = game()->action_dispatcher();
    subscriptions_ = std::make_unique<logic::ActionSubscriptions>(dispatcher);
    auto handler = [this](const logic::BaseAction& action) { handle_action(action); };
    for (const logic::ActionType* type :
         {&lb_down_type(), &want_hint_type(), &hint_button_pressed_type(), &logic::make_app_window_action(),
          &custom_action_action()})
        subscriptions_->subscribe(*type, handler);
    make_control();
    renderables_ = std::make_unique<RenderablesHolder>(&dispatcher);
}

void HintGameObject::deactivate() {
    renderables_.reset();
    if (control_) control_->detach();
    control_.reset();
    subscriptions_.reset();
    hint_groups_.clear();
    inventory_hints_.clear();
    pending_container_hints_.clear();
}

std::shared_ptr<fw::Control> HintGameObject::create_control() { return std::make_shared<HintGameObjectControl>(this); }

void HintGameObject::make_control() {
    control_ = dummy_control_ ? std::make_shared<fw::Control>() : create_control();
    if (control_ && !hidden_mode_ && game() && game()->session())
        game()->action_dispatcher().dispatch(logic::AttachControlAction(control_.get(), 1, 2));
}

void HintGameObject::set_energy(float energy) { energy_ = std::clamp(energy, 0.0f, 1.0f); }

float HintGameObject::effective_charge_time() const {
    return difficulty_factor(dynamic_cast<const BrevinorGame*>(game())) * charge_time_;
}

void HintGameObject::set_hinter_type(const std::string& type) { do_hint_.set_hinter(make_hinter(type)); }

void HintGameObject::handle_action(const logic::BaseAction& action) {
    if (action.type == lb_down_type()) {
        fast_remove_hints();
    } else if (action.type == want_hint_type()) {
        want_hint(std::dynamic_pointer_cast<RenderableSceneObject>(static_cast<const ObjectAction&>(action).object));
    } else if (action.type == hint_button_pressed_type()) {
        on_hint_button_pressed();
    } else if (action.type == logic::make_app_window_action()) {
        if (!control_) return;
        clear_markers();
        inventory_hints_.clear();
        if (control_) control_->detach();
        make_control();
    } else if (action.type == custom_action_action()) {
        handle_custom_action(static_cast<const CustomAction&>(action).block);
    }
}

void HintGameObject::clear_markers() {
    if (renderables_) renderables_->finish_all();
    hint_groups_.clear();
}

void HintGameObject::handle_custom_action(const NamedProperties& block) {
    if (block.name == "hint_object") {
        std::string names;
        bool infinite = false;
        if (!block.get_string("name", names)) return;
        block.get_bool("infinite", infinite);
        hint_objects(names, infinite);
    } else if (block.name == "charge_hint") {
        float percent = 0;
        if (!block.get_float("percent", percent)) return;
        const bool was_full = energy_ >= 1.0f;
        add_energy(percent);
        if (!was_full && energy_ >= 1.0f) play_sound("recharged");
    } else if (block.name == "fast_remove_hints") {
        fast_remove_hints();
    } else if (block.name == "change_scene") {
        clear_markers();
    } else if (block.name == "show_hint_button") {
        bool show = true;
        block.get_bool("show", show);
        if (control_) {
            if (!show && !hidden_mode_) {
                control_->detach();
            } else if (show && hidden_mode_ && game() && game()->session()) {
                game()->action_dispatcher().dispatch(logic::AttachControlAction(control_.get(), 1, 2));
            }
        }
        hidden_mode_ = !show;
    }
}

void HintGameObject::recharge(float dt) {
    if (hint_sound_pending_) {
        hint_sound_pending_ = false;
        play_sound("hint");
    }
    if (energy_ >= 1.0f) return;
    if (charge_time_ <= 0.0f || is_unlimit_hint())
        energy_ = 1.0f;
    else
        energy_ += dt / effective_charge_time();
    set_energy(energy_);
    if (energy_ >= 1.0f && !recharge_sound_muted_) play_sound("recharged");
}

void HintGameObject::update(float dt) {
    recharge(dt);
    // A close-up that forbids hints takes every marker away.
    if (const auto scene = current_scene_of(game()); scene && !scene->zoom_objects().hints_allowed()) {
        pending_container_hints_.clear();
        if (renderables_) renderables_->finish_all();
    }
    if (renderables_) renderables_->remove_finished();
    for (auto it = pending_container_hints_.begin(); it != pending_container_hints_.end();) {
        const auto& [marker, object] = *it;
        if (marker->is_finished()) {
            it = pending_container_hints_.erase(it);
            continue;
        }
        if (!object->is_visible()) {
            ++it;
            continue;
        }
        marker->add_controller(std::make_shared<MoveHintRenderableToObject>(marker, object));
        if (auto ring = std::dynamic_pointer_cast<RenderableSceneObjectHintRenderable>(marker)) ring->retarget(object);
        it = pending_container_hints_.erase(it);
        add_energy(-(direct_hint_price_ - indirect_hint_price_));
    }
    for (size_t i = hint_groups_.size(); i-- > 0;) {
        auto& group = hint_groups_[i];
        const bool ending = std::any_of(group.begin(), group.end(),
                                        [](const auto& marker) { return marker->is_disappearing() || marker->is_finished(); });
        if (!ending) continue;
        for (const auto& marker : group) marker->request_remove();
        hint_groups_.erase(hint_groups_.begin() + std::ptrdiff_t(i));
    }
    const auto inventory = find_inventory(game());
    for (size_t i = inventory_hints_.size(); i-- > 0;) {
        if (!inventory_hints_[i]->is_finished()) continue;
        if (inventory)
            if (auto shows = inventory->get_show_controller().lock()) shows->release();
        inventory_hints_.erase(inventory_hints_.begin() + std::ptrdiff_t(i));
    }
    do_hint_.update();
}

void HintGameObject::on_hint_button_pressed() {
    auto* engine_game = dynamic_cast<BrevinorGame*>(game());
    if (engine_game) engine_game->set_global_mark("in_hint", true);
    do_hint_.do_hint();
    if (engine_game) engine_game->set_global_mark("in_hint", false);
}

void HintGameObject::set_hint_message(const std::string& path, BrevinorScene& scene, bool through_scene) {
    if (through_scene) {
        dispatch_one_action(scene, "set_hint", {{"name", path}});
        return;
    }
    auto record = NamedProperties("set_hint");
    record.parameters["name"] = path;
    if (game() && game()->session()) game()->action_dispatcher().dispatch(CustomAction(std::move(record)));
}

bool HintGameObject::blocked_by_fader(BrevinorScene& scene, int32_t deep_level) {
    const auto fader = find_container_fader(scene);
    if (!fader || !fader->is_visible() || deep_level >= fader->deep_level()) return false;
    set_hint_message(other_scene_text, scene, false);
    return true;
}

void HintGameObject::want_hint(const std::shared_ptr<RenderableSceneObject>& target) {
    if (!target) return;
    BrevinorScene* scene = scene_of(*target);
    if (energy_ != 1.0f) {
        if (scene) set_hint_message(low_battery_text, *scene, true);
        return;
    }
    if (want_hint_function_) {
        add_energy(-want_hint_function_(target));
        return;
    }
    if (!scene) return;
    if (!scene->zoom_objects().hints_allowed()) {
        set_hint_message(other_scene_text, *scene, true);
        return;
    }
    std::shared_ptr<RenderableSceneObject> object = find_item_by_type_to_hint(*scene, target->name());
    if (!object) object = target;
    const auto* takeable = dynamic_cast<const TakeableSceneObject*>(object.get());
    if (!takeable || !takeable->is_takeable()) return;
    if (object->is_visible()) {
        direct_hint(object);
    } else {
        auto container = find_container_holding(object->name(), *scene);
        if (!container || container->is_initially_hidden(object->name()))
            scene_actions_hint(object);
        else
            container_hint(container, object, nullptr);
    }
    set_energy(energy_);
}

void HintGameObject::direct_hint(const std::shared_ptr<RenderableSceneObject>& object) {
    BrevinorScene* scene = scene_of(*object);
    if (!scene || blocked_by_fader(*scene, object->deep_level())) return;
    show_hint_renderable(std::make_shared<RenderableSceneObjectHintRenderable>(object), 1, false, true);
    add_energy(-direct_hint_price_);
}

void HintGameObject::container_hint(const std::shared_ptr<ContainerSceneObject>& container,
                                    const std::shared_ptr<RenderableSceneObject>& object,
                                    std::vector<std::shared_ptr<BaseHintRenderable>>* batch) {
    BrevinorScene* scene = scene_of(*container);
    if (!scene || blocked_by_fader(*scene, container->deep_level())) return;
    auto marker = create_scene_object_hint_renderable(container);
    if (!marker) return;
    if (batch)
        batch->push_back(marker);
    else
        show_hint_renderable(marker, 1, false, true);
    add_energy(-indirect_hint_price_);
    pending_container_hints_[marker] = object;
    if (game() && game()->session())
        game()->action_dispatcher().dispatch(ObjectAction(container_hint_type(), container));
}

void HintGameObject::scene_actions_hint(const std::shared_ptr<RenderableSceneObject>& object) {
    BrevinorScene* scene = scene_of(*object);
    if (!scene) return;
    const auto fader = find_container_fader(*scene);
    if (fader && fader->is_visible()) {
        set_hint_message(other_scene_text, *scene, false);
        return;
    }
    const std::string path = "root/scenes/" + scene->name() + "/inventory_hint/" + object->name();
    std::string actions;
    if (has_property_manager(scene->name())) actions = fw::FwPropertyHolder(path, scene->name()).value("actions", "");
    dispatch_custom_actions(enum_actions(actions, path, scene->name()), *scene);
    add_energy(-indirect_hint_price_);
}

void HintGameObject::hint_objects(const std::string& names, bool infinite) {
    const std::shared_ptr<BrevinorScene> scene = current_scene_of(game());
    if (!scene) return;
    const auto inventory = find_inventory(game());
    std::map<int, std::vector<std::shared_ptr<BaseHintRenderable>>> batches;
    for (const std::string& name : split_semicolon_list(names)) {
        auto object = find_renderable_scene_object(*scene, name);
        if (object && object->is_visible()) {
            auto marker = create_scene_object_hint_renderable(object);
            if (!marker) continue;
            if (auto ring = std::dynamic_pointer_cast<HintRenderable>(marker)) ring->set_infinite(infinite);
            int layer = 1;
            if (object->render_layer() != 0) {
                layer = 2;
                marker->set_deep_level(2147483647);
            }
            batches[layer].push_back(marker);
            continue;
        }
        if (object) {
            if (auto container = find_container_holding(name, *scene)) {
                container_hint(container, object, &batches[1]);
                continue;
            }
        }
        if (!inventory) continue;
        const uint32_t slot = inventory->find_slot_by_item_name(name);
        if (slot >= inventory->slot_count()) continue;
        auto marker = create_inventory_item_hint_renderable(scene_object_of(inventory->last_item_of_slot(slot)));
        if (!marker) continue;
        if (auto ring = std::dynamic_pointer_cast<HintRenderable>(marker)) ring->set_infinite(infinite);
        if (auto shows = inventory->get_show_controller().lock())
            shows->show(int32_t(inventory->slot_count()), 0.0f);
        inventory_hints_.push_back(marker);
        batches[1].push_back(marker);
    }
    for (auto& [layer, batch] : batches) {
        if (batch.empty()) continue;
        hint_sound_pending_ = true;
        for (const auto& marker : batch)
            if (renderables_) renderables_->add(marker, layer, 0, "");
        hint_groups_.push_back(std::move(batch));
    }
}

std::shared_ptr<BaseHintRenderable> HintGameObject::create_scene_object_hint_renderable(
    const std::shared_ptr<RenderableSceneObject>& object) {
    return std::make_shared<RenderableSceneObjectHintRenderable>(object);
}

std::shared_ptr<BaseHintRenderable> HintGameObject::create_inventory_item_hint_renderable(
    const std::shared_ptr<InventoryItemSceneObject>& item) {
    return std::make_shared<InventoryItemSceneObjectHintRenderable>(item, game());
}

void HintGameObject::show_hint_renderable(std::shared_ptr<BaseHintRenderable> renderable, int layer,
                                          bool keep_inventory, bool play_sound) {
    if (!renderable) return;
    if (!hint_sound_pending_) hint_sound_pending_ = play_sound;
    if (renderables_) renderables_->add(renderable, layer, 0, "");
    if (!keep_inventory) return;
    inventory_hints_.push_back(renderable);
    if (auto inventory = find_inventory(game()))
        if (auto shows = inventory->get_show_controller().lock()) shows->show(int32_t(inventory->slot_count()), 0.0f);
}

void HintGameObject::fast_remove_hints() {
    ProfileBlock scope("HintGameObject::fast_remove_hints()");
    if (renderables_) {
        std::vector<std::shared_ptr<BaseRenderable>> shown;
        renderables_->collect(shown);
        for (const auto& renderable : shown) {
            if (auto marker = std::dynamic_pointer_cast<BaseHintRenderable>(renderable))
                marker->request_remove();
            else
                renderable->finish();
        }
    }
    hint_groups_.clear();
}

std::vector<std::shared_ptr<BaseHintRenderable>> HintGameObject::hints() const {
    std::vector<std::shared_ptr<BaseHintRenderable>> out;
    if (!renderables_) return out;
    std::vector<std::shared_ptr<BaseRenderable>> shown;
    renderables_->collect(shown);
    for (const auto& renderable : shown)
        if (auto marker = std::dynamic_pointer_cast<BaseHintRenderable>(renderable)) out.push_back(marker);
    return out;
}

bool HintGameObject::keeps_inventory_shown() const {
    return std::any_of(inventory_hints_.begin(), inventory_hints_.end(),
                       [](const auto& marker) { return !marker->is_finished(); });
}

std::shared_ptr<HintGameObject> find_hint_object(const logic::BaseGame* game) {
    if (!game) return nullptr;
    for (const auto& object : game->objects())
        if (auto hints = std::dynamic_pointer_cast<HintGameObject>(object)) return hints;
    return nullptr;
}

}  // namespace kolta::fw_game::lw_engine
