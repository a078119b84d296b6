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
// items, cursors, containers, circles and script names by the action's type.
std::shared_ptr<properties::PropertyValueSelecter> action_parameter_selecter(const std::string& type,
                                                                             const std::string& parameter);

}  // namespace kolta::fw_game::lw_engine
