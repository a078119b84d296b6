#pragma once
// The farm game's dialog manager and dialog control over the engine's page dialogs.
// The manager gives every dialog it starts a fresh page-action dispatcher bound to the
// running game (whatever dispatcher the dialog was pushed with), calls its owner's finish
// callback when a dialog ends, moves the page texts of the skin along with the pages when
// a designer inserts or removes a page, and appends its own block (a u32 0) to the saved
// queue. The quest dialog screen embeds one; the tutorial keeps one per screen. Main
// thread only.
#include <functional>
#include <memory>
#include <string>

#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/fw/dialogs/dialog_manager.h"

namespace kolta::verdane {

class DialogGame;

class VDDialogControl : public fw_game::gui::DialogControl {
public:
    using DialogControl::DialogControl;
    ~VDDialogControl() override;

    void update(float dt) override;
};

class VDDialogManager : public fw_game::gui::DialogManager {
public:
    // The design-mode flag comes from "debug/@design_mode". An empty finish callback is
    // allowed; the game may be null (nothing is dispatched then).
    VDDialogManager(std::function<void()> on_dialog_started, fw_game::gui::ReadActionsFunction read_actions,
                    fw_game::gui::PlaySoundFunction play_sound, std::function<void()> finish_callback,
                    DialogGame* game);
    ~VDDialogManager() override;

    DialogGame* game() const { return game_; }

    // Called after a page was inserted after page index (from 1; 0 for a new first page)
    // and the dialog's "pages_count" raised: the new page gets the text "text", every
    // later page the text of the page before it.
    void on_page_inserted(const std::string& base_path, const std::string& manager_id, int index) override;
    // Called after page index + 1 was removed and "pages_count" lowered: later pages take
    // the texts of the pages after them, and the former last page's text is removed.
    void on_page_deleted(const std::string& base_path, const std::string& manager_id, int index) override;

protected:
    std::shared_ptr<fw_game::gui::DialogControl> create_control(
        std::shared_ptr<fw_game::gui::DialogSpotFactory> spot_factory,
        std::shared_ptr<fw_game::gui::DialogResources> resources,
        std::shared_ptr<fw_game::gui::DialogPageActionDispatcher> dispatcher, const std::string& path,
        std::string manager_id, const fw_game::gui::ReadActionsFunction& read_actions,
        const fw_game::gui::PlaySoundFunction& play_sound, bool design_mode, int32_t start_page) override;
    // A u32 version 0 after the engine's data.
    void on_save(io::OStream& s) const override;
    // Reads the u32 and lets any value pass: no data follows it.
    void on_load(io::IStream& s) override;
    void on_dialog_end() override;

private:
    std::function<void()> finish_callback_;
    DialogGame* game_;
};

// The skin path of page n's text: base path + "/page_" + n + "/@text".
std::string page_text_path(const std::string& base_path, int page);

}  // namespace kolta::verdane
