#include "fw_game/lw_engine/actions/necessary_objects_by_type.h"

#include <algorithm>

#include "fw_game/base_renderable.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_scene.h"
#include "fw_game/lw_engine/actions/debug_flags.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/game_objects/inventory_flights.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_items.h"
#include "fw_game/lw_engine/game_objects/inventory_items_by_type.h"
#include "fw_game/lw_engine/game_objects/inventory_show_controller.h"
#include "fw_game/lw_engine/objects/tasks/inventory_item_scene_object.h"
#include "fw_game/lw_engine/objects/tasks/items_by_type.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_renderables.h"
#include "fw_game/lw_engine/objects/renderables/take_renderables.h"
#include "fw_game/lw_engine/objects/tasks/takeable_scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/object_pictures.h"
#include "fw_game/lw_engine/scenes/scene_helpers.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

namespace {

using Item = NecessaryObjectsByTypeSceneObject::Item;

logic::BaseGame* game_of(const logic::BaseSceneObject& object) {
    return object.scene() ? object.scene()->game() : nullptr;
}

std::shared_ptr<Fw::MemoryImage> item_picture(const ItemByTypeSceneObject& item) {
    const auto& renderable = item.renderable();
    if (!renderable) return nullptr;
    if (auto* plain = dynamic_cast<SceneObjectRenderable*>(renderable.get()))
        if (auto image = plain->image()) return image;
    return renderable_to_image(*renderable);
}

// The index of the first inventory entry whose slot is that type's; -1 when none.
int32_t type_slot_index(const InventoryGameObject& inventory, const std::string& type) {
    for (size_t i = 0; i < inventory.items_count(); ++i) {
        const auto slot = std::dynamic_pointer_cast<InventoryItemsByTypeGameObject>(inventory.item(i).lock());
        if (slot && slot->items() && slot->items()->type_name() == type) return int32_t(i);
    }
    return -1;
}

}  // namespace

const logic::ActionType& take_object_by_type_action() {
    static const logic::ActionType type("take_object_by_type");
    return type;
}

NecessaryObjectsByTypeSceneObject::NecessaryObjectsByTypeSceneObject() = default;
NecessaryObjectsByTypeSceneObject::~NecessaryObjectsByTypeSceneObject() = default;

void NecessaryObjectsByTypeSceneObject::save(io::OStream& s) const {
    s << version;
    write_item_list(s, types_);
    write_item_list(s, pending_slots_);
    write_in_flight(s, in_flight_);
    write_item_list(s, taken_);
}

void NecessaryObjectsByTypeSceneObject::load(io::IStream& s) {
    types_.clear();
    pending_slots_.clear();
    in_flight_.clear();
    taken_.clear();
    if (!read_block_version(s, version)) return;
    read_item_list(s, types_);
    read_item_list(s, pending_slots_);
    read_in_flight(s, in_flight_);
    read_item_list(s, taken_);
}

BrevinorScene* NecessaryObjectsByTypeSceneObject::task_scene() const { return dynamic_cast<BrevinorScene*>(scene()); }

void NecessaryObjectsByTypeSceneObject::dispatch(const logic::BaseAction& action) {
    if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this)) dispatcher->dispatch(action);
}

void NecessaryObjectsByTypeSceneObject::activate() {
    LWSceneObject::activate();
    if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this)) {
        subscriptions_ = std::make_shared<logic::ActionSubscriptions>(*dispatcher);
        const auto handler = [this](const logic::BaseAction& action) { handle_action(action); };
        for (const logic::ActionType& type :
             {click_takeable_object_action(), cheat_start_next_scene_action(), custom_action_action()})
            subscriptions_->subscribe(type, handler);
        renderables_ = std::make_shared<RenderablesHolder>(dispatcher);
    }
    type_actions_.clear();
    for (const auto& record : types_) load_type_actions(record->type_name());
}

void NecessaryObjectsByTypeSceneObject::deactivate() {
    // A picture still in the air is dropped with the task and never lands: its request to
    // keep the inventory open is withdrawn here, or the panel would never close, and its
    // item counts at the next update, as after a load, instead of staying hidden for good.
    size_t open = release_timers_.size();
    for (Flight& flight : in_flight_) {
        if (!flight.arrived) ++open;
        flight.arrived = true;
    }
    release_timers_.clear();
    // Dropping the pictures finishes them; their landing must not count twice.
    detaching_ = true;
    renderables_.reset();
    detaching_ = false;
    for (size_t i = 0; i < open; ++i) end_inventory_showing();
    type_actions_.clear();
    subscriptions_.reset();
    LWSceneObject::deactivate();
}

