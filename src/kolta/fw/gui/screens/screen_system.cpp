#include "kolta/fw/gui/screens/screen_system.h"

#include <algorithm>
#include <vector>

#include "framework/widgets/widget_manager.h"
#include "kolta/config/app_config.h"
#include "kolta/fw/gui/screens/basic_screen.h"
#include "kolta/fw/gui/screens/change_screen_effect.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/controls/input_processor.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/controls/tooltip.h"
#include "kolta/log_channels.h"
#include "platform/window_system.h"
#include "resources/app.h"

namespace kolta::fw {

namespace {

constexpr std::uint32_t kNonClientMouseMove = 0xA0;

// The update whose frame was on the screen before the press that began the event could
// begin; -1 for events no press began.
int press_of(const events::Event& event) {
    const auto* button = dynamic_cast<const ButtonEvent*>(&event);
    return button ? button->input().press_shown() : -1;
}

// A control that appeared at update A is on a frame of a later update; a press that came
// before such a frame was presented may have begun before the player could see it.
bool unseen_at_press(const Control& control, int press_shown) {
    const int appeared = control.appeared_at();
    return press_shown >= 0 && appeared >= 0 && press_shown <= appeared;
}

// The tooltip widget on screen, for is_shown_tooltip.
const Fw::Widget*& shown_tooltip_widget() {
    static const Fw::Widget* widget = nullptr;
    return widget;
}

BasicScreen* basic_screen(const screens::ScreenSystem::ScreenPtr& screen) {
    return dynamic_cast<BasicScreen*>(screen.get());
}

}  // namespace

struct ScreenSystem::Impl {
    struct Candidate {
        VitalityWatcher watcher;
        Control* control;
        // The press stops here without being handled.
        bool swallow = false;
    };

    Fw::WidgetManager* widgets = nullptr;
    App* app = nullptr;
    std::shared_ptr<FwInputProcessor> processor;
    const events::Event* current_event = nullptr;
    std::shared_ptr<Control> tooltip;
    std::shared_ptr<ChangeScreenEffect> effect;

    ~Impl() {
        channels::information().stream() << "fw::~ScreenSystem_Impl_\n";
        effect.reset();
        tooltip.reset();
        processor.reset();
    }

    // press: the update of the press that began a button event, else -1.
    static void vote(Control& control, const events::Event& event, int press, std::vector<Candidate>& candidates) {
        if (!control.is_enabled() || !control.is_visible()) return;
        if (unseen_at_press(control, press)) {
            // Neither the control nor what it holds acts on the press; where one of them
            // would have taken it, it goes no further either (a new dialog still covers
            // what lies under it).
            std::vector<Candidate> would;
            vote(control, event, -1, would);
            const math::Point2<int> at = dynamic_cast<const CursorEvent&>(event).get_position();
            const bool taken = std::any_of(would.begin(), would.end(), [&](const Candidate& candidate) {
                return candidate.watcher.is_alive() && candidate.control->inside(at);
            });
            if (taken) candidates.push_back(Candidate{VitalityWatcher(&control), &control, true});
            return;
        }
        const auto& children = control.get_widget()->GetWidgets();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            if (Control* owner = Control::from_widget(*child)) vote(*owner, event, press, candidates);
        if (control.vote(event)) candidates.push_back(Candidate{VitalityWatcher(&control), &control});
    }

