#pragma once
// The base of every GUI control. A control wraps one framework widget (its
// Control_Impl_), through which it is placed, updated, drawn and reached by the mouse,
// and adds a tree of controls mirroring the widget tree, a layout path whose
// "position" and "dimensions" properties place it, hooks that derived controls
// override, hit testing refined by a mask image or animation, and a vitality token
// that lets the event dispatch notice a control destroyed during delivery.
//
// Controls are not owned by their parent: whoever makes a control owns it; destroying
// a parent detaches its children, which live on parentless. Main thread only.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kolta/fw/gui/controls/events.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"
#include "kolta/vitality.h"

namespace Fw {
class Graphics;
class Image;
class MemoryImage;
class Widget;
}  // namespace Fw

namespace kolta::fw {

namespace a3d {
class AnimationRender;
}

class Control_Impl_;
class ControlPropertyHolder;
class ControlVisibilityChangeEffect;

class Control : public VitalityInformer {
public:
    using CatchFunction = std::function<VotingResult(const events::Event&, const Control&)>;
    using ProcessFunction = std::function<HandlingResult(const events::Event&, Control&)>;

    // No layout path: the property system is never consulted.
    Control();
    // Binds "position" and "dimensions" at the path in the manager (when the path is not
    // empty); with a parent, attaches to it last.
    Control(const std::string& path, const std::string& manager_id);
    Control(Control& parent, const std::string& path, const std::string& manager_id);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // Hit test in game coordinates: inside the rectangle, the mask, and every ancestor.
    virtual bool inside(const math::Point2<int>& point) const;
    virtual std::shared_ptr<Control> get_tooltip() const;
    virtual bool is_editable() const;
    virtual VotingResult catch_event(const events::Event& event);
    virtual HandlingResult process_event(const events::Event& event);
    // Whether the updates of this control have work to do now. The update walk leaves
    // out a subtree whose controls have none (each active and without an effect; a
    // disabled control has none) until something wakes it: a child added, the control
    // shown or hidden, enabled or disabled, deactivated, given an effect, or
    // wake_updates. A class with an on_update of its own has work on every update unless
    // it says otherwise here: a quiet class, whose work comes and goes (a timer armed),
    // answers true while it has some and calls wake_updates when it gets some again. A
    // class that keeps Control's on_update has none (its first update shows that).
    virtual bool has_update_work() const;
    // The control's own update (on_update) now, for a control its owner steps itself.
    void run_own_update(float seconds) { on_update(seconds); }
    // The control's update comes again from the next update walk on.
    void wake_updates();
    virtual void on_draw(Fw::Graphics* g) {}
    // Activates (deactivates) the widget tree, so the children follow.
    virtual void on_activate();
    virtual void on_deactivate();
    virtual void on_child_attached() {}
    virtual void on_attached() {}
    virtual void on_detached() {}
    virtual void adjust_position(math::Point2<int>& position) {}
    virtual void on_position_changed() {}
    virtual void adjust_dimensions(math::Dimensions2<int>& dimensions) {}
    virtual void on_dimensions_changed() {}
    virtual void on_visibility_changed() {}
    virtual void on_enabled_changed() {}
    // Widget-relative coordinates, as the framework passes them.
    virtual void on_mouse_move(int x, int y) {}
    virtual void on_mouse_enter() {}
    virtual void on_mouse_leave() {}
    virtual void on_select_down(int x, int y) {}
    virtual void on_select_up(int x, int y) {}
    virtual void on_select_double_down(int x, int y) {}
    virtual void on_context_down(int x, int y) {}
    virtual void on_context_up(int x, int y) {}
    virtual void on_context_double_down(int x, int y) {}

    // The vote and the handling as the dispatch makes them: the installed function when
    // there is one, else the virtual.
    VotingResult vote(const events::Event& event);
    HandlingResult handle(const events::Event& event);

