// The games scene as samplegen writes it, played with the mouse: each game is started by
// its object's action, played through its control's events, saved and read back half-way,
// and won; its completion mark is the custom action that ends it.
#include "fw_game/lw_engine/samples/sample_games.h"

#include <gtest/gtest.h>

#include <sstream>

#include "fw_game/lw_engine/actions/trigger_scene_object.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/mini_games/bee_rondo_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/find_differencies_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/pipes_mini_game_control.h"
#include "fw_game/lw_engine/mini_games/pipes_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/shyup_mini_game_control.h"
#include "fw_game/lw_engine/mini_games/shoot_bats_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/shyup_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/star_sky_mini_game_control.h"
#include "fw_game/lw_engine/mini_games/star_sky_mini_game_scene_object.h"
#include "fw_game/lw_engine/controls/star_sky_renderables.h"
#include "fw_game/lw_engine/mini_games/swap_blocks_mini_game_scene_object.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/objects/core/material_scene_object.h"
#include "fw_game/lw_engine/objects/core/scene_objects_loader.h"
#include "fw_game/lw_engine/objects/renderables/take_renderables.h"
#include "fw_game/lw_engine/objects/renderables/alpha_fader_image_renderable.h"
#include "kolta/fw/gui/controls/image_buttons.h"
#include "kolta/fw/gui/controls/input.h"
#include "kolta/io/stream.h"

namespace {

using namespace lw_engine_fakes;
using Point = kolta::math::Point2<int>;

template <class T>
std::shared_ptr<T> round_trip(const T& object) {
    std::stringbuf buffer{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&buffer);
        object.save(out);
    }
    auto loaded = std::make_shared<T>();
    kolta::io::IStream in(&buffer);
    loaded->load(in);
    return in.ok() ? loaded : nullptr;
}

class SampleGamesTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        registry.register_property_manager(sample_games_scene, "xml/levels/engine_games.xml");
        scene = std::make_shared<BrevinorScene>(sample_games_scene);
        resources = std::make_shared<SceneResourcesObject>();
        scene->add_object(resources);
        resources->prepare_load(sample_games_scene);
        resources->load_all();
        game = std::make_shared<kolta::fw_game::logic::BaseGame>();
        game->add_object(scene);
        subscriptions = std::make_unique<kolta::fw_game::logic::ActionSubscriptions>(session.action_dispatcher());
        subscriptions->subscribe(custom_action_action(), [this](const kolta::fw_game::logic::BaseAction& action) {
            const auto& block = static_cast<const CustomAction&>(action).block;
            std::string name;
            block.get_string("name", name);
            actions.push_back(block.name + ":" + name);
        });
        session.attach_game(game, false);
    }
    void TearDown() override {
        subscriptions.reset();
        SceneObjectsTest::TearDown();
    }
    void frame(float dt = 0.1f) {
        if (const auto current = scene->active_mini_game())
            if (const auto transition = current->transition()) transition->on_update(dt);
        scene->update(dt);
    }
    template <class T>
    std::shared_ptr<T> find() const {
        for (const auto& object : scene->objects())
            if (auto found = std::dynamic_pointer_cast<T>(object)) return found;
        return nullptr;
    }
    bool ran(const std::string& action) const { return std::find(actions.begin(), actions.end(), action) != actions.end(); }

    std::unique_ptr<kolta::fw_game::logic::ActionSubscriptions> subscriptions;
    std::vector<std::string> actions;
    kolta::fw::Input input;
};

