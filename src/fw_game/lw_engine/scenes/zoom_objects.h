#pragma once
// Close-ups of scene objects: a framed panel around a content control, with a close
// button and optionally a dark veil over the scene that swallows the input behind it.
// The scene's ZoomObjectsManager opens them on "zoom_object" and closes them through a
// queue that its update empties, so a close asked by the button's own click happens after
// the click. The game's ZoomedContentFactory makes the content by type name. Views do
// not survive the scene's deactivation and are never saved. Main thread only.
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "fw_game/logic/game_objects.h"
#include "kolta/fw/gui/controls/control.h"

namespace kolta::fw {
class FwPropertyHolder;
class ImagePushButton;
class PropertyControlHolder;
class Tooltip;
}  // namespace kolta::fw

namespace kolta::fw_game::lw_engine {

class BrevinorScene;

// The veil: black at alpha 150 over its rectangle; it takes every event no control took
// before it and calls its function on a select press.
class FaderControl : public fw::Control {
public:
    FaderControl() = default;
    explicit FaderControl(std::function<void()> on_click) : on_click_(std::move(on_click)) {}

    fw::HandlingResult process_event(const fw::events::Event& event) override;
    void on_draw(Fw::Graphics* g) override;
    void set_on_click(std::function<void()> on_click) { on_click_ = std::move(on_click); }

private:
    std::function<void()> on_click_;
};

class ZoomedContentFactory : public logic::BaseGameObject {
public:
    // The content's settings at the requested path, and the factory asked.
    using Creator = std::function<std::shared_ptr<fw::Control>(fw::FwPropertyHolder&, const ZoomedContentFactory*)>;

    // Registers the built-in kinds ("static_image", "static_text", "print_password").
    ZoomedContentFactory();
    ~ZoomedContentFactory() override;

    // No saved state.
    void save(io::OStream&) const override {}
    void load(io::IStream&) override {}

    // Stores or replaces the creator of that name.
    void register_creator(const std::string& type, Creator creator);
    bool has_creator(const std::string& type) const { return creators_.count(type) != 0; }
    // Empty for an unknown type or without a current scene; otherwise the creator's result
    // for a holder at the path in the current scene's property manager.
    std::shared_ptr<fw::Control> create(const std::string& type, const std::string& path) const;

private:
    std::map<std::string, Creator> creators_;
};

// "static_image": the picture named by "image" among the current scene's resources, the
// control sized to it (without a picture: an empty one).
std::shared_ptr<fw::Control> create_static_image_content(fw::FwPropertyHolder& holder,
                                                         const ZoomedContentFactory* factory);

// The first factory among the game's objects; null without one.
std::shared_ptr<ZoomedContentFactory> find_zoomed_content_factory(const logic::BaseGame* game);

class ZoomObjectsManager {
public:
    struct ZoomedObject {
        ZoomedObject();
        ~ZoomedObject();
        std::shared_ptr<fw::Tooltip> tooltip;
        bool allow_hint = false;
        std::shared_ptr<fw::PropertyControlHolder> layout_holder;
        std::shared_ptr<fw::ImagePushButton> close_button;
        std::shared_ptr<FaderControl> fader;
        // Keeps "allow_hint" bound while the view is open.
        std::shared_ptr<fw::FwPropertyHolder> settings;
    };

    static constexpr const char* layout_path = "root/common/tooltips/zoomable_object";

    explicit ZoomObjectsManager(BrevinorScene* scene) : scene_(scene) {}
    ~ZoomObjectsManager();
    ZoomObjectsManager(const ZoomObjectsManager&) = delete;
    ZoomObjectsManager& operator=(const ZoomObjectsManager&) = delete;

    // Opens the view configured at the path (the zoomed object's key in the scene's
    // manager); one already open there is replaced. Nothing without a factory, a known
    // "content_type" or content.
    void zoom(const std::string& path);
    // Queued: the view goes at the next update.
    void close(const std::string& path);
    void hide_all();
    void update(float dt);
    // Drops every view and empties the queue.
    void detach();
    // True when every open view allows hints (also when none is open).
    bool hints_allowed() const;

    size_t open_count() const { return zoomed_.size(); }
    std::shared_ptr<ZoomedObject> view(const std::string& path) const;
    const std::list<std::string>& close_queue() const { return close_queue_; }

private:
    BrevinorScene* scene_;
    std::map<std::string, std::shared_ptr<ZoomedObject>> zoomed_;
    std::list<std::string> close_queue_;
    // Callbacks of the panels test it: the manager may go while a click is delivered.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kolta::fw_game::lw_engine
