#pragma once
// What the load and save screens share: a framed window with a title, a back button
// (and Escape) that pops the screen, a scrolling list of slot entries stacked from the
// top (each a caption above a button, the autosave a button alone) whose gap is the
// integer "slots_offset_y" of the list's layout node "root/load_game/slots" (default 5;
// every change rebuilds the list), the entry the player clicked, taken over at the next
// update, and the yes-or-no question for an entry that must be confirmed. Main thread
// only.
#include <memory>
#include <string>
#include <vector>

#include "verdane/screens/base/push_screen_effects.h"
#include "verdane/screens/base/vd_basic_screen.h"

namespace kolta::fw {
class Control;
class PropertyControlHolder;
class ScrollablePanel;
class StaticImage;
}  // namespace kolta::fw

namespace kolta::verdane {

class MessageScreen;
class SavedSlots;
class ScreenBackGroundControl;
class ScreenHost;
class StaticTextSpotPropFarm;
class VDStringButton;

inline constexpr const char* kSlotsLayout = "root/load_game/slots";

class SlotListScreen : public VDBasicScreen {
public:
    static constexpr float kEffectTime = 0.2f;
    static constexpr int kDefaultSpacing = 5;

    ~SlotListScreen() override;

    // Stores the entry; the next update takes it over.
    void select_entry(int entry) { chosen_ = entry; }
    virtual void rebuild_slots() = 0;

    // Pops the screen.
    void on_escape() override;
    // The clicked entry: chosen() gives it, then it is cleared.
    void on_calculate() override;
    // The question's answer.
    void on_focus() override;
    fw::ScreenEffect* make_open_effect() override { return &effect_; }

    int spacing() const { return spacing_; }
    int pending() const { return pending_; }
    const std::vector<std::shared_ptr<VDStringButton>>& entry_buttons() const { return buttons_; }
    const std::vector<std::shared_ptr<StaticTextSpotPropFarm>>& entry_captions() const { return captions_; }
    // The buttons' labels, in list order.
    const std::vector<std::wstring>& entry_labels() const { return labels_; }
    VDStringButton& back_button() { return *back_button_; }
    fw::Control& slots_container() { return *slots_container_; }
    const std::shared_ptr<MessageScreen>& question() const { return question_; }

protected:
    SlotListScreen(std::shared_ptr<ScreenHost> host, const std::string& layout, const std::string& name,
                   const std::string& title_path);

    // The screen's own answer to a click on an entry, and to a yes.
    virtual void chosen(int entry) = 0;
    virtual void confirmed(int entry) = 0;
    // Asks the question at the text path; a yes comes back to confirmed.
    void ask(int entry, const std::string& text_path);
    // Binds the list's gap to its property (which rebuilds the list now); the derived
    // constructor calls it last.
    void bind_spacing();

    void clear_entries();
    // The autosave's button at the container's origin; the next free row below it.
    int add_button_entry(int entry, const std::wstring& label, int y);
    // A caption and its button below it; the next free row.
    int add_captioned_entry(int entry, const std::wstring& label, const std::wstring& caption, int y);

    std::shared_ptr<ScreenHost> host_;
    StaticTextSpotPropFarm& title_text() { return *title_text_; }

private:
    std::string layout_;
    std::unique_ptr<ScreenBackGroundControl> background_;
    std::unique_ptr<fw::StaticImage> title_image_;
    std::unique_ptr<StaticTextSpotPropFarm> title_text_;
    std::unique_ptr<VDStringButton> back_button_;
    FaderPushScreenEffect effect_;
    std::unique_ptr<fw::ScrollablePanel> slots_panel_;
    std::unique_ptr<fw::Control> slots_container_;
    std::unique_ptr<fw::PropertyControlHolder> slots_area_;
    std::vector<std::shared_ptr<VDStringButton>> buttons_;
    std::vector<std::shared_ptr<StaticTextSpotPropFarm>> captions_;
    std::vector<std::wstring> labels_;
    std::shared_ptr<MessageScreen> question_;
    int chosen_ = -1;
    int pending_ = -1;
    int spacing_ = kDefaultSpacing;
};

}  // namespace kolta::verdane
