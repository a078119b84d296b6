#include "fw_game/lw_engine/mini_games/pipes_mini_game_scene_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "framework/image_files/image_lib.h"
#include "fw_game/image_renderable.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game_objects/hint_game_object.h"
#include "fw_game/lw_engine/mini_games/pipes_mini_game_control.h"
#include "fw_game/lw_engine/objects/renderables/alpha_fader_image_renderable.h"
#include "kolta/fw/gui/controls/image_buttons.h"
#include "kolta/fw/gui/controls/input.h"
#include "kolta/io/stream.h"

namespace {

using namespace lw_engine_fakes;
using kolta::fw_game::pipes::PipeDirection;
using kolta::fw_game::pipes::PipeNode;

// A 16 x 16 piece: a bar from the left edge to the right edge.
void write_bar(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ImageLib::Image image(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) image.Row(y)[x] = y >= 6 && y < 10 ? 0xFF808080u : 0u;
    ASSERT_TRUE(ImageLib::SavePng(path, image));
}

// A row of three cells at (40, 20): the chain runs from the left cell to the right one
// through the middle piece, which stands upright until it is turned once.
class PipesHostTest : public MiniGameSceneTest {
protected:
    void SetUp() override {
        MiniGameSceneTest::SetUp();
        write_bar("data/objects/engine_hall/mini_games/pipes/lr.png");
        open(std::string(R"(<pipes board_offset="40; 20">
  <board dimensions="3; 1"><y_0><x_0 connectors="0; 1; 0; 0"/><x_1 connectors="1; 0; 1; 0"/>
    <x_2 connectors="0; 0; 0; 1"/></y_0></board>
  <target_chains count=")") + chains + R"("><target_1 start="0; 0" end="2; 0" type="3"/></target_chains>
  <on_start_actions actions="began"><began/></on_start_actions>
  <wrong_submit_actions actions="wrong"><wrong/></wrong_submit_actions>
  <actions actions="won"><won/></actions></pipes>)");
    }
    void start() {
        scene->start_mini_game("pipes", "pipes");
        for (const auto& object : scene->objects())
            if (auto found = std::dynamic_pointer_cast<PipesMiniGameSceneObject>(object)) host = found;
        ASSERT_TRUE(host);
        frame();
    }
    PipesMiniGameControl& control() { return *host->control(); }
    void click(int x, int y, bool left = true) {
        input.set_cursor_position({x, y});
        if (left)
            control().process_event(kolta::fw::SelectPressEvent(input));
        else
            control().process_event(kolta::fw::ContextPressEvent(input));
    }
    // A click on the middle cell, then frames until its turn has ended.
    void turn_middle(bool left = true) {
        click(40 + 16 + 5, 20 + 5, left);
        for (int i = 0; i < 3; ++i) frame();
    }
    bool in_scene() const {
        for (const auto& object : scene->objects())
            if (object == host) return true;
        return false;
    }

