#pragma once
// How the stock widgets report to their owners. Every report carries the widget's id
// first; a listener is handed to the widget at construction and never owned by it.
#include <cstdint>
#include <string>

namespace Fw {

class ButtonListener {
public:
    virtual ~ButtonListener() = default;
    virtual void ButtonPress(int id, int click_count) { ButtonPress(id); }
    virtual void ButtonPress(int id) {}
    // A release over the button while the application has the focus: a completed click.
    virtual void ButtonDepress(int id) {}
    // Once per update frame while the button is held with the cursor over it.
    virtual void ButtonDownTick(int id) {}
    virtual void ButtonMouseEnter(int id) {}
    virtual void ButtonMouseLeave(int id) {}
    // Button coordinates.
    virtual void ButtonMouseMove(int id, int x, int y) {}
};

class SliderListener {
public:
    virtual ~SliderListener() = default;
    // value lies in 0 .. 1.
    virtual void SliderValueChanged(int id, double value) {}
};

class EditListener {
public:
    virtual ~EditListener() = default;
    // Enter was pressed.
    virtual void EditWidgetText(int id, const std::wstring& text) {}
    // Before a key-down is processed.
    virtual bool AllowKey(int id, int key) { return true; }
    // Before a typed or pasted character is inserted.
    virtual bool AllowChar(int id, wchar_t ch) { return true; }
    // After every key or character: false takes the change back.
    virtual bool AllowText(int id, const std::wstring& text) { return true; }
};

class DialogListener {
public:
    virtual ~DialogListener() = default;
    virtual void DialogButtonPress(int dialog_id, int button_id) {}
    virtual void DialogButtonDepress(int dialog_id, int button_id) {}
};

class FlashListener {
public:
    virtual ~FlashListener() = default;
    // The movie stopped playing by itself.
    virtual void FlashAnimEnded(int id) {}
    // The movie sent a command.
    virtual void FlashCommand(int id, const std::string& command, const std::string& parameter) {}
};

}  // namespace Fw
