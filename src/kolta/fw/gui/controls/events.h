#pragma once
// The input events that the input processor makes of every mouse and keyboard call and
// the screen system offers to the controls. A control tells them apart by their dynamic
// type, reads the cursor and keys through the shared input state at the moment it asks,
// and sees through processed_by which control (if any) has handled the event already.
// Events are built for one dispatch on the main thread; never keep one.
#include "kolta/fw/gui/controls/input.h"
#include "kolta/math/point2.h"

namespace kolta::fw {

class Control;

// A control's vote (it wants the event) and its answer (it handled it); false by default.
class VotingResult {
public:
    VotingResult() = default;
    VotingResult(bool value) : value_(value) {}
    void set(bool value) { value_ = value; }
    operator bool() const { return value_; }

private:
    bool value_ = false;
};

class HandlingResult {
public:
    HandlingResult() = default;
    HandlingResult(bool value) : value_(value) {}
    void set(bool value) { value_ = value; }
    operator bool() const { return value_; }

private:
    bool value_ = false;
};

namespace events {

class Event {
public:
    Event() = default;
    virtual ~Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // The first control whose handling answered true; null until then.
    Control* processed_by() const { return processed_by_; }
    // Written by the dispatch only.
    void set_processed_by(Control* control) const { processed_by_ = control; }

private:
    mutable Control* processed_by_ = nullptr;
};

class CursorEvent : public Event {};
class KeyboardEvent : public Event {};

// Declared by the family; nothing makes them.
class ActivatedEvent : public Event {
public:
    explicit ActivatedEvent(int value = 0) : value(value) {}
    int value;
};
class CursorActivatedEvent : public ActivatedEvent {};
class KeyboardActivatedEvent : public ActivatedEvent {};

}  // namespace events

class BasicEvent {
public:
    explicit BasicEvent(const Input& input) : input_(&input) {}

    // The input state's cursor, read now.
    math::Point2<int> get_position() const { return input_->cursor_position(); }
    bool is_key_down(int key) const { return input_->is_key_down(key); }
    const Input& input() const { return *input_; }

private:
    const Input* input_;
};

class CursorEvent : public events::CursorEvent, public BasicEvent {
public:
    explicit CursorEvent(const Input& input) : BasicEvent(input) {}
};

// A press or release of a mouse button, or the double click that follows a press: the
// input state tells what the screen showed when the press that began it came
// (Input::press_shown).
class ButtonEvent : public CursorEvent {
public:
    explicit ButtonEvent(const Input& input) : CursorEvent(input) {}
};

class SelectPressEvent : public ButtonEvent {
    using ButtonEvent::ButtonEvent;
};
class SelectReleaseEvent : public ButtonEvent {
    using ButtonEvent::ButtonEvent;
};
// A left double click, after its SelectPressEvent.
class OpenEvent_ : public ButtonEvent {
    using ButtonEvent::ButtonEvent;
};
class MiddlePressEvent : public ButtonEvent {
    using ButtonEvent::ButtonEvent;
};
class MiddleReleaseEvent : public ButtonEvent {
    using ButtonEvent::ButtonEvent;
};
class ContextPressEvent : public ButtonEvent {
    using ButtonEvent::ButtonEvent;
};
class ContextReleaseEvent : public ButtonEvent {
    using ButtonEvent::ButtonEvent;
};
// A right double click, after its ContextPressEvent.
class ContextOpenEvent : public ButtonEvent {
    using ButtonEvent::ButtonEvent;
};

class WheelEvent : public CursorEvent {
public:
    // delta: the framework's wheel amount times 120.
    WheelEvent(const Input& input, int delta) : CursorEvent(input), delta_(delta) {}
    int delta() const { return delta_; }

private:
    int delta_;
};

class PositionEvent : public CursorEvent {
public:
    struct Delta {
        int dx = 0;
        int dy = 0;
    };
    PositionEvent(const Input& input, int dx, int dy) : CursorEvent(input), delta_{dx, dy} {}
    // The cursor's movement since the previous position.
    Delta delta() const { return delta_; }

private:
    Delta delta_;
};

class KeyboardEvent : public events::KeyboardEvent, public BasicEvent {
public:
    explicit KeyboardEvent(const Input& input) : BasicEvent(input) {}
};

class KeyEvent : public KeyboardEvent {
public:
    KeyEvent(const Input& input, int key, bool down) : KeyboardEvent(input), key_(key), down_(down) {}
    int key() const { return key_; }
    bool is_down() const { return down_; }

private:
    int key_;
    bool down_;
};

class KeyPressEvent : public KeyEvent {
public:
    KeyPressEvent(const Input& input, int key) : KeyEvent(input, key, true) {}
};

class KeyReleaseEvent : public KeyEvent {
public:
    KeyReleaseEvent(const Input& input, int key) : KeyEvent(input, key, false) {}
};

class CharEvent : public KeyboardEvent {
public:
    CharEvent(const Input& input, unsigned char character) : KeyboardEvent(input), character_(character) {}
    unsigned char character() const { return character_; }

private:
    unsigned char character_;
};

}  // namespace kolta::fw
