#include "verdane/registrations.h"

#include "d3d/registrations.h"
#include "fw_game/gui/game_screen_system.h"
#include "fw_game/lw_engine/registrations.h"
#include "fw_game/registrations.h"
#include "fw_game/resources_loader.h"
#include "kolta/fw/a3d/resource_a3d.h"
#include "kolta/fw/dialogs/dialog_events.h"
#include "kolta/fw/gui/screens/inactive_screen_drawer.h"
#include "kolta/fw/registrations.h"
#include "kolta/registrations.h"
#include "scripting/registrations.h"
#include "verdane/bouquets/game_town.h"
#include "verdane/bouquets/trophy_award.h"
#include "verdane/dialogs/vd_dialog_actions.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/game/startup/game_keys.h"
#include "verdane/game/progress/level_ups.h"
#include "verdane/game/state/named_action.h"
#include "verdane/hud/buy_water_screen.h"
#include "verdane/hud/game_quest_panel.h"
#include "verdane/hud/hud_screens.h"
#include "verdane/hud/hud_services.h"
#include "verdane/hud/upgrade_vegetation_control.h"
#include "verdane/quests/conditions.h"
#include "verdane/game/app/farm_screen_system.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_session.h"
#include "verdane/samples/test_screen/dialog_panel.h"
#include "verdane/screens/day/level_up_screen.h"
#include "verdane/screens/menus/load_game_screen.h"
#include "verdane/screens/menus/new_or_continue_game_screen.h"
#include "verdane/screens/day/perks_screen.h"
#include "verdane/screens/between_days/quest_dialog_screen.h"
#include "verdane/screens/between_days/quest_screen.h"
#include "verdane/screens/between_days/select_quest_screen.h"
#include "verdane/screens/between_days/shop_screen_farm.h"
#include "verdane/screens/between_days/bouquets_screen.h"
#include "verdane/screens/day/result_screen.h"
#include "verdane/screens/between_days/sell_vegetation_screen.h"
#include "verdane/screens/day/skill_up_screen.h"
#include "verdane/screens/trophies/high_scores_opener.h"
#include "verdane/screens/trophies/high_scores_screen.h"
#include "verdane/screens/menus/credits_screen.h"
#include "verdane/screens/help/how_to_play_screen.h"
#include "verdane/screens/menus/game_menu_screen.h"
#include "verdane/screens/menus/main_menu_screen.h"
#include "verdane/screens/menus/options_screen.h"
#include "verdane/screens/trophies/trophy_room_screen.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/screens/trophies/trophy_screen.h"

