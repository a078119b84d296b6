#include "verdane/game/app/farm_screen_system.h"

#include "framework/fw_app_base.h"
#include "fw_game/logic/base_game_session.h"
#include "framework/widgets/widget_container.h"
#include "framework/widgets/widget_manager.h"
#include "kolta/fw/gui/screens/change_screen_effect.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/screens/screen_effect_control.h"
#include "kolta/log_channels.h"
#include "platform/window_system.h"
#include "resources/app.h"
#include "resources/visual_holders_manager.h"
#include "verdane/game/app/cursor_manager.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/app/verdane_app.h"
#include "verdane/mini_games/hidden_mini_game.h"
#include "verdane/mini_games/hidden_mini_game_screens.h"
#include "verdane/screens/base/vd_basic_screen.h"

namespace kolta::verdane {

// Covers the window and takes every cursor position for the cursor manager; it never
// takes the mouse, so clicks reach the widgets beneath it.
class FarmScreenSystem::CursorCtrl : public fw::Control {
public:
    explicit CursorCtrl(CursorManager& cursors) : cursors_(cursors) {
        get_widget()->mWidgetFlagsMod.mRemoveFlags |= Fw::WF_ALLOW_MOUSE;
    }
    fw::VotingResult catch_event(const fw::events::Event& event) override {
        return dynamic_cast<const fw::PositionEvent*>(&event) != nullptr;
    }
    fw::HandlingResult process_event(const fw::events::Event& event) override {
        if (auto* position = dynamic_cast<const fw::PositionEvent*>(&event)) cursors_.set_position(position->get_position());
        return false;
    }

