#include "fw_game/lw_engine/mini_games/shyup_mini_game_scene_object.h"

#include <gtest/gtest.h>

#include <sstream>

#include "framework/image_files/image_lib.h"
#include "fw_game/lw_engine/controls/delay_load_image_renderables.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/mini_games/shyup_mini_game_control.h"
#include "fw_game/lw_engine/objects/renderables/alpha_fader_image_renderable.h"
#include "kolta/fw/gui/controls/input.h"
#include "kolta/io/stream.h"

namespace {

using namespace lw_engine_fakes;
using Point = kolta::math::Point2<int>;

void write_square(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ImageLib::Image image(40, 40);
    for (auto& pixel : image.bits) pixel = 0xFF806040u;
    ASSERT_TRUE(ImageLib::SavePng(path, image));
}

// The game area at (100, 50): two 40-pixel items on the left, their slots at x 300, the
// probe at (200, 300) and a box over the area's upper left 285 x 250.
class ShyupHostTest : public MiniGameSceneTest {
protected:
    void SetUp() override {
        MiniGameSceneTest::SetUp();
        write_square("data/objects/engine_hall/mini_games/shy/a.png");
        write_square("data/objects/engine_hall/mini_games/shy/b.png");
        open(R"(<shy>
  <game items_count="2" position="100; 50" dimensions="600; 400">
    <item_1 position="0; 0" dimensions="40; 40" image_id="mini_games/shy/a" value="7">
      <target position="300; 0" dimensions="40; 40"/></item_1>
    <item_2 position="0; 100" dimensions="40; 40" image_id="mini_games/shy/b" value="9">
      <target position="300; 100" dimensions="40; 40"/></item_2>
  </game>
  <target position="200; 300" dimensions="40; 40"/>
  <box position="0; 0" dimensions="285; 250"/>
  <on_complete actions="won"><won/></on_complete></shy>)");
        start();
    }
    void start() {
        scene->start_mini_game("shyup", "shy");
        host = std::dynamic_pointer_cast<ShyupMiniGameSceneObject>(scene->active_mini_game());
        ASSERT_TRUE(host);
        for (int i = 0; i < 2; ++i) frame();
        while (host->transition()) frame();
    }
    ShyupMiniGameControl& control() { return *host->game_control(); }
    ShyupItem& item(size_t i) { return host->items()[i]; }
    // Grabs the item 5 pixels inside its corner and lets it go with its corner at the point
    // (game-area coordinates).
    void drag(size_t i, Point to) {
        const Point from = item(i).position();
        control().press({100 + from.x + 5, 50 + from.y + 5});
        control().move({100 + to.x + 5, 50 + to.y + 5});
        control().release();
        frame();
    }

