#include "fw_game/lw_engine/game_objects/inventory_slot_game_object.h"

#include <set>
#include <vector>

#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "kolta/io/stream.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

namespace {

using Guard = std::weak_ptr<InventorySlotGameObject*>;

// Creates the key with the value when the holder's own set lacks it; nothing is bound.
void create_key(fw::FwPropertyHolder& holder, const std::string& name, const std::string& value) {
    if (holder.properties() && !holder.properties()->own_property(name)) holder.value(name, value);
}

}  // namespace

const std::string& item_in_hand_defaults_path() {
    static const std::string path = "root/common/item_in_hand";
    return path;
}

InventorySlotGameObject::~InventorySlotGameObject() = default;

void InventorySlotGameObject::save(io::OStream& s) const {
    s << uint32_t(0);
    io::write_string(s, state_);
}

void InventorySlotGameObject::load(io::IStream& s) {
    uint32_t version = 0;
    s >> version;
    io::read_string(s, state_);
}

void InventorySlotGameObject::update(float) {
    if (!state_changed_) return;
    state_changed_ = false;
    rebuild_state_holder();
}

std::shared_ptr<fw::FwPropertyHolder> InventorySlotGameObject::make_holder(const std::string& path) const {
    return make_scene_holder(path, scene_name());
}

void InventorySlotGameObject::bind_actions(const std::shared_ptr<fw::FwPropertyHolder>& holder, ActionList* list) {
    if (!holder) return;
    const std::string base = holder->path();
    const std::string manager = scene_name();
    Guard guard = alive_;
    holder->value("actions", "",
                  properties::make_property_value_updater<const std::string&>([guard, list, base, manager](const std::string& ids) {
                      if (guard.expired()) return;
                      *list = enum_actions(ids, base, manager);
                  }));
}

void InventorySlotGameObject::on_game_attached(logic::BaseGame* game) {
    owner_game_ = game;
    rebuild_state_holder();
    const std::string path = properties_path();
    Guard guard = alive_;

    take_holder_ = make_holder(path + "/inventory_take_actions");
    bind_actions(take_holder_, &take_actions_);

    use_holder_ = make_holder(path + "/inventory_actions");
    if (use_holder_)
        use_holder_->value("objects", "", properties::make_property_value_updater<const std::string&>([guard](const std::string& v) {
                               if (auto self = guard.lock()) (*self)->rebuild_use_targets(v);
                           }));
    over_holder_ = make_holder(path + "/inventory_on_over_actions");
    if (over_holder_)
        over_holder_->value("objects", "", properties::make_property_value_updater<const std::string&>([guard](const std::string& v) {
                                if (auto self = guard.lock())
                                    (*self)->rebuild_side_targets(v, (*self)->over_holder_, (*self)->over_actions_,
                                                                  (*self)->over_targets_);
                            }));
    leave_holder_ = make_holder(path + "/inventory_on_leave_actions");
    if (leave_holder_)
        leave_holder_->value("objects", "", properties::make_property_value_updater<const std::string&>([guard](const std::string& v) {
                                 if (auto self = guard.lock())
                                     (*self)->rebuild_side_targets(v, (*self)->leave_holder_, (*self)->leave_actions_,
                                                                   (*self)->leave_targets_);
                             }));
}

void InventorySlotGameObject::on_game_detached() {
    use_targets_.clear();
    state_holder_.reset();
    take_holder_.reset();
    use_holder_.reset();
    over_holder_.reset();
    leave_holder_.reset();
    owner_game_ = nullptr;
}

void InventorySlotGameObject::set_state(const std::string& state) {
    state_ = state;
    state_changed_ = true;
}

void InventorySlotGameObject::rebuild_state_holder() {
    state_holder_.reset();
    state_holder_ = make_holder(properties_path() + "/states/" + state_);
    if (!state_holder_) {
        click_actions_.clear();
        return;
    }
    if (is_design_mode() && state_ == "normal" && state_holder_->properties() &&
        !state_holder_->properties()->own_property("click_actions")) {
        state_holder_->value("click_actions", "take_from_inventory");
        if (auto action = make_holder(state_holder_->path() + "/take_from_inventory")) {
            create_key(*action, "name", name());
            create_key(*action, "action_delay", "-1.0");
        }
    }
    const std::string base = state_holder_->path();
    const std::string manager = scene_name();
    Guard guard = alive_;
    state_holder_->value("click_actions", "",
                         properties::make_property_value_updater<const std::string&>([guard, base, manager](const std::string& ids) {
                             if (auto self = guard.lock()) (*self)->click_actions_ = enum_actions(ids, base, manager);
                         }));
}

