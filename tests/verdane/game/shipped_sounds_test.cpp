// Sounds the built game ships in its paks for what a farm day, the shops and the mini games
// play: a sound the game cannot load is left silent and logged, once a frame for the ones
// played while a state lasts (a drying plant), and the placeholder the game writes for it
// cannot be written into an installed game. The places' ambient lists name their units
// 1, 2, ... as the player reads them, each with a sound that is in the paks.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <string>

#include "framework/paks/pak_interface.h"
#include "kolta/string_helpers.h"
#include "verdane/game/fakes.h"
#include "verdane/sample_data_dir.h"

namespace {

namespace fs = std::filesystem;

class ShippedSoundsTest : public verdane_game_fakes::GameFolderTest {
protected:
    void SetUp() override {
        GameFolderTest::SetUp();
        ASSERT_TRUE(GlobalPakInterface().MountPak((game_folder_ / "main.pak").string()));
    }
    // In the paks themselves: a file beside the program (a placeholder an earlier run
    // wrote) does not count.
    static bool shipped(const std::string& sound) { return GlobalPakInterface().IsInPaksAnyExtension(sound); }
};

TEST_F(ShippedSoundsTest, EverySoundTheFarmsRoadPlaysIsInThePaks) {
    // What a new game's first days play: the day, the field's plants and bugs, the
    // gathering, the seedling and bouquet shops, the baker's mini games.
    const char* const played[] = {
        "day_start", "day_end", "tick", "night",
        "vegetation_buy", "vegetation_upgrade", "vegetation_sell", "vegetation_pour", "vegetation_hunger",
        "vegetation_degrade", "die_vegetation", "no_water",
        "product_appear", "product_harvest", "drop_bug_prize", "critial_attack", "bug_simple_sword_hit",
        "bug_beetle_die", "bug_snail_die", "bug_wasp_die",
        "bouquet_submited", "bouquet_shop/place_in_bouquet_product", "sell_one", "sell_all", "result_screen",
        "buy_water", "buy_water_all",
        "mini_games/flycatcherminigame/start_show_want_bugs", "mini_games/flycatcherminigame/select_bug",
        "mini_games/flycatcherminigame/flycathcer_eat_bug", "mini_games/flycatcherminigame/flycathcer_eat_wrong_bug",
        "take_item_by_name", "miss_click", "hint"};
    std::string missing;
    for (const char* sound : played)
        if (!shipped(std::string("data/sounds/") + sound)) missing += std::string(sound) + " ";
    EXPECT_EQ(missing, "") << "not in the paks";
}

TEST_F(ShippedSoundsTest, EveryAmbientListNamesItsUnitsFromOneWithSoundsInThePaks) {
    int lists = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(KOLTA_SAMPLE_DATA_DIR) / "xml" / "ambients")) {
        pugi::xml_document file;
        ASSERT_TRUE(file.load_file(entry.path().c_str())) << entry.path();
        for (const pugi::xpath_node& found : file.select_nodes("//ambient")) {
            const pugi::xml_node list = found.node();
            ++lists;
            const int count = list.attribute("audio_count").as_int();
            EXPECT_GT(count, 0) << entry.path().filename();
            for (int number = 1; number <= count; ++number) {
                const std::string unit = "audio." + kolta::format_index(number);
                const pugi::xml_node node = list.child(unit.c_str());
                ASSERT_TRUE(node) << entry.path().filename() << ": no " << unit;
                const std::string path = node.attribute("path").value();
                EXPECT_FALSE(path.empty()) << entry.path().filename() << ": " << unit << " plays nothing";
                EXPECT_TRUE(shipped("data/" + path)) << entry.path().filename() << ": " << path;
            }
        }
    }
    EXPECT_GE(lists, 3) << "the map's, the town's and the fly-catcher's";
}

}  // namespace
