#include "fw_game/lw_engine/scenes/object_in_hand_scene_object.h"

#include <algorithm>

#include "fw_game/game_resources.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/object_pictures.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

namespace {

enum class DraggingCursor { unknown, present, absent };
DraggingCursor dragging_cursor = DraggingCursor::unknown;

bool has_dragging_cursor(const logic::BaseSceneObject& object) {
    if (dragging_cursor == DraggingCursor::unknown) {
        const logic::BaseScene* scene = object.scene();
        const logic::BaseGame* game = scene ? scene->game() : nullptr;
        auto* session = game ? game->session() : nullptr;
        if (!session || !session->game_resources) return false;
        const auto& resources = session->game_resources;
        const bool found = resources->get_image("cursors/dragging") || resources->get_animation("cursors/dragging");
        dragging_cursor = found ? DraggingCursor::present : DraggingCursor::absent;
    }
    return dragging_cursor == DraggingCursor::present;
}

template <class F>
properties::UpdaterPtr text_setter(F&& f) {
    return properties::make_property_value_updater<const std::string&>(std::forward<F>(f));
}

void write_actions(io::OStream& s, const ActionList& actions) {
    s << uint32_t(actions.size());
    for (const auto& action : actions) NamedProperties::save_shared(s, action);
}

void read_actions(io::IStream& s, ActionList& actions) {
    actions.clear();
    uint32_t count = 0;
    if (!io::read_array_count(s, count, 4)) return;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        std::shared_ptr<NamedProperties> action;
        NamedProperties::load_shared(s, action);
        if (s.ok()) actions.push_back(std::move(action));
    }
}

}  // namespace

ObjectInHandSceneObject::ObjectInHandSceneObject() = default;

ObjectInHandSceneObject::ObjectInHandSceneObject(std::string name, int32_t deep_level)
    : MaterialSceneObject(std::move(name), deep_level) {}

ObjectInHandSceneObject::~ObjectInHandSceneObject() = default;

void ObjectInHandSceneObject::set_dragging_cursor_known(bool known) {
    dragging_cursor = known ? DraggingCursor::present : DraggingCursor::absent;
}

void ObjectInHandSceneObject::save(io::OStream& s) const {
    s << version;
    MaterialSceneObject::save(s);
    can_take_.save(s);
    s << uint32_t(targets_.size());
    for (const auto& [name, data] : targets_) {
        io::write_string(s, name);
        s << uint32_t(0);
        write_actions(s, data->actions);
        io::write_byte(s, data->keep_in_hand);
    }
}

void ObjectInHandSceneObject::load(io::IStream& s) {
    uint32_t v = 0;
    if (!read_block_version(s, version, &v)) return;
    MaterialSceneObject::load(s);
    if (v == 0 || !s.ok()) return;
    can_take_.load(s);
    targets_.clear();
    uint32_t count = 0;
    if (!io::read_array_count(s, count, 13)) return;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string name;
        uint32_t entry_version = 0;
        auto data = std::make_shared<ObjectData>();
        io::read_string(s, name);
        s >> entry_version;
        read_actions(s, data->actions);
        io::read_byte(s, data->keep_in_hand);
        if (s.ok()) targets_[name] = std::move(data);
    }
}

void ObjectInHandSceneObject::on_attached() {
    MaterialSceneObject::on_attached();
    const auto& holder = property_holder();
    if (!holder) return;
    holder->bool_value("place_back", true, properties::make_value_updater(&place_back_));
    const std::string path = property_path();
    const std::string scene_manager = manager_id();
    can_take_holder_ = make_scene_holder(path + "/can_take", scene_manager);
    if (can_take_holder_)
        can_take_holder_->value("conditions", "",
                                text_setter([this](const std::string& text) { on_can_take_conditions_changed(text); }));
    use_on_objects_holder_ = make_scene_holder(path + "/use_on_objects", holder->manager_id());
    if (use_on_objects_holder_)
        use_on_objects_holder_->value("objects", "",
                                      text_setter([this](const std::string& text) { on_objects_changed(text); }));
    cant_take_actions_holder_ = make_scene_holder(path + "/cant_take_actions", scene_manager);
    if (cant_take_actions_holder_)
        cant_take_actions_holder_->value(
            "actions", "", text_setter([this](const std::string& text) { on_cant_take_actions_changed(text); }));
}

void ObjectInHandSceneObject::on_detached() {
    MaterialSceneObject::on_detached();
    for (auto& [name, data] : targets_) data->holder.reset();
    use_on_objects_holder_.reset();
    can_take_holder_.reset();
    cant_take_actions_holder_.reset();
}

void ObjectInHandSceneObject::on_can_take_conditions_changed(const std::string& conditions) {
    can_take_ = NamedProperties();
    can_take_.parameters["conditions"] = conditions;
    can_take_.parameters["conditions_prop_base"] = can_take_holder_ ? can_take_holder_->path() : property_path() + "/can_take";
    can_take_.parameters["property_manager_id"] = manager_id();
}

void ObjectInHandSceneObject::on_cant_take_actions_changed(const std::string& ids) {
    const std::string path = cant_take_actions_holder_ ? cant_take_actions_holder_->path()
                                                       : property_path() + "/cant_take_actions";
    cant_take_actions_ = enum_actions(ids, path, manager_id());
}

