#pragma once
// One found hint: it knows how to show itself in a scene and a short text naming what it
// points at (for testers' messages). Made by a search, shown at most once, released with
// the request. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "fw_game/lw_engine/actions/action_basics.h"

namespace kolta::fw_game::lw_engine {

class BaseHintRenderable;
class BrevinorScene;
class RenderableSceneObject;

class BaseHintData {
public:
    virtual ~BaseHintData() = default;
    // True when something was shown.
    virtual bool show(BrevinorScene& scene) = 0;
    virtual std::string describe() = 0;
};

// A scene not visited yet: nothing to show.
class EmptyHintData : public BaseHintData {
public:
    bool show(BrevinorScene&) override { return true; }
    std::string describe() override { return "not_visited_scene"; }
};

class ActiveMiniGameInOtherSceneHintData : public BaseHintData {
public:
    explicit ActiveMiniGameInOtherSceneHintData(std::string name) : name_(std::move(name)) {}
    bool show(BrevinorScene&) override { return true; }
    std::string describe() override { return "minigame(" + name_ + ")"; }

private:
    std::string name_;
};

// Ready-made renderables (exits on the way to another scene).
class HintRenderableHintData : public BaseHintData {
public:
    bool show(BrevinorScene& scene) override;
    std::string describe() override { return text_; }
    void set_text(std::string text) { text_ = std::move(text); }
    void add_renderable(std::shared_ptr<BaseHintRenderable> renderable) { renderables_.push_back(std::move(renderable)); }
    const std::vector<std::shared_ptr<BaseHintRenderable>>& renderables() const { return renderables_; }

private:
    std::string text_;
    std::vector<std::shared_ptr<BaseHintRenderable>> renderables_;
};

// Objects marked through "hint_object" actions.
class SimpleHintData : public BaseHintData {
public:
    bool show(BrevinorScene& scene) override;
    std::string describe() override;
    void add_name(std::string name) { names_.push_back(std::move(name)); }
    const std::vector<std::string>& names() const { return names_; }

private:
    std::vector<std::string> names_;
};

// A container (the first name) holding the item.
class ItemInContainerHintData : public SimpleHintData {
public:
    std::string describe() override;
    void set_item_name(std::string name) { item_name_ = std::move(name); }

private:
    std::string item_name_;
};

// An inventory item to use on a target: a star from the item's slot to the target.
class InventoryItemOnTargetHintData : public BaseHintData {
public:
    bool show(BrevinorScene& scene) override;
    std::string describe() override;
    void set_slot_index(int index) { slot_index_ = index; }
    void set_target(std::shared_ptr<RenderableSceneObject> target) { target_ = std::move(target); }
    int slot_index() const { return slot_index_; }

private:
    int slot_index_ = -1;
    std::shared_ptr<RenderableSceneObject> target_;
    std::string item_name_;
};

// A carried object to use on a target.
class UseObjectInHandHintData : public BaseHintData {
public:
    bool show(BrevinorScene& scene) override;
    std::string describe() override;
    void set_object(std::shared_ptr<RenderableSceneObject> object) { object_ = std::move(object); }
    void set_target(std::shared_ptr<RenderableSceneObject> target) { target_ = std::move(target); }

private:
    std::shared_ptr<RenderableSceneObject> object_;
    std::shared_ptr<RenderableSceneObject> target_;
};

// Actions run in the scene (scripts' hints, the scene's on-hint actions).
class DispatchActionsHintData : public BaseHintData {
public:
    bool show(BrevinorScene& scene) override;
    std::string describe() override { return text_; }
    void set_actions(const ActionList& actions, std::string text) {
        actions_ = actions;
        text_ = std::move(text);
    }
    const ActionList& actions() const { return actions_; }

private:
    ActionList actions_;
    std::string text_;
};

// Runs one catalogue action of the type with the properties as a one-action list.
void dispatch_one_action(BrevinorScene& scene, const std::string& type,
                         const std::vector<std::pair<std::string, std::string>>& properties);

}  // namespace kolta::fw_game::lw_engine
