// The screen atlas: a fresh game opened by a player's clicks on every screen the round can
// reach, each looked at once it has settled: the menus and their dialogs, the town, the map
// and the shops, three farm days with the tutorial, the pause, the game menu over the field,
// the warnings and each day's end, the saved message, the bouquet shop, the baker's request
// with both mini games, the trophy and the skill choice that come by themselves, the main
// menu's question about the game in progress, a trophy over the farm shop left for the trophy
// room and back, the farm shop's game menu with its load list, its options' OK and a click
// beside it, and a challenge ("Meadow rush") with its town, farm shop and map. Every screen's frame is kept as a PNG in the
// build folder ("screen_atlas/"), with one contact sheet of them all, and compared with its
// small reference; a screen fails when the log names something of it missing (a layout
// node, a text, a picture, an animation) or when a control it shows stands at (0, 0) with
// the default size of 50 x 50 that a layout never set.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/widgets/widget.h"
#include "kolta/fw/gui/screens/basic_screen.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/log.h"
#include "platform/virtual_keys.h"
#include "platform/window_system.h"
#include "verdane/game/fakes.h"
#include "verdane/game/frame_references.h"
#include "verdane/game/startup/game_main.h"
#include "verdane/game/road_walk.h"
#include "verdane/game/screen_checks.h"
#include "verdane/farm/farm.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_session.h"
#include "verdane/mini_games/fly_catcher_control.h"
#include "verdane/mini_games/hidden_mini_game_screens.h"
#include "verdane/mini_games/mini_game_screen.h"
#include "verdane/screens/between_days/bouquets_screen.h"
#include "verdane/screens/between_days/buy_vegetation_screen.h"
#include "verdane/screens/menus/champings_screen.h"
#include "verdane/screens/day/choice_buttons.h"
#include "verdane/screens/day/continue_day_screen.h"
#include "verdane/screens/day/game_screen.h"
#include "verdane/screens/base/message_screen.h"
#include "verdane/screens/menus/new_or_continue_game_screen.h"
#include "verdane/screens/day/pause_screen.h"
#include "verdane/screens/trophies/trophy_screen.h"
#include "verdane/screens/help/tutorial_screen.h"
#include "verdane/widgets/global_money_holder.h"
#include "verdane/widgets/string_button.h"
#include "verdane/widgets/universal_spot_button.h"
#include "verdane/screens/menus/credits_screen.h"
#include "verdane/screens/menus/game_menu_screen.h"
#include "verdane/screens/between_days/global_map_screen.h"
#include "verdane/screens/between_days/global_shop_screens.h"
#include "verdane/screens/trophies/high_scores_screen.h"
#include "verdane/screens/help/how_to_play_screen.h"
#include "verdane/screens/menus/load_game_screen.h"
#include "verdane/screens/menus/main_menu_screen.h"
#include "verdane/screens/menus/options_screen.h"
#include "verdane/screens/menus/patches_manager_screen.h"
#include "verdane/screens/between_days/quest_dialog_screen.h"
#include "verdane/screens/between_days/quest_screen.h"
#include "verdane/screens/menus/save_game_screen.h"
#include "verdane/screens/menus/select_difficult_screen.h"
#include "verdane/screens/menus/select_user_screen.h"
#include "verdane/screens/between_days/shop_screen_farm.h"
#include "verdane/screens/between_days/town_screen.h"
#include "verdane/screens/trophies/trophy_room_screen.h"