void ObjectInHandSceneObject::on_objects_changed(const std::string& names) {
    targets_.clear();
    std::vector<std::string> list = kolta::split_semicolon_list(names);
    list.erase(std::remove(list.begin(), list.end(), std::string()), list.end());
    list.push_back("default");
    list.push_back("any_click");
    const std::string base = use_on_objects_holder_ ? use_on_objects_holder_->path() : property_path() + "/use_on_objects";
    const std::string manager = use_on_objects_holder_ ? use_on_objects_holder_->manager_id() : manager_id();
    for (const std::string& name : list) {
        auto data = std::make_shared<ObjectData>();
        data->holder = make_scene_holder(base + "/" + name, manager);
        if (data->holder) {
            const std::string path = data->holder->path();
            std::weak_ptr<ObjectData> weak = data;
            data->holder->value("actions", "", text_setter([weak, path, manager](const std::string& ids) {
                                    if (auto live = weak.lock()) live->actions = enum_actions(ids, path, manager);
                                }));
            data->holder->bool_value("keep_in_hand", false, properties::make_value_updater(&data->keep_in_hand));
        }
        targets_[name] = std::move(data);
    }
}

void ObjectInHandSceneObject::set_target_actions(const std::string& target, ActionList actions, bool keep_in_hand) {
    auto data = std::make_shared<ObjectData>();
    data->actions = std::move(actions);
    data->keep_in_hand = keep_in_hand;
    targets_[target] = std::move(data);
}

bool ObjectInHandSceneObject::can_take() const { return action_active(can_take_, brevinor_scene()); }

bool ObjectInHandSceneObject::run_cant_take_actions() {
    BrevinorScene* scene = brevinor_scene();
    return scene && dispatch_custom_actions(cant_take_actions_, *scene);
}

std::shared_ptr<RenderableSceneObject> ObjectInHandSceneObject::target_object(const std::string& name) {
    auto cached = target_cache_.find(name);
    if (cached != target_cache_.end()) return cached->second.lock();
    BrevinorScene* scene = brevinor_scene();
    auto found = scene ? find_renderable_scene_object(*scene, name) : nullptr;
    // Remembered also when absent: a later object of that name is not looked for again.
    target_cache_[name] = found;
    return found;
}

bool ObjectInHandSceneObject::use_on_objects() {
    BrevinorScene* scene = brevinor_scene();
    if (!scene) return true;
    struct Candidate {
        std::shared_ptr<RenderableSceneObject> object;
        std::shared_ptr<ObjectData> data;
    };
    std::vector<Candidate> candidates;
    // Copies: the actions below may rebuild the targets.
    const auto targets = targets_;
    for (const auto& [name, data] : targets) {
        auto object = target_object(name);
        if (object && object->is_visible()) candidates.push_back({object, data});
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.object->deep_level() < b.object->deep_level();
    });
    bool result = true;
    const auto winner = std::find_if(candidates.rbegin(), candidates.rend(),
                                     [this](const Candidate& c) { return c.object.get() != this && overlaps(*c.object); });
    if (winner != candidates.rend()) {
        dispatch_custom_actions(winner->data->actions, *scene);
        result = !winner->data->keep_in_hand;
    } else if (auto found = targets.find("default"); found != targets.end()) {
        dispatch_custom_actions(found->second->actions, *scene);
        result = !found->second->keep_in_hand;
    }
    if (auto any = targets.find("any_click"); any != targets.end()) dispatch_custom_actions(any->second->actions, *scene);
    return result;
}

bool ObjectInHandSceneObject::overlaps(const RenderableSceneObject& other) const {
    return objects_overlap(*this, other, false);
}

void ObjectInHandSceneObject::target_names(std::vector<std::string>& out) const {
    out.clear();
    for (const auto& [name, data] : targets_) out.push_back(name);
}

bool ObjectInHandSceneObject::target_has_hint_action(const std::string& target) {
    const auto found = targets_.find(target);
    BrevinorScene* scene = brevinor_scene();
    if (found == targets_.end() || !scene) return false;
    for (const auto& action : found->second->actions) {
        if (!action) continue;
        const auto marked = action->parameters.find("marked_for_hint_conditions");
        if (marked == action->parameters.end()) continue;
        NamedProperties marked_record = *action;
        marked_record.parameters["conditions"] = marked->second;
        if (action_active(marked_record, scene) && action_active(*action, scene) && !scene->was_executed_once(*action))
            return true;
    }
    return false;
}

const std::string& ObjectInHandSceneObject::cursor() const {
    if (!can_take()) {
        cursor_name_ = "normal";
    } else if (state() == "in_hand" && has_dragging_cursor(*this)) {
        cursor_name_ = "dragging";
    } else {
        return MaterialSceneObject::cursor();
    }
    return cursor_name_;
}

void ObjectInHandSceneObject::update(float dt) {
    MaterialSceneObject::update(dt);
    if (!design_check_pending_) return;
    design_check_pending_ = false;
    BrevinorScene* scene = brevinor_scene();
    if (place_back_ || !scene || !is_design_mode()) return;
    std::vector<std::shared_ptr<RenderableSceneObject>> objects;
    scene->collect_renderable_objects(objects);
    for (const auto& other : objects) {
        if (other.get() == this || other->deep_level() < deep_level()) continue;
        const auto* in_hand = dynamic_cast<const ObjectInHandSceneObject*>(other.get());
        if (in_hand && !in_hand->place_back()) continue;
        show_design_message("Warning", "Объект: " + other->name() + " выше чем перемещаемый объект( " + name() +
                                           " ).\nесть возможность случайно безвозвратно переместить один объект под другой.");
        break;
    }
}

}  // namespace kolta::fw_game::lw_engine
