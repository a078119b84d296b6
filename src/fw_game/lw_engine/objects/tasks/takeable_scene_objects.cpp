#include "fw_game/lw_engine/objects/tasks/takeable_scene_objects.h"

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/saved_lists.h"
#include "fw_game/lw_engine/actions/object_selecter.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_renderables.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"
#include "kolta/string_helpers.h"
#include "kolta/text_params.h"
#include "properties/fw_property_holder.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

TakeableSceneObject::TakeableSceneObject() = default;
TakeableSceneObject::TakeableSceneObject(std::string name, int32_t deep_level)
    : MaterialSceneObject(std::move(name), deep_level) {}
TakeableSceneObject::~TakeableSceneObject() = default;

void TakeableSceneObject::save(io::OStream& s) const {
    s << uint32_t(0);
    MaterialSceneObject::save(s);
    io::write_byte(s, takeable_);
    io::write_byte(s, takeable_bound_);
}

void TakeableSceneObject::load(io::IStream& s) {
    uint32_t version = 0;
    s >> version;
    MaterialSceneObject::load(s);
    io::read_byte(s, takeable_);
    io::read_byte(s, takeable_bound_);
}

void TakeableSceneObject::on_attached() {
    MaterialSceneObject::on_attached();
    on_take_holder_ = make_scene_holder(property_path() + "/on_take_actions", manager_id());
    if (on_take_holder_) {
        const std::string path = on_take_holder_->path();
        const std::string manager = manager_id();
        on_take_holder_->value("actions", "",
                               properties::make_property_value_updater<const std::string&>(
                                   [this, path, manager](const std::string& ids) {
                                       on_take_actions_ = enum_actions(ids, path, manager);
                                   }));
    }
    const auto& holder = property_holder();
    if (!holder) return;
    holder->value("task_context", "", properties::make_value_updater(&task_context_));
    // Read once per object life: a loaded object keeps its saved value.
    if (!takeable_bound_) {
        takeable_bound_ = true;
        holder->bool_value("takeable", takeable_, properties::make_value_updater(&takeable_));
    }
}

void TakeableSceneObject::on_detached() {
    MaterialSceneObject::on_detached();
    on_take_holder_.reset();
}

void TakeableSceneObject::on_click(math::Point2<int> where) {
    MaterialSceneObject::on_click(where);
    auto self = shared_self();
    logic::ActionDispatcher* dispatcher = scene_dispatcher(*this);
    if (!self || !dispatcher) return;
    dispatcher->dispatch(ObjectAction(click_takeable_object_action(), self));
}

ItemByNameSceneObject::ItemByNameSceneObject() = default;
ItemByNameSceneObject::ItemByNameSceneObject(std::string name, int32_t deep_level)
    : TakeableSceneObject(std::move(name), deep_level) {}
ItemByNameSceneObject::~ItemByNameSceneObject() = default;

void ItemByNameSceneObject::save(io::OStream& s) const {
    s << version;
    TakeableSceneObject::save(s);
    io::write_byte(s, group_set_);
    if (group_set_) io::write_string(s, group_);
}

void ItemByNameSceneObject::load(io::IStream& s) {
    uint32_t v = 0;
    s >> v;
    TakeableSceneObject::load(s);
    group_set_ = false;
    if (v < 1 || !s.ok()) return;
    io::read_byte(s, group_set_);
    if (group_set_) io::read_string(s, group_);
}

void ItemByNameSceneObject::on_attached() {
    TakeableSceneObject::on_attached();
    if (!group_set_ && property_holder())
        property_holder()->value("group", "default", properties::make_value_updater(&group_));
    auto task = make_scene_holder(property_path() + "/task", manager_id());
    if (!task) return;
    dependencies_ = kolta::split_semicolon_list(task->value("dependencies", ""));
    register_object_picker(task->path(), "dependencies", true);
    have_marks_.clear();
    not_have_marks_.clear();
    for (const std::string& mark : kolta::split_semicolon_list(task->value("have_marks", ""))) have_marks_.insert(mark);
    for (const std::string& mark : kolta::split_semicolon_list(task->value("not_have_marks", "")))
        not_have_marks_.insert(mark);
}

void ItemByNameSceneObject::set_group(const std::string& name) {
    group_ = name;
    group_set_ = true;
}

