#pragma once
// The design-mode overlay of editable on-screen rectangles: one full-window widget that
// is in the widget manager only while active. It outlines the registered rectangle
// holders, selects them together with the property window, drags them with the mouse,
// nudges and aligns them with the keyboard, and undoes and redoes moves. The application
// owns one and publishes it when the configuration asks for visual holders; only then do
// holders register with it.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "kolta/math/point2.h"
#include "properties/rectangle_property_holder.h"

namespace Fw {
class Graphics;
class Widget;
}  // namespace Fw

namespace kolta::fw {

// What the manager tells a listener of a holder: its selection and deselection, key
// presses (virtual-key codes) and typed characters while it is selected. The two flags
// say whether Ctrl and Shift are held.
class FwVisualHoldersEventListener {
public:
    virtual ~FwVisualHoldersEventListener() = default;
    virtual void on_key_down(RectanglePropertyHolderBase* holder, int key) {}
    virtual void on_key_char(RectanglePropertyHolderBase* holder, int character) {}
    virtual void on_selected(RectanglePropertyHolderBase* holder) {}
    virtual void on_deselected(RectanglePropertyHolderBase* holder) {}

    bool ctrl_held = false;
    bool shift_held = false;
};

class FwVisualHoldersManager : public RectangleHolderRegistry {
public:
    // Makes the overlay widget, not yet active.
    FwVisualHoldersManager();
    ~FwVisualHoldersManager() override;
    FwVisualHoldersManager(const FwVisualHoldersManager&) = delete;
    FwVisualHoldersManager& operator=(const FwVisualHoldersManager&) = delete;

    // Registration, in hit-test order; a holder added again moves to the end.
    void add(RectanglePropertyHolderBase* holder) override;
    void remove(RectanglePropertyHolderBase* holder) override;
    const std::vector<RectanglePropertyHolderBase*>& holders() const { return holders_; }

    // Sizes the overlay to the game window, adds it to the widget manager with the
    // keyboard focus, tells the selected holders' listeners and shows cursor 0; the
    // custom-cursor setting stays as it is.
    void activate();
    // Takes the overlay out, restores the cursor, deselects for the listeners and clears
    // the undo and redo lists.
    void deactivate();
    bool active() const { return active_; }
    bool is_shown() const { return active_; }
    void show() { activate(); }
    void hide() { deactivate(); }
    Fw::Widget* overlay() const { return overlay_.get(); }

    // Listeners are not the holders': a listener lives as long as its owner keeps it.
    void add_listener(RectanglePropertyHolderBase* holder, std::shared_ptr<FwVisualHoldersEventListener> listener);
    // Removes one listener of the holder, or all of them when listener is null.
    void remove_listener(const RectanglePropertyHolderBase* holder, const FwVisualHoldersEventListener* listener = nullptr);

    // The registered holders whose property set is selected in the property window,
    // set by set in the window's order, within a set in list order.
    std::vector<RectanglePropertyHolderBase*> selected_holders() const;
    // The first visible holder under the point, or none.
    RectanglePropertyHolderBase* hit_test(int x, int y) const;
    RectanglePropertyHolderBase* hovered() const { return hovered_; }
    RectanglePropertyHolderBase* grabbed() const { return grabbed_; }
    size_t undo_count() const { return undo_.size(); }
    size_t redo_count() const { return redo_.size(); }

    // The overlay's input and drawing, in overlay coordinates (the widget forwards here).
    // Buttons: 0 left, 1 right.
    void mouse_move(int x, int y);
    void mouse_wheel(int delta);
    void mouse_down(int x, int y, int button);
    void mouse_drag(int x, int y);
    void mouse_up(int x, int y, int button);
    void key_down(int key);
    void key_up(int key);
    void key_char(int character);
    void draw(Fw::Graphics& g);

    // Whether a key is held: by default the widget manager's key state.
    void set_key_state(std::function<bool(int key)> key_state) { key_state_ = std::move(key_state); }

    // The process-wide instance, or none. Publishing it also makes it the registry of
    // rectangle holders.
    static FwVisualHoldersManager* instance();
    static void set_instance(FwVisualHoldersManager* manager);
    // A manager is published and active: the game keeps its input away meanwhile.
    static bool is_active();

private:
    struct MoveRecord {
        std::vector<RectanglePropertyHolderBase*> holders;
        math::Point2<int> offset{0, 0};
        math::Point2<int> start{0, 0};
    };

    bool registered(const RectanglePropertyHolderBase* holder) const;
    void forget(const RectanglePropertyHolderBase* holder);
    bool held(int key) const;
    template <class Call>
    void tell(const std::vector<RectanglePropertyHolderBase*>& holders, Call call);
    void move_by(RectanglePropertyHolderBase* holder, math::Point2<int> offset);
    // Moves the selected holders by a step (Shift drags and Shift+arrows), recorded in the
    // pending record.
    void step_selection(math::Point2<int> step);
    void align_selection(int key);
    void finish_pending();
    void replay(std::vector<MoveRecord>& from, std::vector<MoveRecord>& to, int sign);

    std::unique_ptr<Fw::Widget> overlay_;
    bool active_ = false;
    bool ctrl_held_ = false;
    // Holders come and go on the scene preparer's thread too (a scene built ahead): the list
    // and what refers to its holders are kept under this lock.
    mutable std::recursive_mutex holders_lock_;
    std::vector<RectanglePropertyHolderBase*> holders_;
    std::multimap<const RectanglePropertyHolderBase*, std::shared_ptr<FwVisualHoldersEventListener>> listeners_;
    math::Point2<int> last_mouse_{0, 0};
    RectanglePropertyHolderBase* hovered_ = nullptr;
    RectanglePropertyHolderBase* grabbed_ = nullptr;
    math::Point2<int> last_drag_{0, 0};
    // The application's cursor number while the overlay is shown.
    int saved_cursor_ = 0;
    std::vector<MoveRecord> undo_;
    std::vector<MoveRecord> redo_;
    std::optional<MoveRecord> pending_;
    std::function<bool(int key)> key_state_;
};

}  // namespace kolta::fw
