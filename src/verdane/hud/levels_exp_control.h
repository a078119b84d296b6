#pragma once
// The stat panel's experience corner: for the hero and for the companion a progress
// animation whose time is the share of the current level already earned, the level
// (counted from 1) on a clickable label that reads "+" with a highlight while a level-up
// is due, and a portrait. The companion's bar, portrait and label show only while the
// game has a companion. A click on a label runs the due level-up or opens the character's
// level screen to look at. Main thread only.
#include <memory>
#include <string>

#include "kolta/fw/gui/controls/control.h"
#include "verdane/game/progress/exp_levels.h"
#include "verdane/widgets/image_spot_prop.h"
#include "verdane/widgets/universal_spot_button.h"

namespace Fw {
class Image;
}
namespace kolta::fw {
class RectanglePropertyHolder;
}
namespace kolta::fw::a3d {
class AnimationRender;
}

namespace kolta::verdane {

class Game;
class VDA3DButtonSpot;
class VDTextButtonSpot;

// The share of the level earned: (exp - low) / (high - low) within 0 and 1, low and high
// the thresholds of the level and of the next one. A next threshold that is not above the
// current one (an empty or one-entry table) gives 0 rather than a division by zero.
float level_exp_fraction(const ExpLevels& table, int level, int exp);
// The label: the level counted from 1, or "+" once the level is full.
std::wstring level_label(int level, float fraction);

class LevelsExpControl : public fw::Control {
public:
    static constexpr const char* hero_bar_animation = "data/game/level_exp_control/exp_progress.a3d";
    static constexpr const char* tamsel_bar_animation = "data/game/level_exp_control/exp_progress_tamsel.a3d";

    LevelsExpControl(fw::Control& parent, Game* game);
    ~LevelsExpControl() override;

    // The label's click: a due level-up runs, else the level screen opens view-only.
    void on_level_click(bool companion);

    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;
    void on_activate() override;
    void on_deactivate() override;

    const std::wstring& hero_text() const { return hero_last_text_; }
    const std::wstring& tamsel_text() const { return tamsel_last_text_; }
    bool hero_highlighted() const;
    VDUniversalSpotButton& hero_level_button() { return hero_level_button_; }
    VDUniversalSpotButton& tamsel_level_button() { return tamsel_level_button_; }

private:
    struct Bar {
        int level = 0;
        int exp = 0;
        const ExpLevels* table = nullptr;  // the profile's own, read every frame: not copied
    };
    Bar hero_bar() const;
    Bar tamsel_bar() const;
    void update_bar(const Bar& bar, fw::a3d::AnimationRender* render, VDTextButtonSpot& text,
                    VDA3DButtonSpot& active, std::wstring& last_text);
    void add_label_spots(VDUniversalSpotButton& button, std::shared_ptr<VDTextButtonSpot>& text,
                         std::shared_ptr<VDA3DButtonSpot>& active);
    bool has_companion() const;

    std::shared_ptr<Fw::Image> background_;
    std::unique_ptr<fw::RectanglePropertyHolder> hero_rect_;
    std::unique_ptr<fw::RectanglePropertyHolder> tamsel_rect_;
    VDUniversalSpotButton hero_level_button_;
    std::shared_ptr<VDTextButtonSpot> hero_level_text_;
    std::shared_ptr<VDA3DButtonSpot> hero_level_active_;
    VDUniversalSpotButton tamsel_level_button_;
    std::shared_ptr<VDTextButtonSpot> tamsel_level_text_;
    std::shared_ptr<VDA3DButtonSpot> tamsel_level_active_;
    std::shared_ptr<fw::a3d::AnimationRender> hero_progress_;
    std::shared_ptr<fw::a3d::AnimationRender> tamsel_progress_;
    Game* game_;
    math::Point2<int> hero_bar_position_{0, 0};
    math::Point2<int> tamsel_bar_position_{0, 0};
    std::wstring tamsel_last_text_;
    std::wstring hero_last_text_;
    ImageSpotProp hero_portrait_;
    ImageSpotProp helper_portrait_;
};

}  // namespace kolta::verdane
