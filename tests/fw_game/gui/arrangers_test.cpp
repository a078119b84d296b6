#include "fw_game/gui/arrangers.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "kolta/fw/gui/controls/control.h"

namespace {

using namespace kolta::fw_game::gui;
using Point = kolta::math::Point2<int>;
using Size = kolta::math::Dimensions2<int>;

// A placed box: where it was put and how large it is.
struct Box {
    Point at;
    Size size;
};

std::shared_ptr<SimpleArrangerItem> item_for(Box& box) {
    return std::make_shared<SimpleArrangerItem>([&box](const Point& p) { box.at = p; }, [&box] { return box.at; },
                                                [&box] { return box.size; });
}

TEST(ArrangersTest, ColumnsCentreEachItemAndTheLastRow) {
    struct Case {
        bool centre_last_row;
        std::vector<Point> expected;
    };
    const Case cases[] = {
        {true, {{8, 27}, {44, 27}, {80, 27}, {26, 52}, {62, 52}}},
        {false, {{8, 27}, {44, 27}, {80, 27}, {8, 52}, {44, 52}}},
    };
    for (const Case& c : cases) {
        std::vector<Box> boxes(5, Box{{}, {10, 20}});
        ColumnArranger arranger;
        for (Box& box : boxes) arranger.add(item_for(box));
        arranger.set({0, 0, 100, 100}, {10, 5}, 3, c.centre_last_row, 1);
        arranger.arrange();
        for (std::size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(boxes[i].at, c.expected[i]) << i;
        if (c.centre_last_row) {
            EXPECT_EQ(arranger.bounds(), (Fw::Rect{8, 27, 82, 45}));
        }
    }
    ColumnArranger narrow;
    Box box{{}, {4, 4}};
    narrow.add(item_for(box));
    narrow.set({0, 0, 5, 10}, {10, 0}, 3, false, 0);
    narrow.arrange();
    EXPECT_EQ(box.at, (Point{-2, 0})) << "columns of no width";
    EXPECT_THROW(narrow.item(1), std::out_of_range);
}

TEST(ArrangersTest, RowsWrapOnlyWhenAskedAndAreCentredVertically) {
    std::vector<Box> boxes = {{{}, {30, 10}}, {{}, {30, 10}}, {{}, {150, 20}}};
    RectangleArranger arranger;
    for (Box& box : boxes) arranger.add(item_for(box));
    arranger.set({0, 0, 100, 100}, {10, 4}, true, 0);
    arranger.arrange();
    EXPECT_EQ(boxes[0].at, (Point{0, 33}));
    EXPECT_EQ(boxes[1].at, (Point{40, 33}));
    EXPECT_EQ(boxes[2].at, (Point{0, 47})) << "wider than the area: a row of its own";

    arranger.set({0, 0, 100, 100}, {10, 4}, false, 1);
    arranger.arrange();
    EXPECT_EQ(boxes[0].at, (Point{100 - 230, 40}));
    EXPECT_EQ(boxes[2].at, (Point{100 - 150, 40}));
}

TEST(ArrangersTest, SimpleItemsJumpFirstThenGlideAPixelAtLeast) {
    Box box{{}, {5, 5}};
    auto item = item_for(box);
    item->set_position({0, 0});
    item->update(0.01f);
    item->set_position({100, 0});
    std::vector<int> xs;
    for (int i = 0; i < 60 && box.at.x != 100; ++i) {
        item->update(0.01f);
        xs.push_back(box.at.x);
    }
    ASSERT_GE(xs.size(), 3u);
    EXPECT_EQ((std::vector<int>{xs[0], xs[1], xs[2]}), (std::vector<int>{10, 19, 27}));
    EXPECT_EQ(box.at, (Point{100, 0}));

    Box diagonal{{0, 0}, {1, 1}};
    auto near = item_for(diagonal);
    near->update(0.01f);
    near->set_position({1, 1});
    near->update(0.01f);
    EXPECT_EQ(diagonal.at, (Point{1, 1}));

    Box jumper{{}, {1, 1}};
    item_for(jumper)->set_position({100, 0});
    EXPECT_EQ(jumper.at, (Point{100, 0}));
}

TEST(ArrangersTest, ControlsArePlacedDirectly) {
    auto control = std::make_shared<kolta::fw::Control>();
    control->set_dimensions({10, 20});
    ColumnArranger arranger;
    arranger.add(std::make_shared<ControlArrangerItem>(control));
    arranger.set({0, 0, 100, 100}, {0, 0}, 1, true, 0);
    arranger.arrange();
    EXPECT_EQ(control->get_position(), (Point{45, 0}));
}

}  // namespace
