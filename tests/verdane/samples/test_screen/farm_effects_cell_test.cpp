// The farm-widgets page's effects cell: clicks raise stacked flying texts that go after
// their life, and the item drops along its arc, rests and drops back.
#include "verdane/samples/test_screen/farm_effects_cell.h"

#include <gtest/gtest.h>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/text/string_spot.h"
#include "verdane/game/items/items.h"
#include "verdane/hud/flying_item_controllers.h"
#include "verdane/hud/flying_text_control.h"
#include "verdane/widgets/fakes.h"

namespace {

using kolta::verdane::FarmEffectsCell;
using kolta::verdane::FarmWidgetsCell;

class FarmEffectsCellTest : public ::testing::Test {
protected:
    FarmEffectsCellTest() {
        resources_.font = std::make_shared<gui_test::BoxFont>(8, 12, 10);
        resources = resources_.manager();
    }
    std::shared_ptr<kolta::verdane::VDResourceManager> resources;

private:
    widgets_test::Resources resources_;
};

TEST_F(FarmEffectsCellTest, ClicksRaiseStackedTextsThatGoAfterTheirLife) {
    FarmEffectsCell cell(resources);
    cell.texts().on_select_down(150, 120);
    cell.texts().on_select_down(150, 120);
    ASSERT_EQ(cell.texts().texts().size(), 2u);
    const auto& first = *cell.texts().texts().front().spot;
    const auto& second = *cell.texts().texts().back().spot;
    EXPECT_EQ(second.get_rect().top, first.get_rect().top + first.get_dimensions().second) << "one under the other";
    for (int i = 0; i < 151; ++i) cell.texts().on_update(FarmWidgetsCell::kFrameSeconds);
    EXPECT_TRUE(cell.texts().texts().empty());
}

TEST_F(FarmEffectsCellTest, TheItemDropsAlongItsArcRestsAndDropsBack) {
    FarmEffectsCell cell(resources);
    ASSERT_TRUE(cell.drop());
    const kolta::verdane::PointI start = cell.item().position();
    const kolta::verdane::PointI end = cell.drop()->end();
    EXPECT_NE(start, end);
    int highest = start.y;
    int frames = 0;
    while (!cell.drop()->is_finished() && frames < 2000) {
        cell.Update();
        highest = std::min(highest, cell.item().position().y);
        ++frames;
    }
    EXPECT_EQ(cell.item().position(), end);
    EXPECT_LT(highest, start.y - 50) << "it flew an arc";
    EXPECT_NEAR(frames * FarmWidgetsCell::kFrameSeconds, 0.75f / 0.098f, 0.02f);
    for (int i = 0; i < 101; ++i) cell.Update();
    EXPECT_FALSE(cell.drop()->is_finished()) << "after its rest it drops back";
    EXPECT_EQ(cell.drop()->end(), start);

    Fw::MemoryImage target;
    target.Create(320, 240);
    Fw::Graphics g(&target);
    cell.Draw(&g);
}

}  // namespace
