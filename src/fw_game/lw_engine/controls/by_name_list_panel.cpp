#include "fw_game/lw_engine/controls/by_name_list_panel.h"

#include <memory>

#include "fw_game/lw_engine/actions/necessary_objects_by_name.h"
#include "fw_game/lw_engine/controls/list_control_panel.h"
#include "fw_game/lw_engine/controls/necessary_object_by_name_slot.h"
#include "fw_game/lw_engine/controls/necessary_objects_by_name_control.h"
#include "fw_game/lw_engine/objects/renderables/take_renderables.h"
#include "fw_game/lw_engine/objects/tasks/takeable_scene_objects.h"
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

using ByNameListControlPanel = ListControlPanel<TaskListOwner, NecessaryObjectsByNameControl>;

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
