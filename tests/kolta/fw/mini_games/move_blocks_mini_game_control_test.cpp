#include "kolta/fw/mini_games/move_blocks_mini_game_control.h"

#include <gtest/gtest.h>

#include <sstream>

#include "framework/images/memory_image.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/controls/input.h"
#include "kolta/fw/mini_games/fakes.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"

namespace {

using kolta::fw::mini_games::MoveBlocksMiniGameControl;
using Data = MoveBlocksMiniGameControl::SaveableData;
using Block = MoveBlocksMiniGameControl::BlockData;

std::shared_ptr<Fw::MemoryImage> strip(int cells) {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(64 * cells, 64);
    for (int i = 0; i < 64 * cells * 64; ++i) image->GetBits()[i] = 0xFF808080u;
    return image;
}

std::string saved(const Data& data) {
    std::stringbuf buffer{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&buffer);
        data.save(out);
    }
    return buffer.str();
}

bool load(Data& data, const std::string& bytes) {
    std::stringbuf buffer{bytes, std::ios::in};
    kolta::io::IStream in(&buffer);
    data.load(in);
    return in.ok();
}

// A 6 x 6 table of 64-pixel cells with the board at the control's origin: the key
// (horizontal, row 2) must reach column 4; a car stands upright in column 3.
struct MoveBlocksTest : ::testing::Test {
    explicit MoveBlocksTest(const std::string& section = R"(<mg user_block="key" target="4; 2" table_dim="6; 6"
        items="key_1; car; truck" time="1">
      <board position="0; 0" dimensions="384; 384"/>
      <items><key_1 ix="0" iy="2"/><car dir="ver" ix="3" iy="1"/><truck length="3" dir="ver" ix="5" iy="3"/></items>
    </mg>)")
        : databases(scratch, "<root>" + section + "</root>") {
        for (const char* name : {"key_2", "car_2"}) callback->map().images[name] = strip(2);
        callback->map().images["truck_3"] = strip(3);
        callback->holder = &config;
        control.set_saveable_data(data);
        control.set_callback(callback);
    }
    MoveBlocksMiniGameControl::BoardControl& board() { return *control.board(); }
    void press(int x, int y) {
        input.set_cursor_position({x, y});
        board().process_event(kolta::fw::SelectPressEvent(input));
    }
    void move(int x, int y) {
        input.set_cursor_position({x, y});
        board().process_event(kolta::fw::PositionEvent(input, 0, 0));
    }
    void release() { board().process_event(kolta::fw::SelectReleaseEvent(input)); }

    gui_test::Scratch scratch{"move_blocks"};
    gui_test::PropertyDatabases databases;
    kolta::fw::FwPropertyHolder config{"root/mg", kolta::fw::common_property_manager_id};
    std::shared_ptr<mini_games_fakes::RecordingCallback> callback = std::make_shared<mini_games_fakes::RecordingCallback>();
    std::shared_ptr<Data> data = std::make_shared<Data>();
    MoveBlocksMiniGameControl control;
    kolta::fw::Input input;
};

TEST_F(MoveBlocksTest, ItemsLoseTheirNumberAndReadTheirKeysUnderTheListedName) {
    ASSERT_EQ(data->blocks.size(), 3u);
    EXPECT_EQ(data->blocks[0].name, "key");
    EXPECT_EQ(data->blocks[1].name, "car");
    EXPECT_EQ(data->blocks[2].name, "truck");
    EXPECT_EQ(data->blocks[2].length, 3);
    EXPECT_FALSE(data->blocks[1].horizontal());
    EXPECT_EQ(data->blocks[1].ix, 3u);
    EXPECT_EQ(data->columns, 6);
    EXPECT_EQ(board().cell_size(), 64u);
    EXPECT_EQ(board().exit_offset().x, 128);
    EXPECT_EQ(board().exit_offset().y, 0);
    EXPECT_EQ(control.foreground(), nullptr) << "no foreground picture, no child for it";

    control.set_items("car_1; car_2; truck");
    ASSERT_EQ(data->blocks.size(), 3u);
    EXPECT_EQ(data->blocks[0].name, "car");
    EXPECT_EQ(data->blocks[1].name, "car");
    EXPECT_EQ(data->blocks[2].name, "truck");
    EXPECT_TRUE(control.is_layout_dirty());
}

TEST_F(MoveBlocksTest, TableSidesAreClampedToTheGrid) {
    struct Case {
        kolta::math::Dimensions2<int> asked;
        int columns, rows;
    };
    for (const Case& c : {Case{{25, -1}, 20, 0}, Case{{0, 3}, 0, 3}, Case{{20, 20}, 20, 20}}) {
        control.set_table_dim(c.asked);
        EXPECT_EQ(data->columns, c.columns);
        EXPECT_EQ(data->rows, c.rows);
    }
}

TEST_F(MoveBlocksTest, ADragOfOneAndAHalfCellsMovesOneAndSnapsOneMoreOnRelease) {
    data->blocks[1].iy = 3;  // the car out of row 2
    press(10, 2 * 64 + 10);
    EXPECT_EQ(callback->calls.front(), "sound:move_blocks_click");
    EXPECT_EQ(board().grabbed(), 0);
    move(10 + 96, 2 * 64 + 10);
    EXPECT_EQ(data->blocks[0].ix, 1u);
    EXPECT_EQ(board().views()[0].offset, 32);
    release();
    EXPECT_EQ(data->blocks[0].ix, 2u) << "half a cell snaps forward";
    EXPECT_EQ(board().grabbed(), -1);

    press(2 * 64 + 10, 2 * 64 + 10);
    move(2 * 64 + 10 - 31, 2 * 64 + 10);
    release();
    EXPECT_EQ(data->blocks[0].ix, 2u) << "just under half a cell snaps back";
}

