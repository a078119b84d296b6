#pragma once
// The control that shows one dialog (namespace kolta::fw_game::gui, see
// dialog_interfaces.h): the pages still to be shown, read from "<path>/page_<n>", of
// which only the first is updated, drawn and offered input. It moves on when a page is
// complete or a click skips it, dispatches each page's actions when the page is left,
// calls its finished callback after the last page, and decides whether cursor events
// stop at the dialog or pass to the controls underneath. The dialog manager drives it
// through update; its owner places it in a control tree. Main thread only.
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>

#include "kolta/fw/dialogs/dialog_interfaces.h"
#include "kolta/fw/gui/controls/control.h"

namespace kolta::fw {
class PropertyControlHolder;
}

namespace kolta::fw_game::gui {

class DialogPage;

class DialogControl : public fw::Control {
public:
    using Pages = std::list<std::shared_ptr<DialogPage>>;
    static constexpr int32_t max_pages = 25;

    DialogControl(std::shared_ptr<DialogSpotFactory> spot_factory, std::shared_ptr<DialogResources> resources,
                  std::shared_ptr<DialogPageActionDispatcher> action_dispatcher, const std::string& path,
                  std::string manager_id, ReadActionsFunction read_actions, PlaySoundFunction play_sound,
                  bool design_mode, int32_t start_page);
    ~DialogControl() override;

    fw::VotingResult catch_event(const fw::events::Event& event) override { return true; }
    fw::HandlingResult process_event(const fw::events::Event& event) override;
    void on_draw(Fw::Graphics* g) override;
    virtual void update(float dt);

    void next_page();
    // A click's skip.
    bool skip_page();
    // A right click's skip of the rest of the dialog.
    bool skip_all_pages();
    void set_finished_callback(std::function<void()> finished) { finished_ = std::move(finished); }
    // Pages from the current index on; at most 25 in all.
    void set_pages_count(int n);
    int32_t current_page() const { return current_page_; }
    const Pages& pages() const { return pages_; }
    void set_input_transparent() { input_transparancy_ = true; }
    bool is_input_transparent() const { return input_transparancy_; }
    float deny_skip() const { return deny_skip_; }
    const std::string& dialog_path() const { return path_; }
    const std::string& manager_id() const { return manager_id_; }
    const std::shared_ptr<DialogResources>& resources() const { return resources_; }

private:
    void finish_dialog();

    std::shared_ptr<DialogResources> resources_;
    std::shared_ptr<DialogSpotFactory> spot_factory_;
    std::shared_ptr<DialogPageActionDispatcher> action_dispatcher_;
    ReadActionsFunction read_actions_;
    PlaySoundFunction play_sound_;
    bool design_mode_;
    float deny_skip_ = 0.5f;
    bool input_transparancy_ = false;
    bool non_transparent_spots_ = false;
    std::function<void()> finished_;
    bool finish_called_ = false;
    Pages pages_;
    int32_t current_page_;
    std::string path_;
    std::string manager_id_;
    std::unique_ptr<fw::PropertyControlHolder> holder_;
};

}  // namespace kolta::fw_game::gui
