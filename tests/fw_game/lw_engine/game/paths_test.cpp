#include "fw_game/lw_engine/game/paths.h"

#include <gtest/gtest.h>

#include "fw_game/fakes.h"

using namespace kolta::fw_game::lw_engine;

namespace {

// The objects-folder table is read from each test's own scenario.
class PathsTest : public fw_game_fakes::ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        forget_scenario_objects_folders();
    }
    void TearDown() override {
        forget_scenario_objects_folders();
        ScratchFolderTest::TearDown();
    }
};

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(PathsTest, FileBuildersJoinTheirPieces) {
    EXPECT_TRUE(ends_with(saved_game_file("7", 0), "profiles/7/game.sav"));
    EXPECT_TRUE(ends_with(saved_game_file("7", 3), "profiles/7/game3.sav"));
    EXPECT_TRUE(ends_with(saved_game_file("7", 10), "profiles/7/game10.sav"));
    EXPECT_EQ(song_file("menu", 0), "data/musics/menu.ogg");
    EXPECT_EQ(song_file("menu", 2), "data/musics/menu_2.ogg");
    EXPECT_EQ(sound_file("click"), "data/sounds/click");
    EXPECT_EQ(in_game_menu_button_sound(), "data/sounds/in_game_menu_button_%state%");
    EXPECT_EQ(scenario_file(), "xml/scenario.xml");
    EXPECT_EQ(user_defined_actions_file(), "xml/user_defined.xml");
    EXPECT_EQ(scene_sound_resource_name("bell"), "sounds/bell");
}

TEST_F(PathsTest, UserIdsThatLeaveTheirFolderAreRefused) {
    for (const char* id : {"", "..", ".", "a/b", "a\\b", "../x"}) {
        EXPECT_EQ(saved_game_file(id, 0), "") << id;
    }
    EXPECT_FALSE(saved_game_file("a..b", 1).empty());
}

TEST_F(PathsTest, ObjectsFolderComesFromTheScenarioAndTheLaterDuplicateWins) {
    write_file("xml/scenario.xml",
               "<root><lw_engine><scenario><scenes>"
               "<hall objects_folder=\"first\"/><garden/><hall objects_folder=\"second\"/>"
               "</scenes></scenario></lw_engine></root>");
    EXPECT_EQ(scene_objects_path("hall", ""), "data/objects/second");
    EXPECT_EQ(scene_objects_path("garden", ""), "data/objects/garden");
    EXPECT_EQ(scene_objects_path("cellar", "box"), "data/objects/cellar/sub_scenes/box");
    EXPECT_EQ(scene_sound_file("bell", "hall"), "data/objects/second/sounds/bell");
    EXPECT_EQ(scene_mini_games_folder("hall"), "data/objects/second/mini_games");
}

TEST_F(PathsTest, MissingScenarioFallsBackToTheSceneName) {
    EXPECT_EQ(scene_objects_path("hall", ""), "data/objects/hall");
}

TEST_F(PathsTest, ObjectNamesAndKeys) {
    EXPECT_EQ(object_key("", "vase"), "vase");
    EXPECT_EQ(object_key("box", "vase"), "sub_scenes/box/vase");
    EXPECT_EQ(shadow_image_name("", "vase"), "shadows/vase_shadow");
    EXPECT_EQ(shadow_image_name("box", "vase"), "sub_scenes/box/shadows/vase_shadow");
    EXPECT_EQ(object_image_file("hall", "box", "vase"), "data/objects/hall/sub_scenes/box/vase.png");
    EXPECT_EQ(scene_objects_key("hall", ""), "root/scenes/hall/objects");
    EXPECT_EQ(scene_object_key("hall", "box", "vase"), "root/scenes/hall/sub_scenes/box/objects/vase");
    EXPECT_EQ(scene_on_hint_key("hall"), "root/scenes/hall/stored_actions/on_hint");
    EXPECT_EQ(scene_task_hint_key("hall", "t"), "root/scenes/hall/tasks/t/hint");
    EXPECT_EQ(scene_lua_script_key("hall", "s"), "root/scenes/hall/lua_scripts/s");
    EXPECT_EQ(global_item_key("", "key"), "root/scenes/common_scene/objects/key");
    EXPECT_EQ(global_item_key("ch2", "key"), "root/scenes/common_scene/objects/ch2/key");
    EXPECT_EQ(object_names_key("hall", "", "vase"), "root/object_names/hall/@vase");
    EXPECT_EQ(object_names_key("hall", "box", "vase"), "root/object_names/hall/box/@vase");
    EXPECT_EQ(custom_cursor_key("saw"), "root/gui/cursors/custom/saw");
    EXPECT_EQ(text_cursor_key("big"), "root/gui/cursors/text/big");
}

TEST_F(PathsTest, SplitSubSceneName) {
    struct Case {
        const char* name;
        const char* sub_scene;
        const char* rest;
    };
    for (const Case& c : {Case{"sub_scenes/box/vase", "box", "vase"}, Case{"sub_scenes/box/a/b", "box", "a/b"},
                          Case{"sub_scenes/box", "", "sub_scenes/box"}, Case{"vase", "", "vase"}}) {
        std::string rest = "x";
        EXPECT_EQ(split_sub_scene_name(c.name, &rest), c.sub_scene) << c.name;
        EXPECT_EQ(rest, c.rest) << c.name;
    }
    EXPECT_EQ(split_sub_scene_name("sub_scenes/a/b", nullptr), "a");
}

TEST_F(PathsTest, HintIndicatorWithoutApplicationIsNotWide) {
    EXPECT_EQ(hint_indicator_path(), "root/gui/interface/hint/indicator");
}

}  // namespace
