#include <gtest/gtest.h>

#include "framework/fw_app_base.h"
#include "framework/widgets/widget_manager.h"
#include "platform/window_system.h"

namespace {

// The real window system on SDL's dummy driver and the real clock.
class HeadlessApp : public Fw::FwAppBase {
public:
    HeadlessApp() {
        product_name_ = "HeadlessTest_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                        std::to_string(reinterpret_cast<std::uintptr_t>(this));
        width_ = 1024;
        height_ = 768;
        variable_step_ = false;
        command_line_parsed_ = true;
    }
    bool ChangeDirHook() override { return true; }
    void UpdateFrames() override {
        Fw::FwAppBase::UpdateFrames();
        if (GetUpdateCount() == frames) {
            GetWindowSystem()->post_message({GetMainWindow(), platform::WM_CLOSE, 0, 0});
        }
    }
    int frames = 30;
};

TEST(HeadlessApp, OpensAWindowRunsNFramesAndClosesCleanly) {
    HeadlessApp app;
    app.Init();
    ASSERT_TRUE(app.IsInitialised());
    ASSERT_NE(app.GetWindowSystem(), nullptr);
    EXPECT_TRUE(app.GetWindowSystem()->headless());
    EXPECT_NE(app.GetMainWindow(), 0u);
    EXPECT_EQ(app.GetWidgetManager()->GetMouseDestRect().mWidth, 1024);
    app.Start();
    EXPECT_TRUE(app.IsShutDown());
    EXPECT_EQ(app.GetUpdateCount(), 30);
}

}  // namespace
