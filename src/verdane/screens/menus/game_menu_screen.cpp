#include "verdane/screens/menus/game_menu_screen.h"

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/log_channels.h"
#include "kolta/screens/screen_system.h"
#include "properties/property_manager_selecter.h"
#include "verdane/game/state/game.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/screens/help/how_to_play_screen.h"
#include "verdane/screens/menus/load_game_screen.h"
#include "verdane/screens/menus/options_screen.h"
#include "verdane/screens/between_days/quest_screen.h"
#include "verdane/screens/menus/save_game_screen.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/screens/trophies/trophy_room_screen.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/screen_background_control.h"
#include "verdane/widgets/string_button.h"

namespace kolta::verdane {

namespace {

constexpr const char* kLayout = "root/game_menu";

}  // namespace

GameMenuScreen::GameMenuScreen(std::shared_ptr<ScreenHost> host) : GameMenuScreen(std::move(host), nullptr) {}

GameMenuScreen::GameMenuScreen(std::shared_ptr<ScreenHost> host, screens::ScreenSystem* mini_game_system)
    : VDBasicScreen(host->screen_system(), std::string(), kGameMenuScreenName), host_(std::move(host)),
      mini_game_system_(mini_game_system) {
    fw::ScreenControl& root = control();
    auto resources = host_->resources();
    background_ = std::make_unique<ScreenBackGroundControl>(root, kLayout, resources);
    title_image_ = std::make_unique<fw::StaticImage>(root, std::string(kLayout) + "/back_title",
                                                     fw::lang_property_manager_id);
    root.set_dimensions({host_->width(), host_->height()});
    if (resources)
        if (auto title = resources->image("data/game/window_title")) title_image_->set_image(title);
    title_text_ = std::make_unique<StaticTextSpotPropFarm>(*title_image_, std::string(kLayout) + "/title_text",
                                                           "root/game_menu/title_text/@caption", resources);
    const auto button = [&](const char* name, const std::string& label) {
        return std::make_shared<VDStringButton>(background_.get(), std::string(kLayout) + "/" + name,
                                                fw::common_property_manager_id, label, false, -1, false, resources);
    };
    back_button_ = button("back", "root/button/game_menu_back/@label");
    options_button_ = button("options", "root/button/game_menu_options/@label");
    exit_button_ = button("exit", "root/button/game_menu_exit/@label");
    save_button_ = button("save", "root/button/game_menu_save/@label");
    load_button_ = button("load", "root/button/game_menu_load/@label");
    quest_button_ = button("quest", "root/button/game_menu_quest/@label");
    how_to_play_button_ = button("how_to_play", "root/button/how_to_play/@label");
    trophy_room_button_ = button("trophy_room", "root/button/trophy_room/@label");
    back_button_->set_on_click([this] { close_menu(); });
    options_button_->set_on_click([this] { open_options(); });
    exit_button_->set_on_click([this] { leave_game(); });
    save_button_->set_on_click([this] { open_save(); });
    load_button_->set_on_click([this] { open_load(); });
    quest_button_->set_on_click([this] { open_quests(); });
    how_to_play_button_->set_on_click([this] { open_how_to_play(); });
    trophy_room_button_->set_on_click([this] { open_trophy_room(); });
    if (resources) background_image_ = resources->image(kGameMenuImage);
    // The menu's window is its picture; the base centres it over the screen below.
    if (background_image_) root.set_dimensions({background_image_->GetWidth(), background_image_->GetHeight()});
}

GameMenuScreen::~GameMenuScreen() = default;

void GameMenuScreen::draw(Fw::Graphics* g) {
    if (background_image_) g->DrawImage(background_image_, 0, 0);
}

void GameMenuScreen::push_over(std::shared_ptr<VDBasicScreen> screen) {
    if (screens::ScreenSystem* system = screen_system() ? screen_system() : host_->screen_system())
        system->push_over(std::move(screen));
}

void GameMenuScreen::close_menu() { close(true); }

void GameMenuScreen::open_options() {
    options_screen_ = std::make_shared<OptionsScreen>(host_);
    push_over(options_screen_);
}

void GameMenuScreen::open_save() {
    save_game_screen_ = std::make_shared<SaveGameScreen>(host_);
    push_over(save_game_screen_);
}

void GameMenuScreen::open_load() {
    Game* game = host_->game();
    load_game_screen_ = std::make_shared<LoadGameScreen>(host_, game ? game->name() : std::string(),
                                                         game ? game->champing_name() : std::string());
    push_over(load_game_screen_);
}

void GameMenuScreen::open_quests() {
    Game* game = host_->game();
    if (!game) return;
    quest_screen_ = std::make_shared<QuestScreen>(host_, *game);
    push_over(quest_screen_);
}

void GameMenuScreen::open_how_to_play() { push_over(std::make_shared<HowToPlayScreen>(host_)); }

void GameMenuScreen::open_trophy_room() { push_over(std::make_shared<TrophyRoomScreen>(host_)); }

void GameMenuScreen::leave_game() {
    if (!mini_game_system_) {
        // The play screens below pop themselves; the main menu saves when it ends the game.
        host_->set_leaving(true);
        if (screens::ScreenSystem* system = host_->screen_system()) system->pop();
        return;
    }
    // Only a save that was written spares the main menu its own: a failed one must not
    // lose the mini game's progress silently.
    const bool saved = host_->save_game();
    if (!saved) channels::warning().stream() << "Game menu: the game could not be saved before leaving\n";
    host_->set_saved_before_leaving(saved);
    host_->return_to_main_menu();
}

void GameMenuScreen::on_focus() {
    VDBasicScreen::on_focus();
    options_screen_.reset();
    load_game_screen_.reset();
    if (!save_game_screen_) return;
    if (save_game_screen_->saved()) {
        if (screens::ScreenSystem* system = host_->screen_system()) system->pop();
        host_->show_saved_message();
    }
    save_game_screen_.reset();
}

}  // namespace kolta::verdane
