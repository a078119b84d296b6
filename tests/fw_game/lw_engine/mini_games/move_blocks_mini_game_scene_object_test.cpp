#include "fw_game/lw_engine/mini_games/move_blocks_mini_game_scene_object.h"

#include <gtest/gtest.h>

#include <sstream>

#include "framework/image_files/image_lib.h"
#include "fw_game/lw_engine/fakes.h"
#include "kolta/fw/gui/controls/input.h"
#include "kolta/io/stream.h"

namespace {

using namespace lw_engine_fakes;
using kolta::fw::mini_games::MoveBlocksMiniGameControl;

void write_strip(const std::string& path, int cells) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ImageLib::Image image(64 * cells, 64);
    for (auto& pixel : image.bits) pixel = 0xFF808080u;
    ASSERT_TRUE(ImageLib::SavePng(path, image));
}

// A 4 x 3 table in the hall: the key (row 1) must reach column 2; nothing stands in the way.
class MoveBlocksHostTest : public MiniGameSceneTest {
protected:
    void SetUp() override {
        MiniGameSceneTest::SetUp();
        write_strip("data/objects/engine_hall/mini_games/blocks/key_2.png", 2);
        write_strip("data/objects/engine_hall/mini_games/blocks/car_2.png", 2);
        open(R"(<blocks user_block="key" target="2; 1" table_dim="4; 3" items="key; car" time="0.5">
  <board position="100; 50" dimensions="256; 192"/>
  <items><key ix="0" iy="1"/><car ix="2" iy="0"/></items>
  <on_complete actions="won"><won/></on_complete></blocks>)");
        start();
    }
    void start() {
        scene->start_mini_game("move_blocks", "blocks");
        host = std::dynamic_pointer_cast<MoveBlocksMiniGameSceneObject>(scene->active_mini_game());
        frame();
        while (host && host->transition()) frame();
    }
    // In the running game the screen updates the shown control and its board every frame;
    // this fixture has no screen, so its frame does that for the game's control itself.
    void frame(float dt = 0.1f) {
        MiniGameSceneTest::frame(dt);
        if (const auto control = host ? host->game_control() : nullptr) {
            control->on_update(dt);
            if (control->board()) control->board()->on_update(dt);
        }
    }
    MoveBlocksMiniGameControl::BoardControl& board() { return *host->game_control()->board(); }
    void drag(int from_x, int to_x, int y) {
        input.set_cursor_position({from_x, y});
        board().process_event(kolta::fw::SelectPressEvent(input));
        input.set_cursor_position({to_x, y});
        board().process_event(kolta::fw::PositionEvent(input, 0, 0));
        board().process_event(kolta::fw::SelectReleaseEvent(input));
    }
    std::string saved() const {
        std::stringbuf buffer{std::ios::in | std::ios::out};
        {
            kolta::io::OStream out(&buffer);
            host->save(out);
        }
        return buffer.str();
    }

    kolta::fw::Input input;
    std::shared_ptr<MoveBlocksMiniGameSceneObject> host;
};

TEST_F(MoveBlocksHostTest, TheKeyBroughtToTheTargetSlidesOutAndThenCompletes) {
    ASSERT_TRUE(host && host->game_control());
    ASSERT_EQ(host->data()->blocks.size(), 2u);
    EXPECT_EQ(board().cell_size(), 64u);
    EXPECT_EQ(board().get_position(), (kolta::math::Point2<int>{100, 50}));
    drag(110, 110 + 64, 50 + 64 + 10);
    EXPECT_EQ(host->data()->blocks[0].ix, 1u);
    EXPECT_FALSE(host->is_complete());
    drag(110 + 64, 110 + 128, 50 + 64 + 10);
    ASSERT_TRUE(board().slide());
    frame();
    EXPECT_FALSE(host->is_complete()) << "not before the slide has run";
    for (int i = 0; i < 6; ++i) frame();
    EXPECT_TRUE(host->is_complete());
    play_out();
    ASSERT_FALSE(actions.empty());
    EXPECT_EQ(actions.back(), "won:");
}

TEST_F(MoveBlocksHostTest, ALeftGameAndASavedOneGoOnWhereTheyStood) {
    drag(110, 110 + 64, 50 + 64 + 10);
    const std::string bytes = saved();
    EXPECT_EQ(bytes.substr(0, 8), std::string("\0\0\0\0\4\0\0\0", 8));

    MoveBlocksMiniGameSceneObject loaded;
    std::stringbuf in_buffer{bytes, std::ios::in};
    kolta::io::IStream in(&in_buffer);
    loaded.load(in);
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(loaded.name(), "blocks");
    ASSERT_EQ(loaded.data()->blocks.size(), 2u);
    EXPECT_EQ(loaded.data()->blocks[0].ix, 1u);
    EXPECT_EQ(loaded.data()->user_block, "key");

    host->set_leave(true);
    play_out();
    EXPECT_FALSE(scene->active_mini_game());
    start();
    ASSERT_TRUE(host && host->game_control());
    EXPECT_EQ(host->data()->blocks[0].ix, 1u) << "the kept state, not the configuration";
    drag(110 + 64, 110 + 128, 50 + 64 + 10);
    for (int i = 0; i < 8; ++i) frame();
    EXPECT_TRUE(host->is_complete());
}

}  // namespace
