// The in-game menu: back and Escape close it alike; exit from the farm saves nothing at
// the click, exit from the mini game saves once at once and spares the main menu its own
// save only when the save was written; a written slot closes the menu and asks for the
// saved message; its window takes the size of its picture.
#include "verdane/screens/menus/game_menu_screen.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "kolta/fw/gui/screens/screen_control.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/saved_games.h"
#include "verdane/screens/fakes.h"
#include "verdane/screens/menus/save_game_screen.h"
#include "verdane/widgets/string_button.h"

namespace {

using kolta::verdane::GameMenuScreen;

class Base : public kolta::verdane::VDBasicScreen {
public:
    explicit Base(kolta::screens::ScreenSystem* system) : VDBasicScreen(system, "root/base", "base") {}
};

class GameMenuScreenTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        system().push(std::make_shared<Base>(&system()));
        frame();
    }
    std::shared_ptr<GameMenuScreen> open(kolta::screens::ScreenSystem* mini_game = nullptr) {
        auto menu = std::make_shared<GameMenuScreen>(host(), mini_game);
        system().push_over(menu);
        frames(3);
        return menu;
    }
};

TEST_F(GameMenuScreenTest, BackAndEscapeCloseItAlike) {
    auto menu = open();
    ASSERT_EQ(top_name(), "game_menu_screen");
    key(27);
    frames(2);
    EXPECT_EQ(top_name(), "base");
    menu = open();
    menu->back_button().set_on_click(nullptr);
    menu->close_menu();
    frames(2);
    EXPECT_EQ(top_name(), "base");
}

TEST_F(GameMenuScreenTest, ExitFromTheFarmSetsTheLeaveRequestAndSavesNothing) {
    auto menu = open();
    menu->leave_game();
    frames(2);
    EXPECT_TRUE(fake_host().leave);
    EXPECT_EQ(fake_host().saves, 0);
    EXPECT_EQ(fake_host().main_menu_returns, 0);
    EXPECT_EQ(top_name(), "base");
}

TEST_F(GameMenuScreenTest, ExitFromTheMiniGameSavesOnceAtOnceAndMarksOnlyAWrittenSave) {
    kolta::screens::ScreenSystem mini_game;
    struct Case {
        bool written;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        fake_host().saves = 0;
        fake_host().save_result = c.written;
        fake_host().saved_before_leaving = !c.written;
        auto menu = open(&mini_game);
        menu->leave_game();
        EXPECT_EQ(fake_host().saves, 1);
        EXPECT_EQ(fake_host().saved_before_leaving, c.written);
        EXPECT_EQ(fake_host().main_menu_returns, c.written ? 1 : 2);
        EXPECT_FALSE(fake_host().leave);
        system().pop();
        frames(2);
    }
}

TEST_F(GameMenuScreenTest, AWrittenSlotClosesTheMenuAndAsksForTheSavedMessage) {
    kolta::verdane::register_farm_classes();
    const auto folder = std::filesystem::absolute("scratch_game_menu_saves");
    std::filesystem::remove_all(folder);
    kolta::verdane::SavedGames store(folder.string(), nullptr);
    store.create_game("adventure");
    fake_host().store = &store;
    fake_host().running = store.game();

    auto menu = open();
    // Leaving the save screen without saving keeps the menu.
    menu->open_save();
    run(0.3f);
    ASSERT_EQ(top_name(), "save_game_screen");
    key(27);
    run(0.1f);
    EXPECT_EQ(top_name(), "game_menu_screen");
    EXPECT_EQ(fake_host().saved_messages, 0);

    menu->open_save();
    run(0.3f);
    auto save = menu->save_game_screen();
    ASSERT_TRUE(save);
    save->select_entry(2);
    frames(4);
    EXPECT_TRUE(save->saved());
    EXPECT_EQ(fake_host().saved_messages, 1);
    EXPECT_EQ(top_name(), "base");
    EXPECT_FALSE(menu->save_game_screen());
    fake_host().running = nullptr;
    fake_host().store = nullptr;
    std::filesystem::remove_all(folder);
}

TEST_F(GameMenuScreenTest, ItsWindowTakesTheSizeOfItsPictureAndTheWindowsWithoutOne) {
    auto menu = std::make_shared<GameMenuScreen>(host());
    EXPECT_EQ(menu->control().get_dimensions().width, 1024);
    EXPECT_EQ(menu->control().get_dimensions().height, 768);
    auto picture = std::make_shared<Fw::MemoryImage>();
    picture->Create(300, 420);
    resources.images["data/game/game_menu"] = picture;
    auto pictured = std::make_shared<GameMenuScreen>(host());
    EXPECT_EQ(pictured->control().get_dimensions().width, 300);
    EXPECT_EQ(pictured->control().get_dimensions().height, 420);
}

}  // namespace
