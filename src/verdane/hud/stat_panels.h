#pragma once
// Small displays of the stat panel: the money of the current location with its icon,
// blinking red when a purchase falls short; the day counter over its background picture;
// and the day timer, an animation that runs from its start to its end over the farm day
// and ticks in the day's last five seconds. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "framework/images/color.h"
#include "kolta/fw/gui/controls/control.h"

namespace Fw {
class Image;
}
namespace kolta::fw {
class StringSpot;
class TextSpot;
class TextSpotProp;
}  // namespace kolta::fw
namespace kolta::fw::a3d {
class AnimationRender;
}

namespace kolta::verdane {

class BlinkControl;
class Game;
class ImageSpotProp;

class MoneyHolderControl : public fw::Control {
public:
    // The background is "data/interface/" + folder + "/money_holder" (the stat panel's
    // folder is empty, the bouquets screen's "bouquet_screen").
    MoneyHolderControl(fw::Control& parent, Game* game, const std::string& folder);
    ~MoneyHolderControl() override;

    // Restarts the blinking of the number (a purchase fell short of money).
    void blink();

    bool is_editable() const override { return true; }
    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;
    void on_activate() override;
    void on_deactivate() override;

    // The money shown; -1 before the first update.
    int shown_money() const { return shown_money_; }
    const std::wstring& money_text() const;
    const std::string& location() const { return location_; }
    const std::shared_ptr<ImageSpotProp>& money_image() const { return money_image_; }
    bool blinking_hidden() const;

private:
    void load_location_parts();

    std::unique_ptr<BlinkControl> blink_;
    std::shared_ptr<Fw::Image> background_;
    std::shared_ptr<ImageSpotProp> money_image_;
    Fw::Color color_blink_{255, 0, 0, 255};
    std::string folder_;
    std::unique_ptr<fw::TextSpotProp> money_text_;
    Game* game_;
    int shown_money_ = -1;
    std::string location_;
};

class TimeControl : public fw::Control {
public:
    using SoundPlayer = std::function<void(const std::string& name)>;
    static constexpr const char* animation_path = "data/game/whether_time_ctrl/a3dtimer/timer.a3d";

    TimeControl(fw::Control& parent, const std::string& path);
    ~TimeControl() override;

    void set_day_length(float seconds) { day_length_ = seconds; }
    // Ignored while inactive; below 5 s each new whole second ticks once.
    void set_time_left(float seconds);
    // The share of the day spent, within 0 and 1; 0 for a day without length.
    float day_fraction() const;

    void on_activate() override;
    void on_deactivate() override;
    void on_draw(Fw::Graphics* g) override;

    void set_sound_player(SoundPlayer sounds) { sounds_ = std::move(sounds); }
    bool has_render() const { return render_ != nullptr; }
    float time_left() const { return time_left_; }
    const std::shared_ptr<fw::a3d::AnimationRender>& render() const { return render_; }

private:
    float day_length_ = 0.0f;
    int last_tick_second_ = 0;
    float time_left_ = 0.0f;
    std::shared_ptr<fw::a3d::AnimationRender> render_;
    SoundPlayer sounds_;
};

class DaysHolderControl : public fw::Control {
public:
    DaysHolderControl(fw::Control& parent, Game* game);
    ~DaysHolderControl() override;

    bool is_editable() const override { return true; }
    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;

    // The day shown: the game's day counter + 1; -1 before the first update.
    int shown_day() const { return shown_day_; }
    const std::wstring& day_text() const;
    // The number's spot, placed and styled by the layout's "/day_count".
    const fw::TextSpot& day_spot() const;

private:
    Game* game_;
    std::shared_ptr<Fw::Image> background_;
    std::unique_ptr<fw::TextSpotProp> day_text_;
    int shown_day_ = -1;
};

}  // namespace kolta::verdane