    std::string chains = "1";
    kolta::fw::Input input;
    std::shared_ptr<PipesMiniGameSceneObject> host;
};

TEST_F(PipesHostTest, TheBoardComesFromTheConfigurationBehindAFadeAndIsWonByOneTurn) {
    start();
    ASSERT_TRUE(host->control());
    EXPECT_EQ(host->board().width(), 3u);
    EXPECT_EQ(host->board().height(), 1u);
    ASSERT_EQ(host->board().chains().size(), 1u);
    EXPECT_EQ(host->board().chains()[0].type, 3);
    EXPECT_EQ(host->piece_images().size(), 2u) << "the bar and its quarter turn";
    EXPECT_EQ(control().cell_width(), 16);
    EXPECT_FALSE(control().piece(0, 0)) << "chain ends belong to the background";
    ASSERT_TRUE(control().piece(1, 0));
    EXPECT_EQ(control().piece(1, 0)->position(), (kolta::math::Point2<int>{56, 20}));
    ASSERT_TRUE(host->fade_in());
    EXPECT_FALSE(control().is_visible());
    EXPECT_FALSE(control().submit_button()->is_visible());
    EXPECT_TRUE(control().failed_submit_button()->is_visible());
    frame();
    EXPECT_EQ(actions, (std::vector<std::string>{"began:"}));
    host->fade_in()->update(2.5f);
    EXPECT_TRUE(control().is_visible());

    turn_middle();
    EXPECT_EQ(host->board().node(1, 0), PipeNode(0, 1, 0, 1));
    EXPECT_TRUE(control().submit_button()->is_visible());
    EXPECT_FALSE(control().failed_submit_button()->is_visible());
    host->submit();
    EXPECT_TRUE(host->is_solved());
    frame();
    ASSERT_TRUE(host->fade_out());
    EXPECT_FALSE(control().is_visible());
    host->fade_out()->update(2.5f);
    frame();
    EXPECT_EQ(actions.back(), "won:");
    EXPECT_FALSE(in_scene());
}

TEST_F(PipesHostTest, ClicksTurnPiecesOnlyOnTheBoardAndNotWhileTheyTurn) {
    start();
    const PipeNode upright(1, 0, 1, 0);
    struct Case {
        const char* what;
        std::vector<bool> lefts;
        PipeNode expected;
    };
    for (const Case& c : {Case{"four left clicks", {true, true, true, true}, upright},
                          Case{"a left and a right click", {true, false}, upright},
                          Case{"one right click", {false}, PipeNode(0, 1, 0, 1)},
                          Case{"five left clicks", {true, true, true, true, true}, PipeNode(0, 1, 0, 1)}}) {
        host->board().node(1, 0) = upright;
        control().refresh();
        for (bool left : c.lefts) turn_middle(left);
        EXPECT_EQ(host->board().node(1, 0), c.expected) << c.what;
        EXPECT_NEAR(std::fabs(std::cos(control().piece(1, 0)->angle())), c.expected == upright ? 1.0f : 0.0f, 1e-3f)
            << c.what;
    }
    host->board().node(1, 0) = upright;
    control().refresh();
    click(40 + 16 + 5, 25);
    EXPECT_TRUE(control().is_rotating({1, 0}));
    click(40 + 16 + 5, 25);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(host->board().node(1, 0), PipeNode(0, 1, 0, 1)) << "the second click came during the turn";
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{40 - 5, 25}, {40 + 5, 25}, {40 + 48 + 2, 25}, {56 + 5, 10}}) {
        const PipeNode before = host->board().node(1, 0);
        click(x, y);
        EXPECT_EQ(host->board().node(1, 0), before) << x << ", " << y;
        EXPECT_FALSE(control().is_rotating({1, 0}));
    }
}

TEST_F(PipesHostTest, AWrongSubmitRunsItsActionsEachTime) {
    start();
    actions.clear();
    host->submit();
    host->submit();
    EXPECT_FALSE(host->is_solved());
    EXPECT_EQ(actions, (std::vector<std::string>{"wrong:", "wrong:"}));
}

struct NoChains : PipesHostTest {
    void SetUp() override {
        chains = "0";
        PipesHostTest::SetUp();
    }
};

TEST_F(NoChains, TheFirstSubmitSolvesIt) {
    start();
    EXPECT_TRUE(host->board().chains().empty());
    EXPECT_TRUE(control().submit_button()->is_visible());
    host->submit();
    EXPECT_TRUE(host->is_solved());
}

TEST_F(PipesHostTest, SizesAndChainCountsStayWithinTheirLimits) {
    start();
    struct Case {
        int width, height;
        uint32_t expected_width, expected_height;
    };
    for (const Case& c : {Case{-1, 5, 0, 0}, Case{5, -7, 5, 0}, Case{25, 3, 20, 3}, Case{20, 20, 20, 20}, Case{0, 0, 0, 0}}) {
        host->on_dimensions_changed(c.width, c.height);
        EXPECT_EQ(host->board().width(), c.expected_width) << c.width << " x " << c.height;
        EXPECT_EQ(host->board().height(), c.expected_width ? c.expected_height : 0u) << c.width << " x " << c.height;
    }
    host->on_chains_count_changed(7);
    EXPECT_EQ(host->board().chains().size(), 5u);
    host->on_chains_count_changed(-3);
    EXPECT_TRUE(host->board().chains().empty());
}

TEST_F(PipesHostTest, ConnectorsTakeExactlyFourNumbers) {
    start();
    for (const char* text : {"1; 1; 1", "1; 1; 1; 1; 1", "", "x"}) {
        host->on_connectors_changed(text, 1, 0);
        EXPECT_EQ(host->board().node(1, 0), PipeNode(1, 0, 1, 0)) << text;
    }
    host->on_connectors_changed("2; 0; 0; 2", 1, 0);
    EXPECT_EQ(host->board().node(1, 0), PipeNode(2, 0, 0, 2));
    host->on_connectors_changed("1; 1; 1; 1", 7, 0);
}