    bool attached = false;
    bool system_cursor_shown = true;

private:
    CursorManager& cursors_;
};

namespace {

SystemCursorPort standard_port(fw::App* app) {
    SystemCursorPort port;
    port.mouse_position = [app](int& x, int& y) {
        platform::WindowSystem* windows = app ? app->GetWindowSystem() : nullptr;
        return windows && windows->cursor_position(app->GetMainWindow(), x, y);
    };
    port.client_size = [app](int& width, int& height) {
        platform::WindowSystem* windows = app ? app->GetWindowSystem() : nullptr;
        return windows && windows->client_size(app->GetMainWindow(), width, height);
    };
    port.show_cursor = [app](bool shown) {
        if (platform::WindowSystem* windows = app ? app->GetWindowSystem() : nullptr) {
            if (shown)
                app->SetCursor(app->GetCursor());
            else
                windows->set_cursor(platform::SystemCursor::None);
        }
    };
    port.property_window_active = [] { return fw::FwVisualHoldersManager::is_active(); };
    return port;
}

}  // namespace

FarmScreenSystem::FarmScreenSystem(fw::App* app, CursorManager& cursors, SystemCursorPort port,
                                   Fw::WidgetManager* widgets)
    : Quillmere3ScreenSystem(app, widgets), cursors_(cursors), port_(std::move(port)),
      cursor_ctrl_(std::make_unique<CursorCtrl>(cursors)) {
    const SystemCursorPort standard = standard_port(app);
    if (!port_.mouse_position) port_.mouse_position = standard.mouse_position;
    if (!port_.client_size) port_.client_size = standard.client_size;
    if (!port_.show_cursor) port_.show_cursor = standard.show_cursor;
    if (!port_.property_window_active) port_.property_window_active = standard.property_window_active;
}

std::shared_ptr<fw_game::logic::BaseGameSession> FarmScreenSystem::create_session() {
    return std::make_shared<GameSession>(dynamic_cast<App*>(app()), this);
}

std::shared_ptr<fw_game::gui::BaseGameScreen> FarmScreenSystem::create_game_screen() {
    const auto& running = session() ? session()->game() : nullptr;
    if (std::dynamic_pointer_cast<HiddenMiniGameGame>(running)) return std::make_shared<HiddenMiniGameScreen>(*this);
    return Quillmere3ScreenSystem::create_game_screen();
}

FarmScreenSystem::~FarmScreenSystem() {
    if (Fw::WidgetManager* widgets = widget_manager()) widgets->RemoveWidget(cursor_ctrl_->get_widget());
}

fw::Control& FarmScreenSystem::cursor_ctrl() { return *cursor_ctrl_; }

bool FarmScreenSystem::cursor_ctrl_attached() const { return cursor_ctrl_->attached; }

bool FarmScreenSystem::system_cursor_shown() const { return cursor_ctrl_->system_cursor_shown; }

std::string FarmScreenSystem::current_screen_name() const {
    const ScreenPtr screen = top();
    return screen ? screen->name() : std::string();
}

void FarmScreenSystem::raise_cursor_ctrl() {
    fw::App* owner = app();
    cursor_ctrl_->set_position({0, 0});
    if (owner) cursor_ctrl_->set_dimensions({owner->GetWidth(), owner->GetHeight()});
    Fw::WidgetManager* widgets = widget_manager();
    if (widgets) widgets->RemoveWidget(cursor_ctrl_->get_widget());
    cursor_ctrl_->attached = false;
    if (widgets && cursors_.enabled()) {
        widgets->AddWidget(cursor_ctrl_->get_widget());
        cursor_ctrl_->attached = true;
    }
}

void FarmScreenSystem::on_screen_pushed(const ScreenPtr& screen) {
    Quillmere3ScreenSystem::on_screen_pushed(screen);
    // The base's push over comes through here too: only a plain push pins the screen.
    if (!pushing_over_)
        if (auto* farm = dynamic_cast<VDBasicScreen*>(screen.get())) farm->set_shown_by_push(true);
    raise_cursor_ctrl();
}

void FarmScreenSystem::on_screen_pushed_over(const ScreenPtr& screen) {
    const auto& stack = screens();
    if (stack.size() >= 2 && stack.back() != screen)
        if (auto* covered = dynamic_cast<fw::BasicScreen*>(stack.back().get())) {
            // A farm screen built from its layout stays shown under a dialog.
            auto* farm = dynamic_cast<VDBasicScreen*>(covered);
            if (!farm || !farm->follows_stack()) covered->hide_control();
        }
    pushing_over_ = true;
    Quillmere3ScreenSystem::on_screen_pushed_over(screen);
    pushing_over_ = false;
    raise_cursor_ctrl();
}

void FarmScreenSystem::after_calculate() {
    Quillmere3ScreenSystem::after_calculate();
    if (auto& effect = screen_change_effect(); effect && effect->is_enabled() != change_effect_enabled_ && !effect->is_running())
        effect->set_enabled(change_effect_enabled_);
    update_system_cursor();
    update_screen_visibility();
    log_top_screen();
}

// Each screen the player comes to is named in the log once it has settled on top, so that
// what the player sees can be followed from the outside.
void FarmScreenSystem::log_top_screen() {
    if (!is_idle()) return;
    const std::string name = current_screen_name();
    if (name == logged_top_) return;
    logged_top_ = name;
    if (!name.empty()) channels::information().stream() << "Screens: " << name << " on top\n";
}

void FarmScreenSystem::update_system_cursor() {
    // The platform's cursor is switched only on a change of state.
    const auto show = [this](bool shown) {
        if (cursor_ctrl_->system_cursor_shown == shown) return;
        cursor_ctrl_->system_cursor_shown = shown;
        port_.show_cursor(shown);
    };
    if (!cursors_.enabled()) {
        show(true);
        return;
    }
    int x = 0, y = 0, width = 0, height = 0;
    if (!port_.mouse_position(x, y)) return;
    if (!port_.client_size(width, height) || x < 0 || y < 0 || x > width || y > height) {
        show(true);
        return;
    }
    if (port_.property_window_active()) {
        show(true);
        return;
    }
    if (cursor_ctrl_->system_cursor_shown) {
        show(false);
        if (!cursor_ctrl_->attached) raise_cursor_ctrl();
    }
}

void FarmScreenSystem::update_screen_visibility() {
    Fw::WidgetManager* widgets = widget_manager();
    const auto& stack = screens();
    for (const auto& entry : stack) {
        auto* screen = dynamic_cast<VDBasicScreen*>(entry.get());
        if (!screen || screen->shown_by_push() || screen->follows_stack()) continue;
        fw::ScreenControl& root = screen->control();
        const bool effect_shown = widgets && widgets->HasWidget(screen->effect_control().get_widget());
        const bool quiet = !effect_shown && !root.has_running_visibility_effect();
        if (entry != stack.back()) {
            if (root.is_visible() && quiet) root.set_visible(false);
        } else if (screen->is_active() && !root.is_visible() && quiet) {
            root.set_visible(true);
        }
    }
}

CursorManager* farm_cursors(screens::ScreenSystem* system) {
    auto* farm = dynamic_cast<FarmScreenSystem*>(system);
    return farm ? &farm->cursors() : nullptr;
}

}  // namespace kolta::verdane
