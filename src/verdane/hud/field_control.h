#pragma once
// The controls of the game screen that the farm builds and feeds: the field, the weather
// and clock display, and the item-statistics panel. Their drawing comes with the game
// screen's HUD; here they keep what the farm tells them.
#include <string>
#include <vector>

#include "verdane/farm/farm_types.h"

namespace kolta::fw {
class Control;
}

namespace kolta::verdane {

class Farm;
class NightControl;
class Vegetation;

class FieldControl {
public:
    FieldControl(fw::Control* parent, Farm* farm) : parent_(parent), farm_(farm) {}
    virtual ~FieldControl() = default;

    // Draws the field and sets the cursor from the farm's cursor kind at the mouse.
    virtual void update(float dt);
    virtual void add_child(NightControl* child) { children_.push_back(child); }
    // Shows the plant's want-water hint.
    virtual void show_want_water_hint(Vegetation& plant) { ++want_water_hints_; }
    int want_water_hints() const { return want_water_hints_; }
    void set_mouse(const PointI& p) { mouse_ = p; }
    int cursor() const { return cursor_; }
    const std::vector<NightControl*>& children() const { return children_; }

protected:
    Farm* farm() const { return farm_; }

private:
    fw::Control* parent_;
    Farm* farm_;
    PointI mouse_;
    int cursor_ = 0;
    int want_water_hints_ = 0;
    std::vector<NightControl*> children_;
};

class WhetherTimeControl {
public:
    WhetherTimeControl(fw::Control* parent, const std::string& layout_path, const std::string& location)
        : layout_path_(layout_path), location_(location) {}
    virtual ~WhetherTimeControl() = default;
    // 0 normal, 1 sun, 2 rain.
    virtual void set_weather(int weather) { weather_ = weather; }
    int weather() const { return weather_; }

private:
    std::string layout_path_;
    std::string location_;
    int weather_ = 0;
};

class ItemStatControl {
public:
    virtual ~ItemStatControl() = default;
    virtual void attach_to(fw::Control* parent) {}
    virtual void set_mode(int mode) { mode_ = mode; }
    virtual void set_total_time(float seconds) { total_time_ = seconds; }
    virtual void set_time_left(float seconds) { time_left_ = seconds; }
    int mode() const { return mode_; }
    float total_time() const { return total_time_; }
    float time_left() const { return time_left_; }
    bool request() const { return request_; }
    void set_request(bool request) { request_ = request; }

private:
    int mode_ = 0;
    float total_time_ = 0.0f;
    float time_left_ = 0.0f;
    bool request_ = false;
};

}  // namespace kolta::verdane
