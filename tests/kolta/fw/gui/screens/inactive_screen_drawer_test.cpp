#include "kolta/fw/gui/screens/inactive_screen_drawer.h"

#include <gtest/gtest.h>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/gui/screens/basic_screen.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/screens/screen_system.h"

namespace {

using kolta::fw::InactiveScreenDrawer_BlackAndWhite;

class FilledScreen : public kolta::fw::BasicScreen {
public:
    FilledScreen() { control().set_dimensions({4, 3}); }
    void draw(Fw::Graphics* g) override {
        g->SetColor(Fw::Color(101, 203, 57, 255));
        g->FillRect(0, 0, 4, 3);
    }
};

TEST(InactiveScreenDrawerTest, GreyKeepsAlphaAndTruncates) {
    Fw::MemoryImage image(nullptr);
    image.Create(2, 1);
    image.GetBits()[0] = 0x80000000u | 101u << 16 | 203u << 8 | 57u;
    image.GetBits()[1] = 0xFFFFFFFFu;
    kolta::fw::convert_to_grey(image);
    EXPECT_EQ(image.GetBits()[0], 0x80000000u | 157u << 16 | 157u << 8 | 157u);
    EXPECT_EQ(image.GetBits()[1], 0xFFFFFFFFu);
    Fw::MemoryImage empty(nullptr);
    kolta::fw::convert_to_grey(empty);
}

struct CoveredScreen : ::testing::Test {
    kolta::screens::ScreenSystem stack;
    std::shared_ptr<FilledScreen> below = std::make_shared<FilledScreen>();
    std::shared_ptr<FilledScreen> top = std::make_shared<FilledScreen>();
};

TEST_F(CoveredScreen, FadesAGreyPictureInWhileCoveredAndDropsItOnTop) {
    InactiveScreenDrawer_BlackAndWhite drawer(*below, 1.0f);
    stack.push(below);
    stack.calculate();
    drawer.on_update(0.01f);
    EXPECT_EQ(drawer.grey_picture(), nullptr);

    stack.push_over(top);
    stack.calculate();
    drawer.on_update(0.01f);
    ASSERT_NE(drawer.grey_picture(), nullptr);
    EXPECT_EQ(int(drawer.alpha()), 2);
    EXPECT_EQ(drawer.grey_picture()->get_pixel(0, 0), Fw::Color(157, 157, 157, 255));
    const Fw::MemoryImage* first = drawer.grey_picture().get();
    for (int i = 0; i < 120; ++i) drawer.on_update(0.01f);
    EXPECT_FLOAT_EQ(drawer.alpha(), 255.0f);
    EXPECT_EQ(drawer.grey_picture().get(), first);

    top->pop();
    stack.calculate();
    drawer.on_update(0.01f);
    EXPECT_EQ(drawer.grey_picture(), nullptr);
}

TEST_F(CoveredScreen, AFadeOfNoLengthShowsAtOnce) {
    InactiveScreenDrawer_BlackAndWhite drawer(*below, 0.0f);
    stack.push(below);
    stack.push_over(top);
    stack.calculate();
    drawer.on_update(0.01f);
    EXPECT_FLOAT_EQ(drawer.alpha(), 255.0f);
}

TEST(InactiveScreenDrawerTest, WithoutTheSkinsAskingThereIsNoDrawer) {
    FilledScreen screen;
    EXPECT_EQ(kolta::fw::create_inactive_screen_drawer(screen), nullptr);
}

}  // namespace
