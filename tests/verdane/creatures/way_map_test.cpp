// The walk grid's cells, areas and obstacles, and the way search over its free cells.
#include "verdane/creatures/way_map.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <vector>

#include "kolta/io/ptr_io.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/obstacle.h"

namespace {

using kolta::verdane::find_path;
using kolta::verdane::PointI;
using kolta::verdane::SizeI;
using kolta::verdane::WayMap;
using kolta::verdane::Obstacle;
using Cell = WayMap::NodeIndex;

WayMap screen_grid() {
    WayMap grid;
    grid.init(1024, 768, 24, 15);
    return grid;
}

TEST(WayMapCells, TheScreenGridAndItsNearestCells) {
    WayMap empty;
    EXPECT_FALSE(empty.is_free(0, 0));
    EXPECT_FALSE(empty.is_area_free(0, 0, 0));
    EXPECT_EQ(empty.occupy_area({10, 10}, 5), -1);

    WayMap grid = screen_grid();
    EXPECT_EQ(grid.columns(), 43);
    EXPECT_EQ(grid.rows(), 52);
    EXPECT_EQ(grid.position_of(42, 51), (PointI{1008, 765}));
    const std::pair<PointI, Cell> cases[] = {
        {{11, 7}, {0, 0}}, {{12, 8}, {1, 1}}, {{-30, 0}, {0, 0}}, {{-40, 0}, {-1, 0}}};
    for (const auto& [p, cell] : cases) EXPECT_EQ(grid.cell_of(p), cell) << p.x << ", " << p.y;
    EXPECT_FALSE(grid.is_free(-1, 0));
    EXPECT_FALSE(grid.is_free(43, 0));
    EXPECT_TRUE(grid.is_free(42, 51));
}

TEST(WayMapCells, AreasStackAndAreClampedAtTheEdge) {
    WayMap grid = screen_grid();
    const auto a = grid.occupy_area({240, 150}, 10);
    const auto b = grid.occupy_area({240, 150}, 10);
    EXPECT_EQ(grid.count(10, 10), 2);
    grid.release_area(a);
    EXPECT_FALSE(grid.is_free(10, 10));
    grid.release_area(b);
    EXPECT_TRUE(grid.is_free(10, 10));
    grid.release_area(b);
    grid.release_area(-1);
    EXPECT_EQ(grid.count(10, 10), 0);

    // Radius 30 over 24-pixel cells: one cell around, clamped to 2 x 2 at the corner.
    const auto corner = grid.occupy_area({0, 0}, 30);
    int covered = 0;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) covered += grid.count(c, r);
    EXPECT_EQ(covered, 4);
    grid.release_area(corner);
    EXPECT_FALSE(grid.is_area_free(0, 0, 30)) << "the square reaches outside";
    EXPECT_TRUE(grid.is_area_free(1, 1, 30));
    EXPECT_EQ(grid.occupy_area({500, 500}, 0), corner + 1) << "ids only grow";
}

TEST(WayMapCells, ObstaclesCoverTheLatticePointsOfTheirRectangleAndFollowIt) {
    WayMap grid = screen_grid();
    auto shape = std::make_shared<Obstacle>(PointI{30, 20}, SizeI{50, 40});
    grid.add_obstacle(shape);
    std::vector<Cell> blocked;
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 8; ++r)
            if (!grid.is_free(c, r)) blocked.push_back({c, r});
    EXPECT_EQ(blocked, (std::vector<Cell>{{2, 2}, {2, 3}, {2, 4}, {3, 2}, {3, 3}, {3, 4}}));

    shape->set_position({240, 150});
    EXPECT_FALSE(grid.is_free(2, 2)) << "until the obstacles are fitted again";
    grid.update_obstacles();
    EXPECT_TRUE(grid.is_free(2, 2));
    EXPECT_FALSE(grid.is_free(10, 10));

    shape.reset();
    grid.update_obstacles();
    EXPECT_TRUE(grid.is_free(10, 10)) << "a destroyed obstacle's cells are released";
    EXPECT_EQ(grid.obstacles_count(), 0u);
}

// True when each cell of the path touches the one before.
bool connected(const std::list<Cell>& path) {
    const Cell* previous = nullptr;
    for (const Cell& cell : path) {
        if (previous && (std::abs(cell.x - previous->x) > 1 || std::abs(cell.y - previous->y) > 1)) return false;
        previous = &cell;
    }
    return true;
}

TEST(WayMapPaths, TheSearchFindsAWayOverFreeCellsOrReportsNone) {
    WayMap grid;
    grid.init(240, 150, 24, 15);  // 11 x 11 cells
    std::list<Cell> path;
    EXPECT_TRUE(find_path(path, grid, {3, 3}, {3, 3}));
    EXPECT_EQ(path, (std::list<Cell>{{3, 3}}));
    EXPECT_TRUE(find_path(path, grid, {3, 3}, {4, 4}));
    EXPECT_EQ(path, (std::list<Cell>{{3, 3}, {4, 4}}));
    EXPECT_TRUE(find_path(path, grid, {0, 0}, {5, 3}));
    EXPECT_EQ(path.front(), (Cell{0, 0}));
    EXPECT_EQ(path.back(), (Cell{5, 3}));
    EXPECT_TRUE(connected(path));

    // A wall down column 5 with a gap at row 8.
    auto wall = std::make_shared<Obstacle>(PointI{120, 0}, SizeI{0, 105});
    auto low = std::make_shared<Obstacle>(PointI{120, 135}, SizeI{0, 15});
    grid.add_obstacle(wall);
    grid.add_obstacle(low);
    ASSERT_FALSE(grid.is_free(5, 7));
    ASSERT_TRUE(grid.is_free(5, 8));
    EXPECT_TRUE(find_path(path, grid, {2, 2}, {8, 2}));
    EXPECT_TRUE(connected(path));
    bool through_gap = false;
    for (const Cell& cell : path) {
        EXPECT_TRUE(grid.is_free(cell.x, cell.y));
        through_gap = through_gap || cell == Cell{5, 8};
    }
    EXPECT_TRUE(through_gap);

    // The goal walled off, and an occupied goal, fail with the path empty.
    const auto plug = grid.occupy_area({120, 120}, 0);
    EXPECT_FALSE(find_path(path, grid, {2, 2}, {8, 2}));
    EXPECT_TRUE(path.empty());
    grid.release_area(plug);
    const auto on_goal = grid.occupy_area({192, 30}, 0);
    EXPECT_FALSE(find_path(path, grid, {2, 2}, {8, 2}));

    // A start cell the walker occupies itself is still searched from.
    grid.release_area(on_goal);
    const auto own = grid.occupy_area({48, 30}, 0);
    EXPECT_TRUE(find_path(path, grid, {2, 2}, {3, 3}));
    grid.release_area(own);
}

