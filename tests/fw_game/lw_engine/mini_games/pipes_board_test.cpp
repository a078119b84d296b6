#include "fw_game/lw_engine/mini_games/pipes_board.h"

#include <gtest/gtest.h>

#include <sstream>

#include "kolta/io/stream.h"

namespace {

using namespace kolta::fw_game::pipes;

PipeNode rotated(PipeNode node, int32_t steps) {
    PipesBoard::rotate(node, steps);
    return node;
}

TEST(PipesBoardTest, RotationTurnsSidesClockwiseForPositiveSteps) {
    const PipeNode start(1, 2, 3, 4);
    struct Case {
        int32_t steps;
        PipeNode expected;
    } cases[] = {
        {0, start},          {4, start},          {-4, start},         {1, PipeNode(4, 1, 2, 3)},
        {5, PipeNode(4, 1, 2, 3)}, {-1, PipeNode(2, 3, 4, 1)}, {2, PipeNode(3, 4, 1, 2)},
        {-3, PipeNode(4, 1, 2, 3)}, {INT32_MIN, start},
    };
    for (const auto& c : cases) EXPECT_EQ(rotated(start, c.steps), c.expected) << c.steps;
    // The right connector goes on top after a counter-clockwise turn.
    EXPECT_EQ(rotated(PipeNode(0, 1, 0, 0), -1), PipeNode(1, 0, 0, 0));
}

TEST(PipesBoardTest, JoinsNeedEqualFacingKindsOtherThanZero) {
    PipesBoard board;
    board.resize(2, 2);
    struct Case {
        int32_t left_kind, right_kind;
        bool joined;
    } cases[] = {{2, 2, true}, {1, 2, false}, {0, 0, false}, {1, 1, true}};
    for (const auto& c : cases) {
        board.node(0, 0).set_kind(PipeDirection::right, c.left_kind);
        board.node(1, 0).set_kind(PipeDirection::left, c.right_kind);
        EXPECT_EQ(board.are_connected({0, 0}, {1, 0}), c.joined);
        EXPECT_EQ(board.are_connected({1, 0}, {0, 0}), c.joined);
    }
    board.node(0, 0).set_kind(PipeDirection::bottom, 1);
    board.node(0, 1).set_kind(PipeDirection::top, 1);
    EXPECT_TRUE(board.are_connected({0, 1}, {0, 0}));
    EXPECT_FALSE(board.are_connected({0, 0}, {1, 1}));  // diagonal
    EXPECT_FALSE(board.are_connected({0, 0}, {0, 0}));
}

TEST(PipesBoardTest, EdgeCellsHaveNoNeighboursOffTheBoard) {
    PipesBoard board;
    board.resize(2, 1);
    board.node(0, 0) = PipeNode(1, 1, 1, 1);
    board.node(1, 0) = PipeNode(1, 1, 1, 1);
    const auto first = board.connected_neighbours({0, 0});
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], (PipeNodePosition{1, 0}));
    const auto last = board.connected_neighbours({1, 0});
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0], (PipeNodePosition{0, 0}));
}

TEST(PipesBoardTest, SolvedTestFollowsTheChains) {
    PipesBoard board;
    board.resize(3, 3);
    EXPECT_TRUE(board.is_solved());  // no chains
    // A straight pipe from (0, 1) through (1, 1) to (2, 1).
    board.node(0, 1) = PipeNode(0, 1, 0, 0);
    board.node(1, 1) = PipeNode(1, 0, 1, 0);  // upright: not joined yet
    board.node(2, 1) = PipeNode(0, 0, 0, 1);
    board.add_chain({0, {0, 1}, {2, 1}});
    EXPECT_FALSE(board.is_solved());
    PipesBoard::rotate(board.node(1, 1), 1);
    EXPECT_TRUE(board.is_solved());
    // A chain starting off the board is never joined.
    board.add_chain({0, {7, 0}, {2, 1}});
    EXPECT_FALSE(board.is_solved());
}

TEST(PipesBoardTest, ChainFromACellToItselfNeedsOneJoinedNeighbour) {
    PipesBoard board;
    board.resize(2, 1);
    EXPECT_FALSE(board.find_path({0, 0}, {0, 0}));
    board.node(0, 0) = PipeNode(0, 1, 0, 0);
    board.node(1, 0) = PipeNode(0, 0, 0, 1);
    EXPECT_TRUE(board.find_path({0, 0}, {0, 0}));
}