TEST_F(SampleGamesTest, PipesIsWonByTurningFivePieces) {
    scene->start_mini_game("pipes", "pipes");
    auto host = find<PipesMiniGameSceneObject>();
    ASSERT_TRUE(host);
    frame();
    ASSERT_TRUE(host->control() && host->fade_in());
    host->fade_in()->update(2.5f);
    EXPECT_EQ(host->board().width(), 4u);
    EXPECT_EQ(host->board().chains().size(), 2u);
    EXPECT_EQ(host->piece_images().size(), 11u);
    EXPECT_EQ(host->control()->cell_width(), 64);
    const auto click = [&](uint32_t x, uint32_t y, bool left) {
        input.set_cursor_position({384 + 64 * int(x) + 32, 224 + 64 * int(y) + 32});
        if (left)
            host->control()->process_event(kolta::fw::SelectPressEvent(input));
        else
            host->control()->process_event(kolta::fw::ContextPressEvent(input));
        for (int i = 0; i < 2; ++i) frame();
    };
    click(1, 0, true);
    click(2, 0, true);
    ASSERT_FALSE(host->board().is_solved());

    // Saved half-way and read back in its place.
    auto loaded = round_trip(*host);
    ASSERT_TRUE(loaded);
    auto removed = scene->remove_object(host.get());
    host = loaded;
    scene->add_object(host);
    frame();
    ASSERT_TRUE(host->control());
    EXPECT_TRUE(host->control()->is_visible()) << "no fade for a restored game";

    click(1, 2, true);
    click(1, 2, true);
    click(1, 3, false);
    EXPECT_FALSE(host->control()->submit_button()->is_visible());
    click(2, 3, true);
    ASSERT_TRUE(host->board().is_solved());
    ASSERT_TRUE(host->control()->submit_button()->is_visible());
    host->control()->submit_button()->set_selected(true);
    ASSERT_TRUE(host->is_solved());
    frame();
    ASSERT_TRUE(host->fade_out());
    host->fade_out()->update(2.5f);
    frame();
    EXPECT_TRUE(ran("set_global_mark:games_pipes_won"));
    EXPECT_FALSE(find<PipesMiniGameSceneObject>());
}

TEST_F(SampleGamesTest, StarSkyIsWonByDrawingBothFigures) {
    scene->start_mini_game("star_sky", "star_sky");
    auto host = find<StarSkyMiniGameSceneObject>();
    ASSERT_TRUE(host);
    frame();
    ASSERT_TRUE(host->control() && host->fade_in());
    host->fade_in()->update(2.5f);
    EXPECT_EQ(host->stars_count(), 7u);
    ASSERT_EQ(host->constellations_count(), 2u);
    EXPECT_EQ(host->constellation(0).stars(), (std::vector<std::string>{"polaris", "bear/yildun", "bear/pherkad", "bear/kochab"}));
    EXPECT_EQ(host->constellation(1).stars(), (std::vector<std::string>{"altair", "deneb", "vega"}));
    EXPECT_EQ(host->find_star("bear/kochab")->star_position(), (Point{220, 300}));
    const auto click = [&](const std::string& star) {
        ASSERT_TRUE(host->find_star(star)) << star;
        input.set_cursor_position(host->find_star(star)->center());
        host->control()->process_event(kolta::fw::SelectPressEvent(input));
        frame();
    };
    for (const char* star : {"altair", "deneb", "vega"}) click(star);
    EXPECT_TRUE(host->constellation(1).is_complete());

    // Saved half-way and read back in its place.
    auto loaded = round_trip(*host);
    ASSERT_TRUE(loaded);
    auto removed = scene->remove_object(host.get());
    host = loaded;
    scene->add_object(host);
    frame();
    ASSERT_TRUE(host->control());
    EXPECT_FALSE(host->fade_in()) << "no fade for a restored game";
    EXPECT_TRUE(host->constellation(1).is_complete());

    for (const char* star : {"polaris", "bear/yildun", "bear/pherkad", "bear/kochab"}) click(star);
    ASSERT_TRUE(host->is_complete());
    for (int i = 0; i < 40 && !host->fade_out(); ++i) frame();
    ASSERT_TRUE(host->fade_out());
    EXPECT_TRUE(ran("set_global_mark:games_star_sky_won"));
    host->fade_out()->update(2.5f);
    frame();
    EXPECT_FALSE(find<StarSkyMiniGameSceneObject>());
}

