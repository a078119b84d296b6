#include "verdane/screens/menus/main_menu_screen.h"

#include <functional>
#include <utility>

#include "framework/fonts/font.h"
#include "framework/images/graphics.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/skins/sys_fonts.h"
#include "kolta/fw/music_player.h"
#include "kolta/log_channels.h"
#include "kolta/upward_hooks.h"
#include "kolta/screens/screen_system.h"
#include "kolta/text_params.h"
#include "properties/property_manager_selecter.h"
#include "resources/app_version.h"
#include "verdane/game/profiles/difficult_settings.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/state/saved_games.h"
#include "verdane/game/profiles/user.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/game/app/farm_host.h"
#include "verdane/samples/walks/logo_startup.h"
#include "verdane/screens/menus/champings_screen.h"
#include "verdane/screens/trophies/high_scores_screen.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/screens/menus/select_user_screen.h"
#include "verdane/screens/menus/survey_screen.h"
#include "verdane/widgets/small_widgets.h"
#include "verdane/widgets/string_button.h"

namespace kolta::verdane {

namespace {

const std::string kLayout = "root/main_menu";
constexpr const char* kTitlePath = "root/app/@title";
constexpr const char* kChangeUserText = "root/main_change_user/@text";
constexpr const char* kMenuMusic = "data/music/menu_list.txt";
constexpr const char* kButtonSounds = "data/sounds/main_menu/button_%state%";

// The buttons in the order they are built, with their labels.
struct MenuButtonInfo {
    const char* name;
    const char* label;
};
constexpr MenuButtonInfo kMenuButtons[] = {
    {"adventure", "root/button/game_adventure/@label"}, {"champing", "root/button/game_champing/@label"},
    {"options", "root/button/options/@label"},          {"exit", "root/button/menu_exit/@label"},
    {"highscores", "root/button/menu_highscores/@label"}, {"how_to_play", "root/button/how_to_play/@label"},
    {"trophy_room", "root/button/menu_trophy_room/@label"},
};

std::map<std::string, MainMenuScreen::ScreenFactory>& screen_factories() {
    static std::map<std::string, MainMenuScreen::ScreenFactory> factories;
    return factories;
}

bool main_menu_screen_set(const char* button) {
    const auto found = screen_factories().find(button);
    return found != screen_factories().end() && found->second;
}

[[maybe_unused]] const bool main_menu_noted = [] {
    for (const char* button : {"options", "how_to_play", "trophy_room", "version"})
        note_upward_hook(std::string("main menu's ") + button, [button] { return main_menu_screen_set(button); });
    return true;
}();

// Where the menu lives without a session: a window of the given size, no game.
class BareHost : public ScreenHost {
public:
    BareHost(int width, int height) : width_(width), height_(height) {}
    screens::ScreenSystem* screen_system() override { return nullptr; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool focus_lost() const override { return false; }
    void set_focus_lost(bool) override {}
    int add_shutdown_callback(std::function<void()>) override { return -1; }
    void remove_shutdown_callback(int) override {}
    Game* game() override { return nullptr; }

private:
    int width_, height_;
};

std::shared_ptr<ScreenHost> host_of(GameSession* session, int width, int height) {
    if (session) return std::make_shared<SessionScreenHost>(*session);
    return std::make_shared<BareHost>(width, height);
}

void draw_centred(Fw::Graphics* g, const std::shared_ptr<Fw::Font>& font, const std::wstring& text, int centre_x,
                  int baseline, const Fw::Color& color) {
    if (!font) return;
    font->DrawString(g, centre_x - font->StringWidth(text) / 2, baseline, text, color, Fw::Rect{0, 0, 4096, 4096});
}

}  // namespace

std::wstring game_title() {
    std::wstring text = fw::skin_text(kTitlePath);
    // A missing text reads as its path: the product's name stands in.
    if (text.empty() || text == std::wstring(kTitlePath, kTitlePath + std::char_traits<char>::length(kTitlePath)))
        text = L"Verdane 2";
    return text;
}

std::wstring main_menu_version_text(bool full, const std::string& version, const std::string& build,
                                    const std::string& revision) {
    std::string text = version;
    if (full) {
        text += "(" + build + ")";
        if (!revision.empty()) text += " Revision:" + revision;
    }
    return std::wstring(text.begin(), text.end());
}

void MainMenuScreen::set_screen_factory(const std::string& button, ScreenFactory factory) {
    screen_factories()[button] = std::move(factory);
}

MainMenuScreen::MainMenuScreen(GameSession* session, int width, int height)
    : MainMenuScreen(host_of(session, width, height), session) {}

MainMenuScreen::MainMenuScreen(std::shared_ptr<ScreenHost> host, GameSession* session)
    : VDBasicScreen(host->screen_system(), kLayout, kMainMenuScreenName), host_(std::move(host)), session_(session) {
    fw::ScreenControl& root = control();
    root.set_dimensions({host_->width(), host_->height()});
    root.set_heatmap("menu", "main_menu");
    // The menu's pictures load under the loading screen; the menu is built once they are in.
    set_resource_group(kMainMenuGroup);
}

MainMenuScreen::~MainMenuScreen() = default;

void MainMenuScreen::on_resources_ready() {
    build();
    VDBasicScreen::on_resources_ready();
}

void MainMenuScreen::build() {
    // Built again after a reload: the old controls leave the root first.
    background_.reset();
    buttons_.clear();
    logotype_.reset();
    fw::ScreenControl& root = control();
    std::shared_ptr<VDResourceManager> resources = host_->resources();
    background_ = std::make_unique<AnimationRenderControl>(root, kLayout + "/a3d_control",
                                                           "data/main_menu/a3d_mainmenu/main_menu.a3d", true,
                                                           fw::lang_property_manager_id, resources);
    const auto make = [&](const std::string& name, const std::wstring& label) {
        auto button = std::make_unique<VDStringButton>(&root, kLayout + "/" + name, fw::common_property_manager_id,
                                                       label, false, -1, false, resources);
        button->set_sound(kButtonSounds);
        return button;
    };
    buttons_["logoff"] = make("logoff", std::wstring());
    buttons_["logoff"]->hide();
    for (const MenuButtonInfo& info : kMenuButtons) buttons_[info.name] = make(info.name, fw::skin_text(info.label));
    buttons_["version"] = make("version", std::wstring());
    logotype_ = std::make_unique<fw::StaticImage>(root, kLayout + "/logotype", fw::lang_property_manager_id);
    if (resources)
        if (auto picture = resources->image("data/main_menu/title")) logotype_->set_image(picture);

    const std::map<std::string, std::function<void()>> actions = {
        {"adventure", [this] { adventure(); }},     {"champing", [this] { champing(); }},
        {"options", [this] { options(); }},         {"exit", [this] { exit(); }},
        {"highscores", [this] { highscores(); }},   {"how_to_play", [this] { how_to_play(); }},
        {"trophy_room", [this] { trophy_room(); }}, {"version", [this] { version(); }},
        {"logoff", [this] { logoff(); }},
    };
    for (const auto& [name, action] : actions) buttons_[name]->set_on_click(action);
    // Screens that are not in the game yet leave their buttons disabled.
    for (const char* name : {"options", "how_to_play", "trophy_room", "version"})
        if (!screen_factories().count(name)) buttons_[name]->set_enabled(false);
    if (!session_)
        for (const char* name : {"adventure", "champing", "logoff"}) buttons_[name]->set_enabled(false);

    version_label_ = main_menu_version_text(fw::settings::config_keys().version_cfg_full_version.get(),
                                            fw::app_version(), fw::app_build(), fw::app_revision());
    buttons_["version"]->set_text(version_label_);
}

VDStringButton* MainMenuScreen::button(const std::string& name) {
    const auto found = buttons_.find(name);
    return found == buttons_.end() ? nullptr : found->second.get();
}

void MainMenuScreen::on_focus() {
    VDBasicScreen::on_focus();
    kept_.reset();
    if (!session_ || !button("logoff")) return;
    VDStringButton& logoff_button = *button("logoff");
    if (session_->has_user()) {
        TextParams params;
        params.set(L"%name%", session_->user()->display_name());
        fw::Skin* texts = fw::skin();
        logoff_label_ =
            texts ? texts->get_text_replaced(kChangeUserText, params) : session_->user()->display_name();
        logoff_button.set_text(logoff_label_);
        logoff_button.set_visible(true);
        channels::information().stream() << "Main menu: profile " << session_->user()->id() << " is current\n";
        if (session_->end_pending()) {
            // The session saves the game unless it was saved before leaving.
            session_->end_game();
            session_->set_end_pending(false);
        }
        session_->set_skip_save(false);
    } else {
        logoff_button.hide();
        auto select = std::make_shared<SelectUserScreen>(host_, *session_, true);
        kept_ = select;
        if (screens::ScreenSystem* system = screen_system()) system->push_over(select);
    }
    start_music();
}

void MainMenuScreen::start_music() {
    screens::ScreenSystem* system = screen_system();
    if (!system || !is_top() || !system->is_idle() || !session_ || !session_->host()) return;
    fw::MusicPlayer* music = session_->host()->music_player();
    if (!music || (music->is_playing() && music->get_play_list_name() == kMenuMusic)) return;
    if (!music->load_play_list(kMenuMusic)) return;
    music->set_order_mode(1);
    music->play();
}

void MainMenuScreen::on_calculate() {
    VDBasicScreen::on_calculate();
    if (!session_ || !is_top()) return;
    if (session_->pending_slot() != -1) {
        const int slot = session_->pending_slot();
        session_->set_pending_slot(-1);
        session_->load_slot(slot);
    }
    if (session_->pending_challenge_slot() != -1 && !session_->pending_challenge_name().empty()) {
        const int slot = session_->pending_challenge_slot();
        const std::string name = session_->pending_challenge_name();
        session_->set_pending_challenge_slot(-1);
        session_->set_pending_challenge_name(std::string());
        session_->load_challenge_slot(slot, name);
    }
}

void MainMenuScreen::adventure() {
    post_screen_statistics("main_menu&to=adventure");
    if (!session_ || !session_->has_user()) return;
    channels::information().stream() << "Main menu: adventure\n";
    session_->new_or_continue_game(kAdventureGame);
}

void MainMenuScreen::champing() {
    post_screen_statistics("main_menu&to=challenge");
    screens::ScreenSystem* system = screen_system();
    if (!session_ || !session_->has_user() || !system) return;
    auto screen = std::make_shared<ChampingsScreen>(host_, *session_);
    kept_ = screen;
    system->push_over(screen);
}

void MainMenuScreen::options() {
    post_screen_statistics("main_menu&to=options");
    open_factory_screen("options", true);
}

void MainMenuScreen::highscores() {
    post_screen_statistics("main_menu&to=highscores");
    screens::ScreenSystem* system = screen_system();
    if (!system) return;
    std::vector<std::string> tables;
    for (int difficulty : {0, 1}) tables.push_back(std::string(kAdventureGame) + "_" + difficult_name(difficulty));
    auto screen = std::make_shared<HighScoresScreen>(host_, session_, std::move(tables), 0);
    kept_ = screen;
    system->push_over(screen);
}

void MainMenuScreen::how_to_play() {
    post_screen_statistics("main_menu&to=how_to_play");
    open_factory_screen("how_to_play", true);
}

void MainMenuScreen::trophy_room() {
    post_screen_statistics("main_menu&to=trophy_room");
    open_factory_screen("trophy_room", false);
}

void MainMenuScreen::version() {
    post_screen_statistics("main_menu&to=version");
    open_factory_screen("version", false);
}

void MainMenuScreen::open_factory_screen(const std::string& name, bool over) {
    const auto found = screen_factories().find(name);
    screens::ScreenSystem* system = screen_system();
    if (found == screen_factories().end() || !found->second || !session_ || !system) return;
    auto screen = found->second(*session_);
    if (!screen) return;
    kept_ = screen;
    if (over)
        system->push_over(screen);
    else
        system->push(screen);
}

void MainMenuScreen::exit() {
    post_screen_statistics("main_menu&to=exit");
    channels::information().stream() << "Main menu: exit\n";
    if (!fw::settings::config_keys().survey_mode_survey_mode_enabled.get()) {
        close(true);
        return;
    }
    if (screens::ScreenSystem* system = screen_system())
        system->push(std::make_shared<SurveyScreen>(system, session_ ? session_->host() : nullptr));
}

void MainMenuScreen::logoff() {
    post_screen_statistics("main_menu&to=logoff");
    if (!session_ || !session_->has_user()) return;
    channels::information().stream() << "Main menu: log-off\n";
    session_->save();
    session_->set_user(nullptr);
    if (VDStringButton* logoff_button = button("logoff")) logoff_button->hide();
    auto select = std::make_shared<SelectUserScreen>(host_, *session_, false);
    kept_ = select;
    if (screens::ScreenSystem* system = screen_system()) system->push_over(select);
}

void MainMenuScreen::draw(Fw::Graphics* g) {
    if (logotype_ && logotype_->get_image()) return;
    const auto size = control().get_dimensions();
    g->SetColor(Fw::Color(24, 40, 24));
    g->FillRect(0, 0, size.width, size.height);
    std::shared_ptr<Fw::Font> font;
    if (auto resources = host_->resources()) font = resources->get_font("verdane_title");
    if (!font) font = fw::sys_fonts().get("Arial", 40);
    draw_centred(g, font, game_title(), size.width / 2, size.height / 3, Fw::Color(250, 230, 150));
}

void show_main_menu_loading_screen(screens::ScreenSystem& system) { push_logo_screen(system, false); }

}  // namespace kolta::verdane
