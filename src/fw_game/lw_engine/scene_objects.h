#pragma once
// The engine's scene objects: the visible and clickable ones (renderable_scene_object.h,
// material_scene_object.h) and the least of the others that the scene and its helpers
// need until their own objects land under the same names.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fw_game/lw_engine/material_scene_object.h"
#include "fw_game/lw_engine/renderable_scene_object.h"
#include "fw_game/lw_engine/scene_object_controllers.h"
#include "fw_game/lw_engine/scene_object_renderables.h"

namespace kolta::fw_game::lw_engine {

class BrevinorScene;

// An object the player can take.
class TakeableSceneObject : public MaterialSceneObject {
public:
    using MaterialSceneObject::MaterialSceneObject;
    bool is_takeable() const { return takeable_; }
    void set_takeable(bool takeable) { takeable_ = takeable; }

private:
    bool takeable_ = true;
};

// A hidden object found by its type.
class ItemByTypeSceneObject : public TakeableSceneObject {
public:
    using TakeableSceneObject::TakeableSceneObject;
    const std::string& type_name() const { return type_name_; }
    void set_type_name(std::string type) { type_name_ = std::move(type); }

private:
    std::string type_name_;
};

// A hidden object found by its name; several may make up one multi item.
class ItemByNameSceneObject : public TakeableSceneObject {
public:
    using TakeableSceneObject::TakeableSceneObject;
};

// The item made of the items by name that share one "multi_object_name".
class MultiItemByNameSceneObject : public ItemByNameSceneObject {
public:
    MultiItemByNameSceneObject() = default;
    explicit MultiItemByNameSceneObject(std::string name) : ItemByNameSceneObject(std::move(name)) {}
    void add_part(std::shared_ptr<ItemByNameSceneObject> part) { parts_.push_back(std::move(part)); }
    const std::vector<std::shared_ptr<ItemByNameSceneObject>>& parts() const { return parts_; }

private:
    std::vector<std::shared_ptr<ItemByNameSceneObject>> parts_;
};

// An invisible owner shown through its numbered phantom copies.
class PhantomOwnerSceneObject : public RenderableSceneObject {
public:
    using RenderableSceneObject::RenderableSceneObject;
    void add_phantom(std::weak_ptr<RenderableSceneObject> phantom) { phantoms_.push_back(std::move(phantom)); }
    const std::vector<std::weak_ptr<RenderableSceneObject>>& phantoms() const { return phantoms_; }

private:
    std::vector<std::weak_ptr<RenderableSceneObject>> phantoms_;
};

// A container that opens and holds items by name.
class ContainerSceneObject : public MaterialSceneObject {
public:
    using MaterialSceneObject::MaterialSceneObject;
    bool has_item(const std::string& name) const { return items_.count(name) != 0; }
    const std::set<std::string>& items() const { return items_; }
    void set_items(std::set<std::string> items) { items_ = std::move(items); }
    bool is_open() const { return open_; }
    void set_open(bool open) { open_ = open; }

private:
    std::set<std::string> items_;
    bool open_ = false;
};

// Dims the scene while a container is open; names the open container ("" when none).
class ContainerFaderSceneObject : public RenderableSceneObject {
public:
    using RenderableSceneObject::RenderableSceneObject;
    const std::string& open_container() const { return open_container_; }
    void set_open_container(std::string name) { open_container_ = std::move(name); }

private:
    std::string open_container_;
};

// The find-by-name task; while found objects wait to be taken off, exits are closed.
class NecessaryObjectsByNameSceneObject : public LWSceneObject {
public:
    bool has_pending_work() const { return pending_work_; }
    void set_pending_work(bool pending) { pending_work_ = pending; }

private:
    bool pending_work_ = false;
};

// The scene's mark keeper.
class KeyHolderSceneObject : public LWSceneObject {
public:
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    bool has_mark(const std::string& name) const { return marks_.count(name) != 0; }
    void add_mark(const std::string& name) { marks_.insert(name); }
    void remove_mark(const std::string& name) { marks_.erase(name); }

private:
    std::set<std::string> marks_;
};

class ItemsByNameGroupManagerSceneObject : public LWSceneObject {};
class BlinksSceneObject : public LWSceneObject {};
class ScriptSceneObject : public LWSceneObject {
public:
    using LWSceneObject::LWSceneObject;
};

// The host of a mini game.
class BaseMiniGameSceneObject : public LWSceneObject {
public:
    using LWSceneObject::LWSceneObject;
};

// The scene's input handler; pointer handling joins it later.
class BrevinorSceneInputHandler : public logic::BaseInputHandler {
public:
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    void on_cursor_move(bool processed) override {}
    void on_select_press(bool processed) override {}
    void on_select_release(bool processed) override {}
};

}  // namespace kolta::fw_game::lw_engine
