#pragma once
// The base of every clickable control. Cursor events become two flags, active (the
// cursor is over the button) and selected (it is pressed), and every change runs one of
// five hooks that subclasses override to change their look: on_selected,
// on_deselected, on_activated, on_deactivated and on_click. The first four play the
// button's sound for the event; a click and an activation callback, an input mask that
// limits the clickable area to opaque pixels, and a hand cursor the button shows itself
// complete it. A BasicButton draws nothing. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "kolta/fw/gui/controls/control.h"

namespace kolta::fw {

class BasicButton : public Control {
public:
    enum State { normal = 0, active = 1, selected = 2, disabled = 3 };

    BasicButton();
    // Reads the input mask and the sound from the skin at the path.
    BasicButton(Control& parent, const std::string& path);
    ~BasicButton() override;

    State get_state() const;
    // "normal", "active", "selected", "disabled"; empty for any other number.
    static std::string state_name(int state);
    bool is_selected() const;
    bool is_active() const;
    // Selecting clicks: on_selected, then on_click.
    void set_selected(bool selected);
    void cancel_selection();

    void set_on_click(std::function<void()> callback);
    void set_on_activation(std::function<void(bool)> callback);
    // A sound name in which "%state%" stands for the event's name.
    void set_sound(const std::string& sound_template);
    const std::string& get_sound() const;
    // Receives every sound name instead of the button playing it.
    void set_sound_handler(std::function<void(const std::string&)> handler);
    // An image makes the button manage the hand cursor itself; none restores the
    // widget's.
    void set_input_mask(std::shared_ptr<Fw::MemoryImage> mask);
    void use_hand_cursor();
    void use_widget_cursor();

    bool inside(const math::Point2<int>& point) const override;
    std::shared_ptr<Control> get_tooltip() const override;
    VotingResult catch_event(const events::Event& event) override;
    HandlingResult process_event(const events::Event& event) override;
    void on_visibility_changed() override;
    void on_enabled_changed() override;

    virtual void on_selected();
    virtual void on_deselected();
    virtual void on_activated();
    virtual void on_deactivated();
    virtual void on_click();

protected:
    void configure(const std::string& path);
    void play_event_sound(const std::string& event_name);

private:
    struct Impl;
    void show_hand_cursor(bool hand);

    std::unique_ptr<Impl> impl_;
};

// A memory copy of the image to test hits against; empty without an image.
std::shared_ptr<Fw::MemoryImage> make_input_mask(const std::shared_ptr<Fw::Image>& image);

}  // namespace kolta::fw