TEST_F(SampleGamesTest, ShyupIsWonByWeighingTheJarsAndSortingThem) {
    scene->start_mini_game("shyup", "shyup");
    auto host = std::dynamic_pointer_cast<ShyupMiniGameSceneObject>(scene->active_mini_game());
    ASSERT_TRUE(host);
    for (int i = 0; i < 2; ++i) frame();
    while (host->transition()) frame();
    ASSERT_TRUE(host->game_control());
    ASSERT_EQ(host->items().size(), 3u);
    const Point area{212, 134};
    const auto drag = [&](size_t item, Point to) {
        const Point from = host->items()[item].position();
        auto& control = *host->game_control();
        input.set_cursor_position({area.x + from.x + 10, area.y + from.y + 10});
        control.process_event(kolta::fw::SelectPressEvent(input));
        input.set_cursor_position({area.x + to.x + 10, area.y + to.y + 10});
        control.process_event(kolta::fw::PositionEvent(input, 0, 0));
        control.process_event(kolta::fw::SelectReleaseEvent(input));
        frame();
    };
    const Point probe{276, 220};
    const uint32_t weights[3] = {8, 3, 5};
    for (size_t i = 0; i < 3; ++i) {
        const Point before = host->items()[i].position();
        drag(i, probe);
        EXPECT_EQ(host->game_control()->game_control()->meter_text(), std::to_string(weights[i]));
        drag(i, before);
    }
    drag(1, {180, 380});
    ASSERT_TRUE(host->items()[1].is_placed());

    // Saved half-way, left, and read back as the scene's game.
    auto loaded = round_trip(*host);
    ASSERT_TRUE(loaded);
    host->set_leave(true);
    for (int i = 0; i < 30 && scene->active_mini_game(); ++i) frame();
    ASSERT_FALSE(scene->active_mini_game());
    host = loaded;
    scene->set_active_mini_game(host);
    scene->add_object(host);
    for (int i = 0; i < 2; ++i) frame();
    while (host->transition()) frame();
    ASSERT_TRUE(host->game_control());
    EXPECT_TRUE(host->items()[1].is_placed());

    drag(2, {276, 380});
    drag(0, {372, 380});
    ASSERT_TRUE(host->all_placed());
    ASSERT_TRUE(host->completion_fade());
    host->completion_fade()->update(2.5f);
    for (int i = 0; i < 30 && scene->active_mini_game(); ++i) frame();
    EXPECT_TRUE(ran("set_global_mark:games_shyup_won"));
}

TEST_F(SampleGamesTest, TheDifferencesAreFoundOnBothBoards) {
    scene->start_mini_game("find_differencies", "differences");
    auto host = find<FindDifferenciesMiniGameSceneObject>();
    ASSERT_TRUE(host);
    frame();
    ASSERT_TRUE(host->control() && host->fade_in());
    EXPECT_EQ(host->total_differences(), 3u);
    EXPECT_EQ(host->spot_count(), 4u);
    host->fade_in()->update(2.5f);
    const auto press = [&](Point at) {
        input.set_cursor_position(at);
        host->control()->process_event(kolta::fw::SelectPressEvent(input));
        frame();
    };
    const Point control{52, 160};
    press({control.x + 80 + 12, control.y + 330 + 10});
    EXPECT_EQ(host->found_differences(), 1u) << "the flower, on the first board";

    // Saved half-way and read back in its place.
    auto loaded = read_reference<FindDifferenciesMiniGameSceneObject>(saved_reference(host));
    ASSERT_TRUE(loaded);
    for (const auto& spot : host->spots()) auto gone = scene->remove_object(spot.get());
    auto removed = scene->remove_object(host.get());
    host = loaded;
    scene->add_object(host);
    frame();
    ASSERT_TRUE(host->control());
    EXPECT_EQ(host->found_differences(), 1u);

    press({control.x + 470 + 290 + 15, control.y + 60 + 3});
    EXPECT_EQ(host->found_differences(), 2u) << "the bird, on the second board";
    press({control.x + 200, control.y + 230});
    EXPECT_EQ(host->found_differences(), 3u) << "the window, by its almost opaque corner";
    ASSERT_TRUE(host->fade_out());
    host->fade_out()->update(2.5f);
    frame();
    EXPECT_TRUE(ran("set_global_mark:games_differences_won"));
    EXPECT_FALSE(find<FindDifferenciesMiniGameSceneObject>());
}