TEST(PipesBoardTest, PathThroughCrossingsIsFoundWhateverTheBranchOrder) {
    // A fully joined 20 x 20 board with the end walled off in a corner: the search must
    // visit every cell once and give up quickly (an exhaustive walk of paths never ends).
    PipesBoard board;
    board.resize(20, 20);
    for (uint32_t x = 0; x < 20; ++x)
        for (uint32_t y = 0; y < 20; ++y) board.node(x, y) = PipeNode(1, 1, 1, 1);
    board.node(19, 19) = PipeNode();
    EXPECT_FALSE(board.find_path({0, 0}, {19, 19}));
    EXPECT_TRUE(board.find_path({0, 0}, {18, 19}));
    // A path that must pass a T piece going either way.
    PipesBoard t;
    t.resize(3, 2);
    t.node(0, 0) = PipeNode(0, 1, 0, 0);
    t.node(1, 0) = PipeNode(0, 1, 1, 1);  // left, right, bottom
    t.node(2, 0) = PipeNode(0, 0, 0, 1);
    t.node(1, 1) = PipeNode(1, 0, 0, 0);
    EXPECT_TRUE(t.find_path({0, 0}, {1, 1}));
    EXPECT_TRUE(t.find_path({1, 1}, {2, 0}));
}

TEST(PipesBoardTest, ShrinkingAndGrowingClearsTheRegrownCells) {
    PipesBoard board;
    board.resize(3, 3);
    board.node(0, 0) = PipeNode(1, 1, 1, 1);
    board.node(2, 2) = PipeNode(1, 1, 1, 1);
    board.resize(2, 2);
    EXPECT_EQ(board.width(), 2u);
    EXPECT_EQ(board.height(), 2u);
    board.resize(3, 3);
    EXPECT_EQ(board.node(0, 0), PipeNode(1, 1, 1, 1));
    EXPECT_EQ(board.node(2, 2), PipeNode());
    EXPECT_THROW(board.node(3, 0), std::out_of_range);
}

std::string saved(const PipesBoard& board) {
    std::stringbuf buffer{std::ios::in | std::ios::out};
    kolta::io::OStream out(&buffer);
    board.save(out);
    return buffer.str();
}

bool load(PipesBoard& board, const std::string& bytes) {
    std::stringbuf buffer(bytes, std::ios::in);
    kolta::io::IStream in(&buffer);
    board.load(in);
    return in.ok();
}

void put_u32(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = char((value >> (8 * i)) & 0xFF);
}

TEST(PipesBoardTest, SavedFormRoundTrips) {
    PipesBoard board;
    board.resize(2, 3);
    board.node(1, 2) = PipeNode(1, 0, -5, 2);
    board.add_chain({3, {0, 0}, {1, 2}});
    const std::string bytes = saved(board);
    // Two versions, the column count, per column a count and 3 nodes of 8 + 4 x 9 bytes,
    // the chain count and one chain of 32 bytes.
    EXPECT_EQ(bytes.size(), 12u + 2 * (4 + 3 * 44) + 4 + 32);
    PipesBoard copy;
    ASSERT_TRUE(load(copy, bytes));
    EXPECT_EQ(copy.width(), 2u);
    EXPECT_EQ(copy.height(), 3u);
    EXPECT_EQ(copy.node(1, 2), PipeNode(1, 0, -5, 2));
    ASSERT_EQ(copy.chains().size(), 1u);
    EXPECT_EQ(copy.chains()[0].type, 3);
    EXPECT_EQ(copy.chains()[0].end, (PipeNodePosition{1, 2}));
}

TEST(PipesBoardTest, CountMarkerIsFollowedByTheRealCount) {
    PipesBoard board;
    board.resize(1, 1);
    std::string bytes = saved(board);
    // The column count, then the marker before the real count.
    std::string marked = bytes.substr(0, 8) + std::string("\xFE\xFF\xFF\xFF", 4) + bytes.substr(8);
    PipesBoard copy;
    ASSERT_TRUE(load(copy, marked));
    EXPECT_EQ(copy.width(), 1u);
}

TEST(PipesBoardTest, DamagedRecordsFailTheRead) {
    PipesBoard board;
    board.resize(2, 2);
    board.add_chain({0, {0, 0}, {1, 1}});
    const std::string good = saved(board);
    const size_t column0 = 12, node0 = column0 + 4, entry0 = node0 + 8, column1 = column0 + 4 + 2 * 44;
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
    } cases[] = {
        {"width above 20", 8, 21},
        {"huge width", 8, 0x7FFFFFFF},
        {"height above 20", column0, 21},
        {"unequal columns", column1, 1},
        {"huge entry count", node0 + 4, 0x10000000},
    };
    for (const auto& c : cases) {
        std::string bytes = good;
        put_u32(bytes, c.at, c.value);
        PipesBoard copy;
        EXPECT_FALSE(load(copy, bytes)) << c.what;
        EXPECT_EQ(copy.width(), 0u) << c.what;
    }
    std::string bad_direction = good;
    bad_direction[entry0] = 4;
    PipesBoard copy;
    EXPECT_FALSE(load(copy, bad_direction));
    EXPECT_FALSE(load(copy, good.substr(0, good.size() - 1)));
    std::string huge_chains = good;
    put_u32(huge_chains, good.size() - 36, 0xFFFFFFF0u);
    EXPECT_FALSE(load(copy, huge_chains));
}

}  // namespace
