#pragma once
// The find-by-name task of a hidden-object scene: a short list of names of items hidden
// in the scene, filled from the items the level pushes and then at random from the
// eligible ones, shown in a list panel. A clicked listed item flies to its slot and is
// committed ("take_object", "take_object_by_name") when it arrives; the next update
// takes it off the list and out of the scene, and when no findable item is left the task
// dispatches "necessary_objects_by_name_taked". Task contexts keep one list per context.
//
// The list panel and the flying picture belong to the gui controls: they come through
// the factories below, registered at start-up; without them the task runs without a
// panel and an item arrives at once. Main thread only.
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/lw_engine/actions/task_item_lists.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"

namespace kolta::fw {
class Control;
class FwPropertyHolder;
}  // namespace kolta::fw
namespace kolta::fw_game {
class BaseRenderable;
namespace logic {
class ActionDispatcher;
class ActionSubscriptions;
struct BaseAction;
}  // namespace logic
}  // namespace kolta::fw_game

namespace kolta::fw_game::lw_engine {

class ItemByNameSceneObject;
class ItemsByNameGroupManagerSceneObject;
class KeyHolderSceneObject;
class NecessaryObjectsByNameSceneObject;
class RenderablesHolder;

// What the task asks of its list panel.
class ByNameListPanel {
public:
    virtual ~ByNameListPanel() = default;
    // The index of the slot showing the item; slots_count() when none does.
    virtual size_t slot_index(const ItemByNameSceneObject& item) const = 0;
    virtual size_t slots_count() const = 0;
    // Within the panel.
    virtual math::Point2<int> slot_position(size_t index) const = 0;
    virtual math::Dimensions2<int> slot_size(size_t index) const = 0;
    // Screen coordinates of the panel.
    virtual math::Point2<int> absolute_position() const = 0;
    // Rebuild from the task's visible list before the next draw.
    virtual void mark_dirty() = 0;
    // Moves the slots towards their places.
    virtual void update(float elapsed_seconds) = 0;
    // The slot whose item has that object name shows its title anew.
    virtual void refresh_title(const std::string& object_name) = 0;
    // The slot plays its finishing effect, then calls done (at once when it has none).
    virtual void finish_slot(size_t index, std::function<void()> done) = 0;
    // The control put on the game screen; null for a panel that has none.
    virtual kolta::fw::Control* control() = 0;
    // Off the game screen.
    virtual void detach() = 0;
};

using ByNameListPanelFactory = std::function<std::shared_ptr<ByNameListPanel>(NecessaryObjectsByNameSceneObject&)>;
// The picture of a found item flying from start to end at size; it calls arrived once
// when it lands.
using TakeRenderableFactory = std::function<std::shared_ptr<BaseRenderable>(
    NecessaryObjectsByNameSceneObject& task, const std::shared_ptr<ItemByNameSceneObject>& item,
    math::Point2<int> start, math::Point2<int> end, math::Dimensions2<int> size, std::function<void()> arrived)>;
void set_by_name_list_panel_factory(ByNameListPanelFactory factory);
void set_take_renderable_factory(TakeRenderableFactory factory);

class NecessaryObjectsByNameSceneObject : public LWSceneObject, public TaskWants {
public:
    using Item = std::shared_ptr<ItemByNameSceneObject>;
    static constexpr uint32_t version = 1;

    NecessaryObjectsByNameSceneObject();
    ~NecessaryObjectsByNameSceneObject() override;

    void save(io::OStream& s) const override;
    // Pictures in the air when the game was saved count as arrived: they are committed
    // on the second update after loading.
    void load(io::IStream& s) override;
    void update(float dt) override;
    // Into the game and out of it.
    void activate() override;
    void deactivate() override;

    // Called just before a found item leaves the visible list.
    virtual void on_removed_from_list(size_t position) {}
    virtual std::shared_ptr<ByNameListPanel> make_control();
    virtual void attach_control(logic::ActionDispatcher& dispatcher, ByNameListPanel& control);
    // The flying picture of a found item; null when none can be made (it arrives at once).
    virtual std::shared_ptr<BaseRenderable> make_take_renderable(const Item& item, math::Point2<int> target,
                                                                 math::Dimensions2<int> slot_size);
    virtual void on_control_made() {}

    void handle_action(const logic::BaseAction& action);
    void make_and_attach_control();
    void take(const Item& item, size_t slot_index);
    void on_take_flight_done(const Item& item);
    void on_slot_done(const Item& item);
    void commit_take(const Item& item);
    bool is_item_eligible(const ItemByNameSceneObject& item, const KeyHolderSceneObject* marks,
                          bool with_manager) const;
    bool items_left() const;
    Item find_list_entry(const ItemByNameSceneObject& clicked) const;
    // An item of the name list shown (or a part of a multi item there).
    bool wants(const MaterialSceneObject& object) const override;
    static Item find_item_by_name(const logic::BaseScene& scene, const std::string& name);

    size_t visible_count() const { return visible_.size(); }
    // Throws std::out_of_range past the end.
    const Item& visible_item(size_t index) const { return visible_.at(index); }
    size_t queue_count() const { return queue_.size(); }
    const std::shared_ptr<ByNameListPanel>& get_control() const { return control_; }
    bool has_taken() const { return !taken_.empty(); }
    bool has_in_flight() const { return !in_flight_.empty(); }
    bool is_taken(const ItemByNameSceneObject& item) const;
    bool is_in_flight(const ItemByNameSceneObject& item) const;
    const std::string& context() const { return context_; }
    int control_layer() const { return control_layer_; }
    int deep_level() const { return deep_level_; }
    int size() const { return size_; }
    int default_size() const { return default_size_; }
    bool control_hidden() const { return control_hidden_; }

private:
    using ContextLists = TaskContextLists<std::vector<Item>, std::list<Item>>;
    using Flight = TakeInFlight<Item>;

    BrevinorScene* task_scene() const;
    void dispatch(const logic::BaseAction& action);
    void handle_custom(const NamedProperties& record);
    void set_task_context(const std::string& name);
    void switch_interface_mode(const std::string& modes);
    void refill(bool changed);
    void erase_flight(const ItemByNameSceneObject& item);

    std::vector<Item> visible_;
    std::list<Item> queue_;
    std::list<Item> taken_;
    std::string context_;
    std::map<std::string, ContextLists> saved_contexts_;
    // In the order the flights started, so that commits and saved bytes do not depend on
    // where the items live in memory.
    std::vector<Flight> in_flight_;
    bool just_loaded_ = false;
    std::shared_ptr<ByNameListPanel> control_;
    bool control_hidden_;
    int default_size_ = 4;
    int size_ = 4;
    bool size_follows_default_ = true;
    std::shared_ptr<kolta::fw::FwPropertyHolder> params_holder_;
    int control_layer_ = 1;
    int deep_level_ = 1;
    std::shared_ptr<kolta::fw::FwPropertyHolder> gui_holder_;
    std::shared_ptr<logic::ActionSubscriptions> subscriptions_;
    std::shared_ptr<RenderablesHolder> renderables_;
};

}  // namespace kolta::fw_game::lw_engine
