#pragma once
// A 3-D animation played over the whole window when the screen stack is about to replace
// a full screen: forward before the change while the stack waits, backward after it.
// The stack is suspended from the start of the forward part; it runs its commands in the
// changed state and is suspended again until the backward part has played. Overlays
// (screens pushed over others) change without it. Off unless enabled; main thread only.
#include <functional>
#include <memory>
#include <string>

#include "framework/images/color.h"

namespace kolta::screens {
class ScreenSystem;
}

namespace kolta::fw {

class BasicScreen;
class Control;

class ChangeScreenEffect {
public:
    enum State { idle = 0, before = 1, changed = 2, after = 3 };

    // Loads the animation at the path; without one each part ends at its first step.
    ChangeScreenEffect(screens::ScreenSystem& system, const std::string& path);
    ~ChangeScreenEffect();
    ChangeScreenEffect(const ChangeScreenEffect&) = delete;
    ChangeScreenEffect& operator=(const ChangeScreenEffect&) = delete;

    // The state machine's step, at the end of every step of the stack.
    void update(float seconds);
    // Whether the stack may run its queued commands now.
    bool can_change() const;
    // After the stack ran a batch of commands.
    void after_commands();
    void on_screen_popped(BasicScreen& screen);
    // True when the next update would start the effect.
    bool will_start() const;

    bool is_enabled() const;
    void set_enabled(bool enabled);
    bool is_running() const { return get_state() != idle; }
    int get_state() const;
    // For one change: play_before_effect now, restored to its value at the end when restore is set.
    void set_play_before_effect(bool play, bool restore);
    // The animation's colour; with restore, the previous colour comes back after one change.
    void set_color(const Fw::Color& color, bool restore);
    // Called when the forward part ends.
    void set_on_changed(std::function<void()> on_changed);
    Control& control();

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace kolta::fw