// The bees click in an order that hands every roll to a bee; each click lets its roll and
// turn run out before the next.
TEST_F(SampleGamesTest, TheBeeRondoHandsEveryRollToABee) {
    scene->start_mini_game("bee_rondo", "bee_rondo");
    auto host = std::dynamic_pointer_cast<BeeRondoMiniGameSceneObject>(scene->active_mini_game());
    ASSERT_TRUE(host);
    for (int i = 0; i < 2; ++i) frame();
    while (host->transition()) frame();
    ASSERT_TRUE(host->game_control() && host->game_control()->circle());
    EXPECT_TRUE(host->is_ready()) << "every roll and bee in place";
    const auto& circle = *host->game_control()->circle();
    ASSERT_EQ(circle.buttons().size(), 8u);
    EXPECT_EQ(circle.buttons()[2]->button->get_position(), (Point{488, 565}));
    EXPECT_EQ(circle.settings().opened_roll_from_center_distance, 124);
    const auto click = [&](size_t bee) {
        auto& button = *host->game_control()->circle()->buttons()[bee]->button;
        button.set_selected(true);
        button.set_selected(false);
        for (int i = 0; i < 8; ++i) {
            frame();
            // The last turn ends the game, and the game leaves with its control.
            if (!host->game_control()) return;
            host->game_control()->circle()->on_update(0.1f);
        }
    };
    const size_t order[] = {0, 2, 1, 2, 2, 4, 4, 3, 5, 7, 4, 6};
    for (size_t i = 0; i < 6; ++i) click(order[i]);

    // Saved half-way and read back in its place.
    auto loaded = round_trip(*host);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->data()->bee_rolls, host->data()->bee_rolls);
    host->set_leave(true);
    for (int i = 0; i < 30 && scene->active_mini_game(); ++i) frame();
    ASSERT_FALSE(scene->active_mini_game());
    host = loaded;
    scene->set_active_mini_game(host);
    scene->add_object(host);
    for (int i = 0; i < 2; ++i) frame();
    while (host->transition()) frame();
    ASSERT_TRUE(host->game_control());

    for (size_t i = 6; i < std::size(order); ++i) click(order[i]);
    EXPECT_TRUE(host->is_complete());
    EXPECT_EQ(host->data()->bee_rolls, std::vector<bool>(8, true));
    for (int i = 0; i < 30 && scene->active_mini_game(); ++i) frame();
    EXPECT_TRUE(ran("set_global_mark:games_bee_rondo_won"));
}