    std::shared_ptr<ShyupMiniGameSceneObject> host;
};

TEST_F(ShyupHostTest, ItemsComeFromTheConfiguration) {
    ASSERT_EQ(host->items().size(), 2u);
    EXPECT_EQ(item(0).path(), "root/scenes/engine_hall/mini_games/shy/game/item_1");
    EXPECT_EQ(item(1).value(), 9u);
    EXPECT_EQ(item(1).image_id(), "mini_games/shy/b");
    EXPECT_FALSE(item(0).is_placed());
    ASSERT_EQ(control().views().size(), 2u);
    EXPECT_TRUE(control().views()[0]->image_loaded());
    EXPECT_EQ(control().probe().position, (Point{200, 300}));
}

TEST_F(ShyupHostTest, DropsSnapWithinThirtyPixelsOfASlotAndUnderThirtyOfTheProbe) {
    struct Case {
        const char* what;
        Point to;
        Point lands;
        bool placed;
    };
    for (const Case& c : {Case{"exactly 30 from its slot", {270, 0}, {300, 0}, true},
                          Case{"31 from its slot, in the box", {269, 0}, {269, 0}, false},
                          Case{"near the other's slot", {300, 110}, {300, 100}, false},
                          Case{"29 from the probe", {171, 300}, {200, 300}, false},
                          Case{"exactly 30 from the probe, outside the box", {170, 300}, {0, 0}, false},
                          Case{"into the box", {50, 60}, {50, 60}, false}}) {
        item(0).set_position({0, 0});
        item(1).set_position({0, 100});
        control().rebuild(false);
        frame();
        drag(0, c.to);
        EXPECT_EQ(item(0).position(), c.lands) << c.what;
        EXPECT_EQ(item(0).is_placed(), c.placed) << c.what;
        EXPECT_EQ(control().views()[0]->image->position(), c.lands) << c.what;
    }
}

TEST_F(ShyupHostTest, TheOldPlaceStaysTakenDuringTheDrag) {
    drag(0, {300, 0});
    ASSERT_TRUE(item(0).is_placed());
    drag(0, {310, 5});
    EXPECT_EQ(item(0).position(), (Point{300, 0})) << "outside the box: back to its slot";
    EXPECT_TRUE(item(0).is_placed()) << "placed again, its origin being its slot";
    drag(0, {280, 0});
    EXPECT_EQ(item(0).position(), (Point{280, 0})) << "in the box near its own old slot: stays there";
    EXPECT_FALSE(item(0).is_placed());
}

TEST_F(ShyupHostTest, TheProbeHoldsOneItemAndTheMeterShowsItsValue) {
    drag(0, {200, 300});
    ASSERT_EQ(item(0).position(), (Point{200, 300}));
    EXPECT_EQ(control().game_control()->meter_text(), "7");
    drag(1, {195, 295});
    EXPECT_EQ(item(1).position(), (Point{0, 100})) << "the probe is taken: back where it was";
    control().press({100 + 205, 50 + 305});
    control().move({100 + 60, 50 + 60});
    frame();
    EXPECT_EQ(control().game_control()->meter_text(), "") << "empty while the probe's item is dragged";
    control().release();
}

TEST_F(ShyupHostTest, AllInTheirSlotsFadesOutAndCompletes) {
    drag(0, {300, 0});
    drag(1, {300, 100});
    ASSERT_TRUE(host->all_placed());
    ASSERT_TRUE(host->completion_fade());
    EXPECT_FALSE(host->is_complete());
    host->completion_fade()->update(2.5f);
    frame();
    EXPECT_TRUE(host->is_done());
    EXPECT_TRUE(host->is_complete());
    play_out();
    EXPECT_FALSE(scene->active_mini_game());
    ASSERT_FALSE(actions.empty());
    EXPECT_EQ(actions.back(), "won:");
}

TEST_F(ShyupHostTest, SavedDuringTheCompletionFadeItCompletesAtOnce) {
    drag(0, {300, 0});
    drag(1, {300, 100});
    ASSERT_TRUE(host->completion_fade());
    const std::string bytes = saved(*host);
    auto loaded = std::make_shared<ShyupMiniGameSceneObject>();
    ASSERT_TRUE(load(*loaded, bytes));
    EXPECT_TRUE(loaded->is_done());
    EXPECT_TRUE(loaded->all_placed());

    host->set_leave(true);
    play_out();
    scene->set_active_mini_game(loaded);
    scene->add_object(loaded);
    frame();
    EXPECT_TRUE(loaded->is_complete());
    EXPECT_FALSE(loaded->completion_fade()) << "no second fade";
}

TEST_F(ShyupHostTest, APressOutsideTheAreaLeavesAndTheItemsKeepTheirPlaces) {
    drag(0, {120, 120});
    control().press({50, 20});
    EXPECT_TRUE(control().wants_leave());
    frame();
    EXPECT_TRUE(host->is_leaving());
    play_out();
    EXPECT_FALSE(scene->active_mini_game());
    start();
    EXPECT_EQ(item(0).position(), (Point{120, 120}));
    EXPECT_FALSE(control().wants_leave());
    EXPECT_FALSE(host->is_leaving_game());
}

TEST_F(ShyupHostTest, ANewerOrDamagedRecordFailsTheRead) {
    const std::string bytes = saved(*host);
    std::string newer = bytes;
    newer[0] = 1;
    for (const auto& [what, record] : std::vector<std::pair<const char*, std::string>>{
             {"newer", newer}, {"cut short", bytes.substr(0, bytes.size() - 1)}, {"half", bytes.substr(0, bytes.size() / 2)}}) {
        ShyupMiniGameSceneObject loaded;
        EXPECT_FALSE(load(loaded, record)) << what;
        EXPECT_TRUE(loaded.items().empty()) << what;
    }
    // The item count, after the host's record and the two flags, raised past the bytes left.
    ShyupMiniGameSceneObject plain;
    const std::string empty_record = saved(plain);
    const size_t count_at = empty_record.size() - 1 - 4;
    for (uint32_t count : {3u, 0xFFFFFFFEu, 0xFFFFFFFFu}) {
        std::string damaged = empty_record;
        for (int b = 0; b < 4; ++b) damaged[count_at + size_t(b)] = char(count >> (8 * b));
        ShyupMiniGameSceneObject loaded;
        EXPECT_FALSE(load(loaded, damaged)) << count;
    }
}

}  // namespace
