#include "fw_game/lw_engine/objects/renderables/alpha_fader_image_renderable.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/fakes.h"

using namespace lw_engine_fakes;

namespace {

TEST(AlphaFaderImageRenderable, FadesInAStraightLineAndReportsItsEndOnce) {
    AlphaFaderImageRenderable fader(filled_image(2, 2, 0xFF000000u), 3, 1.0f, 0.0f, 2.0f, true);
    int reports = 0;
    fader.set_on_finished([&] { ++reports; });
    const float expected[] = {0.75f, 0.5f, 0.25f, 0.0f};
    for (float alpha : expected) {
        fader.update(0.5f);
        EXPECT_NEAR(fader.alpha(), alpha, 1.0f / 255.0f);
    }
    EXPECT_TRUE(fader.is_finished());
    fader.update(0.5f);
    EXPECT_EQ(reports, 1) << "updated after its end, it does not report again";
}

TEST(AlphaFaderImageRenderable, ClampsItsEndsAndStaysWhenItDoesNotFinish) {
    AlphaFaderImageRenderable zero(filled_image(1, 1, 0), 0, -1.0f, 3.0f, 0.0f, false);
    EXPECT_EQ(zero.start_alpha(), 0.0f);
    EXPECT_EQ(zero.end_alpha(), 1.0f);
    int reports = 0;
    zero.set_on_finished([&] { ++reports; });
    zero.update(0.1f);
    EXPECT_EQ(zero.alpha(), 1.0f) << "a zero duration sets the end at once";
    zero.update(0.1f);
    EXPECT_FALSE(zero.is_finished());
    EXPECT_EQ(reports, 0);
}

}  // namespace
