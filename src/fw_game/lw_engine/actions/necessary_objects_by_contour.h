#pragma once
// The find-by-contour task of a hidden-object scene: the player sees white silhouettes of
// a few items to find. The shown items come from a queue the level pushes, then at random
// from the scene's items of the current task context whose contour group is enabled. A
// clicked shown item fades out where it lies and is committed ("take_object",
// "take_object_by_contour") when the fade ends; the next update takes it out of the
// scene, and when no contour item is left the task announces
// "necessary_objects_by_contour_taked". Task contexts keep one list each. Main thread only.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/lw_engine/actions/task_item_lists.h"
#include "fw_game/lw_engine/game/owner_link.h"
#include "fw_game/lw_engine/objects/tasks/takeable_scene_objects.h"
#include "fw_game/lw_engine/scenes/scene_input_handler.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::fw_game::logic {
class ActionSubscriptions;
struct BaseAction;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::lw_engine {

class NecessaryObjectsByContourControl;
class RenderablesHolder;

class ItemByContourSceneObject : public TakeableSceneObject {
public:
    ItemByContourSceneObject();
    explicit ItemByContourSceneObject(std::string name, int32_t deep_level = 0);
    ~ItemByContourSceneObject() override;

    // u32 0, then the takeable object.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    // Binds "contour_group", "contour_image_id" and "use_orig_image".
    void on_attached() override;

    const std::string& contour_group() const { return contour_group_; }
    const std::string& contour_image_id() const { return contour_image_id_; }
    bool use_orig_image() const { return use_orig_image_; }
    // Tools and tests; configuration sets them at every attach.
    void set_contour_group(std::string group) { contour_group_ = std::move(group); }
    void set_contour_image_id(std::string id) { contour_image_id_ = std::move(id); }
    void set_use_orig_image(bool use) { use_orig_image_ = use; }

private:
    std::string contour_group_ = "default_contour";
    std::string contour_image_id_;
    bool use_orig_image_ = false;
};

class NecessaryObjectsByContourSceneObject : public LWSceneObject, public TaskWants {
public:
    using Item = std::shared_ptr<ItemByContourSceneObject>;
    // Version 1 appends the queue, which version 0 did not keep.
    static constexpr uint32_t version = 1;

    NecessaryObjectsByContourSceneObject();
    ~NecessaryObjectsByContourSceneObject() override;

    void save(io::OStream& s) const override;
    // Items fading when the game was saved count as arrived: they are committed on the
    // second update after loading.
    void load(io::IStream& s) override;
    void update(float dt) override;
    void activate() override;
    void deactivate() override;
    virtual std::shared_ptr<NecessaryObjectsByContourControl> make_control();

    void handle_action(const logic::BaseAction& action);
    void commit_take(const Item& item);
    static Item find_item_by_name(const logic::BaseScene& scene, const std::string& name);
    // The shown entry that is that very object; empty when it is not shown.
    Item find_visible(const logic::BaseSceneObject& object) const;
    bool wants(const MaterialSceneObject& object) const override { return find_visible(object) != nullptr; }

    size_t visible_count() const { return visible_.size(); }
    // Throws std::out_of_range past the end.
    const Item& visible_item(size_t index) const { return visible_.at(index); }
    const std::list<Item>& queue() const { return queue_; }
    const std::set<std::string>& enabled_groups() const { return enabled_groups_; }
    const std::string& context() const { return context_; }
    int size() const { return size_; }
    bool control_hidden() const { return control_hidden_; }
    bool is_in_flight(const ItemByContourSceneObject& item) const;
    const std::shared_ptr<NecessaryObjectsByContourControl>& control() const { return control_; }
    OwnerLink<NecessaryObjectsByContourSceneObject> link() { return links_.link(); }

private:
    using ContextLists = TaskContextLists<std::vector<Item>, std::list<Item>>;
    using Fade = TakeInFlight<Item>;

    void dispatch(const logic::BaseAction& action);
    void handle_custom(const NamedProperties& record);
    void click(const Item& item);
    void set_task_context(const std::string& name);
    void switch_interface_mode(const std::string& modes);
    void refill(bool changed);
    void erase_fade(const ItemByContourSceneObject& item);
    void mark_control_dirty();

    std::vector<Item> visible_;
    std::list<Item> queue_;
    std::set<std::string> enabled_groups_;
    std::list<Item> taken_;
    std::string context_;
    std::map<std::string, ContextLists> saved_contexts_;
    // In the order the fades started, so that commits and saved bytes do not depend on
    // where the items live in memory.
    std::vector<Fade> in_flight_;
    bool just_loaded_ = false;
    int default_size_ = 4;
    int size_ = 4;
    bool size_follows_default_ = true;
    std::shared_ptr<NecessaryObjectsByContourControl> control_;
    bool control_hidden_;
    std::shared_ptr<fw::FwPropertyHolder> params_holder_;
    std::shared_ptr<logic::ActionSubscriptions> subscriptions_;
    std::shared_ptr<RenderablesHolder> renderables_;
    OwnerLinks<NecessaryObjectsByContourSceneObject> links_{this};
};

// "take_object_by_contour", carrying the committed item.
const logic::ActionType& take_object_by_contour_action();
// The scene's find-by-contour task; null without one.
std::shared_ptr<NecessaryObjectsByContourSceneObject> find_contour_task(const logic::BaseScene& scene);
// The conditions' question whether the task shows an item. Called by register_lw_engine.
void install_contour_condition_queries();

}  // namespace kolta::fw_game::lw_engine
