#include "fw_game/lw_engine/game/engine_screen_system.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "framework/fakes.h"
#include "framework/images/memory_image.h"
#include "framework/render/d3d_screen_image.h"
#include "framework/widgets/widget_manager.h"
#include "fw_game/game_resources.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/game_screen.h"
#include "fw_game/lw_engine/game/game_session.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"

using namespace lw_engine_fakes;
namespace logic = kolta::fw_game::logic;

namespace {

TEST(TextCursorPlacement, TheCentreKeepsTheTextOnScreen) {
    struct Case {
        int x, y;
        kolta::math::Point2<int> centre;
    };
    // A 60 x 20 text in an 800 x 600 area.
    const Case cases[] = {{400, 300, {400, 300}}, {10, 5, {30, 10}}, {798, 599, {800 - 30, 600 - 10}}, {770, 590, {770, 590}}};
    for (const Case& c : cases)
        EXPECT_EQ(text_cursor_centre(c.x, c.y, 60, 20, 800, 600), c.centre) << c.x << "," << c.y;
}

TEST(TextCursorPlacement, BesideAPointerOnlyExactAlignmentWordsCount) {
    struct Case {
        const char* h;
        const char* v;
        kolta::math::Point2<int> corner;
    };
    const Case cases[] = {
        {"left", "top", {110, 205}},   {"right", "bottom", {50, 185}}, {"center", "center", {80, 195}},
        {"Right", "Bottom", {110, 205}}, {"anything", "", {110, 205}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text_pointer_corner(100, 200, 60, 20, 800, 600, {10, 5}, c.h, c.v), c.corner) << c.h;
    EXPECT_EQ(text_pointer_corner(790, 590, 60, 20, 800, 600, {10, 5}, "left", "top"),
              (kolta::math::Point2<int>{740, 580}))
        << "held inside the area";
    EXPECT_EQ(text_pointer_corner(-50, -50, 60, 20, 800, 600, {0, 0}, "left", "top"), (kolta::math::Point2<int>{0, 0}));
}

class ScratchSystem : public Quillmere3ScreenSystem {
public:
    explicit ScratchSystem(Fw::WidgetManager* widgets) : Quillmere3ScreenSystem(nullptr, widgets) {}
    std::shared_ptr<logic::BaseGameSession> create_session() override {
        return std::make_shared<Quillmere3GameSession>("profiles");
    }
};

class EngineScreenSystemTest : public EngineGameTest {
protected:
    void SetUp() override {
        EngineGameTest::SetUp();
        const auto source = (std::filesystem::path(KOLTA_TEST_DATA_DIR) / ".." / ".." / "data" / "fonts").lexically_normal();
        std::filesystem::create_directories("data");
        std::filesystem::copy(source, "data/fonts", std::filesystem::copy_options::recursive);
        write_file("lang.xml", "<root><gui><cursors><text><inventory font=\"by_name\"/></text></cursors></gui></root>");
        registry.register_property_manager(kolta::fw::lang_property_manager_id, "lang.xml");
        system.init();
        system.session()->game_resources =
            std::make_shared<kolta::fw_game::GameResources>("data", "data_en", "fonts", "gui", "sounds");
        system.session()->game_resources->fill();
    }
    void TearDown() override {
        if (system.session()->game()) system.session()->detach_game();
        system.calculate();
        EngineGameTest::TearDown();
    }

    fw_test::TestApp app;
    Fw::WidgetManager widgets{nullptr};
    ScratchSystem system{&widgets};
};

TEST_F(EngineScreenSystemTest, TheInventoryCursorReadsTheTextPointerSettingsAndForcesCustomCursors) {
    app.SetCustomCursorsEnabled(false);
    auto drawer = system.create_cursor_drawer("text(inventory, apple, normal)");
    ASSERT_TRUE(drawer) << "custom cursors were switched on for the text";
    EXPECT_TRUE(app.custom_cursors_);
    EXPECT_TRUE(system.custom_cursors_forced());
    const auto* pointer = system.cursor_params("text_normal");
    ASSERT_TRUE(pointer);
    ASSERT_TRUE(pointer->holder);
    EXPECT_EQ(pointer->holder->path(), "root/gui/cursors/custom/text_normal");
    EXPECT_EQ(pointer->h_align, "left");
    ASSERT_TRUE(system.cursor_params("text"));
    EXPECT_TRUE(system.cursor_params("text")->force_custom);

    // The next cursor ends the forced custom cursors.
    EXPECT_EQ(system.map_cursor(0), 0);
    EXPECT_FALSE(system.custom_cursors_forced());
    EXPECT_FALSE(app.custom_cursors_);
}

TEST_F(EngineScreenSystemTest, ACursorChangeByTheFrameworkEndsForcedCustomCursorsToo) {
    app.SetCustomCursorsEnabled(false);
    ASSERT_TRUE(system.create_cursor_drawer("text(inventory, apple)"));
    app.SetCursor(1);
    system.after_calculate();
    EXPECT_FALSE(system.custom_cursors_forced());
    EXPECT_FALSE(app.custom_cursors_);
    EXPECT_EQ(system.last_cursor(), 1);
}

TEST_F(EngineScreenSystemTest, PlainCursorsAreOnlyDrawnWithCustomCursorsOn) {
    app.SetCustomCursorsEnabled(false);
    EXPECT_FALSE(system.create_cursor_drawer("open_container")) << "no force_custom: the hand cursor stands in";
    EXPECT_FALSE(system.custom_cursors_forced());
    ASSERT_TRUE(system.cursor_params("open_container"));
    EXPECT_EQ(system.cursor_params("open_container")->holder->path(), "root/gui/cursors/custom/open_container");
}

TEST_F(EngineScreenSystemTest, TextPicturesAreCachedInTheCurrentScenesResourcesOnly) {
    app.SetCustomCursorsEnabled(true);
    const std::string name = "text(inventory, apple)";
    auto first = std::dynamic_pointer_cast<Fw::CursorImageDrawer>(system.create_cursor_drawer(name));
    auto second = std::dynamic_pointer_cast<Fw::CursorImageDrawer>(system.create_cursor_drawer(name));
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(first->image()) << "the style's font is among the resources";
    EXPECT_NE(first->image(), second->image()) << "without a current scene each cursor renders its own";

    auto game = sample_game();
    system.session()->attach_game(game, true);
    system.session()->update(0.0f);
    auto scene = std::dynamic_pointer_cast<BrevinorScene>(game->current_scene());
    ASSERT_TRUE(scene && scene->scene_resources());
    auto third = std::dynamic_pointer_cast<Fw::CursorImageDrawer>(system.create_cursor_drawer(name));
    auto fourth = std::dynamic_pointer_cast<Fw::CursorImageDrawer>(system.create_cursor_drawer(name));
    ASSERT_TRUE(third && fourth);
    EXPECT_EQ(third->image(), fourth->image());
    EXPECT_EQ(scene->scene_resources()->cached_text_image(name), third->image());
}

}  // namespace
