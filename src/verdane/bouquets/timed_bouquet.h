#pragma once
// The bouquet that the bouquets screen offers with a countdown: every second left adds
// one per cent to its price. A stopwatch shows the remaining share and a text the whole
// seconds left. The countdown stands still while the debug value
// "debug/@stop_timed_bouquet" is set, a tutorial or a tutorial dialog runs, or another
// screen lies above the bouquets screen. The stopwatch stands at the "position" of
// "root/bouquets_screen/bouquets_control/timed_bouquet/timer_back" and the seconds are the
// text spot "<control path>/timer". The screen sells it when it is finished and drops it;
// the farm never saves it. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "verdane/bouquets/bouquet.h"

namespace kolta::fw {
class RectanglePropertyHolder;
class TextSpotProp;
}
namespace kolta::fw::a3d {
class AnimationRender;
}

namespace kolta::verdane {

class TimedBouquet : public Bouquet {
public:
    // The time grows by the game's bonus for timed bouquets.
    TimedBouquet(const std::string& name, float time, Farm* farm);
    ~TimedBouquet() override;

    // p + round(time left / 100 × p).
    int sell_price() const override;
    bool is_plain() const override { return false; }
    bool no_price_mode() const override { return false; }
    bool is_finished() const;
    void on_update(float dt) override;
    // The bouquet, then the stopwatch and the seconds left over it.
    void on_draw(Fw::Graphics* g) override;

    float time_left() const { return time_left_; }
    void set_time_left(float t) { time_left_ = t; }
    float total_time() const { return total_time_; }
    const std::string& timer_text() const { return timer_text_; }
    // Null without the language properties.
    const std::shared_ptr<fw::TextSpotProp>& timer_text_spot() const { return timer_spot_; }
    const std::shared_ptr<fw::a3d::AnimationRender>& stopwatch() const { return stopwatch_; }
    // Whether the bouquets screen is the top screen; without one the countdown runs.
    void set_on_top(std::function<bool()> on_top) { on_top_ = std::move(on_top); }

private:
    bool countdown_runs() const;

    float time_left_ = 0.0f;
    float total_time_ = 0.0f;
    std::string timer_text_;
    std::unique_ptr<fw::RectanglePropertyHolder> stopwatch_holder_;
    std::shared_ptr<fw::a3d::AnimationRender> stopwatch_;
    std::shared_ptr<fw::TextSpotProp> timer_spot_;
    std::function<bool()> on_top_;
};

}  // namespace kolta::verdane
