#include "fw_game/lw_engine/game_objects/tasks_control.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/images/graphics.h"
#include "fw_game/game_resources.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game_objects/hint_game_object.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/controls/input.h"
#include "kolta/fw/gui/skins/skin.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"

namespace {

using namespace lw_engine_fakes;

class TasksControlTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        write_file("lang.xml", R"(<root><gui><tasks first_line_offset="5; 6" line_offset="0; 20"/></gui></root>)");
        registry.register_property_manager(kolta::fw::lang_property_manager_id, "lang.xml");
        skins = std::make_unique<gui_test::Skins>(scratch, "<root/>", R"(<root><tasks a="Apple"/></root>)");
        write_level("");
        open_scene();
        hint = std::make_shared<HintGameObject>();
        game->add_object(hint);
        tasks = std::make_shared<TasksGameObject>();
        game->add_object(tasks);
        panel = std::dynamic_pointer_cast<TasksControl>(tasks->control());
        ASSERT_TRUE(panel);
        panel->set_font(font);
        seen = std::make_unique<ActionsByType>(session.action_dispatcher(),
                                               std::initializer_list<kolta::fw_game::logic::ActionType>{
                                                   custom_action_action()});
    }
    void TearDown() override {
        seen.reset();
        panel.reset();
        skins.reset();
        SceneObjectsTest::TearDown();
    }
    void run(const std::string& kind, const std::string& name) {
        kolta::fw_game::NamedProperties block(kind);
        block.parameters["name"] = name;
        session.action_dispatcher().dispatch(CustomAction(block));
    }
    bool move_to(int x, int y, kolta::fw::Control* taken_by = nullptr) {
        input.set_cursor_position({x, y});
        kolta::fw::PositionEvent event(input, 0, 0);
        if (taken_by) event.set_processed_by(taken_by);
        return panel->process_event(event);
    }

    gui_test::Scratch scratch{"tasks_control"};
    std::unique_ptr<gui_test::Skins> skins;
    std::shared_ptr<gui_test::BoxFont> font = std::make_shared<gui_test::BoxFont>(10, 20, 15);
    std::shared_ptr<HintGameObject> hint;
    std::shared_ptr<TasksGameObject> tasks;
    std::shared_ptr<TasksControl> panel;
    std::unique_ptr<ActionsByType> seen;
    kolta::fw::Input input;
};

TEST_F(TasksControlTest, LinesFollowTheActiveTasksOneFrameLate) {
    for (const char* name : {"a", "b", "c"}) run("activate_task", name);
    EXPECT_TRUE(panel->lines().empty()) << "laid out at the next update";
    panel->on_update(0.1f);
    ASSERT_EQ(panel->lines().size(), 3u);
    EXPECT_EQ(panel->lines()[0].text, L"Apple");
    EXPECT_EQ(panel->lines()[1].text, L"b") << "a task the language file lacks shows its name";
    EXPECT_TRUE(skins->main().exists("root/tasks/@b"));

    skins->main().set_text("root/tasks/@a", L"Pear");
    run("set_task_complete", "b");
    panel->on_update(0.1f);
    ASSERT_EQ(panel->lines().size(), 2u);
    const auto& a = panel->lines()[0];
    const auto& c = panel->lines()[1];
    EXPECT_EQ(a.text, L"Apple") << "a shown line keeps its text";
    EXPECT_EQ(std::make_pair(a.x, a.y), std::make_pair(5, 6));
    EXPECT_EQ(std::make_pair(c.x, c.y), std::make_pair(5, 26)) << "one line offset apart";
    EXPECT_EQ(a.width, 50);
    EXPECT_EQ(a.height, 20);
}

TEST_F(TasksControlTest, TheLineUnderTheCursorIsHighlighted) {
    run("activate_task", "a");
    panel->on_update(0.1f);
    EXPECT_TRUE(move_to(10, 10));
    EXPECT_EQ(panel->hovered_task(), "a");
    auto canvas = filled_image(200, 100, 0);
    Fw::Graphics graphics(canvas.get());
    panel->on_draw(&graphics);
    ASSERT_EQ(font->calls.size(), 1u);
    EXPECT_EQ(font->calls[0].y, 6 + 15) << "drawn on the ascent line";
    EXPECT_EQ(font->calls[0].color.mRed, panel->active_color.mRed);
    EXPECT_FALSE(move_to(10, 60));
    EXPECT_EQ(panel->hovered_task(), "");
    move_to(10, 10);
    EXPECT_FALSE(move_to(10, 10, panel.get())) << "another control took the event";
    EXPECT_EQ(panel->hovered_task(), "");
}

TEST_F(TasksControlTest, AClickOnALineAsksForItsHint) {
    run("activate_task", "a");
    panel->on_update(0.1f);
    hint->set_energy(0.25f);
    seen->seen.clear();
    input.set_cursor_position({10, 10});
    EXPECT_TRUE(panel->process_event(kolta::fw::SelectPressEvent(input)));
    ASSERT_FALSE(seen->seen.empty());
    EXPECT_EQ(seen->seen[0], "custom_action:set_hint name=root/hints/@cant_hint_low_battery");
    input.set_cursor_position({10, 90});
    EXPECT_FALSE(panel->process_event(kolta::fw::SelectPressEvent(input)));
}

TEST_F(TasksControlTest, InDesignModeTheFontIsChosenFromTheGamesFonts) {
    kolta::properties::PropertyValueSelecters selecters;
    kolta::properties::set_property_value_selecters(&selecters);
    TasksControl designed(*tasks);
    kolta::properties::set_property_value_selecters(nullptr);
    const auto offered = selecters.find(TasksControl::layout_path, "font");
    ASSERT_TRUE(offered) << "the property window offers a list for the lines' font";
    EXPECT_EQ(offered, kolta::fw_game::GameResources::font_selecter());

    const auto source = (std::filesystem::path(KOLTA_TEST_DATA_DIR) / ".." / ".." / "data").lexically_normal();
    std::filesystem::copy(source / "fonts", "data/fonts", std::filesystem::copy_options::recursive);
    kolta::fw_game::GameResources game_resources("data", "data_en", "fonts", "gui", "sounds");
    game_resources.fill();
    const auto fonts = kolta::fw_game::GameResources::font_selecter();
    std::vector<std::string> names;
    for (int i = 0; i < fonts->item_count(); ++i) names.push_back(fonts->item(i));
    EXPECT_EQ(names, (std::vector<std::string>{"by_name", "by_name_small", "default", "verdane_title"}))
        << "the sample fonts";
    EXPECT_EQ(fonts->item(fonts->item_count()), nullptr);
    EXPECT_EQ(fonts->item(-1), nullptr);
}

TEST_F(TasksControlTest, WithoutAFontOnlyTheBackgroundShows) {
    panel->set_font(nullptr);
    run("activate_task", "a");
    panel->on_update(0.1f);
    EXPECT_TRUE(panel->lines().empty());
    input.set_cursor_position({10, 10});
    EXPECT_FALSE(panel->process_event(kolta::fw::SelectPressEvent(input)));
}

}  // namespace
