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

namespace kolta::fw_game::lw_engine {

class SceneResourcesObject;

// The dialog control of scene dialogs; for now the dialog system's control as it is.
class LWDialogControl : public gui::DialogControl {
public:
    using gui::DialogControl::DialogControl;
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