namespace screen_atlas_round {

namespace fs = std::filesystem;
namespace vd = kolta::verdane;
using verdane_game_fakes::Frame;
using verdane_game_fakes::TestApp;
using verdane_game_fakes::kMostFrameDifference;

using verdane_game_fakes::control_at;
using verdane_game_fakes::top_still_fades;
using verdane_game_fakes::unplaced_controls;

// One move of the round: `act` is tried each frame once the top screen has settled, until
// it has done its part.
struct Step {
    std::string what;
    std::function<bool(TestApp&)> act;
    // How many frames the step may take before the round counts as stuck.
    int patience = 1500;
};

// The frames of the atlas with their names, in the order looked at.
struct Atlas {
    std::vector<std::string> names;
    std::map<std::string, Frame> frames;
    std::map<std::string, std::vector<std::string>> faults;
    // A trophy's notice is left for the trophy room by a step of the round, not closed as the
    // notices that come by themselves are.
    bool trophy_for_the_room = false;
};

// The screen on top looked at under `name`: its frame kept and its controls checked.
Step look(Atlas& atlas, const std::string& name, const std::string& top) {
    return {"look at " + name, [&atlas, name, top](TestApp& app) {
                if (app.top_name() != top || top_still_fades(app)) return false;
                atlas.names.push_back(name);
                atlas.frames[name] = {app.windows.shown_frame, app.windows.shown_width, app.windows.shown_height};
                for (const std::string& path : unplaced_controls(app))
                    atlas.faults[name].push_back("a control of " + path + " stands at (0, 0) with the default size");
                for (const std::string& line : verdane_game_fakes::overflowing_captions(app))
                    atlas.faults[name].push_back(line);
                return true;
            }};
}

Step click(const std::string& path) {
    return {"click " + path, [path](TestApp& app) {
                kolta::fw::Control* control = control_at(app, path);
                if (!control) return false;
                verdane_game_fakes::click_on(app, *control);
                return true;
            }};
}

Step key(int code, const std::string& name) {
    return {"press " + name, [code](TestApp& app) {
                app.post(platform::WM_KEYDOWN, uint64_t(code));
                app.post(platform::WM_KEYUP, uint64_t(code));
                return true;
            }};
}

Step click_an_empty_ridge() { return {"click an empty ridge", verdane_game_fakes::buy_for_an_empty_ridge}; }

// A quest dialog on top: each of its pages is looked at under `name` and a number, then
// read on by the player's hand; done once the dialog has gone. With `optional`, a screen
// that stays without a dialog for a few seconds of settled frames is done as well.
Step read_dialog(Atlas& atlas, const std::string& name, bool optional = false) {
    auto pages = std::make_shared<int>(0);
    auto page_looked = std::make_shared<bool>(false);
    auto waited = std::make_shared<int>(0);
    return {"read the dialog " + name, [&atlas, name, pages, page_looked, waited, optional](TestApp& app) {
                if (app.top_name() != vd::kQuestDialogScreenName) return *pages > 0 || (optional && ++*waited > 180);
                if (!*page_looked) {
                    const std::string page = name + "_" + std::to_string(++*pages);
                    look(atlas, page, vd::kQuestDialogScreenName).act(app);
                    *page_looked = true;
                    return false;
                }
                verdane_game_fakes::click_through_quest_dialog(app);
                *page_looked = false;
                return false;
            }};
}

template <class Screen>
Screen* atlas_top(TestApp& app) {
    return dynamic_cast<Screen*>(app.screens()->top().get());
}

kolta::verdane::Game* atlas_game(TestApp& app) {
    auto* session = dynamic_cast<vd::GameSession*>(app.screens_session());
    return session ? session->game() : nullptr;
}

// A button of the top screen of kind `Screen`, clicked once it shows.
template <class Screen>
Step press(const std::string& what, std::function<kolta::fw::Control*(Screen&)> button) {
    return {"press " + what, [button](TestApp& app) {
                auto* screen = atlas_top<Screen>(app);
                kolta::fw::Control* control = screen ? button(*screen) : nullptr;
                if (!control || !control->is_visible()) return false;
                verdane_game_fakes::click_on(app, *control);
                return true;
            }};
}

Step click_point(int x, int y, const std::string& top) {
    return {"click the window at " + std::to_string(x) + ", " + std::to_string(y), [x, y, top](TestApp& app) {
                if (app.top_name() != top) return false;
                verdane_game_fakes::click_at(app, x, y);
                return true;
            }};
}

// The farm shop's warning before a day (too little water or room), when it comes: looked at
// under `name` and answered Yes, which starts the day all the same. Done once the day's
// screen is on top.
Step answer_a_warning(Atlas& atlas, const std::string& name) {
    auto answered = std::make_shared<bool>(false);
    return {"answer the warning " + name, [&atlas, name, answered](TestApp& app) {
                if (app.top_name() == vd::kGameScreenName) return true;
                auto* warning = atlas_top<vd::MessageScreen>(app);
                if (!warning || *answered) return false;
                if (!look(atlas, name, vd::kMessageScreenName).act(app)) return false;
                verdane_game_fakes::click_on(app, warning->yes_button().is_visible() ? warning->yes_button()
                                                                                     : warning->ok_button());
                *answered = true;
                return false;
            }};
}

// The day played by the player's hand until its end shows the continue-day panel: bugs
// clicked, thirsty plants watered, ripe products gathered. A message the day shows is
// looked at once under `warning_name` and answered with its first button.
Step play_the_day(Atlas& atlas, const std::string& warning_name = "day_warning") {
    auto work = std::make_shared<verdane_game_fakes::FieldWork>();
    auto warned = std::make_shared<bool>(false);
    Step step{"play the day to its end", [&atlas, work, warned, warning_name](TestApp& app) {
                  const std::string top = app.top_name();
                  if (top == vd::kContinueDayScreenName) return true;
                  if (auto* warning = atlas_top<vd::MessageScreen>(app)) {
                      if (!*warned && !look(atlas, warning_name, vd::kMessageScreenName).act(app)) return false;
                      *warned = true;
                      verdane_game_fakes::click_on(app, warning->ok_button().is_visible() ? warning->ok_button()
                                                                                           : warning->yes_button());
                      return false;
                  }
                  vd::Game* game = atlas_game(app);
                  if (top == vd::kGameScreenName && game && game->current_farm())
                      verdane_game_fakes::tend_the_field(app, *game->current_farm(), *work);
                  return false;
              }};
    // A farm day lasts a few minutes of frames.
    step.patience = 40000;
    return step;
}

// After a day the town sends the player on: to the bouquet shop when the farm has something
// to sell, else to the farm shop. Whichever comes is looked at ("bouquets" or
// "farm_shop_after_day") and left for the town by its own button; a character's words on
// the way are read on, and the mini games a task of theirs starts are played and won (the
// fly-catcher by clicks on the bugs it wants, the hidden-object game by clicks on its
// things). Done in the town.
Step back_through_the_shops(Atlas& atlas, const std::string& day = "") {
    auto looked = std::make_shared<std::map<std::string, bool>>();
    auto caught = std::make_shared<int>(0);
    auto found = std::make_shared<std::vector<std::string>>();
    Step step{"go back through the shops to the town", [&atlas, looked, caught, found, day](TestApp& app) {
                const std::string top = app.top_name();
                if (top == vd::kTownScreenName) return !looked->empty();
                // A character's task may be a mini game: each is looked at once it is under
                // way and won by the player's clicks.
                if (auto* mini = atlas_top<vd::MiniGameScreen>(app)) {
                    auto* fly = dynamic_cast<vd::FlyCathcerMiniGameControl*>(&mini->mini_game());
                    const auto at = fly ? verdane_game_fakes::wanted_bug(*fly) : std::nullopt;
                    if (!at || app.hand_busy()) return false;
                    if (++(*caught) == 3 && !look(atlas, "fly_catcher", top).act(app)) --(*caught);
                    verdane_game_fakes::click_at(app, at->x, at->y);
                    return false;
                }
                if (top == vd::kHiddenMiniGameScreenName) {
                    auto* settled_app = dynamic_cast<verdane_game_fakes::SettledApp*>(&app);
                    auto* scene = settled_app ? settled_app->scene() : nullptr;
                    if (!scene) return false;
                    int x = 0, y = 0;
                    if (!(*looked)["hidden_object"] && verdane_game_fakes::shown_at(*scene, "carrot", x, y)) {
                        (*looked)["hidden_object"] = look(atlas, "hidden_object", top).act(app);
                        return false;
                    }
                    verdane_game_fakes::find_a_hidden_thing(app, *scene, {"carrot", "watering_can"}, *found);
                    return false;
                }
                // A character of the town may speak on the way: the first page is looked at.
                if (top == vd::kQuestDialogScreenName) {
                    const std::string page = "dialog_after_day" + day;
                    if (!(*looked)[page]) {
                        (*looked)[page] = look(atlas, page, top).act(app);
                        return false;
                    }
                    verdane_game_fakes::click_through_quest_dialog(app);
                    return false;
                }
                const std::string name = top == vd::kBouquetsScreenName  ? "bouquets" + day
                                         : top == vd::kShopScreenFarmName ? "farm_shop_after_day" + day
                                                                          : "";
                if (name.empty()) return false;
                if (!(*looked)[name]) {
                    (*looked)[name] = look(atlas, name, top).act(app);
                    return false;
                }
                verdane_game_fakes::back_to_the_town(app);
                return false;
            }};
    // The mini games take a minute or two of frames.
    step.patience = 20000;
    return step;
}

// A trophy earned while the farm shop is on top (the bugs struck reach the next level of the
// bug hunter): its notice comes over the shop, to be left for the trophy room. Done once the
// notice is on top.
Step earn_a_trophy_in_the_farm_shop(Atlas& atlas) {
    return {"earn a trophy in the farm shop", [&atlas](TestApp& app) {
                if (app.top_name() == vd::kTrophyScreenName) return true;
                vd::Game* game = atlas_game(app);
                if (app.top_name() != vd::kShopScreenFarmName || !game || !game->user_properties()) return false;
                atlas.trophy_for_the_room = true;
                game->user_properties()->parameters["bug_killed"] = "100";
                return false;
            }};
}

// The pointer moved over (x, y) on the screen `top`, then left there for `frames` frames, as
// a person rests it on what it names.
Step hover_point(int x, int y, const std::string& top, int frames) {
    auto since = std::make_shared<int>(-1);
    return {"rest the pointer at " + std::to_string(x) + ", " + std::to_string(y), [x, y, top, frames, since](TestApp& app) {
                if (app.top_name() != top) return false;
                if (*since < 0) {
                    app.hand_move(x, y);
                    *since = app.frames;
                }
                return app.frames >= *since + frames;
            }};
}

// The map's money box of the screen looked at under `name` names the money of some location:
// it stays empty while every location's money is none.
Step see_the_money(Atlas& atlas, const std::string& name) {
    return {"see the money on " + name, [&atlas, name](TestApp& app) {
                vd::Game* game = atlas_game(app);
                if (!game) return false;
                if (vd::global_money_holder(*game).text().empty()) atlas.faults[name].push_back("the money box is empty");
                return true;
            }};
}

// Escape pressed until the screen `top` is on top again.
Step escape_to(const std::string& top) {
    return {"press Escape back to " + top, [top](TestApp& app) {
                if (app.top_name() == top) return true;
                app.post(platform::WM_KEYDOWN, uint64_t(platform::VK_ESCAPE));
                app.post(platform::WM_KEYUP, uint64_t(platform::VK_ESCAPE));
                return false;
            }};
}

// The screens that come over the others by themselves (a tutorial's step, a level reached,
// a trophy won): each kind is looked at the first time and closed by its own button. True
// when the top screen was one of them.
struct Interruptions {
    std::map<std::string, bool> looked;

