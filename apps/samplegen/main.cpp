// samplegen: writes the game's sample pictures as PNG files below a folder, and the
// sample 3-D animation with its sound list, textures and particle emitter, and the
// pictures of the scene engine's sample scenario and of its game menu and options, and
// the sample farm's location files and its town's quests, and the farm's start-up data:
// the cursors, the loading animation, the window's icon and the menu's play list, and the
// farm's scroll-bar look, and the game's main script, and the pictures and the button
// animation of the test screen's farm-widgets page, and the talking figure and button
// face of the sample dialog's question page, and the control-based sample dialog's pictures,
// and the pictures of the game screen's stat panel and of the level-up panel, and the
// pictures and still animations of the farm panels (night, balloon, global shop, high scores, help),
// and the country under the global map with its town markers, market sign and balloonist's post,
// and the bouquet shop's backdrop and tent awnings,
// and the frame of the farm's dialogs, the pause notice's plate and a short load's animation, and
// the sample town's animation, decorations, hidden items and trophy pictures, and the main
// menu's background animation, its title plate and the new user's name box, the farm
// shop's farm picture, the round buttons and small icons of its items panel and the items'
// "new" mark, and the pictures of the first hidden-object mini game; and the installed
// group state, which declares the resource groups of the main menu, the map and the town;
// and the options' slider and check boxes and the menus' wide buttons.
//
//   samplegen FOLDER
//   samplegen --icons FOLDER NAME    the game's icon for the desktop, at each size below FOLDER
#include <cstdio>
#include <string>

#include "fw_game/lw_engine/samples/sample_scene.h"
#include "fw_game/lw_engine/samples/sample_screens.h"
#include "verdane/dialogs/sample_quest_dialog.h"
#include "verdane/editor/sample_editor.h"
#include "verdane/farm/sample_location.h"
#include "verdane/game/startup/startup_data.h"
#include "verdane/quests/sample_quests.h"
#include "verdane/quests/sample_scroll_bar.h"
#include "verdane/samples/pictures/sample_animations.h"
#include "verdane/samples/pictures/sample_between_days.h"
#include "verdane/samples/pictures/sample_dialog_assets.h"
#include "verdane/samples/pictures/sample_farm_screens.h"
#include "verdane/samples/pictures/sample_farm_shop.h"
#include "verdane/samples/pictures/sample_farm_widgets.h"
#include "verdane/samples/pictures/sample_groups.h"
#include "verdane/samples/pictures/sample_hud.h"
#include "verdane/samples/pictures/sample_panels.h"
#include "verdane/samples/pictures/sample_images.h"
#include "verdane/samples/pictures/sample_hidden_mini_game.h"
#include "verdane/samples/pictures/sample_main_menu.h"
#include "verdane/samples/pictures/sample_menu_screens.h"
#include "verdane/samples/pictures/sample_town.h"
#include "verdane/scripting/sample_scripts.h"

int main(int argc, char** argv) {
    std::string error;
    if (argc == 4 && std::string(argv[1]) == "--icons") {
        if (kolta::verdane::write_desktop_icons(argv[2], argv[3], error)) return 0;
        std::fprintf(stderr, "samplegen: %s\n", error.c_str());
        return 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: samplegen FOLDER | samplegen --icons FOLDER NAME\n");
        return 2;
    }
    if (!kolta::verdane::write_sample_images(argv[1], error) ||
        !kolta::verdane::write_sample_animations(argv[1], error) ||
        !kolta::verdane::write_sample_dialog_assets(argv[1], error) ||
        !kolta::verdane::write_sample_farm_widgets(argv[1], error) ||
        !kolta::verdane::write_sample_hud(argv[1], error) ||
        !kolta::verdane::write_sample_panels(argv[1], error) ||
        !kolta::verdane::write_sample_between_days(argv[1], error) ||
        !kolta::verdane::write_sample_farm_screens(argv[1], error) ||
        !kolta::verdane::write_sample_farm_shop(argv[1], error) ||
        !kolta::verdane::write_sample_main_menu(argv[1], error) ||
        !kolta::verdane::write_sample_menu_screens(argv[1], error) ||
        !kolta::fw_game::lw_engine::write_sample_scene(argv[1], error) ||
        !kolta::fw_game::lw_engine::write_sample_screens(argv[1], error) ||
        !kolta::verdane::write_sample_farm_art(argv[1], error) ||
        !kolta::verdane::write_sample_quests(argv[1], error) ||
        !kolta::verdane::write_sample_quest_dialog(argv[1], error) ||
        !kolta::verdane::write_startup_data(argv[1], error) ||
        !kolta::verdane::write_sample_scroll_bar(argv[1], error) ||
        !kolta::verdane::write_sample_scripts(argv[1], error) ||
        !kolta::verdane::write_sample_town(argv[1], error) ||
        !kolta::verdane::write_sample_editor(argv[1], error) ||
        !kolta::verdane::write_sample_hidden_mini_game(argv[1], error) ||
        !kolta::verdane::write_installed_group_state(argv[1], error)) {
        std::fprintf(stderr, "samplegen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