// The grid's saved form: the whole state comes back, counts included, and a record whose
// cells or rectangles do not fit its size fails instead of reaching past the cells.
class WayMapSaved : public ::testing::Test {
protected:
    void SetUp() override { kolta::verdane::register_farm_classes(); }

    static std::string bytes_of(const WayMap& grid) {
        std::stringbuf buffer;
        kolta::io::OStream out(&buffer);
        out.write_header();
        out << grid;
        EXPECT_TRUE(out.ok());
        return buffer.str();
    }
    // Reads the bytes into grid. The grid holds its obstacles weakly: those read stay alive
    // while the reading stream does (here, until the next read), as a loading farm keeps
    // them through its other lists.
    bool read(const std::string& bytes, WayMap& grid) {
        in_.reset();
        buffer_ = std::make_unique<std::stringbuf>(bytes);
        in_ = std::make_unique<kolta::io::IStream>(buffer_.get());
        in_->read_header();
        *in_ >> grid;
        return in_->ok();
    }

private:
    std::unique_ptr<std::stringbuf> buffer_;
    std::unique_ptr<kolta::io::IStream> in_;
};

TEST_F(WayMapSaved, TheGridRoundTripsWithItsOccupantsAndNextId) {
    WayMap grid = screen_grid();
    auto obstacle = std::make_shared<Obstacle>(PointI{30, 20}, SizeI{50, 40});
    grid.add_obstacle(obstacle);
    grid.add_obstacle(obstacle);
    const auto first = grid.occupy_area({240, 150}, 30);
    grid.occupy_area({0, 0}, 30);
    grid.release_area(first);
    const std::string saved = bytes_of(grid);

    WayMap loaded;
    ASSERT_TRUE(read(saved, loaded));
    EXPECT_EQ(bytes_of(loaded), saved);
    EXPECT_EQ(loaded.columns(), 43);
    EXPECT_EQ(loaded.rows(), 52);
    EXPECT_EQ(loaded.count(2, 2), 2) << "two occupants of one obstacle stack";
    EXPECT_EQ(loaded.count(0, 0), 1);
    EXPECT_EQ(loaded.areas_count(), 1u);
    EXPECT_EQ(loaded.occupy_area({500, 500}, 0), 2) << "new areas take the saved next id";
    // Both occupants refer to one obstacle read once.
    ASSERT_EQ(loaded.obstacles().size(), 2u);
    EXPECT_EQ(loaded.obstacles().front().obstacle.lock(), loaded.obstacles().back().obstacle.lock());

    WayMap empty;
    WayMap empty_loaded = screen_grid();
    ASSERT_TRUE(read(bytes_of(empty), empty_loaded));
    EXPECT_FALSE(empty_loaded.has_cells());
    EXPECT_EQ(empty_loaded.occupy_area({0, 0}, 1), -1);
}

TEST_F(WayMapSaved, ARecordThatDoesNotFitItsGridFails) {
    WayMap small;
    small.init(48, 30, 24, 15);  // 3 x 3 cells
    small.occupy_area({24, 15}, 0);
    const std::string saved = bytes_of(small);
    // Offsets after the stream header (an empty grid is the header and 36 bytes): version,
    // column count, per column a row count and three counts; cell width, cell height,
    // columns, rows; the area count and the area (key, version, id, x, y, radius, cells).
    const std::size_t start = bytes_of(WayMap{}).size() - 36;
    auto patched = [&](std::size_t offset, std::int32_t value) {
        std::string bytes = saved;
        for (int i = 0; i < 4; ++i) bytes[start + offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        return bytes;
    };
    const std::size_t sizes = 8 + 3 * 16;
    const std::size_t area_rect = sizes + 16 + 4 + 4 * 6;
    const struct {
        const char* what;
        std::size_t offset;
        std::int32_t value;
    } cases[] = {
        {"more columns than cells", sizes + 8, 4},
        {"more rows than cells", sizes + 12, 5},
        {"no cell size", sizes, 0},
        {"a negative count", 8 + 4, -1},
        {"a huge column count", 4, 0x7FFFFFF0},
        {"an area past the last column", area_rect + 8, 3},
        {"an area before the first row", area_rect + 4, -1},
    };
    WayMap probe;
    ASSERT_TRUE(read(saved, probe));
    for (const auto& c : cases) {
        WayMap grid;
        EXPECT_FALSE(read(patched(c.offset, c.value), grid)) << c.what;
    }
}

}  // namespace