    bool handle(Atlas& atlas, TestApp& app) {
        const std::string top = app.top_name();
        std::string name;
        kolta::fw::Control* close = nullptr;
        if (auto* tutorial = atlas_top<vd::TutorialScreen>(app)) {
            name = "tutorial_" + tutorial->tutorial_name();
            close = tutorial->close_button();
        } else if (auto* level = atlas_top<vd::LevelUpChoiceScreen>(app)) {
            name = top;
            close = &level->ok_button();
        } else if (auto* trophy = atlas_top<vd::TrophyScreen>(app)) {
            if (atlas.trophy_for_the_room) return false;
            name = "trophy";
            close = &trophy->ok_button();
        } else {
            return false;
        }
        if (!looked[name]) {
            looked[name] = look(atlas, name, top).act(app);
            return true;
        }
        if (close && close->is_visible()) {
            verdane_game_fakes::click_on(app, *close);
        } else if (vd::Game* game = atlas_game(app); game && game->current_farm()) {
            // A tutorial's step without a button waits for what it explains: the field's work.
            verdane_game_fakes::FieldWork work;
            verdane_game_fakes::tend_the_field(app, *game->current_farm(), work);
        }
        return true;
    }
};

// The screens a player opens from a fresh game, each left again by its own way back.
std::vector<Step> round_of_screens(Atlas& atlas) {
    const int escape = platform::VK_ESCAPE;
    const std::string menu = vd::kMainMenuScreenName, town = vd::kTownScreenName, game_menu = vd::kGameMenuScreenName,
                      shop = vd::kShopScreenFarmName, map = vd::kGlobalMapScreenName, game = vd::kGameScreenName;
    return {
        look(atlas, "main_menu", menu),
        click("root/main_menu/options"), look(atlas, "options", vd::kOptionsScreenName),
        click("root/options/patches"), look(atlas, "patches", vd::kPatchesManagerScreenName),
        click("root/screens/patches_manager_screen/back"), look(atlas, "options_back", vd::kOptionsScreenName),
        // The credits take the options' place: Escape leads back to the options.
        click("root/options/credits"), look(atlas, "credits", vd::kCreditsScreenName), key(escape, "Escape"),
        look(atlas, "options_after_credits", vd::kOptionsScreenName),
        click("root/options/ok"),
        look(atlas, "main_menu_back", menu),
        click("root/main_menu/highscores"), look(atlas, "high_scores", vd::kHighScoresScreenName),
        click("root/gui/highscores/ok"),
        click("root/main_menu/how_to_play"), look(atlas, "how_to_play", vd::kHowToPlayScreenName),
        click("root/screens/how_to_play_screen/next_button"), look(atlas, "how_to_play_2", vd::kHowToPlayScreenName),
        click("root/screens/how_to_play_screen/next_button"), look(atlas, "how_to_play_3", vd::kHowToPlayScreenName),
        click("root/screens/how_to_play_screen/back"),
        click("root/main_menu/trophy_room"), look(atlas, "trophy_room", vd::kTrophyRoomScreenName),
        click("root/trophy_room_screen/back"),
        click("root/main_menu/champing"), look(atlas, "challenges", vd::kChampingsScreenName),
        click("root/screens/champing_screen/exit"),
        click("root/main_menu/logoff"), look(atlas, "select_user", vd::kSelectUserScreenName), key(escape, "Escape"),
        look(atlas, "main_menu_after_profiles", menu),
        click("root/main_menu/adventure"), look(atlas, "difficulty", vd::kSelectDifficultScreenName),
        click("root/screens/select_difficult_screen/casual"),
        read_dialog(atlas, "town_welcome", true), look(atlas, "town", town),
        key(escape, "Escape"), look(atlas, "game_menu", game_menu),
        click("root/game_menu/options"), look(atlas, "game_menu_options", vd::kOptionsScreenName),
        click("root/options/ok"),
        click("root/game_menu/save"), look(atlas, "save_game", vd::kSaveGameScreenName), key(escape, "Escape"),
        click("root/game_menu/load"), look(atlas, "load_game", vd::kLoadGameScreenName), key(escape, "Escape"),
        click("root/game_menu/quest"), look(atlas, "quests", vd::kQuestScreenName), key(escape, "Escape"),
        click("root/game_menu/how_to_play"), look(atlas, "game_menu_how_to_play", vd::kHowToPlayScreenName),
        click("root/screens/how_to_play_screen/back"),
        click("root/game_menu/trophy_room"), look(atlas, "game_menu_trophy_room", vd::kTrophyRoomScreenName),
        click("root/trophy_room_screen/back"),
        look(atlas, "game_menu_back", game_menu), click("root/game_menu/back"),
        look(atlas, "town_back", town),
        click("root/town_screen/to_global_map"), look(atlas, "map", map),
        click("root/gloabl_map_screen/action_buttons/balloonist"), look(atlas, "map_market_open", map),
        click("root/global_map/global_shop_button"), look(atlas, "market", vd::kGlobalShopScreenName),
        click("root/screens/global_shop_screen/ok"), look(atlas, "map_back", map),
        click("root/global_map/town_location_1"), look(atlas, "town_from_map", town),
        click("root/town_screen/shop_screen_farm"), look(atlas, "farm_shop", shop),
        click_an_empty_ridge(), look(atlas, "seedlings", vd::kBuyVegetationScreenName),
        click("root/vegetaion_buy_screen/cancel_button"), look(atlas, "farm_shop_back", shop),
        click_an_empty_ridge(), click("root/vegetaion_buy_screen/buy_button"),
        read_dialog(atlas, "greeting"), read_dialog(atlas, "after_greeting", true), look(atlas, "farm_shop_planted", shop),
        // Escape leaves the farm shop for the town, where the baker may speak first.
        key(escape, "Escape"), read_dialog(atlas, "town_after_farm_shop", true),
        look(atlas, "town_after_farm_shop", town),
        // The first farm day: its pause, the game menu over it, and the day's end.
        press<vd::TownScreen>("the town's farm shop", [](vd::TownScreen& t) { return t.farm_shop_button(); }),
        press<vd::ShopScreenFarm>("start the day", [](vd::ShopScreenFarm& s) { return s.start_day_button(); }),
        answer_a_warning(atlas, "start_day_warning"),
        look(atlas, "farm_day", game),
        key(' ', "Space"), look(atlas, "pause", vd::kPauseScreenName), click_point(512, 384, vd::kPauseScreenName),
        look(atlas, "farm_day_after_pause", game),
        key(escape, "Escape"), look(atlas, "farm_day_menu", game_menu), key(escape, "Escape"),
        look(atlas, "farm_day_back", game),
        play_the_day(atlas), look(atlas, "day_end", vd::kContinueDayScreenName),
        press<vd::ContinueDayScreen>("the day's end", [](vd::ContinueDayScreen& c) { return &c.cancel_button(); }),
        back_through_the_shops(atlas), look(atlas, "town_after_day", town),
        // The game saved into the first slot from the game menu: the saved message.
        key(escape, "Escape"), click("root/game_menu/save"),
        press<vd::SaveGameScreen>("the first slot",
                                  [](vd::SaveGameScreen& s) {
                                      return s.entry_buttons().empty() ? nullptr : s.entry_buttons().front().get();
                                  }),
        look(atlas, "saved_message", vd::kMessageScreenName),
        press<vd::MessageScreen>("OK", [](vd::MessageScreen& m) { return &m.ok_button(); }), escape_to(town),
        // The second day, which the farm shop may warn about first; after it the bouquet shop
        // when the field gave something.
        press<vd::TownScreen>("the town's farm shop", [](vd::TownScreen& t) { return t.farm_shop_button(); }),
        press<vd::ShopScreenFarm>("start the day", [](vd::ShopScreenFarm& s) { return s.start_day_button(); }),
        answer_a_warning(atlas, "start_day_warning_2"), look(atlas, "farm_day_2", game),
        play_the_day(atlas, "day_warning_2"),
        press<vd::ContinueDayScreen>("the day's end", [](vd::ContinueDayScreen& c) { return &c.cancel_button(); }),
        back_through_the_shops(atlas, "_2"), look(atlas, "town_after_day_2", town),
        // A third day, by which the hero has reached a level: its choice comes over a screen
        // on the way.
        press<vd::TownScreen>("the town's farm shop", [](vd::TownScreen& t) { return t.farm_shop_button(); }),
        press<vd::ShopScreenFarm>("start the day", [](vd::ShopScreenFarm& s) { return s.start_day_button(); }),
        answer_a_warning(atlas, "start_day_warning_3"), play_the_day(atlas, "day_warning_3"),
        press<vd::ContinueDayScreen>("the day's end", [](vd::ContinueDayScreen& c) { return &c.cancel_button(); }),
        back_through_the_shops(atlas, "_3"), look(atlas, "town_after_day_3", town),
        // The game left for the main menu, whose Adventure now asks whether to go on.
        key(escape, "Escape"), click("root/game_menu/exit"), look(atlas, "main_menu_after_game", menu),
        click("root/main_menu/adventure"), look(atlas, "new_or_continue", vd::kNewOrContinueGameScreenName),
        press<vd::NewOrContinueGameScreen>("return", [](vd::NewOrContinueGameScreen& c) { return &c.return_button(); }),
        look(atlas, "main_menu_after_new_or_continue", menu), click("root/main_menu/adventure"),
        press<vd::NewOrContinueGameScreen>("continue", [](vd::NewOrContinueGameScreen& c) { return &c.continue_button(); }),
        look(atlas, "town_continued", town),
        // A trophy over the farm shop, left for the trophy room, whose Back leads into the
        // farm shop whole again.
        press<vd::TownScreen>("the town's farm shop", [](vd::TownScreen& t) { return t.farm_shop_button(); }),
        look(atlas, "farm_shop_continued", shop),
        // The card of the first item on offer, with its Buy button.
        hover_point(480, 725, shop, 120), look(atlas, "farm_shop_item_card", shop), hover_point(512, 400, shop, 60),
        earn_a_trophy_in_the_farm_shop(atlas),
        look(atlas, "trophy_over_farm_shop", vd::kTrophyScreenName),
        press<vd::TrophyScreen>("the trophy room", [](vd::TrophyScreen& t) { return &t.trophy_room_button(); }),
        look(atlas, "trophy_room_from_trophy", vd::kTrophyRoomScreenName),
        press<vd::TrophyRoomScreen>("back", [](vd::TrophyRoomScreen& r) { return &r.back_button(); }),
        look(atlas, "farm_shop_after_trophy_room", shop),
        // The farm shop's game menu: its load list and Back, the options and their OK, then a
        // click beside the menu, and back to the shop.
        click("root/game_screen/item_stat/left_buttons_control/menu_button"), look(atlas, "farm_shop_menu", game_menu),
        click("root/game_menu/load"), look(atlas, "farm_shop_load_game", vd::kLoadGameScreenName),
        key(escape, "Escape"), click("root/game_menu/options"),
        look(atlas, "farm_shop_options", vd::kOptionsScreenName), click("root/options/ok"),
        click_point(840, 175, game_menu), look(atlas, "farm_shop_menu_after_options", game_menu),
        click("root/game_menu/back"), look(atlas, "farm_shop_after_options", shop),
        // A challenge, now that the town of its location is open: its high scores, its town
        // whose farm shop leads to the farm, and its map with the challenge's money.
        key(escape, "Escape"), read_dialog(atlas, "town_before_challenge", true),
        key(escape, "Escape"), click("root/game_menu/exit"), look(atlas, "main_menu_before_challenge", menu),
        click("root/main_menu/champing"),
        press<vd::ChampingsScreen>("Meadow rush",
                                   [](vd::ChampingsScreen& c) { return c.challenges().empty() ? nullptr : &c.slot(0); }),
        look(atlas, "challenge_meadow_rush", vd::kChampingsScreenName),
        press<vd::ChampingsScreen>("play", [](vd::ChampingsScreen& c) { return &c.play_button(); }),
        look(atlas, "challenge_town", town),
        press<vd::TownScreen>("the challenge town's farm shop", [](vd::TownScreen& t) { return t.farm_shop_button(); }),
        look(atlas, "challenge_farm_shop", shop), key(escape, "Escape"), look(atlas, "challenge_town_back", town),
        click("root/town_screen/to_global_map"), look(atlas, "challenge_map", map),
        see_the_money(atlas, "challenge_map"),
    };
}

class ScreenAtlasTest : public verdane_game_fakes::GameFolderTest {};

TEST_F(ScreenAtlasTest, EveryScreenOfTheRoundIsLaidOutWordedAndLeadsBack) {
    const fs::path log = verdane_game_fakes::open_log_file();
    ASSERT_FALSE(log.empty()) << "the process logs to " << kolta::log_file_name();
    std::uintmax_t log_at = fs::file_size(log);

    // The engine's mini games want their scenes loaded within the frame that asks.
    auto owned = std::make_unique<verdane_game_fakes::SettledApp>(game_folder_);
    write_configuration(owned->app_config_path(), {{"debug/@show_load_progress", "0"}});
    TestApp* app = owned.get();
    app->max_frames = 80000;
    Atlas atlas;
    const std::vector<Step> steps = round_of_screens(atlas);
    Interruptions interruptions;
    std::size_t next = 0;
    bool typed = false, closing = false;
    int top_since = 0, acted = 0;
    std::string last_top, stuck;
    Frame loading_frame;
    app->on_frame = [&] {
        if (closing) return;
        if (next == steps.size()) {
            app->post(platform::WM_CLOSE);
            closing = true;
            return;
        }
        if (verdane_game_fakes::answer_new_user(*app, L"Anna", typed)) return;
        const std::string top = app->top_name();
        if (top != last_top) top_since = app->frames;
        last_top = top;
        // The hidden-object game's scene loads under its loading screen for a few frames:
        // looked at in its last frame, once its fade-in is over.
        if (top == vd::kLoadingHiddenMiniGameScreenName) {
            loading_frame = {app->windows.shown_frame, app->windows.shown_width, app->windows.shown_height};
        } else if (!loading_frame.pixels.empty() && !atlas.frames.count("loading_hidden_object")) {
            atlas.names.push_back("loading_hidden_object");
            atlas.frames["loading_hidden_object"] = std::move(loading_frame);
        }
        // The player looks at a screen a moment after it settled before the next click.
        if (!verdane_game_fakes::settled(*app) || app->frames < top_since + 30 || app->frames < acted + 15) return;
        const std::size_t looked = atlas.names.size();
        if (interruptions.handle(atlas, *app)) {
            acted = app->frames;
        } else if (steps[next].act(*app)) {
            ++next;
            acted = app->frames;
        } else if (app->frames > acted + steps[next].patience) {
            stuck = steps[next].what + " on " + top;
            next = steps.size();
        }
        // What the log named missing since the last look belongs to the screen just looked at.
        if (atlas.names.size() == looked) return;
        for (const std::string& line : verdane_game_fakes::missing_lines(verdane_game_fakes::read_log_from(log, log_at)))
            atlas.faults[atlas.names.back()].push_back(line);
        log_at = fs::file_size(log);
    };
    kolta::verdane::RunHooks hooks;
    hooks.run = [&](kolta::verdane::App&) { app->Start(); };
    EXPECT_EQ(kolta::verdane::run_game(std::move(owned), hooks), 0);
    EXPECT_TRUE(stuck.empty()) << "the round could not " << stuck;

    // Every screen kept, beside its reference, and all of them on one sheet.
    const fs::path folder = fs::path(KOLTA_BUILD_DIR) / "screen_atlas";
    std::vector<Frame> sheet;
    std::cout << "The screen atlas (" << folder.string() << "):\n";
    for (const std::string& name : atlas.names) {
        const Frame& frame = atlas.frames[name];
        sheet.push_back(frame);
        const double difference = verdane_game_fakes::compare_with_reference(frame, "atlas_" + name, folder);
        std::cout << "  " << name << ", " << difference << " from its reference\n";
        EXPECT_GE(difference, 0.0) << "no reference atlas_" << name << ".png in "
                                   << verdane_game_fakes::reference_folder();
        EXPECT_LT(difference, kMostFrameDifference) << name << " differs from its reference";
        std::string faults;
        for (const std::string& fault : atlas.faults[name]) faults += "  " + fault + '\n';
        EXPECT_TRUE(faults.empty()) << name << ":\n" << faults;
    }
    verdane_game_fakes::save_contact_sheet(sheet, folder / "contact_sheet.png");
}

}  // namespace screen_atlas_round