const NecessaryObjectsByTypeSceneObject::ActionsProp* NecessaryObjectsByTypeSceneObject::type_actions(
    const std::string& type) const {
    const auto found = type_actions_.find(type);
    return found == type_actions_.end() ? nullptr : found->second.get();
}

void NecessaryObjectsByTypeSceneObject::handle_action(const logic::BaseAction& action) {
    if (action.type == click_takeable_object_action()) {
        click(std::dynamic_pointer_cast<ItemByTypeSceneObject>(static_cast<const ObjectAction&>(action).object));
    } else if (action.type == cheat_start_next_scene_action()) {
        if (auto inventory = find_inventory(game_of(*this)))
            for (const auto& record : types_) inventory->remove_item_by_name(record->type_name());
        dispatch(logic::BaseAction(necessary_objects_by_type_taked_action()));
    } else if (action.type == custom_action_action()) {
        const NamedProperties& record = static_cast<const CustomAction&>(action).block;
        if (record.name == "take_object") {
            take_record(record);
        } else if (record.name == "items_by_type_task") {
            if (const std::string* name = record.find("name")) add_type_task(*name);
        }
    }
}

void NecessaryObjectsByTypeSceneObject::take_record(const NamedProperties& record) {
    const std::string* names = record.find("name");
    const std::string* instantly = record.find("instantly");
    const logic::BaseScene* own = scene();
    if (!names || !instantly || !own) return;
    const bool at_once = *instantly == "true";
    for (const std::string& name : split_action_ids(*names)) {
        Item item = find_item_by_name(*own, name);
        if (!item) continue;
        if (at_once)
            take_item(item);
        else
            dispatch(ObjectAction(click_takeable_object_action(), item));
    }
}

void NecessaryObjectsByTypeSceneObject::click(const Item& item) {
    if (!item || !find_type(item->type_name())) return;
    // An item already on its way, or counted, is not taken twice.
    if (is_in_flight(*item) || list_holds(taken_, item.get())) return;
    auto inventory = find_inventory(game_of(*this));
    auto control = inventory ? inventory->get_control().lock() : nullptr;
    auto picture = item_picture(*item);
    if (!inventory || !control || !picture || !renderables_) {
        // Nothing to fly into: the item counts at once.
        item->hide();
        take_item(item);
        return;
    }
    const int32_t slot = type_slot_index(*inventory, item->type_name());
    if (auto shows = inventory->get_show_controller().lock()) shows->show(slot + 1, 0.0f);
    auto fly = std::make_shared<FlyToInventorySlotRenderable>(picture, item->position(), control, slot);
    renderables_->add(fly, 1, 0, "");
    if (GameResources* resources = game_resources_of_game(game_of(*this)))
        renderables_->add(std::make_shared<TakeItemParticlesRenderable>(*resources, fly->picture(), 0), 1, 0, "");
    in_flight_.push_back(Flight{item, false});
    item->hide();
    play_sound("take_item_by_type");
    std::weak_ptr<ItemByTypeSceneObject> weak = item;
    std::weak_ptr<logic::BaseSceneObject> alive = shared_self();
    fly->set_on_taken([this, weak, alive] {
        // The task may have left its scene while the picture flew.
        if (alive.expired()) return;
        if (auto landed = weak.lock()) on_item_arrived(landed);
    });
}

void NecessaryObjectsByTypeSceneObject::on_item_arrived(const Item& item) {
    // A flight that lands after a save and load counted the item already.
    if (detaching_ || !is_in_flight(*item)) return;
    take_item(item);
    erase_in_flight(in_flight_, *item);
    release_timers_.push_back(release_delay);
}

void NecessaryObjectsByTypeSceneObject::end_inventory_showing() {
    auto inventory = find_inventory(game_of(*this));
    if (!inventory) return;
    if (auto shows = inventory->get_show_controller().lock()) shows->release();
}

Item NecessaryObjectsByTypeSceneObject::find_item_by_name(const logic::BaseScene& scene, const std::string& name) {
    return find_scene_item<ItemByTypeSceneObject>(scene, name);
}

std::shared_ptr<ItemsByType> NecessaryObjectsByTypeSceneObject::find_type(const std::string& type) const {
    for (const auto& record : types_)
        if (record->type_name() == type) return record;
    return nullptr;
}

bool NecessaryObjectsByTypeSceneObject::wants(const MaterialSceneObject& object) const {
    const auto* item = dynamic_cast<const ItemByTypeSceneObject*>(&object);
    return item && find_type(item->type_name()) != nullptr;
}

