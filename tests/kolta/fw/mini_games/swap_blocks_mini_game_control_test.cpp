#include "kolta/fw/mini_games/swap_blocks_mini_game_control.h"

#include <gtest/gtest.h>

#include <sstream>

#include "framework/images/memory_image.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/controls/input.h"
#include "kolta/fw/mini_games/fakes.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"

namespace {

using kolta::fw::mini_games::SwapBlocksMiniGameControl;
using Data = SwapBlocksMiniGameControl::SaveableData;
using Block = SwapBlocksMiniGameControl::Block;

std::shared_ptr<Fw::MemoryImage> cell_picture(uint32_t argb) {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(64, 64);
    for (int i = 0; i < 64 * 64; ++i) image->GetBits()[i] = argb;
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

std::string u32(uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string text(const std::string& s) { return u32(uint32_t(s.size())) + s; }

// The game with a section of the common database ("mg" with the attributes and the
// children given), 64-pixel
// pictures of "red" and "blue" and "block_1", the board at the control's origin.
struct SwapBlocksTest : ::testing::Test {
    void open(const std::string& attributes, const std::string& children = "") {
        databases = std::make_unique<gui_test::PropertyDatabases>(
            scratch, "<root><mg " + attributes + ">" + children + "</mg></root>");
        config = std::make_unique<kolta::fw::FwPropertyHolder>("root/mg", kolta::fw::common_property_manager_id);
        callback->map().images["red"] = cell_picture(0xFFFF0000u);
        callback->map().images["blue"] = cell_picture(0xFF0000FFu);
        callback->map().images["block_1"] = cell_picture(0xFF808080u);
        callback->holder = config.get();
        control.set_saveable_data(data);
        control.set_callback(callback);
    }
    SwapBlocksMiniGameControl::BoardControl& board() { return *control.board(); }
    void move(int x, int y) {
        input.set_cursor_position({x, y});
        board().process_event(kolta::fw::PositionEvent(input, 0, 0));
    }
    void press() { board().process_event(kolta::fw::SelectPressEvent(input)); }

    gui_test::Scratch scratch{"swap_blocks"};
    std::unique_ptr<gui_test::PropertyDatabases> databases;
    std::unique_ptr<kolta::fw::FwPropertyHolder> config;
    std::shared_ptr<mini_games_fakes::RecordingCallback> callback = std::make_shared<mini_games_fakes::RecordingCallback>();
    std::shared_ptr<Data> data = std::make_shared<Data>();
    SwapBlocksMiniGameControl control;
    kolta::fw::Input input;
};

// Two rows of four: red blue red blue over blue red blue red, each cell needing red on
// top and blue below.
const char* const two_rows = R"(<board position="0; 0" dimensions="256; 128" time="0.5"/>
  <table>
    <y_1><x_1 type="red" need_type="red"/><x_2 type="blue" need_type="red"/><x_3 type="red" need_type="red"/><x_4 type="blue" need_type="red"/></y_1>
    <y_2><x_1 type="blue" need_type="blue"/><x_2 type="red" need_type="blue"/><x_3 type="blue" need_type="blue"/><x_4 type="red" need_type="blue"/></y_2>
  </table>)";

TEST_F(SwapBlocksTest, WithoutKeysAThreeByThreeTableOfPlacedBlocksIsReadyButNotSolved) {
    open("");
    ASSERT_EQ(data->table.size(), 3u);
    for (const auto& column : data->table) {
        ASSERT_EQ(column.size(), 3u);
        for (const Block& block : column) {
            EXPECT_EQ(block.type, "block_1");
            EXPECT_EQ(block.need_type, "");
            EXPECT_TRUE(block.placed);
        }
    }
    EXPECT_TRUE(board().is_ready());
    EXPECT_TRUE(callback->ready);
    board().on_update(0.1f);
    EXPECT_FALSE(callback->complete);
}

TEST_F(SwapBlocksTest, TableSidesAreClampedAndCellsReadTheirRowAndColumn) {
    open("", R"(<table><y_5><x_3 type="blue" need_type="red" placed="false"/></y_5></table>)");
    struct Case {
        kolta::math::Dimensions2<int> asked;
        size_t columns, rows;
    };
    for (const Case& c : {Case{{0, 25}, 1, 20}, Case{{-1, 4}, 20, 4}, Case{{4, 6}, 4, 6}}) {
        control.set_table_dim(c.asked);
        ASSERT_EQ(data->table.size(), c.columns);
        EXPECT_EQ(data->table[0].size(), c.rows);
    }
    const Block& cell = data->table[2][4];
    EXPECT_EQ(cell.type, "blue");
    EXPECT_EQ(cell.need_type, "red");
    EXPECT_FALSE(cell.placed);
    EXPECT_FALSE(board().is_ready());
}

TEST_F(SwapBlocksTest, TheCursorNearACellsEdgeOffersASwap) {
    open(R"(table_dim="4; 2")", two_rows);
    struct Case {
        int x, y;
        int to_column, to_row;
        const char* cursor;
    };
    const Case cases[] = {
        {3 * 64 + 15, 32, 2, 0, "swap_blocks_hor"},
        {3 * 64 + 16, 32, -1, -1, "normal"},
        {3 * 64 + 32, 50, 3, 1, "swap_blocks_ver"},
        {3 * 64 + 32, 64 + 50, -1, -1, "normal"},  // the last row offers nothing downwards
        {15, 32, -1, -1, "normal"},                // nor column 0 to the left
        {3 * 64 + 5, 5, -1, -1, "normal"},         // a corner offers nothing
    };
    for (const Case& c : cases) {
        callback->calls.clear();
        move(3 * 64 + 32, 32);  // the middle of the cell: nothing offered
        callback->calls.clear();
        move(c.x, c.y);
        EXPECT_EQ(board().swap_to().column, c.to_column) << c.x << ", " << c.y;
        EXPECT_EQ(board().swap_to().row, c.to_row) << c.x << ", " << c.y;
        if (c.to_column >= 0)
            EXPECT_EQ(callback->calls, std::vector<std::string>{std::string("cursor:") + c.cursor});
        else
            EXPECT_TRUE(callback->calls.empty()) << "the cursor was reset once already";
    }
}

TEST_F(SwapBlocksTest, ASwapMovesBothBlocksAndTheLastOneSolvesAfterTheMovers) {
    open(R"(table_dim="4; 2")", two_rows);
    move(64 + 32, 50);
    ASSERT_EQ(board().swap_to().row, 1);
    press();
    EXPECT_EQ(data->table[1][0].type, "red");
    EXPECT_EQ(data->table[1][1].type, "blue");
    EXPECT_EQ(data->table[1][0].need_type, "red") << "the need types stay";
    EXPECT_TRUE(board().is_swapping());
    EXPECT_EQ(std::count(callback->calls.begin(), callback->calls.end(), "sound:swap_blocks"), 1);
    press();
    EXPECT_EQ(std::count(callback->calls.begin(), callback->calls.end(), "sound:swap_blocks"), 1)
        << "a press while a swap runs does nothing";
    for (int i = 0; i < 6; ++i) board().on_update(0.1f);
    EXPECT_FALSE(board().is_swapping());

    move(3 * 64 + 32, 50);
    press();
    EXPECT_TRUE(data->is_solved());
    EXPECT_FALSE(callback->complete) << "never on the press";
    for (int i = 0; i < 4; ++i) board().on_update(0.1f);
    EXPECT_FALSE(callback->complete);
    for (int i = 0; i < 3; ++i) board().on_update(0.1f);
    EXPECT_TRUE(callback->complete);
}

TEST_F(SwapBlocksTest, ASolvedTableCompletesAtTheFirstUpdateEvenWithUnplacedBlocks) {
    open(R"(table_dim="1; 2")", R"(<table><y_1><x_1 type="red" need_type="red" placed="false"/></y_1>
      <y_2><x_1 type="blue" need_type="blue"/></y_2></table>)");
    EXPECT_FALSE(board().is_ready());
    board().on_update(0.1f);
    EXPECT_TRUE(callback->complete);
}

TEST_F(SwapBlocksTest, BlocksArePlacedOnlyOnAnUnplacedCellOfTheirType) {
    callback->ready = false;
    open(R"(table_dim="2; 1")", R"(<board position="0; 0" dimensions="128; 64"/>
      <table><y_1><x_1 placed="false"/><x_2 type="red" placed="false"/></y_1></table>)");
    control.set_dimensions({1024, 768});  // the window's size, which the test has no application to give
    EXPECT_FALSE(board().is_ready());
    EXPECT_FALSE(control.place("block_1", {64 + 10, 10})) << "a cell of another type";
    EXPECT_FALSE(control.place("block_1", {300, 10})) << "outside the board";
    EXPECT_TRUE(control.place("block_1", {10, 10}));
    EXPECT_FALSE(control.place("block_1", {10, 10})) << "already placed";
    EXPECT_FALSE(callback->ready);
    EXPECT_TRUE(control.place("red", {64 + 10, 10}));
    EXPECT_TRUE(board().is_ready());
    EXPECT_TRUE(callback->ready);
}

TEST(SwapBlocksDataTest, TheSavedFormIsByteExactAndDamagedCountsFail) {
    Data data;
    data.table = {{Block{"a", "b", true}, Block{"c", "d", false}, Block{"e", "", true}},
                  {Block{"", "f", false}, Block{"g", "g", true}, Block{"h", "i", true}}};
    std::string expected = u32(0) + u32(2);
    for (const auto& column : data.table) {
        expected += u32(3);
        for (const Block& block : column)
            expected += u32(0) + text(block.type) + text(block.need_type) + char(block.placed ? 1 : 0);
    }
    EXPECT_EQ(saved(data), expected);

    Data loaded;
    ASSERT_TRUE(load(loaded, expected));
    EXPECT_EQ(saved(loaded), expected);

    std::string marked = expected;
    marked.replace(8, 4, u32(0xFFFFFFFEu) + u32(3));
    ASSERT_TRUE(load(loaded, marked)) << "a block count of 0xFFFFFFFE followed by 3";
    EXPECT_EQ(saved(loaded), expected);

    std::string huge = expected;
    huge.replace(4, 4, u32(0x40000000u));
    EXPECT_FALSE(load(loaded, huge));
    EXPECT_TRUE(loaded.table.empty());
    std::string huge_rows = expected;
    huge_rows.replace(8, 4, u32(0x10000000u));
    EXPECT_FALSE(load(loaded, huge_rows)) << "a column's count is bounded too";
    EXPECT_TRUE(loaded.table.empty());
}

}  // namespace
