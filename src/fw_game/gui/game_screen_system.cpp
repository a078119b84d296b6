#include "fw_game/gui/game_screen_system.h"

#include "framework/fw_app_base.h"
#include "framework/render/d3d_screen_image.h"
#include "fw_game/game_resources.h"
#include "fw_game/gui/base_game_screen.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/logic/actions.h"
#include "kolta/log_channels.h"
#include "kolta/lua_debug_wnd.h"
#include "kolta/failures/script_failure.h"
#include "platform/virtual_keys.h"
#include "platform/win_messages.h"
#include "resources/app.h"

namespace kolta::fw_game::gui {

namespace {

AnimationCursorDrawerFactory& animation_cursor_drawers() {
    static AnimationCursorDrawerFactory factory;
    return factory;
}

constexpr int kCustomCursor = 12;
constexpr int kHandCursor = 1;

}  // namespace

int cursor_number(const std::string& name) {
    if (name == "normal") return 0;
    if (name == "hand") return 1;
    if (name == "none") return 11;
    return kCustomCursor;
}

void set_animation_cursor_drawer_factory(AnimationCursorDrawerFactory factory) {
    animation_cursor_drawers() = std::move(factory);
}

const AnimationCursorDrawerFactory& animation_cursor_drawer_factory() { return animation_cursor_drawers(); }

GameScreenSystem::GameScreenSystem(fw::App* app, Fw::WidgetManager* widgets)
    : fw::ScreenSystem(widgets ? widgets : app ? app->GetWidgetManager() : nullptr, app) {}

GameScreenSystem::~GameScreenSystem() {
    subscriptions_.reset();
    // The stack outlives this part of the object: the screen's widgets go while the
    // application is still reachable.
    if (game_screen_ && game_screen_->is_attached()) game_screen_->detach();
    game_screen_.reset();
    // The screens show the session's game (a quest dialog, the bouquet shop over a farm):
    // they go first.
    release_screens();
    session_.reset();
}

std::shared_ptr<logic::BaseGameSession> GameScreenSystem::create_session() {
    return std::make_shared<logic::BaseGameSession>();
}

std::shared_ptr<BaseGameScreen> GameScreenSystem::create_game_screen() { return std::make_shared<BaseGameScreen>(*this); }

void GameScreenSystem::init() {
    session_ = create_session();
    subscriptions_.reset();
    subscriptions_ = std::make_unique<logic::ActionSubscriptions>(session_->action_dispatcher());
    for (const char* type : {"attach_game", "detach_game", "pause", "resume", "set_cursor", "survey_screen_pushing"}) {
        subscriptions_->subscribe(logic::ActionType(type),
                                  [this](const logic::BaseAction& action) { on_session_action(action); });
    }
}

void GameScreenSystem::push_game_screen() {
    push(game_screen_);
    game_screen_->attach(*this);
}

void GameScreenSystem::on_session_action(const logic::BaseAction& action) {
    static const logic::ActionType set_cursor_type("set_cursor"), attach_game("attach_game"),
        detach_game("detach_game"), pause("pause"), resume("resume"), survey_screen_pushing("survey_screen_pushing");
    if (action.type == set_cursor_type) {
        set_cursor(static_cast<const logic::SetCursorAction&>(action).cursor);
    } else if (action.type == attach_game) {
        game_screen_ = create_game_screen();
        if (static_cast<const logic::AttachGameAction&>(action).show_game_screen) {
            push_game_screen();
        } else {
            attached_without_push_ = true;
        }
        game_attached_ = true;
    } else if (action.type == detach_game) {
        if (!attached_without_push_) {
            if (game_screen_) game_screen_->detach();
            pop();
        }
        game_attached_ = false;
        attached_without_push_ = false;
    } else if (action.type == pause) {
        ++pause_count_;
    } else if (action.type == resume) {
        --pause_count_;
    } else if (action.type == survey_screen_pushing) {
        if (session_) session_->detach_game();
    }
}

void GameScreenSystem::set_cursor(const std::string& name) {
    int number = map_cursor(cursor_number(name));
    if (number == kCustomCursor) {
        if (auto drawer = create_cursor_drawer(name)) {
            if (app()) app()->SetCursorDrawer(kCustomCursor, std::move(drawer));
        } else {
            number = kHandCursor;
        }
    }
    cursor_ = number;
    if (app()) app()->SetCursor(number);
}

std::shared_ptr<Fw::BaseCursorDrawer> GameScreenSystem::create_cursor_drawer(const std::string& name) {
    if (!session_ || !session_->game_resources) return nullptr;
    GameResources& resources = *session_->game_resources;
    const std::string file = "cursors/" + name;
    if (auto image = resources.get_image(file)) return std::make_shared<Fw::CursorImageDrawer>(std::move(image));
    if (auto animation = resources.get_animation(file)) {
        if (animation_cursor_drawers()) return animation_cursor_drawers()(std::move(animation));
    }
    return nullptr;
}

void GameScreenSystem::after_calculate() {
    fw::ScreenSystem::after_calculate();
    // Actions posted by other threads arrive also while the game is paused.
    if (session_) session_->action_dispatcher().dispatch_posted();
    if (pause_count_ == 0 && session_) {
        // A game script's event handler passes its failure to the dispatcher's caller;
        // it was shown already, and the game runs on.
        try {
            session_->update(frame_seconds());
        } catch (const ScriptFailure& failure) {
            kolta::channels::error().stream() << "A script failed during the frame: " << failure.what() << '\n';
        }
    }
    if (!game_attached_ && game_screen_) game_screen_.reset();
}

void GameScreenSystem::on_window_message(std::uint32_t message, std::uint64_t wparam, std::int64_t lparam) {
    if (message != platform::WM_KEYDOWN || wparam != std::uint64_t(platform::VK_F8)) return;
    auto& window = lua_debug_wnd::instance();
    if (window.is_shown()) {
        window.hide();
    } else {
        window.show();
    }
    channels::information().stream() << "Lua debug window " << (window.is_shown() ? "shown" : "hidden") << '\n';
}

}  // namespace kolta::fw_game::gui
