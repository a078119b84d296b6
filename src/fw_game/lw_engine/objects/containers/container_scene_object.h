#pragma once
// A clickable object that opens a close-up over the scene: its items, ordinary objects of
// the same scene, are hidden while it is closed and shown while it is open, optionally
// over the scene's shared darkening fader and inside a frame. Opening fades the items in
// or zooms a picture of them out of the container ("zoom_from_point"); closing reverses
// it. The container reports "container_opened" and "container_closed" and runs its
// on-open, on-close and cannot-open lists. Main thread only.
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "fw_game/lw_engine/objects/core/material_scene_object.h"

namespace kolta::fw_game::logic {
class ActionSubscriptions;
struct BaseAction;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::lw_engine {

class ZoomFromPointContainerRenderable;

const logic::ActionType& container_opened_action();
const logic::ActionType& container_closed_action();
const logic::ActionType& container_fader_attached_action();
const logic::ActionType& container_fader_detached_action();
// The scene event that blocks a second opening while a zoom opens a container.
const std::string& container_opening_event();

class ContainerSceneObject : public MaterialSceneObject {
public:
    static constexpr uint32_t version = 10;

    ContainerSceneObject();
    explicit ContainerSceneObject(std::string name, int32_t deep_level = 0);
    ~ContainerSceneObject() override;

    void save(io::OStream& s) const override;
    // Versions 0 to 10; a pending delayed opening happens at the first update.
    void load(io::IStream& s) override;
    void update(float dt) override;
    void on_attached() override;
    void on_detached() override;
    void activate() override;
    void deactivate() override;
    // Opens (at once or after "open_delay") when enabled, closed and not counting down.
    void on_click(math::Point2<int> where) override;

    bool is_opened() const { return opened_; }
    bool is_enabled() const { return enabled_; }
    bool is_close_enabled() const { return close_enabled_; }
    bool needs_fader() const { return need_fader_; }
    bool fader_in_use() const { return fader_in_use_; }
    bool zoom_pending() const { return zoom_pending_; }
    bool configured() const { return configured_; }
    float open_countdown() const { return open_countdown_; }
    const std::string& open_close_effect() const { return open_close_effect_; }
    const std::string& frame() const { return frame_; }
    const std::set<std::string>& items() const { return items_; }
    bool has_item(const std::string& name) const { return items_.count(name) != 0; }
    bool is_initially_hidden(const std::string& name) const { return initially_hidden_.count(name) != 0; }
    const std::shared_ptr<ZoomFromPointContainerRenderable>& zoom_renderable() const { return zoom_renderable_; }
    // The names opening shows, joined with "; ": the fader, the items, the frame, less the
    // initially hidden ones.
    std::string objects_to_show() const;

    // The three transitions; refusals are silent.
    void open();
    void close();
    void show_after_zoom();
    void handle_action(const logic::BaseAction& action);

    // Tools and tests; configuration sets the items at attach.
    void set_items(std::set<std::string> items) { items_ = std::move(items); }
    void set_open(bool open) { opened_ = open; }
    void set_enabled(bool enabled) { enabled_ = enabled; }
    void set_initially_hidden(std::set<std::string> names) { initially_hidden_ = std::move(names); }

private:
    void expand_phantoms(std::set<std::string>& names) const;
    void run(const ActionList& actions);
    void send(const std::string& kind, std::initializer_list<std::pair<const char*, std::string>> parameters);
    void send_named(const logic::ActionType& type);
    void handle_custom_action(const NamedProperties& block);
    void bind_action_list(std::shared_ptr<fw::FwPropertyHolder>& holder, const char* node, ActionList& list);
    void drop_zoom();

    float show_time_ = 0.0f;
    float hide_time_ = 0.0f;
    bool auto_disable_ = false;
    float open_delay_ = 0.0f;
    float open_countdown_ = 0.0f;
    std::string closers_;
    std::set<std::string> items_;
    std::set<std::string> initially_hidden_;
    std::string open_close_effect_;
    bool zoom_pending_ = false;
    std::shared_ptr<ZoomFromPointContainerRenderable> zoom_renderable_;
    bool opened_ = false;
    bool enabled_ = true;
    bool close_enabled_ = true;
    bool fader_in_use_ = false;
    bool need_fader_ = true;
    bool opaque_full_screen_ = false;
    std::string frame_;
    bool configured_ = false;
    bool min_deep_level_set_ = false;
    ActionList cant_open_actions_;
    ActionList on_open_actions_;
    ActionList on_close_actions_;
    std::string conditions_;
    std::shared_ptr<fw::FwPropertyHolder> container_holder_;
    std::shared_ptr<fw::FwPropertyHolder> conditions_holder_;
    std::shared_ptr<fw::FwPropertyHolder> cant_open_holder_;
    std::shared_ptr<fw::FwPropertyHolder> on_open_holder_;
    std::shared_ptr<fw::FwPropertyHolder> on_close_holder_;
    std::unique_ptr<logic::ActionSubscriptions> subscriptions_;
};

}  // namespace kolta::fw_game::lw_engine
