#pragma once
// The objects a hidden-object task can take. A takeable object announces every click as a
// take request ("click_takeable_object") and carries its on-take actions, its task
// context and its "takeable" switch (read once per object life, so a saved value stands).
// An item by name adds its group, the objects that must be gone first and the marks it
// needs; a multi item is one listed name made of several parts and is taken, instantly,
// when its last part is; an item by type counts towards its type. Main thread only.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/objects/core/material_scene_object.h"

namespace kolta::fw_game::logic {
class ActionSubscriptions;
struct BaseAction;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::lw_engine {

class TakeableSceneObject : public MaterialSceneObject {
public:
    TakeableSceneObject();
    explicit TakeableSceneObject(std::string name, int32_t deep_level = 0);
    ~TakeableSceneObject() override;

    // u32 0, the material object, byte takeable, byte takeable bound.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    void on_attached() override;
    void on_detached() override;
    // The material object's announcement, then "click_takeable_object".
    void on_click(math::Point2<int> where) override;

    bool is_takeable() const { return takeable_; }
    void set_takeable(bool takeable) { takeable_ = takeable; }
    bool takeable_bound() const { return takeable_bound_; }
    const ActionList& on_take_actions() const { return on_take_actions_; }
    const std::string& task_context() const { return task_context_; }
    // Tools and tests; configuration sets it at every attach.
    void set_task_context(std::string context) { task_context_ = std::move(context); }

private:
    ActionList on_take_actions_;
    std::string task_context_;
    std::shared_ptr<fw::FwPropertyHolder> on_take_holder_;
    bool takeable_ = true;
    bool takeable_bound_ = false;
};

class ItemByNameSceneObject : public TakeableSceneObject {
public:
    static constexpr uint32_t version = 1;

    ItemByNameSceneObject();
    explicit ItemByNameSceneObject(std::string name, int32_t deep_level = 0);
    ~ItemByNameSceneObject() override;

    // u32 1, the takeable object, byte group set, the group when it is set.
    void save(io::OStream& s) const override;
    // Version 0 has no group fields.
    void load(io::IStream& s) override;
    void on_attached() override;

    // The skin text of the object's name key; the key itself when the skin lacks it.
    virtual std::wstring title() const;

    const std::vector<std::string>& dependencies() const { return dependencies_; }
    const std::set<std::string>& have_marks() const { return have_marks_; }
    const std::set<std::string>& not_have_marks() const { return not_have_marks_; }
    const std::string& group() const { return group_; }
    bool group_set() const { return group_set_; }
    // A group given by action is saved and never read from configuration again.
    void set_group(const std::string& name);
    // Tools and tests; configuration sets them at every attach.
    void set_dependencies(std::vector<std::string> names) { dependencies_ = std::move(names); }
    void set_have_marks(std::set<std::string> marks) { have_marks_ = std::move(marks); }
    void set_not_have_marks(std::set<std::string> marks) { not_have_marks_ = std::move(marks); }

private:
    std::vector<std::string> dependencies_;
    std::set<std::string> have_marks_;
    std::set<std::string> not_have_marks_;
    std::string group_;
    bool group_set_ = false;
};

class MultiItemByNameSceneObject : public ItemByNameSceneObject {
public:
    MultiItemByNameSceneObject();
    explicit MultiItemByNameSceneObject(std::string name, int32_t deep_level = 0);
    ~MultiItemByNameSceneObject() override;

    // u32 0, the item by name, then the parts still to be found as references.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    void activate() override;
    void deactivate() override;
    void on_detached() override;
    // Draws nothing: only the parts are seen and clicked.
    std::shared_ptr<SceneObjectRenderableInterface> create_renderable(SceneResourcesObject* resources) override;
    // With two or more parts left, "root/tasks/multi_item_by_name/@title" with "%name%"
    // and "%count%"; else the plain title.
    std::wstring title() const override;

    void add_part(std::weak_ptr<logic::BaseSceneObject> part) { parts_.push_back(std::move(part)); }
    size_t parts_count() const { return parts_.size(); }
    // Throws std::out_of_range past the end.
    std::weak_ptr<logic::BaseSceneObject> part(size_t index) const { return parts_.at(index); }
    // "take_object": at most one part leaves per action.
    void on_object_taken(const logic::BaseSceneObject* taken);

private:
    std::vector<std::weak_ptr<logic::BaseSceneObject>> parts_;
    std::unique_ptr<logic::ActionSubscriptions> subscriptions_;
};

class ItemByTypeSceneObject : public TakeableSceneObject {
public:
    ItemByTypeSceneObject();
    explicit ItemByTypeSceneObject(std::string name, int32_t deep_level = 0);
    ~ItemByTypeSceneObject() override;

    // u32 0, then the takeable object; the type is read again at attach.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    // Reads "type_name" once.
    void on_attached() override;

    const std::string& type_name() const { return type_name_; }
    void set_type_name(std::string type) { type_name_ = std::move(type); }

private:
    std::string type_name_;
};

}  // namespace kolta::fw_game::lw_engine
