#include "verdane/screens/main_menu_screen.h"

#include <functional>
#include <utility>

#include "framework/fonts/font.h"
#include "framework/images/graphics.h"
#include "kolta/fw/gui/basic_button.h"
#include "kolta/fw/gui/screen_control.h"
#include "kolta/fw/gui/skin.h"
#include "kolta/fw/gui/sys_fonts.h"
#include "kolta/log_channels.h"
#include "kolta/screens/screen_system.h"
#include "verdane/game/fader_effect.h"
#include "verdane/game/game.h"
#include "verdane/game/game_session.h"
#include "verdane/game/saved_games.h"
#include "verdane/game/user.h"
#include "verdane/game/users.h"
#include "verdane/game/vd_resource_manager.h"
#include "verdane/samples/logo_startup.h"

namespace kolta::verdane {

namespace {

constexpr const char* kTitlePath = "root/app/@title";
constexpr int kButtonWidth = 200, kButtonHeight = 48, kButtonStep = 60;
constexpr const wchar_t* kFirstProfileName = L"Player";

// The data's image font, the system's face when the data has none.
std::shared_ptr<Fw::Font> menu_font(const std::string& name, int system_size) {
    if (auto font = VDResourceManager::instance()->get_font(name)) return font;
    return fw::sys_fonts().get("Arial", system_size);
}

void draw_centred(Fw::Graphics* g, const std::shared_ptr<Fw::Font>& font, const std::wstring& text, int centre_x,
                  int baseline, const Fw::Color& color) {
    if (!font) return;
    font->DrawString(g, centre_x - font->StringWidth(text) / 2, baseline, text, color, Fw::Rect{0, 0, 4096, 4096});
}

}  // namespace

std::wstring game_title() {
    auto* s = fw::skin();
    std::wstring text = s ? s->get_text(kTitlePath) : std::wstring();
    // A missing text reads as its path: the product's name stands in.
    if (text.empty() || text == std::wstring(kTitlePath, kTitlePath + std::char_traits<char>::length(kTitlePath)))
        text = L"Verdane 2";
    return text;
}

class MainMenuScreen::MenuButton : public fw::BasicButton {
public:
    MenuButton(fw::Control& parent, std::wstring label)
        : fw::BasicButton(parent, std::string()), label_(std::move(label)) {}
    void on_draw(Fw::Graphics* g) override {
        const auto size = get_dimensions();
        const bool hot = get_state() != normal;
        g->SetColor(hot ? Fw::Color(120, 150, 70) : Fw::Color(80, 110, 50));
        g->FillRect(0, 0, size.width, size.height);
        const auto font = menu_font("default", 20);
        if (font)
            draw_centred(g, font, label_, size.width / 2, (size.height + font->GetAscent()) / 2 - 2,
                         Fw::Color(240, 240, 220));
    }

private:
    std::wstring label_;
};

MainMenuScreen::MainMenuScreen(GameSession* session, int width, int height) : session_(session), title_(game_title()) {
    set_name(kMainMenuScreenName);
    control().set_dimensions({width, height});
    const auto add_button = [&](const wchar_t* label, int row, std::function<void()> click) {
        auto button = std::make_unique<MenuButton>(control(), label);
        button->set_dimensions({kButtonWidth, kButtonHeight});
        button->set_position({(width - kButtonWidth) / 2, height * 2 / 3 + (row - 2) * kButtonStep});
        button->set_on_click(std::move(click));
        return button;
    };
    new_game_ = add_button(L"New game", 0, [this] { new_game(); });
    continue_ = add_button(L"Continue", 1, [this] { continue_game(); });
    quit_ = add_button(L"Quit", 2, [this] { quit(); });
}

MainMenuScreen::~MainMenuScreen() = default;

fw::Control& MainMenuScreen::new_game_button() { return *new_game_; }
fw::Control& MainMenuScreen::continue_button() { return *continue_; }
fw::Control& MainMenuScreen::quit_button() { return *quit_; }

void MainMenuScreen::choose_profile() {
    if (!session_ || session_->has_user()) return;
    Users& users = session_->users();
    std::shared_ptr<fw_game::logic::User> profile;
    if (!users.entries().empty()) profile = users.load_user(users.entries().front().first);
    if (!profile) {
        profile = users.create_user(kFirstProfileName);
        users.save_user(profile);
    }
    auto user = std::dynamic_pointer_cast<User>(profile);
    if (!user) return;
    channels::information().stream() << "Main menu: profile " << user->id() << " is current\n";
    session_->set_user(std::move(user));
}

void MainMenuScreen::on_focus() {
    VDBasicScreen::on_focus();
    fade_in();
    if (!session_) return;
    // The user selection screen comes with the farm's screens.
    if (!session_->has_user()) choose_profile();
    if (!session_->has_user()) return;
    if (session_->end_pending()) {
        session_->end_game();
        session_->set_end_pending(false);
    }
    session_->set_skip_save(false);
}

void MainMenuScreen::fade_in() {
    fw::ScreenControl& root = control();
    root.set_visibility_effect(nullptr);
    root.hide();
    root.set_visibility_effect(std::make_shared<FaderControlVisibilityChangeEffect>(&root, kFadeInTime));
    root.set_visible(true);
}

void MainMenuScreen::on_calculate() {
    VDBasicScreen::on_calculate();
    if (!session_ || !is_top()) return;
    if (session_->pending_slot() != -1) {
        session_->load_slot(session_->pending_slot());
        session_->set_pending_slot(-1);
    }
    if (session_->pending_challenge_slot() != -1 && !session_->pending_challenge_name().empty()) {
        session_->load_challenge_slot(session_->pending_challenge_slot(), session_->pending_challenge_name());
        session_->set_pending_challenge_slot(-1);
        session_->set_pending_challenge_name(std::string());
    }
}

void MainMenuScreen::new_game() {
    if (!session_) return;
    channels::information().stream() << "Main menu: new game\n";
    // The new-or-continue question comes with the farm's screens: this button is its
    // "new game" answer.
    session_->answer_new_or_continue(static_cast<int>(NewOrContinueResult::new_game), kAdventureGame, std::string());
}

void MainMenuScreen::continue_game() {
    if (!session_ || !session_->saved_games()) return;
    if (!session_->saved_games()->autosave_exists(kAdventureGame)) {
        channels::information().stream() << "Main menu: continue: no saved game\n";
        return;
    }
    channels::information().stream() << "Main menu: continue\n";
    session_->answer_new_or_continue(static_cast<int>(NewOrContinueResult::continue_game), kAdventureGame,
                                     std::string());
}

void MainMenuScreen::quit() {
    channels::information().stream() << "Main menu: quit\n";
    if (auto* system = screen_system()) system->pop_all();
}

void MainMenuScreen::draw(Fw::Graphics* g) {
    const auto size = control().get_dimensions();
    g->SetColor(Fw::Color(24, 40, 24));
    g->FillRect(0, 0, size.width, size.height);
    draw_centred(g, menu_font("verdane_title", 40), title_, size.width / 2, size.height / 3, Fw::Color(250, 230, 150));
}

void show_main_menu_loading_screen(screens::ScreenSystem& system) { push_logo_screen(system); }

}  // namespace kolta::verdane
