#pragma once
// An effect that plays while a screen opens or closes. The screen installs it on its
// screen-effect control, which updates and draws it and swallows all input meanwhile,
// and ends it at the first update in which is_running answers false.
namespace Fw {
class Graphics;
}

namespace kolta::fw {

class BasicScreen;
class ScreenEffectControl;

class ScreenEffect {
public:
    explicit ScreenEffect(BasicScreen* screen) : screen_(screen) {}
    virtual ~ScreenEffect() = default;
    ScreenEffect(const ScreenEffect&) = delete;
    ScreenEffect& operator=(const ScreenEffect&) = delete;

    // Once, when the effect has ended or was cut short.
    virtual void on_finished() {}
    virtual void start() {}
    virtual bool is_running() { return false; }
    virtual void update(float seconds) {}
    virtual void draw(Fw::Graphics* g) {}

    BasicScreen* get_screen() const { return screen_; }
    void set_control(ScreenEffectControl* control) { control_ = control; }
    ScreenEffectControl* get_control() const { return control_; }
    void set_active(bool active) { active_ = active; }
    bool is_active() const { return active_; }

private:
    BasicScreen* screen_;
    ScreenEffectControl* control_ = nullptr;
    bool active_ = false;
};

// The base of the game's push effects; like its base it ends at the next update.
class PushScreenEffect : public ScreenEffect {
public:
    using ScreenEffect::ScreenEffect;
};

}  // namespace kolta::fw