void NecessaryObjectsByTypeSceneObject::add_type_task(const std::string& type) {
    if (find_type(type)) return;
    const BrevinorScene* own = task_scene();
    if (!own) return;
    uint32_t count = 0;
    for (const auto& object : own->objects()) {
        const auto* item = dynamic_cast<const ItemByTypeSceneObject*>(object.get());
        if (item && item->type_name() == type) ++count;
    }
    if (count == 0) return;
    load_type_actions(type);
    int32_t limit = 0;
    if (has_property_manager(own->name())) {
        kolta::fw::FwPropertyHolder holder(scene_collect_by_type_key(own->name()) + "/" + type, own->name());
        limit = holder.int_value("need_objects", 0);
    }
    if (is_collect_whole_group()) limit = 0;
    // A negative limit reads as a number above every count: the whole type.
    auto record = std::make_shared<ItemsByType>(type, count, uint32_t(limit));
    types_.push_back(record);
    pending_slots_.push_back(record);
}

void NecessaryObjectsByTypeSceneObject::load_type_actions(const std::string& type) {
    const BrevinorScene* own = task_scene();
    if (!own || !has_property_manager(own->name())) return;
    const std::string manager = own->name();
    const std::string path = scene_stored_actions_key(manager) + "/necessary_objects_by_type_taked/types/" + type;
    auto prop = std::make_shared<ActionsProp>();
    prop->holder = std::make_shared<kolta::fw::FwPropertyHolder>(path, manager);
    // The holder lives inside the record: its updater never outlives the list it fills.
    ActionsProp* raw = prop.get();
    prop->holder->value("actions", "",
                        properties::make_property_value_updater<const std::string&>(
                            [raw, path, manager](const std::string& ids) { raw->actions = enum_actions(ids, path, manager); }));
    type_actions_[type] = std::move(prop);
}

void NecessaryObjectsByTypeSceneObject::take_item(const Item& item) {
    const std::shared_ptr<ItemsByType> record = find_type(item->type_name());
    if (!record) return;
    record->take_one();
    dispatch(ObjectAction(take_object_action(), item));
    dispatch(ObjectAction(take_object_by_type_action(), item));
    taken_.push_back(item);
    if (record->remaining() == 0) complete_type(record);
}

void NecessaryObjectsByTypeSceneObject::complete_type(const std::shared_ptr<ItemsByType>& record) {
    const std::string type = record->type_name();
    BrevinorScene* own = task_scene();
    if (auto inventory = find_inventory(game_of(*this))) {
        const size_t index = inventory->item_index(type);
        inventory->remove_item_by_name(type);
        const std::string collected = type + "_collected";
        if (!inventory->has_item(collected)) {
            auto object = std::make_shared<InventoryItemSceneObject>(collected, 0);
            if (own) own->add_object(object);
            inventory->insert_item(make_inventory_item(object));
            // The found type takes the place its slot had.
            if (index < inventory->slot_count() && inventory->slot_count() > 0)
                inventory->move_slot(inventory->slot_count() - 1, index);
            if (own) own->remove_object(object.get());
        } else if (is_design_mode()) {
            show_design_message("Error", "Попытка добавить в инвентарь еще один " + collected);
        }
    }
    if (const auto found = type_actions_.find(type); found != type_actions_.end() && own) {
        const ActionList actions = found->second->actions;
        dispatch_custom_actions(actions, *own);
    }
    types_.erase(std::remove(types_.begin(), types_.end(), record), types_.end());
    if (types_.empty()) dispatch(logic::BaseAction(necessary_objects_by_type_taked_action()));
}

void NecessaryObjectsByTypeSceneObject::update(float dt) {
    LWSceneObject::update(dt);
    if (!taken_.empty()) {
        const auto counted = std::move(taken_);
        taken_.clear();
        if (logic::BaseScene* own = scene())
            for (const Item& item : counted)
                if (item->scene() == own) own->remove_object(item.get());
    }
    if (!pending_slots_.empty()) {
        if (auto inventory = find_inventory(game_of(*this))) {
            const std::string scene_name = task_scene() ? task_scene()->name() : std::string();
            for (const auto& record : pending_slots_)
                inventory->insert_item(std::make_shared<InventoryItemsByTypeGameObject>(scene_name, record));
            pending_slots_.clear();
        }
    }
    commit_arrived(in_flight_, [this](const Item& item) {
        take_item(item);
        erase_in_flight(in_flight_, *item);
    });
    for (auto it = release_timers_.begin(); it != release_timers_.end();) {
        *it -= dt;
        if (*it <= 0.0f) {
            it = release_timers_.erase(it);
            end_inventory_showing();
        } else {
            ++it;
        }
    }
    if (renderables_) renderables_->remove_finished();
}

}  // namespace kolta::fw_game::lw_engine
