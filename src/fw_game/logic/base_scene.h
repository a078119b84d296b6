#pragma once
// A scene: a game object holding scene objects in insertion order. Its name is also the
// name of its resource group. Saved as u32 version 0, the name, then the object list
// (u32 count, 0xFFFFFFFE announcing a second u32 count, then object references).
#include <memory>
#include <string>
#include <vector>

#include "fw_game/logic/game_objects.h"

namespace kolta::fw_game::logic {

class BaseScene : public BaseGameObject {
public:
    BaseScene() = default;
    explicit BaseScene(std::string name) : name_(std::move(name)) {}
    // Every object is taken out with the full hook sequence first.
    ~BaseScene() override;
    BaseScene(const BaseScene&) = delete;
    BaseScene& operator=(const BaseScene&) = delete;

    void save(io::OStream& s) const override;
    // Meant for a new scene: the objects read are linked (and activated when the scene
    // is active) without on_attached.
    void load(io::IStream& s) override;

    // Updates a copy of the list: objects removed meanwhile are skipped, added ones wait.
    void update(float dt) override;
    // Activates the objects with the scene's resource group current.
    void activate() override;
    void deactivate() override;

    // Called by load once the scene's name is read, before its objects are read and
    // attached: what the objects read their settings from is made reachable here.
    virtual void on_loading_objects() {}
    virtual void on_object_added(const std::shared_ptr<BaseSceneObject>& object) {}
    virtual void on_object_removing(const std::shared_ptr<BaseSceneObject>& object) {}
    virtual void on_object_activated(const std::shared_ptr<BaseSceneObject>& object) {}
    virtual void on_object_deactivated(const std::shared_ptr<BaseSceneObject>& object) {}

    const std::string& name() const { return name_; }
    bool is_active() const { return active_; }
    size_t objects_count() const { return objects_.size(); }
    // Throws std::out_of_range "invalid vector<T> subscript" past the end.
    const std::shared_ptr<BaseSceneObject>& object_at(size_t index) const;
    const std::vector<std::shared_ptr<BaseSceneObject>>& objects() const { return objects_; }

    // Takes the object from its old scene first; a position past the end appends.
    void insert_object(std::shared_ptr<BaseSceneObject> object, size_t position);
    void add_object(std::shared_ptr<BaseSceneObject> object);
    // The pointer the scene held; null (and nothing done) when the object is not in it.
    std::shared_ptr<BaseSceneObject> remove_object(BaseSceneObject* object);

    ActionDispatcher& action_dispatcher() const;

private:
    void activate_member(const std::shared_ptr<BaseSceneObject>& object);

    std::string name_;
    std::vector<std::shared_ptr<BaseSceneObject>> objects_;
    bool active_ = false;
};

}  // namespace kolta::fw_game::logic
