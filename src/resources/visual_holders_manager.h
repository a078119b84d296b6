#pragma once
// The design-mode overlay of editable on-screen rectangles: one full-window widget that
// is in the widget manager only while shown. The application owns one and makes it the
// process-wide instance when the configuration asks for visual holders.
#include <map>
#include <memory>

namespace Fw {
class Widget;
}

namespace kolta::fw {

class RectanglePropertyHolderBase;

// What the manager tells the owner of one holder: key presses (virtual-key codes), typed
// characters, selection and deselection of its holder; the two flags say whether Ctrl and
// Shift are held.
class FwVisualHoldersEventListener {
public:
    virtual ~FwVisualHoldersEventListener() = default;
    virtual void on_key_down(int key) {}
    virtual void on_char(int character) {}
    virtual void on_selected() {}
    virtual void on_deselected() {}

    bool ctrl_held = false;
    bool shift_held = false;
};

class FwVisualHoldersManager {
public:
    // Makes the overlay widget, not yet shown.
    FwVisualHoldersManager();
    ~FwVisualHoldersManager();
    FwVisualHoldersManager(const FwVisualHoldersManager&) = delete;
    FwVisualHoldersManager& operator=(const FwVisualHoldersManager&) = delete;

    bool is_shown() const;
    // Sizes the overlay to the application, adds it to the widget manager and brings it
    // to the front; nothing without an application.
    void show();
    // Takes the overlay out of the widget manager.
    void hide();
    Fw::Widget* overlay() const { return overlay_.get(); }

    // One listener per holder; a new one replaces the old.
    void add_listener(const RectanglePropertyHolderBase* holder, std::shared_ptr<FwVisualHoldersEventListener> listener);
    void remove_listener(const RectanglePropertyHolderBase* holder);
    // Deselects the holder selected before (its listener hears of it) and selects this one.
    void select(const RectanglePropertyHolderBase* holder);
    void deselect();
    const RectanglePropertyHolderBase* selected() const { return selected_; }
    // Input for the selected holder's listener. Ctrl is held from its key going down
    // until it goes up; Shift is the caller's key state.
    void key_down(int key, bool shift_held);
    void key_up(int key);
    void char_typed(int character, bool shift_held);

    // The process-wide instance, or none.
    static FwVisualHoldersManager* instance();
    static void set_instance(FwVisualHoldersManager* manager);

private:
    FwVisualHoldersEventListener* selected_listener() const;

    std::unique_ptr<Fw::Widget> overlay_;
    bool ctrl_held_ = false;
    std::map<const RectanglePropertyHolderBase*, std::shared_ptr<FwVisualHoldersEventListener>> listeners_;
    const RectanglePropertyHolderBase* selected_ = nullptr;
};

}  // namespace kolta::fw
