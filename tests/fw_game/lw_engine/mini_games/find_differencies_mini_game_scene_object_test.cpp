#include "fw_game/lw_engine/mini_games/find_differencies_mini_game_scene_object.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/image_files/image_lib.h"
#include "framework/images/memory_image.h"
#include "fw_game/image_renderable.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game_objects/hint_game_object.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/objects/renderables/alpha_fader_image_renderable.h"
#include "kolta/fw/gui/controls/input.h"

namespace {

using namespace lw_engine_fakes;
using Point = kolta::math::Point2<int>;

// A size x size picture of one colour, with a clear hole of 4 x 4 in its middle when asked.
void write_spot(const std::string& game, const std::string& name, int size, uint32_t argb, bool hole = false) {
    const std::string path = "data/objects/engine_hall/mini_games/" + game + "/" + name + ".png";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ImageLib::Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool in_hole = hole && std::abs(2 * x - size) < 4 && std::abs(2 * y - size) < 4;
            image.Row(y)[x] = in_hole ? 0x00000000u : argb;
        }
    ASSERT_TRUE(ImageLib::SavePng(path, image));
}

// Games on the hall, the control at (100, 50) with the boards 200 wide side by side:
// "diff" has three differences (one under a glass with a clear middle) and a plain back;
// "d0", "dn", "d9" and "d2" choose 0, no count, 9 and 2 of three; "plain" has none.
class FindDifferenciesTest : public MiniGameSceneTest {
protected:
    void SetUp() override {
        MiniGameSceneTest::SetUp();
        write_spot("diff", "back", 200, 0xFF808080u);
        write_spot("diff", "flower", 20, 0xFFFF0000u);
        write_spot("diff", "bird", 20, 0xFF000000u);
        write_spot("diff", "ring", 20, 0xFF00FF00u);
        write_spot("diff", "glass", 20, 0xFE8080FFu, true);
        write_spot("diff", "flower_shadow", 20, 0x80000000u);
        for (const char* game : {"d0", "dn", "d9", "d2"})
            for (const char* spot : {"a", "b", "c"}) write_spot(game, spot, 10, 0xFFFFFFFFu);
        write_spot("plain", "one", 10, 0xFFFFFFFFu);
        write_spot("plain", "two", 10, 0xFFFFFFFFu);
        const std::string three = R"(<objects><a diff="true"/><b diff="true"/><c diff="true"/></objects>)";
        open(R"(<diff position="100; 50" second_cursor_offset="5; -3">
  <first_board position="0; 0" dimensions="200; 200"/><second_board position="220; 0" dimensions="200; 200"/>
  <objects><back deep_level="0"/><flower position="20; 20" deep_level="5" diff="true"/>
    <bird position="100; 100" deep_level="5" diff="true"/><ring position="150; 20" deep_level="5" diff="true"/>
    <glass position="150; 20" deep_level="9"/></objects>
  <actions actions="won"><won/></actions></diff>
<d0 diff_count="0">)" + three + R"(</d0><dn>)" + three + R"(</dn><d9 diff_count="9">)" + three +
             R"(</d9><d2 diff_count="2">)" + three + R"(</d2>
<plain><objects><one deep_level="3"/><two deep_level="3"/></objects><actions actions="won"><won/></actions></plain>)");
    }
    std::shared_ptr<FindDifferenciesMiniGameSceneObject> start(const std::string& name) {
        scene->start_mini_game("find_differencies", name);
        std::shared_ptr<FindDifferenciesMiniGameSceneObject> found;
        for (const auto& object : scene->objects())
            if (auto game = std::dynamic_pointer_cast<FindDifferenciesMiniGameSceneObject>(object);
                game && game->name() == name)
                found = game;
        EXPECT_TRUE(found) << name;
        frame();
        return found;
    }
    std::vector<std::string> spot_names(const FindDifferenciesMiniGameSceneObject& game) const {
        std::vector<std::string> names;
        for (const auto& spot : game.spots()) names.push_back(spot->name());
        return names;
    }
    bool in_scene(const kolta::fw_game::logic::BaseSceneObject* object) const {
        for (const auto& held : scene->objects())
            if (held.get() == object) return true;
        return false;
    }
};

TEST_F(FindDifferenciesTest, TheCountChoosesDifferencesAndZeroOrTooManyChoosesAll) {
    struct Case {
        const char* game;
        uint32_t total;
    };
    for (const Case& c : {Case{"d0", 3}, Case{"dn", 3}, Case{"d9", 3}, Case{"d2", 2}}) {
        const auto game = start(c.game);
        ASSERT_TRUE(game);
        EXPECT_EQ(game->total_differences(), c.total) << c.game;
        EXPECT_EQ(game->spot_count(), c.total) << c.game << ": the others are dropped";
        EXPECT_EQ(game->found_differences(), 0u);
        for (const auto& spot : game->spots()) EXPECT_TRUE(in_scene(spot.get())) << c.game;
        auto removed = scene->remove_object(game.get());
    }
}

TEST_F(FindDifferenciesTest, SpotsAreTheFolderPicturesBesideTheirShadowsInDeepOrder) {
    const auto game = start("diff");
    ASSERT_TRUE(game);
    auto names = spot_names(*game);
    ASSERT_EQ(names.size(), 5u) << "no shadow among them";
    EXPECT_EQ(names.front(), "back");
    EXPECT_EQ(names.back(), "glass");
    std::sort(names.begin() + 1, names.end() - 1);
    EXPECT_EQ(names, (std::vector<std::string>{"back", "bird", "flower", "ring", "glass"}));
    EXPECT_EQ(game->total_differences(), 3u);
    const auto plain = start("plain");
    EXPECT_EQ(spot_names(*plain), (std::vector<std::string>{"one", "two"})) << "equal levels keep the list's order";
}

