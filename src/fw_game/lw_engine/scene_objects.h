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

#include "fw_game/lw_engine/key_holder_scene_object.h"
#include "fw_game/lw_engine/material_scene_object.h"
#include "fw_game/lw_engine/renderable_scene_object.h"
#include "fw_game/lw_engine/scene_object_controllers.h"
#include "fw_game/lw_engine/scene_object_renderables.h"
#include "fw_game/lw_engine/takeable_scene_objects.h"

namespace kolta::fw_game::lw_engine {

class BrevinorScene;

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

class ItemsByNameGroupManagerSceneObject : public LWSceneObject {};
class BlinksSceneObject : public LWSceneObject {};
// The base of the scene objects a script drives; the scene keeps them in a list of its own.
class ScriptSceneObject : public LWSceneObject {
public:
    using LWSceneObject::LWSceneObject;
    // u32 0, then the engine object's own block.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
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
