#include "verdane/samples/test_screen/media_panels.h"

#include <gtest/gtest.h>

#include "framework/video/vp8_video.h"

namespace {

using kolta::verdane::SoundPanel;
using kolta::verdane::VideoPanel;

TEST(SoundPanel, ButtonsSitSideBySideAndAPressWithoutAnApplicationPlaysNothing) {
    for (int k = 0; k + 1 < SoundPanel::kButtons; ++k) {
        EXPECT_LE(SoundPanel::ButtonRect(k).mX + SoundPanel::ButtonRect(k).mWidth, SoundPanel::ButtonRect(k + 1).mX);
    }
    EXPECT_STREQ(SoundPanel::ButtonSound(0), "sounds/click");
    EXPECT_STREQ(SoundPanel::ButtonSound(3), "");
    SoundPanel panel;
    const Fw::Rect r = SoundPanel::ButtonRect(1);
    panel.MouseDown(r.mX + 1, r.mY + 1, 1);
    EXPECT_EQ(panel.LastPlayedId(), -1);
}

TEST(VideoPanel, AMissingClipLeavesThePanelWithoutVideo) {
    VideoPanel panel("video/none.ivf");
    EXPECT_EQ(panel.GetVideo(), nullptr);
    panel.Update();
}

}  // namespace
