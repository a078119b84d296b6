#include "fw_game/lw_engine/actions/trigger_scene_object.h"

#include <algorithm>

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"

namespace kolta::fw_game::lw_engine {

namespace {

std::shared_ptr<kolta::fw::FwPropertyHolder> scene_holder(const std::string& path, const std::string& scene_name) {
    if (!has_property_manager(scene_name)) return nullptr;
    return std::make_shared<kolta::fw::FwPropertyHolder>(path, scene_name);
}

// Reads "actions" with an updater that loads the list into actions now and on change.
std::shared_ptr<kolta::fw::FwPropertyHolder> bind_action_list(const std::string& path, const std::string& scene_name,
                                                              ActionList& actions) {
    auto holder = scene_holder(path, scene_name);
    if (!holder) return nullptr;
    holder->value("actions", "", properties::make_property_value_updater<std::string>(
                                     [&actions, path, scene_name](const std::string& ids) {
                                         enum_actions(ids, path, scene_name, actions);
                                     }));
    return holder;
}

void write_names(io::OStream& s, const std::vector<InternedName>& names) {
    s << uint32_t(names.size());
    for (const auto& name : names) name.write(s);
}

void read_names(io::IStream& s, std::vector<InternedName>& names) {
    names.clear();
    uint32_t count = 0;
    if (!io::read_array_count(s, count, 8)) return;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        InternedName name;
        name.read(s);
        if (s.ok()) names.push_back(name);
    }
}

std::shared_ptr<logic::BaseScene> shared_scene(BrevinorScene& scene) {
    if (logic::BaseGame* game = scene.game())
        for (const auto& object : game->objects())
            if (object.get() == &scene) return std::dynamic_pointer_cast<logic::BaseScene>(object);
    return nullptr;
}

}  // namespace

TriggerSceneObject::TriggerSceneObject() = default;
TriggerSceneObject::TriggerSceneObject(std::string name) : LWSceneObject(std::move(name)) {}
TriggerSceneObject::~TriggerSceneObject() = default;

void TriggerSceneObject::save(io::OStream& s) const {
    s << version;
    io::write_string(s, name());
    io::write_byte(s, forced_);
}

void TriggerSceneObject::load(io::IStream& s) {
    uint32_t v = 0;
    std::string name;
    s >> v;
    io::read_string(s, name);
    if (!s.ok()) return;
    set_name(std::move(name));
    forced_ = false;
    if (v >= 1) {
        bool forced = false;
        io::read_byte(s, forced);
        forced_ = s.ok() && forced;
    }
}

void TriggerSceneObject::activate() {
    LWSceneObject::activate();
    BrevinorScene* own = brevinor_scene();
    if (!own) return;
    const std::string scene_name = own->name();
    const std::string base = scene_triggers_key(scene_name) + "/" + name();
    actions_holder_ = bind_action_list(base + "/actions", scene_name, actions_);
    conditions_holder_ = scene_holder(base + "/conditions", scene_name);
    if (conditions_holder_) {
        const std::string path = conditions_holder_->path();
        conditions_holder_->value("conditions", "",
                                  properties::make_property_value_updater<std::string>(
                                      [this, path, scene_name](const std::string& ids) {
                                          condition_ = NamedProperties("condition");
                                          condition_.parameters["conditions"] = ids;
                                          condition_.parameters["conditions_prop_base"] = path;
                                          condition_.parameters["property_manager_id"] = scene_name;
                                      }));
    }
    if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this)) {
        subscriptions_ = std::make_shared<logic::ActionSubscriptions>(*dispatcher);
        subscriptions_->subscribe(custom_action_action(), [this](const logic::BaseAction& action) { handle_action(action); });
    }
}

void TriggerSceneObject::deactivate() {
    actions_.clear();
    subscriptions_.reset();
    actions_holder_.reset();
    conditions_holder_.reset();
    LWSceneObject::deactivate();
}

void TriggerSceneObject::handle_action(const logic::BaseAction& action) {
    const NamedProperties& record = static_cast<const CustomAction&>(action).block;
    if (record.name != "do_trigger") return;
    if (const std::string* name = record.find("name"); name && *name == this->name()) forced_ = true;
}

void TriggerSceneObject::update(float dt) {
    LWSceneObject::update(dt);
    BrevinorScene* own = brevinor_scene();
    if (!own) return;
    if (!forced_ && !action_active(condition_, own)) return;
    // The actions run while the trigger is still in the scene; it leaves afterwards.
    const ActionList actions = actions_;
    auto self = shared_self();
    dispatch_custom_actions(actions, *own);
    if (self && self->scene()) self->scene()->remove_object(self.get());
}

