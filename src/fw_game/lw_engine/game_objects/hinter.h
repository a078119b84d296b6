#pragma once
// The hint search: one request (LWDoHint) clears old hints, asks a hinter for the next
// useful thing to do in the current scene, shows it and charges the hint energy, and
// closes an open container first when nothing else works; the hinter tries its kinds in
// a fixed order and the candidates of a kind in random order. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/named_properties.h"

namespace kolta::fw_game::lw_engine {

class BaseHintData;
class BrevinorScene;
class HintGameObject;
class InventoryGameObject;
class ItemByNameSceneObject;
class LWSceneObject;
class RenderableSceneObject;

class Hinter {
public:
    virtual ~Hinter() = default;
    // Empty when the scene has nothing; inventory may be null.
    virtual std::shared_ptr<BaseHintData> find_hint(BrevinorScene& scene, InventoryGameObject* inventory);
    virtual std::shared_ptr<BaseHintData> item_by_name_hint(const std::string& name);
    virtual std::shared_ptr<BaseHintData> item_by_contour_hint(const std::string& name);
    virtual std::shared_ptr<BaseHintData> inventory_item_on_scene_hint(const std::string& name);
    virtual std::shared_ptr<BaseHintData> inventory_item_on_target_hint(int slot_index,
                                                                        std::shared_ptr<RenderableSceneObject> target);
    virtual std::shared_ptr<BaseHintData> use_object_in_hand_hint(std::shared_ptr<RenderableSceneObject> object,
                                                                  std::shared_ptr<RenderableSceneObject> target);
    virtual std::shared_ptr<BaseHintData> hos_object_hint(const std::string& name);
    virtual std::shared_ptr<BaseHintData> item_in_container_hint(const std::string& container, const std::string& item);
    virtual std::shared_ptr<BaseHintData> marked_object_hint(const std::string& name);
};

// Hands the by-name and inventory-item hints to the scripts as actions; the other kinds
// give no hint.
class LuaHinter : public Hinter {
public:
    std::shared_ptr<BaseHintData> item_by_name_hint(const std::string& name) override;
    std::shared_ptr<BaseHintData> item_by_contour_hint(const std::string&) override { return nullptr; }
    std::shared_ptr<BaseHintData> inventory_item_on_scene_hint(const std::string& name) override;
    std::shared_ptr<BaseHintData> inventory_item_on_target_hint(int, std::shared_ptr<RenderableSceneObject>) override {
        return nullptr;
    }
    std::shared_ptr<BaseHintData> use_object_in_hand_hint(std::shared_ptr<RenderableSceneObject>,
                                                          std::shared_ptr<RenderableSceneObject>) override {
        return nullptr;
    }
    std::shared_ptr<BaseHintData> hos_object_hint(const std::string&) override { return nullptr; }
    std::shared_ptr<BaseHintData> item_in_container_hint(const std::string&, const std::string&) override {
        return nullptr;
    }
    std::shared_ptr<BaseHintData> marked_object_hint(const std::string&) override { return nullptr; }
};

// "lua" makes a LuaHinter, anything else a Hinter.
std::shared_ptr<Hinter> make_hinter(const std::string& type);

// The search across scenes for a scene with a hint; installed by its library. Given the
// current scene, the inventory (may be null) and the hinter, it answers a hint or empty
// and writes the scene's name.
using NearestSceneSearch = std::function<std::shared_ptr<BaseHintData>(BrevinorScene&, InventoryGameObject*, Hinter&,
                                                                       std::string& scene_name)>;
void set_nearest_scene_search(NearestSceneSearch search);

// Whether the find-by-name task lists the item (directly or as a part of a multi item);
// installed by the task's library. Without one every item of the scene counts as listed.
using TaskListsItem = std::function<bool(const LWSceneObject& task, const ItemByNameSceneObject& item)>;
void set_task_lists_item(TaskListsItem query);
// Whether some action of the list is marked for the hint, active and not run once in the
// scene; installed by the action language. Without one the actions' conditions and the
// scene's executed-once set decide.
using MarkedHintCheck = std::function<bool(const std::vector<std::shared_ptr<NamedProperties>>& actions, BrevinorScene& scene)>;
void set_marked_hint_check(MarkedHintCheck check);

class LWDoHint {
public:
    explicit LWDoHint(HintGameObject* owner) : owner_(owner) {}

    void do_hint();
    void update();

    void set_hinter(std::shared_ptr<Hinter> hinter) { hinter_ = std::move(hinter); }
    const std::shared_ptr<Hinter>& hinter() const { return hinter_; }
    bool waiting_for_container() const { return waiting_for_container_; }
    // What the last request found ("" for nothing): the scene for an indirect hint, ": "
    // and the hint's text.
    const std::string& last_description() const { return last_description_; }

private:
    HintGameObject* owner_;
    std::shared_ptr<Hinter> hinter_;
    bool waiting_for_container_ = false;
    std::string last_description_;
};

// Tests and tools replace the Control-key query of the cheat message; empty restores it.
void set_hint_control_key_query(std::function<bool()> query);

}  // namespace kolta::fw_game::lw_engine
