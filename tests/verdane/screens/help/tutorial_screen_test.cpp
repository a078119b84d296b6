// The tutorial screen: the veil's darkness from "fader_alpha", the hole thinning only the
// veil pixels inside the window, the balloon mirrored on the left and top and clamped on
// the right and bottom, the target offset moving balloon and hole, the steps without a
// close button, the close button popping the screen, and the keys doing nothing.
#include "verdane/screens/help/tutorial_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "kolta/fw/gui/controls/tooltip.h"
#include "verdane/screens/fakes.h"

namespace {

using kolta::math::Point2;
using kolta::verdane::TutorialScreen;

class Below : public kolta::verdane::VDBasicScreen {
public:
    explicit Below(kolta::screens::ScreenSystem* system) : VDBasicScreen(system, "root/below", "game_screen") {}
};

std::shared_ptr<Fw::MemoryImage> square(int size, std::uint32_t pixel) {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(size, size);
    std::fill_n(image->GetBits(), std::size_t(size) * std::size_t(size), pixel);
    return image;
}

class TutorialScreenTest : public screens_test::FarmScreenTest {
protected:
    // steps: the nodes under "root/tutorial" for each step.
    void layout(const std::string& steps) {
        use_layout("<root/>",
                   R"(<root><tutorial baloon_x_offset="20" text_dim="100; 50">)" + steps + "</tutorial></root>",
                   R"(<root><tutorial step="Click the ridge" flower="Grow"/></root>)");
        system().push(std::make_shared<Below>(&system()));
        frame();
    }
    TutorialScreen& open(const std::string& name) {
        screen = std::make_shared<TutorialScreen>(host(), name);
        system().push_over(screen);
        run(0.3f);
        return *screen;
    }
    void TearDown() override {
        system().clear();
        screen.reset();
    }

    std::shared_ptr<TutorialScreen> screen;
};

TEST_F(TutorialScreenTest, TheVeilsDarknessIsTheFaderAlphaClampedAndRounded) {
    struct Row {
        const char* alpha;
        int byte;
    };
    for (const Row row : {Row{"0.5", 128}, Row{"1", 255}, Row{"1.7", 255}, Row{"0", 0}, Row{"-0.3", 0},
                          Row{"0.25", 64}}) {
        layout(std::string(R"(<step fader_alpha=")") + row.alpha + R"("/>)");
        TutorialScreen window(host(), "step");
        EXPECT_EQ(window.veil().GetWidth(), 1024);
        EXPECT_EQ(window.veil().GetHeight(), 768);
        EXPECT_EQ(window.veil_alpha(0, 0), row.byte) << row.alpha;
        EXPECT_EQ(window.veil_alpha(1023, 767), row.byte) << row.alpha;
        system().clear();
    }
}

TEST_F(TutorialScreenTest, WithoutAHoleImageTheVeilIsUniform) {
    layout(R"(<step unfade_img_pos="10; 10" unfade_img_path="data/missing"/>)");
    TutorialScreen& step = open("step");
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {10, 10}, {500, 400}, {1023, 767}})
        EXPECT_EQ(step.veil_alpha(x, y), 128) << x << ", " << y;
}

TEST_F(TutorialScreenTest, TheHoleThinsTheVeilByItsAlphaRoundedHalfUp) {
    struct Row {
        std::uint32_t hole;
        int veil;
        int left;
    };
    for (const Row row : {Row{0xFF000000u, 128, 0}, Row{0x00FFFFFFu, 128, 128}, Row{0x80000000u, 128, 64},
                          Row{0x80000000u, 255, 127}, Row{0x01000000u, 255, 254}}) {
        const std::uint32_t hole = row.hole;
        Fw::MemoryImage veil;
        kolta::verdane::build_tutorial_veil(veil, 4, 4, float(row.veil) / 255.0f, &hole, 1, 1, {1, 2});
        EXPECT_EQ(int(veil.GetBits()[2 * 4 + 1] >> 24), row.left) << std::hex << row.hole << std::dec << " over "
                                                                  << row.veil;
        EXPECT_EQ(int(veil.GetBits()[0] >> 24), row.veil);
    }
}

TEST_F(TutorialScreenTest, AHolePastTheVeilsEdgesChangesOnlyThePixelsInside) {
    const std::vector<std::uint32_t> hole(9, 0xFF000000u);
    for (const Point2<int> at : {Point2<int>{2, 2}, Point2<int>{-1, -1}, Point2<int>{3, -2}, Point2<int>{-5, 0},
                                 Point2<int>{4, 4}, Point2<int>{-2147483647 - 1, 2147483647}}) {
        Fw::MemoryImage veil;
        kolta::verdane::build_tutorial_veil(veil, 4, 4, 1.0f, hole.data(), 3, 3, at);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const long long dx = x - static_cast<long long>(at.x), dy = y - static_cast<long long>(at.y);
                const bool inside_hole = dx >= 0 && dx < 3 && dy >= 0 && dy < 3;
                EXPECT_EQ(int(veil.GetBits()[y * 4 + x] >> 24), inside_hole ? 0 : 255)
                    << "hole at " << at.x << ", " << at.y << "; pixel " << x << ", " << y;
            }
    }
}