std::wstring ItemByNameSceneObject::title() const {
    const BrevinorScene* owner = brevinor_scene();
    const std::string key = object_names_key(owner ? owner->name() : std::string(), sub_scene(), name());
    fw::Skin* texts = fw::skin();
    if (!texts) return kolta::to_wstring(key);
    return texts->get_text(key);
}

MultiItemByNameSceneObject::MultiItemByNameSceneObject() = default;
MultiItemByNameSceneObject::MultiItemByNameSceneObject(std::string name, int32_t deep_level)
    : ItemByNameSceneObject(std::move(name), deep_level) {}
MultiItemByNameSceneObject::~MultiItemByNameSceneObject() = default;

void MultiItemByNameSceneObject::save(io::OStream& s) const {
    s << uint32_t(0);
    ItemByNameSceneObject::save(s);
    logic::write_weak_list(s, parts_);
}

void MultiItemByNameSceneObject::load(io::IStream& s) {
    uint32_t version = 0;
    s >> version;
    ItemByNameSceneObject::load(s);
    if (s.ok()) logic::read_weak_list(s, parts_);
}

void MultiItemByNameSceneObject::activate() {
    ItemByNameSceneObject::activate();
    subscriptions_.reset();
    logic::ActionDispatcher* dispatcher = scene_dispatcher(*this);
    if (!dispatcher) return;
    subscriptions_ = std::make_unique<logic::ActionSubscriptions>(*dispatcher);
    subscriptions_->subscribe(take_object_action(), [this](const logic::BaseAction& action) {
        on_object_taken(static_cast<const ObjectAction&>(action).object.get());
    });
}

void MultiItemByNameSceneObject::deactivate() {
    subscriptions_.reset();
    ItemByNameSceneObject::deactivate();
}

void MultiItemByNameSceneObject::on_detached() {
    subscriptions_.reset();
    ItemByNameSceneObject::on_detached();
}

std::shared_ptr<SceneObjectRenderableInterface> MultiItemByNameSceneObject::create_renderable(SceneResourcesObject*) {
    return std::make_shared<EmptySceneObjectRenderable>();
}

void MultiItemByNameSceneObject::on_object_taken(const logic::BaseSceneObject* taken) {
    if (!taken) return;
    for (auto part = parts_.begin(); part != parts_.end(); ++part) {
        if (part->lock().get() != taken) continue;
        parts_.erase(part);
        BrevinorScene* owner = brevinor_scene();
        if (parts_.empty()) {
            NamedProperties take("take_object");
            take.parameters["name"] = name();
            take.parameters["instantly"] = "true";
            if (owner) dispatch_custom_actions(ActionList{std::make_shared<NamedProperties>(std::move(take))}, *owner);
        } else if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this)) {
            dispatcher->dispatch(NameAction(item_by_name_change_title_action(), name()));
        }
        return;
    }
}

std::wstring MultiItemByNameSceneObject::title() const {
    std::wstring plain = ItemByNameSceneObject::title();
    fw::Skin* texts = fw::skin();
    if (parts_.size() < 2 || !texts) return plain;
    kolta::TextParams params;
    params.set(L"%name%", plain);
    params.set(L"%count%", static_cast<unsigned int>(parts_.size()));
    return texts->get_text_replaced("root/tasks/multi_item_by_name/@title", params);
}

ItemByTypeSceneObject::ItemByTypeSceneObject() = default;
ItemByTypeSceneObject::ItemByTypeSceneObject(std::string name, int32_t deep_level)
    : TakeableSceneObject(std::move(name), deep_level) {}
ItemByTypeSceneObject::~ItemByTypeSceneObject() = default;

void ItemByTypeSceneObject::save(io::OStream& s) const {
    s << uint32_t(0);
    TakeableSceneObject::save(s);
}

void ItemByTypeSceneObject::load(io::IStream& s) {
    uint32_t version = 0;
    s >> version;
    TakeableSceneObject::load(s);
}

void ItemByTypeSceneObject::on_attached() {
    TakeableSceneObject::on_attached();
    if (property_holder()) type_name_ = property_holder()->value("type_name", "");
}

}  // namespace kolta::fw_game::lw_engine
