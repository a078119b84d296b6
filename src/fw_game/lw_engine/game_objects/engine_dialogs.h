#pragma once
// The scene's dialogs: the dialog manager every scene owns (design mode from the
// configuration, the engine's own dialog control), the control it makes for a running
// dialog, and the resources a dialog's spots take their pictures, animations and fonts
// from: the game's common resources or the scene's own, through a weak reference to the
// scene's resources object. Main thread only, except that a scene (and so its manager)
// may be built on the scene-preloading thread.
#include <memory>
#include <string>

#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/fw/dialogs/dialog_manager.h"

namespace Fw {
class BaseCursorDrawer;
}

namespace kolta::fw_game::lw_engine {

class SceneResourcesObject;

class DialogCursorDrawer;

// What the skip cursor needs of the application: the custom-cursor option, the drawer of
// a cursor number and the cursor selected. The application serves by default; tests
// install a fake.
class DialogCursorHost {
public:
    virtual ~DialogCursorHost() = default;
    virtual bool custom_cursors_enabled() = 0;
    virtual void set_cursor_drawer(int number, std::shared_ptr<Fw::BaseCursorDrawer> drawer) = 0;
    virtual void set_cursor(int number) = 0;
};
DialogCursorHost& dialog_cursor_host();
// Not owned; null restores the application.
void set_dialog_cursor_host(DialogCursorHost* host);

// The dialog control of scene dialogs: while the current page can be skipped (its skip
// cooldown has run out, the page allows it and no tutorial forbids it) and the
// application draws its own cursors, the cursor is the skip-page cursor; as soon as that
// no longer holds, the normal one. A dialog closed meanwhile leaves the normal cursor.
class LWDialogControl : public gui::DialogControl {
public:
    // The framework's custom cursor.
    static constexpr int skip_cursor_number = 12;

    using gui::DialogControl::DialogControl;
    ~LWDialogControl() override;

    // The dialog's update, then the skip cursor follows the wish.
    void update(float dt) override;
    // Needs the dialog tied to a live scene object in a scene of a game; otherwise the
    // state stays as it is.
    void set_skip_cursor(bool on);
    bool skip_cursor_shown() const { return skip_cursor_shown_; }
    // The tutorial's lock: no skip cursor while it is set.
    void set_no_skip(bool no_skip) { no_skip_ = no_skip; }
    bool no_skip() const { return no_skip_; }
    const std::shared_ptr<DialogCursorDrawer>& cursor_drawer() const { return cursor_drawer_; }

private:
    bool skip_cursor_shown_ = false;
    bool no_skip_ = false;
    std::shared_ptr<DialogCursorDrawer> cursor_drawer_;
};

class LWDialogManager : public gui::DialogManager {
public:
    // on_begin puts a starting dialog's control on the game screen; read_actions loads a
    // page's action list; play_sound plays a page sound. Design mode is
    // "debug/@design_mode".
    LWDialogManager(std::function<void()> on_begin, gui::ReadActionsFunction read_actions,
                    gui::PlaySoundFunction play_sound);
    ~LWDialogManager() override;

    // The running dialog's control leaves the screen it was put on; the dialog and its
    // queue stay.
    void detach();

protected:
    std::shared_ptr<gui::DialogControl> create_control(std::shared_ptr<gui::DialogSpotFactory> spot_factory,
                                                       std::shared_ptr<gui::DialogResources> resources,
                                                       std::shared_ptr<gui::DialogPageActionDispatcher> dispatcher,
                                                       const std::string& path, std::string manager_id,
                                                       const gui::ReadActionsFunction& read_actions,
                                                       const gui::PlaySoundFunction& play_sound, bool design_mode,
                                                       int32_t start_page) override;
};

// Saved as u32 0 and a shared reference to the resources object (empty once it is gone).
class DialogResources : public gui::DialogResources {
public:
    static constexpr uint32_t version = 0;

    DialogResources() = default;
    explicit DialogResources(const std::shared_ptr<SceneResourcesObject>& resources_object);

    void save(io::OStream& s) const override;
    // A newer version or a reference to another class fails the stream and leaves the
    // reference empty.
    void load(io::IStream& s) override;

    // Common: the game's resource of that name; otherwise the scene's. Empty once the
    // resources object is gone, or when the resource is missing.
    std::shared_ptr<Fw::Image> image(const std::string& name, bool common) override;
    std::shared_ptr<fw::a3d::Animation> animation(const std::string& name, bool common) override;
    // Only the game's fonts: a scene font is never handed out.
    std::shared_ptr<Fw::Font> font(const std::string& name, bool common) override;
    // A scene resource is released for good; a common one never (design mode warns).
    void release_resource(const std::string& name, bool common) override;

    std::shared_ptr<SceneResourcesObject> resources_object() const { return resources_object_.lock(); }

private:
    std::weak_ptr<SceneResourcesObject> resources_object_;
};

}  // namespace kolta::fw_game::lw_engine
