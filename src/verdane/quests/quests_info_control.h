#pragma once
// One entry of the quest info model as the player sees it: a title line, the portrait of
// the person who gives the task below it, and beside the portrait up to five need icons
// per row (a second row takes the rest). A need that shows an amount carries a text, the
// amount asked or, with the user option "options/@show_capacity" on, what the player has
// and what is asked; a met need gets a check mark. While it lives the control recounts
// items and money and re-tests marks, global-shop items and decorations every update.
// The in-game quest panel also gives it the needs to change to: their amounts replace
// the first ones "time_to_change_value" seconds after the control becomes visible, once.
// Layout keys are read at the layout path (language properties) and below it, under
// "/quest_info_control" (common properties). Built complete by its constructor; never
// rebuilt. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "framework/images/color.h"
#include "kolta/fw/gui/controls/control.h"
#include "verdane/quests/quests_info.h"

namespace Fw {
class Font;
class Image;
}  // namespace Fw

namespace kolta::fw {
class FwPropertyHolder;
class ImageSpot;
class TextSpot;
class TextSpotProp;
}  // namespace kolta::fw

namespace kolta::verdane {

class Game;
class VDResourceManager;
class VDStaticTextMarkup;

// Whether amounts show what the player has beside what is asked: the user option
// "options/@show_capacity" read now (0, also when missing or not a number, is off).
bool show_capacity_option();

class QuestsInfoControl : public fw::Control {
public:
    static constexpr int icon_size = 44;
    // The first row holds this many icons; the rest go to the second.
    static constexpr int icons_per_row = 5;

    struct NeedEntry {
        std::shared_ptr<fw::ImageSpot> image;
        // Only for needs that show an amount.
        std::shared_ptr<fw::TextSpot> count_text;
        int shown = 0;
        // The amount to change to; -1 when there is none.
        int next = -1;
        int count = 0;
        QuestsInfo::NeedData need;
        // An empty child over the icon carrying the tooltip, when the need names one.
        std::shared_ptr<fw::Control> tooltip_control;
        std::shared_ptr<Fw::Font> count_font;
        bool complete = false;
    };

    // For the quest screen. The farm's resource manager loads pictures and fonts unless
    // resources are given.
    QuestsInfoControl(fw::Control& parent, Game& game, const std::string& holder, const std::string& title_key,
                      const std::vector<QuestsInfo::NeedData>& needs, const std::string& layout_path, int index,
                      std::shared_ptr<VDResourceManager> resources = nullptr);
    // For the quest panel: the amounts of next_needs (matched by position) follow later.
    QuestsInfoControl(fw::Control& parent, Game& game, const std::string& holder, const std::string& title_key,
                      const std::vector<QuestsInfo::NeedData>& needs,
                      const std::vector<QuestsInfo::NeedData>& next_needs, const std::string& layout_path, int index,
                      std::shared_ptr<VDResourceManager> resources = nullptr);
    ~QuestsInfoControl() override;

    const std::vector<NeedEntry>& entries() const { return entries_; }
    const fw::ImageSpot& portrait() const { return *portrait_; }
    VDStaticTextMarkup& title() { return *title_; }
    float change_timer() const { return change_timer_; }
    // Whether the delayed change is still to come.
    bool change_pending() const { return !next_needs_.empty(); }

    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;

private:
    void layout();
    // The amount text and colour for what the player has; a negative amount changes nothing.
    void show_amount(NeedEntry& entry, int have);
    void retest(NeedEntry& entry);

    std::shared_ptr<VDResourceManager> resources_;
    std::unique_ptr<fw::ImageSpot> portrait_;
    std::unique_ptr<VDStaticTextMarkup> title_;
    std::string layout_path_;
    std::vector<QuestsInfo::NeedData> needs_;
    std::vector<QuestsInfo::NeedData> next_needs_;
    std::vector<NeedEntry> entries_;
    std::shared_ptr<fw::FwPropertyHolder> count_text_holder_;
    std::shared_ptr<fw::FwPropertyHolder> quests_tasks_holder_;
    std::unique_ptr<fw::FwPropertyHolder> own_holder_;
    // Design mode only: an editable copy of the title text.
    std::shared_ptr<fw::TextSpotProp> title_proxy_;
    std::shared_ptr<Fw::Image> check_image_;
    Game& game_;
    Fw::Color complete_color_{0, 255, 0, 255};
    Fw::Color color_{255, 255, 255, 255};
    int index_;
    float change_timer_ = 0.0f;
    std::string title_key_;
    std::string holder_;
    std::shared_ptr<Fw::Font> title_font_;
};

}  // namespace kolta::verdane
