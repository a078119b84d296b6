#include "kolta/fw/gui/screens/grm_loading_screen.h"

#include <gtest/gtest.h>

#include "kolta/fw/gui/fakes.h"

namespace {

using kolta::fw::GrmLoadingScreen;

class Loading : public GrmLoadingScreen {
public:
    void on_loading_started(float seconds, int count) override {
        started_seconds = seconds;
        started_count = count;
    }
    float started_seconds = -1;
    int started_count = -1;
};

TEST(GrmLoadingScreen, NothingQueuedEndsLoadingAtOnce) {
    gui_test::ScriptedGroupLoading grm;
    Loading screen;
    int loaded = 0;
    screen.set_groups({"a", "b"});
    screen.set_on_loaded([&] { ++loaded; });
    screen.on_load();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(grm.calls, (std::vector<std::string>{"wait a", "wait b"}));
    EXPECT_EQ(screen.started_count, 0);
    // Loading ends once.
    screen.on_calculate();
    EXPECT_EQ(loaded, 1);
}

TEST(GrmLoadingScreen, AnEmptyOnLoadedIsSkipped) {
    gui_test::ScriptedGroupLoading grm;
    Loading screen;
    EXPECT_NO_THROW(screen.on_load());
}

TEST(GrmLoadingScreen, TheShownProgressNeverPassesTheRealOne) {
    gui_test::ScriptedGroupLoading grm;
    grm.status = {true, 100, 7};
    grm.real_progress = 0.05f;
    grm.idle = false;
    Loading screen;
    int loaded = 0;
    screen.set_on_loaded([&] { ++loaded; });
    screen.on_load();
    EXPECT_FLOAT_EQ(screen.started_seconds, 0.1f);
    EXPECT_EQ(screen.started_count, 7);
    EXPECT_EQ(loaded, 0);
    // One step of 0.01 s over 0.1 s would carry it to 0.1: it stops at 0.05, slower after.
    screen.on_calculate();
    EXPECT_FLOAT_EQ(screen.progress(), 0.05f);
    EXPECT_NEAR(screen.duration(), 0.1f, 1e-6);
    grm.real_progress = 1.0f;
    for (int i = 0; i < 100 && loaded == 0; ++i) {
        screen.on_calculate();
        EXPECT_LE(screen.progress(), 1.0f);
    }
    EXPECT_EQ(loaded, 0);
    grm.idle = true;
    screen.on_calculate();
    EXPECT_EQ(loaded, 1);
}

}  // namespace
