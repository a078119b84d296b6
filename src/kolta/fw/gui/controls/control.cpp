#include "kolta/fw/gui/controls/control.h"

#include <algorithm>
#include <iterator>

#include "framework/fonts/drawn_text_checks.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/widgets/widget_manager.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/screens/basic_screen.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/controls/control_visibility_change_effect.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/log_channels.h"
#include "kolta/profiler.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager.h"
#include "properties/fw_property_manager.h"
#include "properties/property_manager_selecter.h"
#include "resources/app.h"

namespace kolta::fw {

namespace {

bool g_text_property_binding = false;

bool effect_running(const std::shared_ptr<ControlVisibilityChangeEffect>& effect) {
    return effect && effect->is_running();
}

// A finished effect goes idle; a finished hide hides the widget now.
void end_effect(Fw::Widget& widget, ControlVisibilityChangeEffect& effect) {
    if (effect.hiding) widget.Fw::Widget::SetVisible(false);
    effect.showing = false;
    effect.hiding = false;
}

// Takes the widget out of the widget manager's top level, when it is there.
void leave_top_level(Fw::Widget* widget) {
    Fw::WidgetManager* manager = widget->mWidgetManager;
    if (manager && manager->HasWidget(widget)) manager->RemoveWidget(widget);
}

// Names each node of the layouts that the property databases lack (or that only a holder
// made, with its defaults), once per path for the run.
void report_missing_layouts(const std::vector<std::pair<std::string, std::string>>& layouts) {
    PropertyManagerSelecter* selecter = PropertyManagerSelecter::instance();
    if (!selecter) return;
    const std::vector<FwPropertyManager*> managers = selecter->managers();
    for (const auto& [path, manager_id] : layouts) {
        if (!property_manager(manager_id) || path.empty()) continue;
        // A control reads its node from the language's layout over the common one: a node
        // that either database has is there, also one that holds only nodes of its parts
        // (the database keeps a set for a node with attributes only).
        const std::string& node = path;  // a lambda captures no structured binding under clang 14
        const std::string below = node + '/';
        const bool found = std::any_of(managers.begin(), managers.end(), [&](FwPropertyManager* manager) {
            const properties::Properties* set = manager->properties(node);
            if (set && !set->made_by_holder()) return true;
            const auto& sets = manager->all_properties();
            for (auto it = sets.lower_bound(below); it != sets.end() && it->first.starts_with(below); ++it)
                if (it->second && !it->second->made_by_holder()) return true;
            return false;
        });
        if (!found) channels::warn_once("Layout node not found: " + path);
    }
}

}  // namespace

Control_Impl_::Control_Impl_(Control* owner, std::string path, std::string manager_id)
    : owner(owner), path(std::move(path)), manager_id(std::move(manager_id)) {}

Control_Impl_::~Control_Impl_() = default;

void Control_Impl_::Update() {
    ProfileBlock scope("Control_Impl_::Update()");
    const float seconds = app_frame_seconds();
    if (effect_running(visibility_effect)) {
        // The effect may be dropped while it updates; keep it for the step.
        std::shared_ptr<ControlVisibilityChangeEffect> effect = visibility_effect;
        effect->update(seconds);
        if (effect->is_finished()) end_effect(*this, *effect);
        if (!effect->is_control_updated()) return;
    }
    Fw::Widget::Update();
    if (owner->is_enabled()) owner->on_update(seconds);
}

// Active, without an effect, and without update work (a disabled control's update does
// none): an update would only activate what is active already.
bool Control_Impl_::UpdateIsIdle() const {
    if (!active || !mActivated || visibility_effect) return false;
    return !owner->is_enabled() || !owner->has_update_work();
}

void Control_Impl_::Draw(Fw::Graphics* g) {
    ProfileBlock scope("Control_Impl_::Draw()");
    if (effect_running(visibility_effect)) {
        visibility_effect->draw(g);
        if (!visibility_effect->is_control_drawn()) return;
    }
    if (owner->has_running_visibility_effect()) {
        for (Control* ancestor = parent; ancestor; ancestor = ancestor->get_parent()) {
            const auto& effect = ancestor->get_widget()->visibility_effect;
            if (!effect_running(effect)) continue;
            if (!effect->is_control_drawn()) return;
            break;
        }
    }
    if (!layouts_checked) {
        layouts_checked = true;
        report_missing_layouts(layouts);
    }
    owner->on_draw(g);
}

void Control_Impl_::DrawAll(Fw::ModalFlags& flags, Fw::Graphics* g) {
    // The texts it draws are named by its path and bounded by its box; those of its children
    // by their own boxes, and by its path where they have none.
    const Fw::DrawnTextPlace place(path, Fw::target_rect(*g, Fw::Rect{0, 0, mWidth, mHeight}), g->GetDestImage());
    Fw::Widget::DrawAll(flags, g);
}

void Control_Impl_::MouseEnter() { owner->on_mouse_enter(); }
void Control_Impl_::MouseLeave() { owner->on_mouse_leave(); }
void Control_Impl_::MouseMove(int32_t x, int32_t y) { owner->on_mouse_move(x, y); }

void Control_Impl_::MouseDown(int32_t x, int32_t y, int32_t button, int32_t click_count) {
    if (button == 0 && click_count == 1) owner->on_select_down(x, y);
    else if (button == 0 && click_count == 2) owner->on_select_double_down(x, y);
    else if (button == 1 && click_count == 1) owner->on_context_down(x, y);
    else if (button == 1 && click_count == 2) owner->on_context_double_down(x, y);
}

void Control_Impl_::MouseUp(int32_t x, int32_t y, int32_t button, int32_t click_count) {
    if (click_count != 1) return;
    if (button == 0) owner->on_select_up(x, y);
    else if (button == 1) owner->on_context_up(x, y);
}

void Control_Impl_::Activate() { owner->activate(); }
void Control_Impl_::Deactivate() { owner->deactivate(); }

Control::Control() : impl_(std::make_unique<Control_Impl_>(this, std::string(), lang_property_manager_id)) {}

Control::Control(const std::string& path, const std::string& manager_id)
    : impl_(std::make_unique<Control_Impl_>(this, path, manager_id)) {
    bind_properties();
}

Control::Control(Control& parent, const std::string& path, const std::string& manager_id)
    : impl_(std::make_unique<Control_Impl_>(this, path, manager_id)) {
    bind_properties();
    parent.add_child(*this);
}

Control::~Control() {
    detach();
    while (!impl_->mWidgets.empty()) {
        Fw::Widget* widget = impl_->mWidgets.front();
        Control* child = from_widget(widget);
        leave_top_level(widget);
        impl_->RemoveWidget(widget);
        // A widget that refuses to leave must not keep this loop going.
        if (!impl_->mWidgets.empty() && impl_->mWidgets.front() == widget) impl_->mWidgets.pop_front();
        if (child) {
            child->impl_->parent = nullptr;
            child->on_detached();
        }
    }
    impl_.reset();
}

void Control::bind_properties() {
    if (impl_->path.empty()) return;
    const std::string lookup_id =
        impl_->manager_id == lang_property_manager_id ? common_property_manager_id : impl_->manager_id;
    if (properties::PropertyManager* manager = property_manager(lookup_id)) {
        if (properties::Properties* set = manager->properties(impl_->path))
            if (properties::Property* multi = set->property("multi_instances")) multi->set_transient(true);
    }
    impl_->property_holder.reset();
    impl_->property_holder = std::make_unique<ControlPropertyHolder>(*this, impl_->path, impl_->manager_id);
    note_layout(impl_->path, impl_->manager_id);
}

const std::vector<std::pair<std::string, std::string>>& Control::noted_layouts() const { return impl_->layouts; }

void Control::note_layout(const std::string& path, const std::string& manager_id) {
    if (path.empty()) return;
    const std::pair<std::string, std::string> layout{path, manager_id};
    if (std::find(impl_->layouts.begin(), impl_->layouts.end(), layout) == impl_->layouts.end())
        impl_->layouts.push_back(layout);
    impl_->layouts_checked = false;
}

bool Control::inside(const math::Point2<int>& point) const {
    const math::Point2<int> origin = get_absolute_position();
    const math::Dimensions2<int> size = get_dimensions();
    const auto within = [&](int width, int height) {
        return point.x >= origin.x && point.x < origin.x + width && point.y >= origin.y && point.y < origin.y + height;
    };
    if (!within(size.width, size.height)) return false;
    if (const auto& image = impl_->hit_image) {
        if (!within(image->GetWidth(), image->GetHeight())) return false;
        if (image->get_pixel(point.x - origin.x, point.y - origin.y).mAlpha == 0) return false;
    } else if (const auto& render = impl_->hit_animation) {
        math::Box2<float> box;
        if (const auto& animation = render->animation()) box = animation->dimensions(render->get_time());
        const int width = int(box.right - box.left + 0.5f);
        const int height = int(box.bottom - box.top + 0.5f);
        if (!within(width, height)) return false;
        if ((render->get_pixel({point.x - origin.x, point.y - origin.y}) >> 24) == 0) return false;
    }
    return impl_->parent ? impl_->parent->inside(point) : true;
}

std::shared_ptr<Control> Control::get_tooltip() const { return impl_->tooltip; }
bool Control::is_editable() const { return impl_->editable; }
VotingResult Control::catch_event(const events::Event&) { return false; }
HandlingResult Control::process_event(const events::Event&) { return false; }
void Control::on_activate() { impl_->ActivateTree(); }
void Control::on_deactivate() { impl_->DeactivateTree(); }

VotingResult Control::vote(const events::Event& event) {
    if (impl_->catch_function) return impl_->catch_function(event, *this);
    return catch_event(event);
}

HandlingResult Control::handle(const events::Event& event) {
    if (impl_->process_function) return impl_->process_function(event, *this);
    return process_event(event);
}

void Control::on_update(float) { impl_->keeps_control_update = true; }

bool Control::has_update_work() const { return !impl_->keeps_control_update; }

void Control::wake_updates() { impl_->WakeUpdates(); }

void Control::add_child(Control& child) {
    const Fw::WidgetContainer::WidgetList& children = impl_->mWidgets;
    if (child.impl_->parent == this && !children.empty() && children.back() == child.impl_.get()) return;
    // A control moved within the shown tree (brought to the front, handed to another
    // screen) was on screen already.
    const bool was_shown = child.impl_->mWidgetManager != nullptr;
    // Brought to the front among its siblings: what the move marks counts only if the
    // siblings' order at the next draw is not the one drawn last.
    struct FrontMove {
        Fw::WidgetManager* manager;
        FrontMove(Fw::WidgetManager* m, Fw::WidgetContainer* parent) : manager(m) {
            if (manager) manager->BeginFrontMove(parent);
        }
        ~FrontMove() {
            if (manager) manager->EndFrontMove();
        }
    } front_move(child.impl_->parent == this ? impl_->mWidgetManager : nullptr, impl_.get());
    leave_top_level(child.impl_.get());
    if (Control* old = child.impl_->parent) {
        old->impl_->RemoveWidget(child.impl_.get());
        child.impl_->parent = nullptr;
        child.on_detached();
    }
    impl_->AddWidget(child.impl_.get());
    child.impl_->parent = this;
    if (!was_shown) child.note_appearance();
    on_child_attached();
    child.on_attached();
}

void Control::add_children(std::initializer_list<Control*> children) {
    const Fw::WidgetContainer::WidgetList& widgets = impl_->mWidgets;
    if (children.size() <= widgets.size()) {
        auto widget = std::prev(widgets.end(), std::ptrdiff_t(children.size()));
        const bool in_place = std::all_of(children.begin(), children.end(), [&](Control* child) {
            return child->impl_->parent == this && *widget++ == child->impl_.get();
        });
        if (in_place) return;
    }
    for (Control* child : children) add_child(*child);
}

void Control::detach() {
    leave_top_level(impl_.get());
    if (Control* old = impl_->parent) {
        old->impl_->RemoveWidget(impl_.get());
        impl_->parent = nullptr;
        on_detached();
    }
}

Control* Control::get_parent() const { return impl_->parent; }

Control* Control::from_widget(Fw::Widget* widget) {
    auto* impl = dynamic_cast<Control_Impl_*>(widget);
    return impl ? impl->owner : nullptr;
}

Control_Impl_* Control::get_widget() const { return impl_.get(); }
const std::string& Control::get_path() const { return impl_->path; }
ControlPropertyHolder* Control::get_property_holder() const { return impl_->property_holder.get(); }

math::Point2<int> Control::get_position() const { return {impl_->mX, impl_->mY}; }

math::Point2<int> Control::get_absolute_position() const {
    const Fw::Point absolute = impl_->GetAbsolutePosition();
    return {absolute.mX, absolute.mY};
}

void Control::set_position(const math::Point2<int>& position) {
    if (position == get_position()) return;
    math::Point2<int> adjusted = position;
    adjust_position(adjusted);
    if (adjusted == get_position()) return;
    impl_->Move(adjusted.x, adjusted.y);
    on_position_changed();
}

math::Dimensions2<int> Control::get_dimensions() const { return {impl_->mWidth, impl_->mHeight}; }

void Control::set_dimensions(const math::Dimensions2<int>& dimensions) {
    math::Dimensions2<int> size(std::max(0, dimensions.width), std::max(0, dimensions.height));
    if (size == get_dimensions()) return;
    adjust_dimensions(size);
    if (size == get_dimensions()) return;
    impl_->Resize(impl_->mX, impl_->mY, size.width, size.height);
    on_dimensions_changed();
}

void Control::center_in_parent() {
    if (!impl_->parent) return;
    const math::Dimensions2<int> outer = impl_->parent->get_dimensions();
    const math::Dimensions2<int> own = get_dimensions();
    set_position({(outer.width - own.width) / 2, (outer.height - own.height) / 2});
}

void Control::apply_align(const std::string& path) {
    Skin* layout = skin();
    if (!layout || !layout->value_exist(path, "align") || !layout->value_exist(path, "position")) return;
    math::Point2<int> position = layout->position(path);
    const int width = get_dimensions().width;
    const std::string align = layout->string_value(path, "align", std::string());
    if (align == "center") position.x -= width / 2;
    else if (align == "right") position.x -= width;
    set_position(position);
}

void Control::apply_align() { apply_align(impl_->path); }

int Control::appeared_at() const { return impl_->appeared; }

void Control::note_appearance() {
    if (const Fw::WidgetManager* manager = impl_->mWidgetManager) impl_->appeared = manager->mUpdateCnt;
}

void Control::set_visible(bool visible) {
    if (visible == impl_->mVisible) return;
    if (visible) note_appearance();
    impl_->WakeUpdates();
    const auto& effect = impl_->visibility_effect;
    if (effect && !effect->is_finished()) {
        if (visible) {
            if (!effect->showing) {
                impl_->SetVisible(true);
                effect->start(true);
                effect->showing = true;
                effect->hiding = false;
                effect->on_started();
            }
        } else if (!effect->hiding) {
            effect->start(false);
            effect->showing = false;
            effect->hiding = true;
            effect->on_started();
        }
        // An effect finished as soon as it starts (a fade hiding a control that was never
        // faded in) would never be stepped again: it ends at once.
        if (effect->is_finished()) end_effect(*impl_, *effect);
    } else {
        impl_->SetVisible(visible);
    }
    on_visibility_changed();
}

bool Control::is_visible() const { return impl_->mVisible; }

void Control::set_enabled(bool enabled) {
    if (enabled == is_enabled()) return;
    impl_->WakeUpdates();
    impl_->SetDisabled(!enabled);
    on_enabled_changed();
}

void Control::disable() { set_enabled(false); }
bool Control::is_enabled() const { return !impl_->mDisabled; }

void Control::activate() {
    if (impl_->active) return;
    impl_->active = true;
    on_activate();
}

void Control::deactivate() {
    if (!impl_->active) return;
    // The parent's next update activates it again.
    impl_->WakeUpdates();
    impl_->active = false;
    on_deactivate();
}

bool Control::is_active() const { return impl_->active; }
void Control::mark_dirty() { impl_->MarkDirty(); }

void Control::mark_dirty(const math::Point2<int>& at, const math::Dimensions2<int>& size) {
    impl_->MarkDirtyWithin(Fw::Rect{at.x, at.y, size.width, size.height});
}

void Control::draw_at(Fw::Graphics& g, int x, int y) {
    Fw::ModalFlags flags;
    if (Fw::WidgetManager* manager = impl_->mWidgetManager) {
        manager->InitModalFlags(flags);
    } else {
        flags.mIsOver = true;
        flags.mOverFlags = flags.mUnderFlags =
            Fw::WF_UPDATE | Fw::WF_DRAW | Fw::WF_CLIP | Fw::WF_ALLOW_MOUSE | Fw::WF_ALLOW_FOCUS;
    }
    const Fw::FlagsMod saved_mod = impl_->mWidgetFlagsMod;
    impl_->mWidgetFlagsMod.mAddFlags |= Fw::WF_DRAW;
    impl_->mWidgetFlagsMod.mRemoveFlags &= ~Fw::WF_DRAW;
    // The whole state: the widget walk narrows the clip of the context it is given.
    g.SaveState();
    g.mTransX = float(x);
    g.mTransY = float(y);
    if (!impl_->active) activate();
    impl_->DrawAll(flags, &g);
    g.RestoreState();
    impl_->mWidgetFlagsMod = saved_mod;
}

void Control::set_hit_image(std::shared_ptr<Fw::Image> image) { impl_->hit_image = std::move(image); }
const std::shared_ptr<Fw::Image>& Control::get_hit_image() const { return impl_->hit_image; }

void Control::set_input_mask(Fw::MemoryImage* image) {
    impl_->hit_image = memory_image_copy(image);
}

void Control::set_hit_animation(std::shared_ptr<a3d::AnimationRender> animation) {
    impl_->hit_animation = std::move(animation);
}

void Control::set_tooltip(std::shared_ptr<Control> tooltip) { impl_->tooltip = std::move(tooltip); }
void Control::set_catch_function(CatchFunction function) { impl_->catch_function = std::move(function); }
void Control::set_process_function(ProcessFunction function) { impl_->process_function = std::move(function); }

void Control::set_visibility_effect(std::shared_ptr<ControlVisibilityChangeEffect> effect) {
    impl_->WakeUpdates();
    impl_->visibility_effect = std::move(effect);
    if (impl_->visibility_effect) impl_->visibility_effect->target = this;
}

std::shared_ptr<ControlVisibilityChangeEffect> Control::get_visibility_effect() const {
    return impl_->visibility_effect;
}

bool Control::has_running_visibility_effect() const {
    if (effect_running(impl_->visibility_effect)) return true;
    return impl_->parent ? impl_->parent->has_running_visibility_effect() : false;
}

void Control::set_editable(bool editable) { impl_->editable = editable; }
void Control::set_hand_cursor(bool hand) { impl_->mDoFinger = hand; }

bool Control::is_screen_on_top() const {
    for (Fw::WidgetContainer* widget = impl_.get(); widget; widget = widget->GetParent()) {
        auto* screen_control = dynamic_cast<ScreenControl*>(from_widget(dynamic_cast<Fw::Widget*>(widget)));
        if (!screen_control) continue;
        BasicScreen* screen = screen_control->screen();
        return screen && screen->is_top();
    }
    return false;
}

void set_text_property_binding(bool bind) { g_text_property_binding = bind; }
bool text_property_binding() { return g_text_property_binding; }

}  // namespace kolta::fw
