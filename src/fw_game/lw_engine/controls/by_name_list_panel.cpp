#include "fw_game/lw_engine/controls/by_name_list_panel.h"

#include <memory>

#include "fw_game/lw_engine/actions/necessary_objects_by_name.h"
#include "fw_game/lw_engine/controls/necessary_object_by_name_slot.h"
#include "fw_game/lw_engine/controls/necessary_objects_by_name_control.h"
#include "fw_game/lw_engine/objects/take_renderables.h"
#include "fw_game/lw_engine/objects/takeable_scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/object_pictures.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

namespace {

// The task's list as the control reads it.
class TaskListOwner : public NecessaryObjectsByNameOwner {
public:
    explicit TaskListOwner(NecessaryObjectsByNameSceneObject& task) : task_(task) {}
    size_t items_count() const override { return task_.visible_count(); }
    std::shared_ptr<LWSceneObject> item_at(size_t index) const override { return task_.visible_item(index); }
    BrevinorScene* owner_scene() const override { return dynamic_cast<BrevinorScene*>(task_.scene()); }

private:
    NecessaryObjectsByNameSceneObject& task_;
};

class ByNameListControlPanel : public ByNameListPanel {
public:
    explicit ByNameListControlPanel(NecessaryObjectsByNameSceneObject& task) : owner_(task), control_(owner_) {}

    size_t slot_index(const ItemByNameSceneObject& item) const override {
        const int index = control_.slot_index(item);
        return index < 0 ? control_.slots_count() : size_t(index);
    }
    size_t slots_count() const override { return control_.slots_count(); }
    math::Point2<int> slot_position(size_t index) const override {
        const auto& target = control_.slot_target_at(index);
        return {target.x, target.y};
    }
    math::Dimensions2<int> slot_size(size_t index) const override { return control_.slot_size_at(index); }
    math::Point2<int> absolute_position() const override { return control_.get_absolute_position(); }
    void mark_dirty() override { control_.invalidate_layout(); }
    void update(float elapsed_seconds) override { control_.update(elapsed_seconds); }
    void refresh_title(const std::string& object_name) override { control_.refresh_name(object_name); }
    void finish_slot(size_t index, std::function<void()> done) override {
        control_.slot_at(index)->play_taken(std::move(done));
    }
    kolta::fw::Control* control() override { return &control_; }
    void detach() override { control_.detach(); }

private:
    TaskListOwner owner_;
    NecessaryObjectsByNameControl control_;
};

std::shared_ptr<BaseRenderable> make_flight(NecessaryObjectsByNameSceneObject& task,
                                            const std::shared_ptr<ItemByNameSceneObject>& item,
                                            math::Point2<int> start, math::Point2<int> end,
                                            math::Dimensions2<int> size, std::function<void()> arrived) {
    const auto& renderable = item ? item->renderable() : nullptr;
    auto picture = renderable ? renderable_to_image(*renderable) : nullptr;
    if (!picture) return nullptr;
    auto flight = std::make_shared<TakeObjectRenderable>(std::move(picture), start, end, size, task.deep_level());
    flight->set_on_taken(std::move(arrived));
    return flight;
}

}  // namespace

void register_by_name_list_panel() {
    set_by_name_list_panel_factory([](NecessaryObjectsByNameSceneObject& task) -> std::shared_ptr<ByNameListPanel> {
        // The list's layout and style live in the two standard databases: without them the
        // task runs without a panel instead of failing.
        if (!fw::property_manager(fw::common_property_manager_id) || !fw::property_manager(fw::lang_property_manager_id))
            return nullptr;
        return std::make_shared<ByNameListControlPanel>(task);
    });
    set_take_renderable_factory(&make_flight);
}

}  // namespace kolta::fw_game::lw_engine