TEST_F(SampleGamesTest, SwapBlocksIsWonByTwoSwaps) {
    scene->start_mini_game("swap_blocks", "swap_blocks");
    auto host = std::dynamic_pointer_cast<SwapBlocksMiniGameSceneObject>(scene->active_mini_game());
    ASSERT_TRUE(host);
    for (int i = 0; i < 2; ++i) frame();
    while (host->transition()) frame();
    ASSERT_TRUE(host->game_control() && host->game_control()->board());
    EXPECT_EQ(host->game_control()->board()->cell_width(), 64u);
    ASSERT_EQ(host->data()->table.size(), 3u);
    EXPECT_FALSE(host->data()->is_solved());
    // Near the bottom edge of a cell the swap with the cell below is offered.
    const auto swap_down = [&](int column, int row) {
        auto& board = *host->game_control()->board();
        const Point origin = board.get_absolute_position();
        input.set_cursor_position({origin.x + 64 * column + 32, origin.y + 64 * row + 56});
        board.process_event(kolta::fw::PositionEvent(input, 0, 0));
        board.process_event(kolta::fw::SelectPressEvent(input));
        for (int i = 0; i < 6; ++i) {
            frame();
            host->game_control()->board()->on_update(0.1f);
        }
    };
    swap_down(0, 0);
    EXPECT_EQ(host->data()->table[0][0].type, "sun");

    auto loaded = round_trip(*host);
    ASSERT_TRUE(loaded);
    host->set_leave(true);
    for (int i = 0; i < 30 && scene->active_mini_game(); ++i) frame();
    host = loaded;
    scene->set_active_mini_game(host);
    scene->add_object(host);
    for (int i = 0; i < 2; ++i) frame();
    while (host->transition()) frame();
    ASSERT_TRUE(host->game_control());
    EXPECT_EQ(host->data()->table[0][0].type, "sun") << "the kept table";

    swap_down(2, 1);
    EXPECT_TRUE(host->data()->is_solved());
    EXPECT_TRUE(host->is_complete());
    for (int i = 0; i < 30 && scene->active_mini_game(); ++i) frame();
    EXPECT_TRUE(ran("set_global_mark:games_swap_blocks_won"));
}

// The scene's objects, its find-by-name task and its completion as the scenario builds them; the box
// switches the list to the bats and starts the game, three shots win it.
TEST_F(SampleGamesTest, TheBatsAreShotIntoTheirList) {
    set_by_name_list_panel_factory([](NecessaryObjectsByNameSceneObject& task) {
        return std::make_shared<ByNameTaskListPanel>(task);
    });
    SceneObjectList loaded;
    load_scene_objects(scene->name(), *resources, loaded);
    for (auto& object : loaded) scene->add_object(object);
    auto task = std::make_shared<NecessaryObjectsByNameSceneObject>();
    scene->add_object(task);
    auto complete = std::make_shared<CompleteConditionSceneObject>();
    complete->add_condition("necessary_objects_by_name_taked");
    scene->add_object(complete);
    std::vector<std::shared_ptr<TakeObjectRenderable>> flights;
    subscriptions->subscribe(kolta::fw_game::logic::add_renderable_action(),
                             [&flights](const kolta::fw_game::logic::BaseAction& action) {
                                 const auto& added = static_cast<const kolta::fw_game::logic::AddRenderableAction&>(action);
                                 if (auto flight = std::dynamic_pointer_cast<TakeObjectRenderable>(added.renderable))
                                     flights.push_back(flight);
                             });
    frame();
    EXPECT_EQ(task->visible_count(), 0u) << "the bats wait in a list of their own";
    const auto box = find_renderable_scene_object(*scene, "bats_box");
    ASSERT_TRUE(box);
    dispatch_custom_actions(static_cast<MaterialSceneObject&>(*box).current_state_actions(), *scene);
    auto bats = find<ShootBatsMiniGameSceneObject>();
    ASSERT_TRUE(bats);
    EXPECT_EQ(bats->bats().size(), 3u);
    frame();
    EXPECT_EQ(task->visible_count(), 3u);
    const Point at[] = {{150 + 24, 80 + 14}, {250 + 24, 300 + 14}, {800 + 24, 150 + 14}};
    for (const Point& point : at) {
        bats->move_cursor(point.x, point.y, false);
        bats->on_select_press(false);
        ASSERT_FALSE(flights.empty());
        for (int i = 0; i < 40 && !flights.back()->is_finished(); ++i) flights.back()->update(0.1f);
        frame();
    }
    frame();
    EXPECT_FALSE(find<ShootBatsMiniGameSceneObject>());
    EXPECT_TRUE(ran("set_global_mark:games_bats_won"));
    set_by_name_list_panel_factory({});
}

}  // namespace
