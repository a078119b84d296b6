#pragma once
// The test screen's panel of a control-based dialog: the dialog of "config/control_dialog.xml"
// stands in the panel, attached at once so that its first page shows. Its two pages
// share a picture and a coloured rectangle whose click changes the page; a second
// picture fades in on entering the second page and is gone again on the first. The
// dialog's actions travel on an action bus of the panel's own, where its dialogs manager
// carries out the page changes; page changes go to the log. Pictures come from the game's
// data by file name.
#include <cstdint>
#include <memory>
#include <string>

#include "verdane/samples/test_screen/test_screen.h"

namespace kolta::fw {
class Control;
namespace dialogs {
class BaseDialogControl;
class BaseDialogsManager;
}  // namespace dialogs
}  // namespace kolta::fw

namespace kolta::fw_game::logic {
class ActionDispatcher;
}

namespace kolta::verdane {

class ControlDialogPanel final : public TestPanel {
public:
    static constexpr const char* kManagerId = "control_dialog_property_manager_id";
    static constexpr const char* kFile = "config/control_dialog.xml";
    static constexpr const char* kPath = "root/control_dialog";

    // The dialog's property database must be registered.
    ControlDialogPanel();
    ~ControlDialogPanel() override;

    void Update() override;
    // Moves the dialog on by the seconds: its objects and their controllers.
    void step(float seconds);
    // A left press goes to the dialog's controls, topmost first.
    using TestPanel::MouseDown;
    void MouseDown(int32_t x, int32_t y, int32_t button, int32_t click_count) override;

    fw::dialogs::BaseDialogControl& dialog() { return *dialog_; }
    // The pages built so far, one per change.
    int page_changes() const { return page_changes_; }

protected:
    void DrawContent(Fw::Graphics* g) override;

private:
    void log_page();

    std::unique_ptr<fw_game::logic::ActionDispatcher> bus_;
    std::unique_ptr<fw::dialogs::BaseDialogsManager> manager_;
    std::unique_ptr<fw::Control> root_;
    std::shared_ptr<fw::dialogs::BaseDialogControl> dialog_;
    int page_changes_ = 0;
};

// Registers the dialog's database and makes the panel; null (and a warning in the log)
// when the file does not load or lacks the dialog.
std::unique_ptr<ControlDialogPanel> MakeControlDialogPanel();

}  // namespace kolta::verdane
