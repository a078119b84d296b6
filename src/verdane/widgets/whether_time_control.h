#pragma once
// The game screen's slot for the day's weather. The farm makes it at
// "root/game_screen/whether_time_ctrl" with its location when it sets up its controls and
// tells it each day's kind; the weather itself is drawn by the farm (rain and sun), so the
// control keeps the kind and draws nothing. Main thread only.
#include <string>

#include "kolta/fw/gui/controls/control.h"

namespace kolta::verdane {

class WhetherTimeControl : public fw::Control {
public:
    // Under the parent when there is one, in the language layout.
    WhetherTimeControl(fw::Control* parent, const std::string& layout_path, const std::string& location);
    ~WhetherTimeControl() override;

    // 0 normal, 1 sun, 2 rain.
    virtual void set_weather(int weather);
    int weather() const { return weather_; }
    const std::string& location() const { return location_; }
    void on_draw(Fw::Graphics* g) override {}

private:
    int weather_ = 0;
    std::string location_;
};

}  // namespace kolta::verdane