    // Detaches the child from its old parent (telling it) and adds it on top. A child
    // that already stands last here stays as it is: no hook runs and nothing is marked.
    void add_child(Control& child);
    // add_child of each in turn; children that already stand last here in that order
    // stay as they are.
    void add_children(std::initializer_list<Control*> children);
    void detach();
    Control* get_parent() const;
    // The control whose implementation the widget is; null for any other widget.
    static Control* from_widget(Fw::Widget* widget);
    Control_Impl_* get_widget() const;
    const std::string& get_path() const;
    ControlPropertyHolder* get_property_holder() const;
    // A layout node (a path in a property manager) that this control or a part of it reads.
    // The first time the control is drawn, each such node that the layout lacks is logged,
    // once per path for the whole run: "Layout node not found: <path>".
    void note_layout(const std::string& path, const std::string& manager_id);
    // The noted nodes, (path, manager id) each, in the order noted.
    const std::vector<std::pair<std::string, std::string>>& noted_layouts() const;

    math::Point2<int> get_position() const;
    // In game coordinates: the sum over the widget parents.
    math::Point2<int> get_absolute_position() const;
    // An unchanged position (also after adjust_position) calls no hook.
    void set_position(const math::Point2<int>& position);
    math::Dimensions2<int> get_dimensions() const;
    // Negative sides become 0; an unchanged size calls no hook.
    void set_dimensions(const math::Dimensions2<int>& dimensions);
    void center_in_parent();
    // Places the control by the skin's "align" ("center", "right") and "position" at the path.
    void apply_align(const std::string& path);
    void apply_align();

    // The widget manager's update count when the control last appeared on screen: came
    // into the manager's tree (attached under a control there, or its screen pushed) or was
    // shown after being hidden; -1 when it never did. A press that began before a frame of
    // a later update was presented may have begun before the player saw it, and the screens
    // do not let it act on the control (ScreenSystem::dispatch_event).
    int appeared_at() const;
    // The control appears now (in a manager's tree; attaching and showing call it).
    void note_appearance();

    // With a visibility effect, hiding keeps the widget visible until the effect ends.
    void set_visible(bool visible);
    void hide() { set_visible(false); }
    bool is_visible() const;
    void set_enabled(bool enabled);
    void disable();
    bool is_enabled() const;
    void activate();
    void deactivate();
    bool is_active() const;
    void mark_dirty();
    // The same, saying that only the rectangle (in the control's coordinates) may look
    // different, so that only it needs drawing again.
    void mark_dirty(const math::Point2<int>& at, const math::Dimensions2<int>& size);
    // Draws the control and its descendants with its origin at (x, y), whatever the
    // widget manager's flags; activates it first.
    void draw_at(Fw::Graphics& g, int x, int y);

    void set_hit_image(std::shared_ptr<Fw::Image> image);
    const std::shared_ptr<Fw::Image>& get_hit_image() const;
    // A copy of the image becomes the hit image; null clears it.
    void set_input_mask(Fw::MemoryImage* image);
    void set_hit_animation(std::shared_ptr<a3d::AnimationRender> animation);
    void set_tooltip(std::shared_ptr<Control> tooltip);
    // An empty function restores the virtual.
    void set_catch_function(CatchFunction function);
    void set_process_function(ProcessFunction function);
    void set_visibility_effect(std::shared_ptr<ControlVisibilityChangeEffect> effect);
    std::shared_ptr<ControlVisibilityChangeEffect> get_visibility_effect() const;
    // This control's effect or an ancestor's is running.
    bool has_running_visibility_effect() const;
    void set_editable(bool editable);
    void set_hand_cursor(bool hand);
    void clear_hand_cursor() { set_hand_cursor(false); }
    // Whether the screen control enclosing this one belongs to the top screen; false
    // outside any screen.
    bool is_screen_on_top() const;

private:
    friend class Control_Impl_;
    // A class overrides it with its update. Control's does nothing and notes that the
    // class has none; no class calls it (it is private), so reaching it says so.
    virtual void on_update(float seconds);
    void bind_properties();

    std::unique_ptr<Control_Impl_> impl_;
};

// Whether the static text controls bind their texts to editable properties; the
// start-up sequence turns it on.
void set_text_property_binding(bool bind);
bool text_property_binding();

}  // namespace kolta::fw