CompleteConditionSceneObject::CompleteConditionSceneObject() = default;
CompleteConditionSceneObject::~CompleteConditionSceneObject() = default;

void CompleteConditionSceneObject::save(io::OStream& s) const {
    s << version;
    write_names(s, awaited_);
    write_names(s, happened_);
}

void CompleteConditionSceneObject::load(io::IStream& s) {
    uint32_t v = 0;
    s >> v;
    read_names(s, awaited_);
    read_names(s, happened_);
    completed_ = false;
}

void CompleteConditionSceneObject::activate() {
    LWSceneObject::activate();
    complete_actions_.clear();
    BrevinorScene* own = brevinor_scene();
    logic::ActionDispatcher* dispatcher = scene_dispatcher(*this);
    if (!own) return;
    if (dispatcher) subscriptions_ = std::make_shared<logic::ActionSubscriptions>(*dispatcher);
    const std::string scene_name = own->name();
    for (const InternedName& type : awaited_) {
        if (complete_actions_.count(type)) continue;
        auto data = std::make_shared<CompleteActionsData>();
        data->actions_holder =
            bind_action_list(scene_stored_actions_key(scene_name) + "/" + type.str(), scene_name, data->actions);
        complete_actions_[type] = data;
        if (subscriptions_)
            subscriptions_->subscribe(type, [this](const logic::BaseAction& action) { handle_action(action); });
    }
}

void CompleteConditionSceneObject::deactivate() {
    complete_actions_.clear();
    subscriptions_.reset();
    LWSceneObject::deactivate();
}

void CompleteConditionSceneObject::handle_action(const logic::BaseAction& action) {
    const InternedName& type = action.type;
    if (std::find(awaited_.begin(), awaited_.end(), type) == awaited_.end()) return;
    if (std::find(happened_.begin(), happened_.end(), type) != happened_.end()) return;
    happened_.push_back(type);
}

void CompleteConditionSceneObject::update(float dt) {
    LWSceneObject::update(dt);
    BrevinorScene* own = brevinor_scene();
    if (!own) return;
    if (happened_.empty()) {
        if (!completed_ && awaited_.empty()) {
            completed_ = true;
            if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this))
                dispatcher->dispatch(SceneAction(scene_complete_action(), shared_scene(*own)));
        }
        return;
    }
    const auto arrived = std::move(happened_);
    happened_.clear();
    for (const InternedName& type : arrived) {
        const auto found = complete_actions_.find(type);
        if (found != complete_actions_.end()) {
            // The stored list is copied: its updater may reload it while it runs.
            const ActionList actions = found->second->actions;
            dispatch_custom_actions(actions, *own);
        }
        const auto at = std::find(awaited_.begin(), awaited_.end(), type);
        if (at != awaited_.end()) awaited_.erase(at);
    }
}

std::shared_ptr<TriggerSceneObject> find_trigger(const BrevinorScene& scene, const std::string& name) {
    for (const auto& object : scene.objects()) {
        auto trigger = std::dynamic_pointer_cast<TriggerSceneObject>(object);
        if (trigger && trigger->name() == name) return trigger;
    }
    return nullptr;
}

void run_stored_actions(BrevinorScene& scene, const std::string& name) {
    const std::string path = scene_stored_actions_key(scene.name()) + "/" + name;
    auto holder = scene_holder(path, scene.name());
    if (!holder) return;
    dispatch_custom_actions(enum_actions(holder->value("actions", ""), path, scene.name()), scene);
}

bool handle_scene_flow_action(BrevinorScene& scene, const NamedProperties& record) {
    const std::string* name = record.find("name");
    if (record.name == "start_trigger") {
        if (name && !name->empty() && !find_trigger(scene, *name))
            scene.add_object(std::make_shared<TriggerSceneObject>(*name));
    } else if (record.name == "stop_trigger") {
        if (name)
            if (auto trigger = find_trigger(scene, *name)) scene.remove_object(trigger.get());
    } else if (record.name == "execute") {
        if (name) run_stored_actions(scene, *name);
    } else if (record.name == "actions_group") {
        const std::string* ids = record.find("actions_group_actions");
        const std::string* base = record.find("actions_group_prop_base");
        const std::string* manager = record.find("property_manager_id");
        if (ids && base && manager) dispatch_custom_actions(enum_actions(*ids, *base, *manager), scene);
    } else {
        return false;
    }
    return true;
}

}  // namespace kolta::fw_game::lw_engine
