#include "fw_game/lw_engine/variants/quillmere3_necessary_objects_by_name.h"

#include <cmath>

#include "framework/images/memory_image.h"
#include "fw_game/game_resources.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_scene.h"
#include "fw_game/lw_engine/actions/task_item_lists.h"
#include "fw_game/lw_engine/controls/list_control_panel.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/objects/core/input_mask_image.h"
#include "fw_game/lw_engine/objects/core/material_scene_object.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_renderables.h"
#include "fw_game/lw_engine/objects/renderables/take_renderables.h"
#include "fw_game/lw_engine/objects/tasks/takeable_scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/object_pictures.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

namespace {

// The smallest saved cell: version, three empty strings and the flag.
constexpr uint64_t min_cell_bytes = 4 + 4 + 4 + 4 + 1;
// The smallest saved context: an empty name and no cells.
constexpr uint64_t min_context_bytes = 4 + 4;

// The task's list and cells as the grid reads them.
class TaskGridOwner : public ByNameGridOwner {
public:
    explicit TaskGridOwner(Quillmere3NecessaryObjectsByNameSceneObject& task) : task_(task) {}
    size_t items_count() const override { return task_.visible_count(); }
    std::shared_ptr<LWSceneObject> item_at(size_t index) const override { return task_.visible_item(index); }
    BrevinorScene* owner_scene() const override { return dynamic_cast<BrevinorScene*>(task_.scene()); }
    size_t cell_for(const std::string& context, const std::string& name, const std::wstring& title) override {
        return task_.cell_for(context, name, title);
    }
    size_t cell_count() const override { return task_.cell_count(); }
    ByNameGridCell cell_at(size_t index) const override { return task_.cell_at(index); }
    bool is_being_taken(const LWSceneObject& object) const override {
        const auto* item = dynamic_cast<const ItemByNameSceneObject*>(&object);
        return item && (task_.is_in_flight(*item) || task_.is_taken(*item));
    }

private:
    Quillmere3NecessaryObjectsByNameSceneObject& task_;
};

using GridPanel = ListControlPanel<TaskGridOwner, Quillmere3NecessaryObjectsByNameControl>;

}  // namespace

Quillmere3NecessaryObjectsByNameSceneObject::Quillmere3NecessaryObjectsByNameSceneObject() = default;

Quillmere3NecessaryObjectsByNameSceneObject::~Quillmere3NecessaryObjectsByNameSceneObject() {
    delay_holder_.reset();
    own_subscriptions_.reset();
}

void Quillmere3NecessaryObjectsByNameSceneObject::save(io::OStream& s) const {
    s << version;
    NecessaryObjectsByNameSceneObject::save(s);
    s << uint32_t(cells_.size());
    for (const auto& [context, records] : cells_) {
        io::write_string(s, context);
        s << uint32_t(records.size());
        for (const ByNameGridCell& cell : records) {
            s << uint32_t(1);
            io::write_string(s, cell.context);
            io::write_string(s, cell.name);
            io::write_wstring(s, cell.title);
            io::write_byte(s, cell.in_use);
        }
    }
}

void Quillmere3NecessaryObjectsByNameSceneObject::load(io::IStream& s) {
    cells_.clear();
    if (!read_block_version(s, version)) return;
    NecessaryObjectsByNameSceneObject::load(s);
    uint32_t contexts = 0;
    if (!io::read_array_count(s, contexts, min_context_bytes)) return;
    for (uint32_t i = 0; i < contexts && s.ok(); ++i) {
        std::string context;
        io::read_string(s, context);
        uint32_t count = 0;
        if (!io::read_array_count(s, count, min_cell_bytes)) return;
        std::vector<ByNameGridCell> records;
        for (uint32_t j = 0; j < count && s.ok(); ++j) {
            uint32_t record_version = 0;
            ByNameGridCell cell;
            s >> record_version;
            if (record_version >= 1) io::read_string(s, cell.context);
            io::read_string(s, cell.name);
            io::read_wstring(s, cell.title);
            io::read_byte(s, cell.in_use);
            if (s.ok()) records.push_back(std::move(cell));
        }
        if (s.ok()) cells_[context] = std::move(records);
    }
}

void Quillmere3NecessaryObjectsByNameSceneObject::activate() {
    NecessaryObjectsByNameSceneObject::activate();
    if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this)) {
        own_subscriptions_ = std::make_shared<logic::ActionSubscriptions>(*dispatcher);
        own_subscriptions_->subscribe(custom_action_action(),
                                      [this](const logic::BaseAction& action) { handle_own_action(action); });
    }
    remove_from_list_delay_ = default_remove_from_list_delay;
    if (has_property_manager(kolta::fw::common_property_manager_id)) {
        delay_holder_ =
            std::make_shared<kolta::fw::FwPropertyHolder>("root/gui/items_by_name", kolta::fw::common_property_manager_id);
        remove_from_list_delay_ = delay_holder_->float_value("remove_from_list_delay", default_remove_from_list_delay,
                                                             properties::make_value_updater(&remove_from_list_delay_));
    }
}