namespace kolta::verdane {

namespace {

std::shared_ptr<fw::a3d::Animation> animation_of(const std::shared_ptr<resources::Resource>& resource) {
    auto a3d = std::dynamic_pointer_cast<fw::ResourceA3d>(resource);
    return a3d ? a3d->animation() : nullptr;
}

}  // namespace

void register_libraries() {
    register_kolta();
    g::d3d::register_d3d();
    kolta::fw::register_fw();
    fw_game::register_fw_game();
    fw_game::lw_engine::register_lw_engine();
    scripting::register_scripting();
    register_verdane();
    // Covered screens the skins ask it of turn grey.
    kolta::fw::register_inactive_screen_drawers();
    // The game layer reaches the animation library only through these two.
    fw_game::set_animation_of_resource(&animation_of);
    fw_game::gui::set_animation_cursor_drawer_factory([](std::shared_ptr<fw::a3d::Animation> animation) {
        return std::make_shared<fw::A3DCursorDrawer>(std::move(animation));
    });
    // Events of the control-based dialogs that make no action of their own make the game's.
    fw::dialogs::set_custom_action_maker([](const fw_game::NamedProperties& record) -> fw::dialogs::ActionPtr {
        return std::make_shared<NamedAction>(record);
    });
}

void register_verdane() {
    game_keys();
    register_farm_factories();
    register_dialog_classes();
    register_sample_dialogs();
    utils::register_conditions();
    // The game's towns and the trophies' rules.
    register_town();
    register_trophy_rules();
    // The HUD's level display asks the game whether a level is waiting.
    set_level_up_check([](Game& game, bool companion) { return level_ups::check_level_up(game, companion); });
    register_trophy_screen();
    register_level_up_screen();
    register_skill_up_screen();
    register_result_screen();
    register_perks_screen();
    // The shop's ridges open the sale pop-up of their plants.
    register_sell_vegetation_screen();
    // The towns open their quest dialogs on the quest dialog screen.
    register_quest_dialog_screen();
    // The town asks which quest to talk about on the select-quest screen.
    register_select_quest_screen();
    // Between the farm days the town opens the farm shop and the bouquet shop.
    register_shop_screen_farm();
    register_bouquets_screen();
    // The shop's water buttons open the purchase dialog.
    register_buy_water_screen();
    // The plant upgrade screen offers its kinds in the farm's choice cells.
    register_upgrade_vegetation_cells();
    // The quest notice shows a quest's needs as the quest screen does.
    register_quest_panel_info_control();
    // The main menu's options, guide, trophy room and version (the credits).
    const auto host = [](GameSession& session) { return std::make_shared<SessionScreenHost>(session); };
    MainMenuScreen::set_screen_factory(
        "options", [host](GameSession& session) { return std::make_shared<OptionsScreen>(host(session)); });
    MainMenuScreen::set_screen_factory(
        "how_to_play", [host](GameSession& session) { return std::make_shared<HowToPlayScreen>(host(session)); });
    MainMenuScreen::set_screen_factory(
        "trophy_room", [host](GameSession& session) { return std::make_shared<TrophyRoomScreen>(host(session)); });
    MainMenuScreen::set_screen_factory(
        "version", [host](GameSession& session) { return std::make_shared<CreditsScreen>(host(session)); });
    // The question over a game with an autosave offers its saved slots too.
    NewOrContinueGameScreen::set_load_screen_factory(
        [host](GameSession& session, const std::string& game_name, const std::string& challenge_name) {
            return std::make_shared<LoadGameScreen>(host(session), game_name, challenge_name);
        });
    // The HUD's quest and menu buttons (the farm shop's bottom bar among them) open the
    // quest list and the game menu over the current screen.
    const auto game_host = [host](Game& game) -> std::shared_ptr<ScreenHost> {
        auto* session = dynamic_cast<GameSession*>(game.session());
        return session ? host(*session) : nullptr;
    };
    set_quest_screen_factory([game_host](Game& game) -> std::shared_ptr<screens::Screen> {
        auto screen_host = game_host(game);
        return screen_host ? std::make_shared<QuestScreen>(screen_host, game) : nullptr;
    });
    set_menu_screen_factory([game_host](Game& game) -> std::shared_ptr<screens::Screen> {
        auto screen_host = game_host(game);
        return screen_host ? std::make_shared<GameMenuScreen>(screen_host) : nullptr;
    });
    // A new trophy's popup leads on to the trophy room.
    set_trophy_room_factory([game_host](ScreenHost& shown) -> std::shared_ptr<screens::Screen> {
        Game* game = shown.game();
        auto screen_host = game ? game_host(*game) : nullptr;
        return screen_host ? std::make_shared<TrophyRoomScreen>(screen_host) : nullptr;
    });
    // A won game shows its table over the current screen.
    set_high_scores_screen_opener([](Game& game, const std::string& table) {
        auto* session = dynamic_cast<GameSession*>(game.session());
        // Only the farm's screen system shows farm screens.
        auto* system = session ? dynamic_cast<FarmScreenSystem*>(session->screen_system()) : nullptr;
        if (!system) return;
        system->push_over(std::make_shared<HighScoresScreen>(std::make_shared<SessionScreenHost>(*session), session,
                                                             table));
    });
}

}  // namespace kolta::verdane
