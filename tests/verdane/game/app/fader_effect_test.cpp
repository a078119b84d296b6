// The farm's fade of controls and its rectangle holder for objects that are not controls.
#include "verdane/game/app/fader_effect.h"

#include <gtest/gtest.h>

#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "properties/property.h"
#include "properties/property_manager_selecter.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/game/state/visible_property_holder.h"

namespace {

using kolta::verdane::FaderControlVisibilityChangeEffect;
using kolta::verdane::VDVisiblePropertyHolder;

struct CountingControl : kolta::fw::Control {
    void on_update(float) override { ++updates; }
    bool has_update_work() const override { return true; }
    int updates = 0;
};

TEST(FaderEffect, AShowReachesFullOpacityAtItsTimeAndAHideEmptiesIt) {
    CountingControl control;
    FaderControlVisibilityChangeEffect fader(&control, 0.5f);
    fader.showing = true;
    fader.start(true);
    EXPECT_EQ(fader.alpha(), 0.0f);
    for (int i = 1; i <= 4; ++i) {
        fader.update(0.125f);
        EXPECT_EQ(fader.is_finished(), i == 4) << "update " << i;
    }
    EXPECT_EQ(fader.alpha(), 1.0f);

    fader.showing = false;
    fader.hiding = true;
    fader.start(false);
    EXPECT_EQ(fader.alpha(), 1.0f);
    for (int i = 1; i <= 4; ++i) {
        fader.update(0.125f);
        EXPECT_EQ(fader.is_finished(), i == 4) << "update " << i;
    }
    EXPECT_EQ(fader.alpha(), 0.0f);
}

TEST(FaderEffect, TheControlWaitsForTheFade) {
    CountingControl control;
    control.hide();
    control.set_visibility_effect(std::make_shared<FaderControlVisibilityChangeEffect>(&control, 0.5f));
    control.set_visible(true);
    ASSERT_TRUE(control.has_running_visibility_effect());
    // Without an application every control update is 10 ms: the fade takes 50 of them.
    for (int i = 0; i < 40; ++i) control.get_widget()->Update();
    EXPECT_EQ(control.updates, 0);
    for (int i = 0; i < 20 && control.has_running_visibility_effect(); ++i) control.get_widget()->Update();
    EXPECT_FALSE(control.has_running_visibility_effect());
    control.get_widget()->Update();
    EXPECT_GT(control.updates, 0);
}

class VisibleHolderTest : public farm_fakes::FarmDataTest {};

TEST_F(VisibleHolderTest, VisibleWhileItsFlagAndItsPredicateAgree) {
    use_databases("<root><decorations><fountain position=\"10; 20\"/></decorations></root>");
    VDVisiblePropertyHolder holder("root/decorations/fountain", kolta::fw::common_property_manager_id);
    EXPECT_TRUE(holder.is_visible());
    int asked = 0;
    bool answer = false;
    holder.set_visible_predicate([&] {
        ++asked;
        return answer;
    });
    EXPECT_FALSE(holder.is_visible());
    answer = true;
    EXPECT_TRUE(holder.is_visible());
    holder.set_visible(false);
    const int before = asked;
    EXPECT_FALSE(holder.is_visible());
    EXPECT_EQ(asked, before) << "a cleared flag asks no predicate";

    holder.set_position({120, 45});
    const auto* property = holder.properties()->property("position");
    ASSERT_TRUE(property);
    EXPECT_EQ(property->value(), "120; 45");
}

}  // namespace