void InventorySlotGameObject::rebuild_use_targets(const std::string& objects) {
    std::vector<std::string> names = split_semicolon_list(objects);
    names.push_back("default");
    names.push_back("any_click");
    const std::set<std::string> listed(names.begin(), names.end());
    const bool design = is_design_mode();
    Guard guard = alive_;
    for (const std::string& name : names) {
        if (use_targets_.count(name)) continue;
        UseTarget& target = use_targets_[name];
        target.name = name;
        target.actions = &use_actions_[name];
        target.holder = make_holder((use_holder_ ? use_holder_->path() : properties_path() + "/inventory_actions") + "/" + name);
        if (!target.holder) continue;
        auto& holder = *target.holder;
        if (fw::property_manager(fw::common_property_manager_id)) {
            if (design) {
                fw::FwPropertyHolder defaults(item_in_hand_defaults_path(), fw::common_property_manager_id);
                create_key(defaults, "over_object_cursor", "normal");
            }
            holder.set_base_holder(item_in_hand_defaults_path(), fw::common_property_manager_id);
        }
        if (design && name == "default") create_key(holder, "actions", "random_hint");
        bind_actions(target.holder, target.actions);
        if (name == "default" || name == "any_click") continue;
        const auto flag = [guard, name](bool UseTarget::*member) {
            return properties::make_property_value_updater<bool>([guard, name, member](bool value) {
                if (auto self = guard.lock()) {
                    auto found = (*self)->use_targets_.find(name);
                    if (found != (*self)->use_targets_.end()) found->second.*member = value;
                }
            });
        };
        holder.bool_value("remove_after_use", true, flag(&UseTarget::remove_after_use));
        holder.bool_value("need_fly_back", true, flag(&UseTarget::need_fly_back));
        holder.bool_value("remove_from_inventory", false, flag(&UseTarget::remove_from_inventory));
        holder.value("over_object_cursor", "normal",
                     properties::make_property_value_updater<const std::string&>([guard, name](const std::string& cursor) {
                         if (auto self = guard.lock()) {
                             auto found = (*self)->use_targets_.find(name);
                             if (found != (*self)->use_targets_.end()) found->second.over_object_cursor = cursor;
                         }
                     }));
        if (design) {
            const UseTarget& now = use_targets_[name];
            if (now.remove_from_inventory && !now.remove_after_use) holder.value("remove_after_use", "true");
            if (now.need_fly_back && (!now.remove_after_use || now.remove_from_inventory))
                if (auto* property = holder.properties()->property("need_fly_back")) property->set_value("false");
        }
    }
    for (auto it = use_targets_.begin(); it != use_targets_.end();) {
        if (listed.count(it->first))
            ++it;
        else
            it = use_targets_.erase(it);
    }
}

void InventorySlotGameObject::rebuild_side_targets(const std::string& objects,
                                                   const std::shared_ptr<fw::FwPropertyHolder>& list_holder,
                                                   std::map<std::string, ActionList>& lists,
                                                   std::map<std::string, UseTarget>& targets) {
    const std::vector<std::string> names = split_semicolon_list(objects);
    const std::set<std::string> listed(names.begin(), names.end());
    for (const std::string& name : names) {
        if (targets.count(name)) continue;
        UseTarget& target = targets[name];
        target.name = name;
        target.actions = &lists[name];
        target.remove_after_use = target.need_fly_back = false;
        target.over_object_cursor.clear();
        if (list_holder) target.holder = make_holder(list_holder->path() + "/" + name);
        bind_actions(target.holder, target.actions);
    }
    for (auto it = targets.begin(); it != targets.end();) {
        if (listed.count(it->first))
            ++it;
        else
            it = targets.erase(it);
    }
}

bool InventorySlotGameObject::need_release_after_use(const std::string& object_name) const {
    auto found = use_targets_.find(object_name);
    return found == use_targets_.end() || found->second.remove_after_use || found->second.remove_from_inventory;
}

bool InventorySlotGameObject::need_fly_back_after_use(const std::string& object_name) const {
    auto found = use_targets_.find(object_name);
    if (found == use_targets_.end()) return true;
    const UseTarget& t = found->second;
    return t.need_fly_back && t.remove_after_use && !t.remove_from_inventory;
}

bool InventorySlotGameObject::need_remove_from_inventory(const std::string& object_name) const {
    auto found = use_targets_.find(object_name);
    return found != use_targets_.end() && found->second.remove_from_inventory;
}

std::string InventorySlotGameObject::over_object_cursor(const std::string& object_name) const {
    auto found = use_targets_.find(object_name);
    return found == use_targets_.end() ? "normal" : found->second.over_object_cursor;
}

std::shared_ptr<fw::FwPropertyHolder> InventorySlotGameObject::use_target_holder(const std::string& object_name) const {
    auto found = use_targets_.find(object_name);
    return found == use_targets_.end() ? nullptr : found->second.holder;
}

}  // namespace kolta::fw_game::lw_engine