    std::shared_ptr<Control> find(Control& control, const math::Point2<int>& point) {
        if (!control.is_enabled() || !control.is_visible() || !control.inside(point)) return nullptr;
        const auto& children = control.get_widget()->GetWidgets();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            if (Control* owner = Control::from_widget(*child))
                if (auto found = find(*owner, point)) return found;
        return control.get_tooltip();
    }
};

ScreenSystem::ScreenSystem(Fw::WidgetManager* widgets, App* app) : impl_(std::make_unique<Impl>()) {
    impl_->widgets = widgets;
    impl_->app = app;
    impl_->processor = std::make_shared<FwInputProcessor>(*this);
    if (widgets) widgets->SetInputProcessor(impl_->processor);
}

ScreenSystem::~ScreenSystem() {
    hide_tooltip();
    // Screens still stacked go with the stack: their widgets leave the manager first.
    if (impl_->widgets)
        for (const auto& screen : screens())
            if (BasicScreen* basic = basic_screen(screen)) {
                Fw::Widget* widget = basic->control().get_widget();
                if (impl_->widgets->HasWidget(widget)) impl_->widgets->RemoveWidget(widget);
            }
    if (impl_->widgets) impl_->widgets->SetInputProcessor(nullptr);
    impl_.reset();
}

void ScreenSystem::after_commands() {
    if (impl_->effect) impl_->effect->after_commands();
}

void ScreenSystem::on_screen_pushed(const ScreenPtr& screen) {
    BasicScreen* basic = basic_screen(screen);
    if (!basic) return;
    basic->before_show();
    if (impl_->widgets) impl_->widgets->AddWidget(basic->control().get_widget());
    basic->control().note_appearance();
    basic->open();
}

void ScreenSystem::on_screen_pushed_over(const ScreenPtr& screen) { on_screen_pushed(screen); }

void ScreenSystem::on_screen_popped() {
    BasicScreen* basic = basic_screen(top());
    if (!basic) return;
    if (impl_->effect) impl_->effect->on_screen_popped(*basic);
    Fw::Widget* widget = basic->control().get_widget();
    if (impl_->widgets && impl_->widgets->HasWidget(widget)) impl_->widgets->RemoveWidget(widget);
    basic->after_hide();
}

int ScreenSystem::app_width() const { return impl_->app ? impl_->app->GetWidth() : 0; }

float ScreenSystem::frame_seconds() const { return impl_->app ? float(impl_->app->frame_time()) / 1000.0f : 0.0f; }

void ScreenSystem::after_calculate() {
    screens::ScreenSystem::after_calculate();
    if (impl_->effect) impl_->effect->update(frame_seconds());
}

bool ScreenSystem::is_ready() { return impl_->effect ? impl_->effect->can_change() : true; }

void ScreenSystem::window_created() {
    screens::ScreenSystem::window_created();
    relayout_screens();
}

void ScreenSystem::relayout_screens() {
    const auto stack = screens();
    for (const auto& screen : stack)
        if (BasicScreen* basic = basic_screen(screen)) basic->place_control();
}

void ScreenSystem::window_message(std::uint32_t message, std::uint64_t wparam, std::int64_t lparam) {
    if (impl_ && is_idle() && message == kNonClientMouseMove) {
        int x = static_cast<std::int16_t>(lparam & 0xFFFF);
        int y = static_cast<int>(lparam >> 16);
        if (impl_->widgets) impl_->widgets->RemapMouse(x, y);
        hide_tooltip_if_left({x, y});
    }
    on_window_message(message, wparam, lparam);
}

void ScreenSystem::dispatch_event(const events::Event& event) {
    if (!is_idle()) return;
    Impl& impl = *impl_;
    // A handler may dispatch an event of its own: each dispatch keeps its own voters.
    const events::Event* outer = impl.current_event;
    impl.current_event = &event;
    struct Restore {
        Impl& impl;
        const events::Event* outer;
        ~Restore() { impl.current_event = outer; }
    } restore{impl, outer};
    std::vector<Impl::Candidate> candidates;
    const int press = press_of(event);
    if (impl.widgets) {
        const auto& widgets = impl.widgets->GetWidgets();
        for (auto widget = widgets.rbegin(); widget != widgets.rend(); ++widget)
            if (Control* control = Control::from_widget(*widget)) Impl::vote(*control, event, press, candidates);
    }
    event.set_processed_by(nullptr);
    // Every voter is handled, also after one answered true: later ones see processed_by.
    for (Impl::Candidate& candidate : candidates) {
        if (!candidate.watcher.is_alive()) continue;
        if (candidate.swallow) {
            if (!event.processed_by()) event.set_processed_by(candidate.control);
            continue;
        }
        if (candidate.control->handle(event) && !event.processed_by()) event.set_processed_by(candidate.control);
    }
}

int ScreenSystem::update_count() const { return impl_->widgets ? impl_->widgets->mUpdateCnt : 0; }

int ScreenSystem::shown_before_input() const { return impl_->widgets ? impl_->widgets->mShownBeforeInput : -1; }

void ScreenSystem::on_hover(int x, int y) {
    if (FwInputProcessor::is_blocked()) return;
    Impl& impl = *impl_;
    const math::Point2<int> point{x, y};
    // The framework takes the tooltip away on a press outside it.
    if (impl.tooltip && impl.widgets && !impl.widgets->HasWidget(impl.tooltip->get_widget())) {
        impl.tooltip.reset();
        shown_tooltip_widget() = nullptr;
    }
    if (impl.tooltip && impl.tooltip->inside(point)) return;
    std::shared_ptr<Control> found;
    if (impl.widgets) {
        const auto& widgets = impl.widgets->GetWidgets();
        for (auto widget = widgets.rbegin(); widget != widgets.rend() && !found; ++widget) {
            Control* control = Control::from_widget(*widget);
            if (!control || control == impl.tooltip.get()) continue;
            found = impl.find(*control, point);
            // Controls of covered screens never show tooltips.
            if (dynamic_cast<ScreenControl*>(control)) break;
        }
    }
    if (!found) {
        hide_tooltip();
        return;
    }
    if (found != impl.tooltip) {
        hide_tooltip();
        impl.tooltip = found;
        shown_tooltip_widget() = found->get_widget();
        if (impl.widgets) impl.widgets->AddWidget(found->get_widget());
    }
    // Centred above the cursor, its bottom 2 pixels below it, so that the cursor rests inside.
    const auto size = found->get_dimensions();
    const auto* tooltip = dynamic_cast<const Tooltip*>(found.get());
    const math::Point2<int> offset = tooltip ? tooltip->offset() : math::Point2<int>{0, 0};
    int left = x - size.width / 2;
    if (left < 0) left = 0;
    if (left + size.width > app_width()) left = app_width() - size.width;
    const int top = y - size.height + 2;
    found->set_position({left - offset.x, top < 0 ? -offset.y : top - offset.y});
}

void ScreenSystem::after_move(int x, int y) {
    hide_tooltip_if_left({x, y});
    track_hover();
}

void ScreenSystem::track_hover() {
    App* app = impl_->app;
    if (!app || !app->GetWindowSystem() || app->GetMainWindow() == 0) return;
    app->GetWindowSystem()->track_mouse(app->GetMainWindow(), app_mouse_hover_time());
}

void ScreenSystem::hide_tooltip() {
    if (!impl_ || !impl_->tooltip) return;
    std::shared_ptr<Control> tooltip = std::move(impl_->tooltip);
    impl_->tooltip.reset();
    shown_tooltip_widget() = nullptr;
    if (auto* framed = dynamic_cast<Tooltip*>(tooltip.get())) framed->on_hide();
    Fw::Widget* widget = tooltip->get_widget();
    if (impl_->widgets && impl_->widgets->HasWidget(widget)) impl_->widgets->RemoveWidget(widget);
}

void ScreenSystem::hide_tooltip_if_left(const math::Point2<int>& point) {
    if (impl_->tooltip && !impl_->tooltip->inside(point)) hide_tooltip();
}

const std::shared_ptr<Control>& ScreenSystem::current_tooltip() const { return impl_->tooltip; }

Fw::WidgetManager* ScreenSystem::widget_manager() const { return impl_->widgets; }

App* ScreenSystem::app() const { return impl_->app; }

Input& ScreenSystem::input() {
    if (impl_ && impl_->processor) return impl_->processor->input();
    static Input spare;
    return spare;
}

void ScreenSystem::set_cursor(int number) {
    if (impl_->app && impl_->app->GetCursor() != number) impl_->app->SetCursor(number);
}

void ScreenSystem::switch_screen_mode(bool windowed, bool is_3d) {
    App* app = impl_->app;
    if (!app || (windowed == app->IsActuallyWindowed() && is_3d)) return;
    app->SwitchScreenMode(windowed, is_3d, false);
}

std::shared_ptr<ChangeScreenEffect>& ScreenSystem::screen_change_effect() { return impl_->effect; }

void ScreenSystem::set_screen_change_effect(std::shared_ptr<ChangeScreenEffect> effect) {
    impl_->effect = std::move(effect);
}

bool is_shown_tooltip(const Control& control) {
    return shown_tooltip_widget() && shown_tooltip_widget() == control.get_widget();
}

}  // namespace kolta::fw