TEST_F(MoveBlocksTest, ABlockedCellHoldsTheBlock) {
    data->blocks[0].ix = 1;
    press(64 + 10, 2 * 64 + 10);
    move(64 + 10 + 40, 2 * 64 + 10);
    EXPECT_EQ(data->blocks[0].ix, 1u) << "the car stands in column 3";
    EXPECT_EQ(board().views()[0].offset, 0);
    move(64 + 10 - 40, 2 * 64 + 10);
    EXPECT_EQ(board().views()[0].offset, -40) << "backwards is free";
    release();
    EXPECT_EQ(data->blocks[0].ix, 0u);
}

TEST_F(MoveBlocksTest, APressOffEveryBlockStillClicksAndGrabsNothing) {
    press(300, 10);
    EXPECT_EQ(callback->calls, (std::vector<std::string>{"sound:move_blocks_click"}));
    EXPECT_EQ(board().grabbed(), -1);
}

TEST_F(MoveBlocksTest, CompletionComesOnlyAfterTheSlide) {
    data->blocks[1].iy = 3;  // the car out of row 2
    press(10, 2 * 64 + 10);
    move(10 + 4 * 64, 2 * 64 + 10);
    EXPECT_TRUE(data->is_solved());
    ASSERT_TRUE(board().slide()) << "reaching the target ends the drag and starts the slide";
    EXPECT_EQ(board().grabbed(), -1);
    EXPECT_EQ(board().slide()->position(), (kolta::math::Point2<int>{256, 128}));
    for (int i = 0; i < 9; ++i) board().on_update(0.1f);
    EXPECT_FALSE(callback->complete) << "the slide runs for \"time\"";
    press(10, 10);
    EXPECT_EQ(std::count(callback->calls.begin(), callback->calls.end(), "sound:move_blocks_click"), 1)
        << "presses are ignored while the block slides out";
    for (int i = 0; i < 3; ++i) board().on_update(0.1f);
    EXPECT_TRUE(callback->complete);
    EXPECT_GT(board().slide()->position().x, 256 + 64);
}

TEST_F(MoveBlocksTest, ABlockOffTheTableCannotMove) {
    data->blocks[0].iy = 40;
    data->blocks[1].ix = 7;
    board().rebuild_occupancy();
    EXPECT_FALSE(board().can_move(0, true));
    EXPECT_FALSE(board().can_move(0, false));
    EXPECT_FALSE(board().can_move(1, true));
    EXPECT_FALSE(board().can_move(1, false));
    EXPECT_TRUE(board().can_move(2, false)) << "the truck is on the grid and row 2 of column 5 is free";
    EXPECT_FALSE(board().can_move(3, true)) << "no such block";
}

TEST(MoveBlocksDataTest, TheRecordRoundTripsAndDamagedCountsAndSidesAreBounded) {
    Data data;
    data.blocks = {Block{"key", 2, "hor", 0, 2}, Block{"car", 3, "ver", 4, 1}};
    data.columns = 6;
    data.rows = 5;
    data.user_block = "key";
    data.target_column = 4;
    data.target_row = 2;
    const std::string bytes = saved(data);
    ASSERT_EQ(bytes.size(), 8u + 2 * (4 + 7 + 4 + 7 + 8) + 8 + 7 + 8);
    Data loaded;
    ASSERT_TRUE(load(loaded, bytes));
    EXPECT_EQ(saved(loaded), bytes);

    std::string marked = bytes;
    marked.replace(4, 4, std::string("\xFE\xFF\xFF\xFF\2\0\0\0", 8));
    ASSERT_TRUE(load(loaded, marked)) << "the long-count marker";
    EXPECT_EQ(loaded.blocks.size(), 2u);

    std::string huge = bytes;
    huge.replace(4, 4, std::string("\0\0\0\x40", 4));
    EXPECT_FALSE(load(loaded, huge)) << "a count beyond the bytes left fails the record";
    EXPECT_TRUE(loaded.blocks.empty());

    std::string wide = bytes;
    const size_t sides = bytes.size() - 8 - 7 - 8;
    wide.replace(sides, 8, std::string("\xE8\x03\0\0\xFF\xFF\xFF\xFF", 8));
    ASSERT_TRUE(load(loaded, wide));
    EXPECT_EQ(loaded.columns, 20);
    EXPECT_EQ(loaded.rows, 0);
}

TEST(MoveBlocksDataTest, OnlyTheUserBlockAtTheTargetSolves) {
    Data data;
    EXPECT_FALSE(data.is_solved()) << "no blocks";
    data.user_block = "key";
    data.target_column = 2;
    data.blocks = {Block{"car", 2, "hor", 2, 0}, Block{"key", 2, "hor", 1, 0}};
    EXPECT_FALSE(data.is_solved());
    data.blocks.push_back(Block{"key", 2, "ver", 2, 0});
    EXPECT_TRUE(data.is_solved()) << "any block of the name";
}

}  // namespace
