#include "fw_game/base_renderable.h"

#include <gtest/gtest.h>

#include "framework/images/graphics.h"
#include "fw_game/fakes.h"

using fw_game_fakes::RecordingRenderable;

namespace {

TEST(BaseRenderable, NotificationsOnlyOnChange) {
    std::vector<std::string> journal;
    RecordingRenderable r("r", journal);
    EXPECT_TRUE(r.is_visible());
    EXPECT_FALSE(r.is_finished());
    EXPECT_EQ(r.deep_level(), 0);

    r.finish();
    r.finish();
    r.reset_finished();
    r.finish();
    r.set_visible(true);
    r.set_visible(false);
    r.hide();
    Fw::Graphics graphics;
    r.render(graphics);
    r.set_visible(true);
    r.render(graphics);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:finished", "r:finished", "r:visibility", "r:visibility", "r:draw"}));
}

}  // namespace
