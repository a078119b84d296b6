#pragma once
// Design-mode choices computed from the running game for the property window: the names
// of the current scene's objects of a kind, the cursor pictures of the scene's game and
// the items in the scene's inventory. Every list is filled again when the window asks
// for its count; without a current scene it is empty. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "properties/value_selecters.h"

namespace kolta::fw_game::lw_engine {

class BrevinorScene;

// The scene a selecter reads; null when none is being played.
using SceneSource = std::function<std::shared_ptr<BrevinorScene>()>;
// The scene being played in the running application's game, or null.
std::shared_ptr<BrevinorScene> played_scene();

class SceneListPropertyValueSelecter : public properties::StringListPropertyValueSelecter {
public:
    int item_count() const override;
    // Null past the end of the list the last count filled.
    const char* item(int index) const override;
    const std::vector<std::string>& names() const { return names_; }

protected:
    explicit SceneListPropertyValueSelecter(SceneSource source);
    virtual void fill(std::vector<std::string>& names) const = 0;
    std::shared_ptr<BrevinorScene> scene() const;

private:
    SceneSource source_;
    mutable std::vector<std::string> names_;
};

// Objects of the current scene; the three flags are the window's own.
class SceneObjectsPropertyValueSelecter : public SceneListPropertyValueSelecter {
public:
    bool option1() const { return option1_; }
    bool option2() const { return option2_; }
    bool option3() const { return option3_; }
    // Appends the names this kind offers, in the scene's order.
    virtual void collect_names(const BrevinorScene& scene, std::vector<std::string>& names) const = 0;

protected:
    SceneObjectsPropertyValueSelecter(bool option1, bool option2, bool option3, SceneSource source);
    void fill(std::vector<std::string>& names) const override;

private:
    bool option1_;
    bool option2_;
    bool option3_;
};

// Every renderable object, in the scene's object order.
class RenderableSceneObjectsPropertyValueSelecter : public SceneObjectsPropertyValueSelecter {
public:
    RenderableSceneObjectsPropertyValueSelecter(bool option1, bool option2, bool option3, SceneSource source = {})
        : SceneObjectsPropertyValueSelecter(option1, option2, option3, std::move(source)) {}
    void collect_names(const BrevinorScene& scene, std::vector<std::string>& names) const override;
};

// Every material object, in deep-level order (objects gone meanwhile are skipped).
class MaterialSceneObjectsPropertyValueSelecter : public SceneObjectsPropertyValueSelecter {
public:
    MaterialSceneObjectsPropertyValueSelecter(bool option1, bool option2, bool option3, SceneSource source = {})
        : SceneObjectsPropertyValueSelecter(option1, option2, option3, std::move(source)) {}
    void collect_names(const BrevinorScene& scene, std::vector<std::string>& names) const override;
};

// Every circles object, in the scene's object order.
class CirclesSceneObjectsPropertyValueSelecter : public SceneObjectsPropertyValueSelecter {
public:
    CirclesSceneObjectsPropertyValueSelecter(bool option1, bool option2, bool option3, SceneSource source = {})
        : SceneObjectsPropertyValueSelecter(option1, option2, option3, std::move(source)) {}
    void collect_names(const BrevinorScene& scene, std::vector<std::string>& names) const override;
};

// Every container, in deep-level order.
class ContainersSceneObjectsPropertyValueSelecter : public SceneObjectsPropertyValueSelecter {
public:
    ContainersSceneObjectsPropertyValueSelecter(bool option1, bool option2, bool option3, SceneSource source = {})
        : SceneObjectsPropertyValueSelecter(option1, option2, option3, std::move(source)) {}
    void collect_names(const BrevinorScene& scene, std::vector<std::string>& names) const override;
};

// "none", then the game's resources under "cursors/" without that prefix, in the
// resource list's order.
class CursorsPropertyValueSelecter : public SceneListPropertyValueSelecter {
public:
    explicit CursorsPropertyValueSelecter(SceneSource source = {}) : SceneListPropertyValueSelecter(std::move(source)) {}
    // The names of resource ids: "none" first, then every "cursors/" id without the prefix.
    static std::vector<std::string> cursor_names(const std::vector<std::string>& resource_ids);

protected:
    void fill(std::vector<std::string>& names) const override;
};

// The items in the scene's inventory, in inventory order.
class ItemsInInventoryPropertyValueSelecter : public SceneListPropertyValueSelecter {
public:
    explicit ItemsInInventoryPropertyValueSelecter(SceneSource source = {})
        : SceneListPropertyValueSelecter(std::move(source)) {}

protected:
    void fill(std::vector<std::string>& names) const override;
};

// The task contexts of the scene's takeable objects, each once, in ascending order (an
// object without a context gives the empty text).
class TaskContextsPropertyValueSelecter : public SceneListPropertyValueSelecter {
public:
    explicit TaskContextsPropertyValueSelecter(SceneSource source = {})
        : SceneListPropertyValueSelecter(std::move(source)) {}
    bool option1() const { return false; }
    bool option2() const { return false; }
    bool option3() const { return false; }

protected:
    void fill(std::vector<std::string>& names) const override;
};

// The global inventory items the scene's game resources hold ("inventory/..."), by the
// last part of their ids, in the resource list's order.
class GlobalInventoryItemsPropertyValueSelecter : public SceneListPropertyValueSelecter {
public:
    explicit GlobalInventoryItemsPropertyValueSelecter(bool option1, SceneSource source = {})
        : SceneListPropertyValueSelecter(std::move(source)), option1_(option1) {}
    bool option1() const { return option1_; }
    bool option2() const { return false; }
    bool option3() const { return false; }
    // The item names of resource ids.
    static std::vector<std::string> item_names(const std::vector<std::string>& resource_ids);

protected:
    void fill(std::vector<std::string>& names) const override;

private:
    bool option1_;
};

// A fixed list of texts.
class FixedNamesPropertyValueSelecter : public properties::StringListPropertyValueSelecter {
public:
    FixedNamesPropertyValueSelecter(std::vector<std::string> names, bool option1, bool option2, bool option3)
        : names_(std::move(names)), option1_(option1), option2_(option2), option3_(option3) {}
    int item_count() const override { return int(names_.size()); }
    // Null past the end.
    const char* item(int index) const override;
    bool option1() const { return option1_; }
    bool option2() const { return option2_; }
    bool option3() const { return option3_; }
    const std::vector<std::string>& names() const { return names_; }

private:
    std::vector<std::string> names_;
    bool option1_;
    bool option2_;
    bool option3_;
};

// The condition types of the engine's condition lists, in their fixed order.
class ConditionsPropertyValueSelecter : public FixedNamesPropertyValueSelecter {
public:
    ConditionsPropertyValueSelecter();
    static const std::shared_ptr<ConditionsPropertyValueSelecter>& instance();
};

// The scenes of the level files ("xml/levels/*.xml" through the paks, else the disk),
// the common scene left out; read at the first count and kept.
class ScenesPropertyValueSelecter : public properties::StringListPropertyValueSelecter {
public:
    static const std::shared_ptr<ScenesPropertyValueSelecter>& instance();
    int item_count() const override;
    // Null past the end.
    const char* item(int index) const override;
    bool option1() const { return false; }
    bool option2() const { return false; }
    bool option3() const { return false; }
    // The scene names of level file names, in their order.
    static std::vector<std::string> scene_names(const std::vector<std::string>& file_names);

private:
    mutable std::vector<std::string> names_;
    mutable bool read_ = false;
};

// The level files' names ("xml/levels/*.xml"): through the pak interface when the process
// has one, else from the disk.
std::vector<std::string> level_file_names();

std::shared_ptr<TaskContextsPropertyValueSelecter> make_task_contexts_selecter();
std::shared_ptr<GlobalInventoryItemsPropertyValueSelecter> make_global_inventory_items_selecter(bool option1);
std::shared_ptr<properties::StringsContainerPropertyValueSelecter> make_interface_modes_selecter();
std::shared_ptr<properties::StringsContainerPropertyValueSelecter> make_scene_change_effects_selecter();
std::shared_ptr<properties::StringsContainerPropertyValueSelecter> make_container_open_effects_selecter();

std::shared_ptr<RenderableSceneObjectsPropertyValueSelecter> make_renderable_scene_objects_selecter(bool option1,
                                                                                                    bool option2,
                                                                                                    bool option3);
std::shared_ptr<MaterialSceneObjectsPropertyValueSelecter> make_material_scene_objects_selecter(bool option1,
                                                                                                bool option2,
                                                                                                bool option3);
std::shared_ptr<CirclesSceneObjectsPropertyValueSelecter> make_circles_scene_objects_selecter(bool option1,
                                                                                              bool option2,
                                                                                              bool option3);
std::shared_ptr<ContainersSceneObjectsPropertyValueSelecter> make_containers_scene_objects_selecter(bool option1,
                                                                                                    bool option2,
                                                                                                    bool option3);
std::shared_ptr<CursorsPropertyValueSelecter> make_cursors_selecter();
std::shared_ptr<ItemsInInventoryPropertyValueSelecter> make_items_in_inventory_selecter();

// The choice an action parameter offers in the window, or null: scene objects, inventory
// items, cursors, containers, circles, script names, scenes, global items, task contexts,
// interface modes and mini games by the action's type.
std::shared_ptr<properties::PropertyValueSelecter> action_parameter_selecter(const std::string& type,
                                                                             const std::string& parameter);

}  // namespace kolta::fw_game::lw_engine