TEST_F(FindDifferenciesTest, NoDifferenceCompletesInTheUpdateThatMakesTheControl) {
    const auto game = start("plain");
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->is_completed());
    EXPECT_TRUE(game->fade_in());
    ASSERT_TRUE(game->fade_out());
    EXPECT_FALSE(game->control());
    EXPECT_TRUE(actions.empty());
    game->fade_out()->update(2.5f);
    frame();
    EXPECT_EQ(actions, (std::vector<std::string>{"won:"}));
    EXPECT_FALSE(in_scene(game.get()));
}

TEST_F(FindDifferenciesTest, PressesFindOnEitherBoardAndThroughClearPixels) {
    const auto game = start("diff");
    ASSERT_TRUE(game && game->control());
    auto& control = *game->control();
    struct Case {
        const char* what;
        Point at;
        std::string found;
    };
    for (const Case& c : {Case{"the back is plain", {100 + 5, 50 + 5}, ""},
                          Case{"the flower on the first board", {100 + 25, 50 + 25}, "flower"},
                          Case{"the flower again: gone", {100 + 25, 50 + 25}, ""},
                          Case{"the bird on the second board", {100 + 220 + 105, 50 + 105}, "bird"},
                          Case{"the glass covers the ring", {100 + 152, 50 + 22}, ""},
                          Case{"the ring through the glass's clear middle", {100 + 160, 50 + 30}, "ring"},
                          Case{"outside every spot", {100 + 210, 50 + 210}, ""}}) {
        EXPECT_EQ(control.press(c.at), c.found) << c.what;
    }
    EXPECT_EQ(game->found_differences(), 3u);
    frame();
    EXPECT_TRUE(game->is_completed());
    ASSERT_TRUE(game->fade_out());
    game->fade_out()->update(2.5f);
    frame();
    EXPECT_EQ(actions, (std::vector<std::string>{"won:"}));
}

TEST_F(FindDifferenciesTest, TheSecondCursorMirrorsTheFirstWithItsOffset) {
    const auto game = start("diff");
    ASSERT_TRUE(game && game->control());
    auto& control = *game->control();
    control.set_second_cursor(std::make_shared<kolta::fw_game::ImageRenderable>(filled_image(4, 4, 0xFFFFFFFFu), 0));
    EXPECT_EQ(control.second_cursor_offset().x, 5);
    EXPECT_EQ(control.second_cursor_offset().y, -3);
    struct Case {
        const char* what;
        Point cursor;
        bool covered;
        bool shown;
        Point at;
    };
    for (const Case& c : {Case{"over the first board", {100 + 30, 50 + 40}, false, true, {220 + 30 + 5, 40 - 3}},
                          Case{"over the second board", {100 + 230, 50 + 40}, false, true, {10 + 5, 40 - 3}},
                          Case{"over neither", {100 + 210, 50 + 40}, false, false, {0, 0}},
                          Case{"covered by another control", {100 + 30, 50 + 40}, true, false, {0, 0}}}) {
        control.move_cursor(c.cursor, c.covered);
        control.place_second_cursor();
        EXPECT_EQ(control.second_cursor()->is_visible(), c.shown) << c.what;
        if (c.shown) {
            EXPECT_EQ(control.second_cursor()->position(), c.at) << c.what;
        }
    }
}

TEST_F(FindDifferenciesTest, AHintPointsAtADifferenceAndCostsNothingWithoutOne) {
    auto hints = std::make_shared<HintGameObject>();
    hints->set_direct_hint_price(0.5f);
    game->add_object(hints);
    const auto diff = start("diff");
    ASSERT_TRUE(diff);
    EXPECT_FLOAT_EQ(diff->show_hint(), 0.5f);
    ASSERT_EQ(diff->hints().size(), 1u);
    const std::string first = diff->hints().begin()->first;
    EXPECT_TRUE(first == "flower" || first == "bird" || first == "ring") << first;
    for (const char* spot : {"flower", "bird", "ring"}) diff->on_difference_found(spot);
    EXPECT_FLOAT_EQ(diff->show_hint(), 0.0f) << "only plain spots are left";
}

TEST_F(FindDifferenciesTest, SavedAfterCompletionTheActionsRunOnceWhenLoaded) {
    const auto game = start("diff");
    for (const char* spot : {"flower", "bird", "ring"}) game->on_difference_found(spot);
    frame();
    ASSERT_TRUE(game->is_completed());
    const std::string bytes = saved_reference(game);
    auto loaded = read_reference<FindDifferenciesMiniGameSceneObject>(bytes);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->is_completed());
    EXPECT_EQ(loaded->found_differences(), 3u);
    EXPECT_EQ(loaded->spot_count(), 2u) << "the back and the glass";
    auto removed = scene->remove_object(game.get());
    actions.clear();
    scene->add_object(loaded);
    frame();
    frame();
    EXPECT_EQ(actions, (std::vector<std::string>{"won:"}));
    EXPECT_FALSE(in_scene(loaded.get()));

    std::string newer = saved_reference(loaded);
    const size_t at = newer.find(std::string("\0\0\0\0\4\0\0\0diff", 12));
    ASSERT_NE(at, std::string::npos);
    newer[at] = 1;
    EXPECT_FALSE(read_reference<FindDifferenciesMiniGameSceneObject>(newer)) << "a newer version fails the read";
}

}  // namespace
