// The games scene as samplegen writes it, played with the mouse: each game is started by
// its object's action, played through its control's events, saved and read back half-way,
// and won; its completion mark is the custom action that ends it.
#include "fw_game/lw_engine/samples/sample_games.h"

#include <gtest/gtest.h>

#include <sstream>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/mini_games/find_differencies_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/pipes_mini_game_control.h"
#include "fw_game/lw_engine/mini_games/pipes_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/shyup_mini_game_control.h"
#include "fw_game/lw_engine/mini_games/shyup_mini_game_scene_object.h"
#include "fw_game/lw_engine/objects/alpha_fader_image_renderable.h"
#include "kolta/fw/gui/image_buttons.h"
#include "kolta/fw/gui/input.h"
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

}  // namespace