TEST_F(PipesHostTest, ASavedGameComesBackWithItsBoardAndNoFade) {
    start();
    host->fade_in()->update(2.5f);
    turn_middle();
    const std::string bytes = saved(*host);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\0\0\0\0", 4));

    auto loaded = std::make_shared<PipesMiniGameSceneObject>();
    ASSERT_TRUE(load(*loaded, bytes));
    EXPECT_TRUE(loaded->is_restored());
    EXPECT_EQ(loaded->name(), "pipes");
    EXPECT_EQ(loaded->board().node(1, 0), PipeNode(0, 1, 0, 1));

    auto removed = scene->remove_object(host.get());
    host = loaded;
    actions.clear();
    scene->add_object(loaded);
    frame();
    frame();
    ASSERT_TRUE(loaded->control());
    EXPECT_FALSE(loaded->fade_in());
    EXPECT_TRUE(loaded->control()->is_visible());
    EXPECT_TRUE(actions.empty()) << "no start actions for a restored game";
    loaded->submit();
    frame();
    ASSERT_TRUE(loaded->fade_out());
    loaded->fade_out()->update(2.5f);
    frame();
    EXPECT_EQ(actions, (std::vector<std::string>{"won:"}));
}

TEST_F(PipesHostTest, ANewerOrDamagedRecordFailsTheRead) {
    start();
    const std::string bytes = saved(*host);
    std::string newer = bytes;
    newer[0] = 1;
    std::string wide = bytes;
    // The name "pipes" (u32 length and five bytes), the board's two versions, then its width.
    const size_t width_at = 4 + 4 + 5 + 8;
    wide[width_at] = 21;
    std::string huge = bytes;
    huge[width_at] = char(0xFE);
    huge[width_at + 1] = huge[width_at + 2] = huge[width_at + 3] = char(0xFF);
    // The real count after the marker: more columns than the bytes left could hold.
    huge[width_at + 4] = huge[width_at + 5] = huge[width_at + 6] = char(0xFF);
    huge[width_at + 7] = 0x0F;
    for (const auto& [what, record] : std::vector<std::pair<const char*, std::string>>{
             {"newer", newer}, {"wider than 20", wide}, {"marker with a count past the bytes", huge},
             {"cut short", bytes.substr(0, bytes.size() - 1)}}) {
        PipesMiniGameSceneObject loaded("kept");
        EXPECT_FALSE(load(loaded, record)) << what;
        EXPECT_EQ(loaded.name(), "kept") << what;
        EXPECT_FALSE(loaded.is_restored()) << what;
    }
}

TEST_F(PipesHostTest, TheHintChargesItsPriceEvenWithoutAPicture) {
    auto hints = std::make_shared<HintGameObject>();
    hints->set_direct_hint_price(0.25f);
    game->add_object(hints);
    start();
    EXPECT_FLOAT_EQ(host->hint_price(), 0.25f);
    hints->set_energy(1.0f);
    hints->want_hint(picture_object("anything", 1));
    EXPECT_FLOAT_EQ(hints->energy(), 0.75f);
    EXPECT_TRUE(control().layers().layer_count() < 3 || control().layers().layer(2).renderables.empty());
    auto removed = scene->remove_object(host.get());
    hints->set_energy(1.0f);
    hints->want_hint(picture_object("anything", 1));
    EXPECT_FLOAT_EQ(hints->energy(), 1.0f) << "the handler went with the game";
}

TEST(PipesTurnImageTest, AQuarterTurnMovesRowsIntoColumnsAndOnlySquaresTurn) {
    Fw::MemoryImage square;
    square.Create(2, 2);
    uint32_t* bits = square.GetBits();
    bits[0] = 1;  // (0, 0)
    bits[1] = 2;  // (1, 0)
    bits[2] = 3;  // (0, 1)
    bits[3] = 4;  // (1, 1)
    const auto turned = PipesMiniGameSceneObject::turn_image(square);
    const uint32_t* out = turned->GetBits();
    EXPECT_EQ((std::vector<uint32_t>{out[0], out[1], out[2], out[3]}), (std::vector<uint32_t>{3, 1, 4, 2}));
    Fw::MemoryImage wide;
    wide.Create(3, 2);
    std::fill_n(wide.GetBits(), 6, 0xFFFFFFFFu);
    const auto blank = PipesMiniGameSceneObject::turn_image(wide);
    EXPECT_EQ(blank->GetWidth(), 2);
    EXPECT_EQ(blank->GetHeight(), 3);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(blank->GetBits()[i], 0u);
}

}  // namespace