void Quillmere3NecessaryObjectsByNameSceneObject::deactivate() {
    delay_holder_.reset();
    own_subscriptions_.reset();
    NecessaryObjectsByNameSceneObject::deactivate();
}

void Quillmere3NecessaryObjectsByNameSceneObject::handle_own_action(const logic::BaseAction& action) {
    const NamedProperties& record = static_cast<const CustomAction&>(action).block;
    if (record.name != "show_object" && record.name != "hide_object") return;
    const std::string* name = record.find("name");
    if (!name || name->empty() || !get_control()) return;
    for (size_t i = 0; i < visible_count(); ++i) {
        if (visible_item(i)->name() == *name) {
            get_control()->mark_dirty();
            return;
        }
    }
}

std::shared_ptr<ByNameListPanel> Quillmere3NecessaryObjectsByNameSceneObject::make_control() {
    // The grid's layout and style live in the two standard databases: without them the
    // task runs without a panel instead of failing.
    if (!kolta::fw::property_manager(kolta::fw::common_property_manager_id) ||
        !kolta::fw::property_manager(kolta::fw::lang_property_manager_id))
        return nullptr;
    return std::make_shared<GridPanel>(*this);
}

std::shared_ptr<BaseRenderable> Quillmere3NecessaryObjectsByNameSceneObject::make_take_renderable(
    const Item& item, math::Point2<int>, math::Dimensions2<int>) {
    const auto& renderable = item->renderable();
    if (!renderable) return nullptr;
    std::shared_ptr<Fw::Image> picture;
    math::Point2<int> picture_position = item->position();
    if (auto* plain = dynamic_cast<SceneObjectRenderable*>(renderable.get())) picture = plain->image();
    if (!picture) picture = renderable_to_image(*renderable);
    if (auto* animation = dynamic_cast<Animation3dSceneObjectRenderable*>(renderable.get())) {
        float left = 0, top = 0, width = 0, height = 0;
        animation->out_box(left, top, width, height);
        picture_position.x += int(std::lround(left));
        picture_position.y += int(std::lround(top));
    }
    std::shared_ptr<Fw::Image> mask = picture;
    math::Point2<int> mask_position = picture_position;
    if (const auto& click_mask = item->input_mask()) {
        mask = click_mask;
        const auto offset = item->input_offset();
        mask_position = {item->position().x + offset.x, item->position().y + offset.y};
    }
    GameResources* resources = scene() ? game_resources_of_game(scene()->game()) : nullptr;
    BurnOutTakeItemByNameRenderable::AnimationSource source;
    if (resources) source = [resources](const std::string& name) { return resources->get_animation(name); };
    auto burn = std::make_shared<BurnOutTakeItemByNameRenderable>(source, picture, picture_position, mask, mask_position,
                                                                  remove_from_list_delay_);
    std::weak_ptr<ItemByNameSceneObject> weak = item;
    std::weak_ptr<logic::BaseSceneObject> alive = shared_self();
    burn->set_on_taken([this, weak, alive] {
        // The task may have left its scene while the item burnt.
        if (alive.expired()) return;
        if (auto landed = weak.lock()) on_take_flight_done(landed);
    });
    return burn;
}

size_t Quillmere3NecessaryObjectsByNameSceneObject::cell_for(const std::string& context, const std::string& name,
                                                             const std::wstring& title) {
    std::vector<ByNameGridCell>& records = cells_[context];
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].name == name) return i;
    const ByNameGridCell taken{context, name, title, true};
    for (size_t i = 0; i < records.size(); ++i) {
        if (!records[i].in_use) {
            records[i] = taken;
            return i;
        }
    }
    records.push_back(taken);
    return records.size() - 1;
}

size_t Quillmere3NecessaryObjectsByNameSceneObject::cell_count() const {
    const auto found = cells_.find(context());
    return found == cells_.end() ? 0 : found->second.size();
}

ByNameGridCell Quillmere3NecessaryObjectsByNameSceneObject::cell_at(size_t index) const {
    const auto found = cells_.find(context());
    if (found == cells_.end() || index >= found->second.size()) return {};
    return found->second[index];
}

void Quillmere3NecessaryObjectsByNameSceneObject::on_removed_from_list(size_t position) {
    if (position >= visible_count()) return;
    const Item& item = visible_item(position);
    std::vector<ByNameGridCell>& records = cells_[item->task_context()];
    for (ByNameGridCell& cell : records) {
        if (cell.name == item->name()) {
            cell.context = item->task_context();
            cell.title = item->title();
            cell.in_use = false;
            return;
        }
    }
}

}  // namespace kolta::fw_game::lw_engine
