#pragma once
// The test screen's panel of page-based dialogs: the sample dialog of "config/dialogs.xml"
// shown through a dialog manager of the panel's own, its pages advancing by their
// durations or at a click, and pushed again after it ends. The dialog's images and 3-D
// animations come from the game's data, its page actions are written to the log, and the
// action "next_page" moves the dialog on. A page's live buttons are drawn and take the
// cursor before the dialog, as in a widget tree. In design mode its texts carry their
// in-place editors, which the design overlay offers where they show.
#include <memory>
#include <string>
#include <vector>

#include "verdane/samples/test_screen/test_screen.h"

namespace kolta::fw {
class TextSpotProp;
}

namespace kolta::fw_game::gui {
class DialogManager;
class DialogPageButtonSpot;
}

namespace kolta::verdane {

class DialogPanel final : public TestPanel {
public:
    static constexpr const char* kManagerId = "dialogs_property_manager_id";
    static constexpr const char* kFile = "config/dialogs.xml";
    static constexpr const char* kPath = "root/sample_dialog";

    // The dialogs' property database must be registered.
    DialogPanel();
    ~DialogPanel() override;

    void Update() override;
    void step(float seconds);
    // The dialog is hidden with the panel, so that the overlay offers none of its spots.
    void SetVisible(bool visible) override;
    // A left click offers the press to the dialog, which skips the page; a right click
    // skips the rest of the dialog.
    // A left press over a live button of the page goes to that button instead, and its
    // release clicks it.
    using TestPanel::MouseDown;
    void MouseDown(int32_t x, int32_t y, int32_t button, int32_t click_count) override;
    using TestPanel::MouseUp;
    void MouseUp(int32_t x, int32_t y, int32_t button, int32_t click_count) override;
    // The cursor over the dialog: it lights the answers of a question and live buttons.
    void MouseMove(int32_t x, int32_t y) override;

    kolta::fw_game::gui::DialogManager& manager() { return *manager_; }
    int dialogs_started() const { return dialogs_started_; }
    // The design-mode editor of the current page's text, else of its balloon or question;
    // null outside design mode or on a page without any.
    fw::TextSpotProp* text_editor() const;

protected:
    void DrawContent(Fw::Graphics* g) override;

private:
    void log_page();
    void host_control();
    // The current page's button spots whose buttons are live.
    std::vector<std::shared_ptr<fw_game::gui::DialogPageButtonSpot>> live_buttons() const;

    std::unique_ptr<kolta::fw_game::gui::DialogManager> manager_;
    int dialogs_started_ = 0;
    int logged_page_ = -1;
    std::weak_ptr<fw_game::gui::DialogPageButtonSpot> pressed_;
};

// Registers the dialogs' database and makes the panel; null (and a warning in the log)
// when the file does not load.
std::unique_ptr<DialogPanel> MakeDialogPanel();

// The saved classes of the sample dialog's resources and action dispatcher.
void register_sample_dialogs();

}  // namespace kolta::verdane