TEST_F(TutorialScreenTest, TheHoleImageComesFromTheStepsPathAndPlace) {
    resources.images["data/tutorial/hole"] = square(8, 0xFF000000u);
    layout(R"(<step unfade_img_path="data/tutorial/hole" unfade_img_pos="100; 60" fader_alpha="1"/>)");
    TutorialScreen& step = open("step");
    EXPECT_EQ(step.veil_alpha(100, 60), 0);
    EXPECT_EQ(step.veil_alpha(107, 67), 0);
    EXPECT_EQ(step.veil_alpha(108, 60), 255);
    EXPECT_EQ(step.veil_alpha(99, 60), 255);
}

TEST_F(TutorialScreenTest, TheBalloonMirrorsAtTheLeftAndTopAndIsClampedAtTheRightAndBottom) {
    struct Row {
        Point2<int> anchor;
        Point2<int> at;
        bool mirrored;
        bool below;
    };
    // A 100 x 50 balloon without a close button, its pointing corner 20 pixels in.
    const Row rows[] = {
        {{500, 400}, {420, 350}, false, false},   // above and to the left
        {{50, 400}, {30, 350}, true, false},      // would leave on the left: to the right
        {{500, 20}, {420, 20}, false, true},      // would leave at the top: below
        {{50, 20}, {30, 20}, true, true},         // both
        {{1020, 400}, {924, 350}, false, false},  // clamped at the right
        {{500, 800}, {420, 718}, false, false},   // clamped at the bottom
    };
    for (const Row& row : rows) {
        layout(R"(<flower baloon_pos=")" + std::to_string(row.anchor.x) + "; " + std::to_string(row.anchor.y) +
               R"("/>)");
        TutorialScreen window(host(), "flower");
        ASSERT_TRUE(window.balloon());
        const auto size = window.balloon()->get_dimensions();
        ASSERT_EQ(size.width, 100);
        ASSERT_EQ(size.height, 50);
        EXPECT_EQ(window.balloon()->get_position(), row.at) << row.anchor.x << ", " << row.anchor.y;
        EXPECT_EQ(window.balloon()->is_mirrored(), row.mirrored) << row.anchor.x << ", " << row.anchor.y;
        EXPECT_EQ(window.balloon()->is_mirrored_vertically(), row.below) << row.anchor.x << ", " << row.anchor.y;
        system().clear();
    }
}

TEST_F(TutorialScreenTest, TheTargetOffsetMovesTheBalloonAndTheHole) {
    resources.images["data/tutorial/hole"] = square(4, 0xFF000000u);
    layout(R"(<flower baloon_pos="300; 200" unfade_img_path="data/tutorial/hole" unfade_img_pos="10; 5"/>)");
    TutorialScreen window(host(), "flower");
    EXPECT_EQ(window.balloon()->get_position(), (Point2<int>{220, 150}));
    EXPECT_EQ(window.veil_alpha(10, 5), 0);
    window.set_target_offset({40, 30});
    EXPECT_EQ(window.balloon()->get_position(), (Point2<int>{260, 180}));
    EXPECT_EQ(window.veil_alpha(10, 5), 128) << "the old hole is gone";
    EXPECT_EQ(window.veil_alpha(350, 235), 0) << "10 + 40 + 300, 5 + 30 + 200";
}

TEST_F(TutorialScreenTest, OnlyTheStepsFlowerAndWaterHaveNoCloseButton) {
    layout("");
    for (const auto& [name, button] : std::vector<std::pair<std::string, bool>>{
             {"flower", false}, {"water", false}, {"flowers", true}, {"wate", true}, {"Flower", true}, {"", true}}) {
        TutorialScreen window(host(), name);
        EXPECT_EQ(window.has_close_button(), button) << '"' << name << '"';
    }
}

TEST_F(TutorialScreenTest, TheCloseButtonPopsTheScreenAndTheKeysDoNothing) {
    layout("<step/>");
    TutorialScreen& step = open("step");
    key(27);
    key(13);
    run(0.3f);
    EXPECT_EQ(top_name(), kolta::verdane::kTutorialScreenName);
    step.press_close_button();
    run(0.1f);
    EXPECT_EQ(top_name(), "game_screen");
}

TEST_F(TutorialScreenTest, AStepWithoutACloseButtonStaysUntilItsOwnerRemovesIt) {
    layout("<flower/>");
    TutorialScreen& step = open("flower");
    step.press_close_button();
    key(27);
    run(1.0f);
    EXPECT_EQ(top_name(), kolta::verdane::kTutorialScreenName);
    system().pop(screen.get());
    run(0.1f);
    EXPECT_EQ(top_name(), "game_screen");
}

}  // namespace
