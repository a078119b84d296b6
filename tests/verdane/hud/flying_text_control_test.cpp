// Flying texts: their life, rise and fades, the stacking of texts given at one place, the
// screen edges, and the states in which they freeze or go.
#include "verdane/hud/flying_text_control.h"

#include <gtest/gtest.h>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/text/string_spot.h"
#include "verdane/farm/fakes.h"

namespace {

using kolta::fw::StringSpot;
using kolta::verdane::FlyingTextControl;

class Texts : public FlyingTextControl {
public:
    using FlyingTextControl::FlyingTextControl;
    bool on_top = true;
    std::string screen = "game_screen";

protected:
    bool shown() const override { return on_top; }
    std::string top_screen_name() const override { return screen; }
};

class FlyingTextTest : public ::testing::Test {
protected:
    // A text of n characters (4 pixels each, plus the spot's 20) with its top-left at (x, y).
    std::shared_ptr<StringSpot> text(int n, int x, int y) {
        auto spot = std::make_shared<StringSpot>();
        spot->set_font(font);
        spot->set_color(Fw::Color(255, 0, 0));
        spot->set_text(std::wstring(n, L'x'));
        const auto [w, h] = spot->get_dimensions();
        spot->set_dimensions(w, h);
        spot->set_position(x, y);
        return spot;
    }
    int drawn_pixels() {
        Fw::MemoryImage target;
        target.Create(1024, 768);
        Fw::Graphics g(&target);
        texts.on_draw(&g);
        int n = 0;
        const std::uint32_t* bits = target.GetBits();
        for (int i = 0; i < 1024 * 768; ++i) n += (bits[i] >> 24) != 0;
        return n;
    }

    std::shared_ptr<gui_test::BoxFont> font = std::make_shared<gui_test::BoxFont>(4, 6, 5);
    farm_fakes::FakeGame game;
    Texts texts{&game};
};

TEST_F(FlyingTextTest, ATextFadesInRisesFadesOutAndGoesAfterOneAndAHalfSeconds) {
    auto spot = text(5, 300, 300);
    texts.add_text(spot, font);
    ASSERT_EQ(texts.texts().size(), 1u);
    EXPECT_EQ(texts.texts().front().alpha, 0.0f);
    EXPECT_EQ(drawn_pixels(), 0) << "invisible before its first update";
    // Steps of 1/8 s: time left 1.375, 1.25, exactly 1.125 (alpha kept), 1, ... 0.25.
    const float alphas[] = {1 / 3.0f, 2 / 3.0f, 2 / 3.0f, 1, 1, 1, 1, 1, 1, 2 / 3.0f};
    for (float alpha : alphas) {
        texts.on_update(0.125f);
        ASSERT_EQ(texts.texts().size(), 1u);
        EXPECT_NEAR(texts.texts().front().alpha, alpha, 1e-5f) << texts.texts().front().time_left;
    }
    EXPECT_GT(drawn_pixels(), 0);
    EXPECT_EQ(spot->get_color(), Fw::Color(255, 0, 0)) << "the spot keeps its colour";
    texts.on_update(0.125f);
    EXPECT_EQ(texts.texts().size(), 1u);
    texts.on_update(0.125f);
    EXPECT_TRUE(texts.texts().empty());
    // 50 pixels a second in whole pixels: 6.25 a step, 75 over the life.
    EXPECT_EQ(spot->get_rect().top, 300 - 74);
}

TEST_F(FlyingTextTest, ThreeTextsAtOnePointStackEachCentredUnderThePrevious) {
    auto a = text(10, 300, 300);
    auto b = text(4, 300, 300);
    auto c = text(7, 300, 300);
    texts.add_text(a, font);
    texts.add_text(b, font);
    texts.add_text(c, font);
    EXPECT_EQ(a->get_rect().left, 300);
    EXPECT_EQ(a->get_rect().top, 300);
    // Widths 60, 36 and 48; height 6.
    EXPECT_EQ(b->get_rect().left, 300 + (60 - 36) / 2);
    EXPECT_EQ(b->get_rect().top, 306);
    EXPECT_EQ(c->get_rect().left, b->get_rect().left + (36 - 48) / 2);
    EXPECT_EQ(c->get_rect().top, 312);
}

TEST_F(FlyingTextTest, TextsAreKeptInsideTheControlByTheirOwnWidth) {
    struct Case {
        int x;
        int left;
    };
    // Width 40 on a 1024-wide control.
    for (const Case& c : {Case{5, 40}, Case{40, 40}, Case{41, 41}, Case{983, 983}, Case{984, 984}, Case{990, 984}}) {
        Texts alone(&game);
        auto spot = text(5, c.x, 100);
        alone.add_text(spot, font);
        EXPECT_EQ(spot->get_rect().left, c.left) << c.x;
        EXPECT_EQ(spot->get_rect().top, 100);
    }
}

TEST_F(FlyingTextTest, UnderATutorialTextsFreezeAndKeepTheirAlpha) {
    auto spot = text(5, 300, 300);
    texts.add_text(spot, font);
    texts.on_update(0.25f);
    const float alpha = texts.texts().front().alpha;
    game.tutorial_paused = true;
    texts.on_update(0.5f);
    EXPECT_EQ(texts.texts().front().alpha, alpha);
    EXPECT_EQ(texts.texts().front().time_left, 1.25f);
    EXPECT_EQ(spot->get_rect().top, 288);
    texts.screen = "town_screen";
    texts.on_update(0.5f);
    EXPECT_EQ(texts.texts().size(), 1u) << "nothing at all happens under a tutorial";
}

TEST_F(FlyingTextTest, UnderAnotherScreenTextsAreNeitherDrawnNorAgedAndTheTownDropsThem) {
    texts.add_text(text(5, 300, 300), font);
    texts.on_update(0.5f);
    texts.on_top = false;
    texts.on_update(0.5f);
    EXPECT_EQ(texts.texts().front().time_left, 1.0f);
    EXPECT_EQ(drawn_pixels(), 0);
    texts.on_top = true;
    EXPECT_GT(drawn_pixels(), 0);
    texts.screen = "town_screen";
    texts.on_update(0.01f);
    EXPECT_TRUE(texts.texts().empty());
}

}  // namespace

namespace {

// A screen's control that counts the children attached to it.
class Counting : public kolta::fw::Control {
public:
    void on_child_attached() override { ++attached; }
    int attached = 0;
};

// The screens lend the texts on every update: already on top they are not moved, since a
// move marks the screen for drawing and a screen at rest would draw every frame; under a
// newer child they come back on top.
TEST(BorrowedFlyingTexts, TextsAlreadyOnTopStayAndComeBackOverANewerChild) {
    farm_fakes::FakeGame game;
    Counting screen;
    kolta::verdane::BorrowedFlyingTexts borrowed;
    borrowed.show_over(&game, screen);
    const auto texts = game.flying_text_control();
    ASSERT_EQ(texts->get_parent(), &screen);
    EXPECT_EQ(screen.attached, 1);
    for (int i = 0; i < 5; ++i) borrowed.show_over(&game, screen);
    EXPECT_EQ(screen.attached, 1);
    kolta::fw::Control card(screen, std::string(), std::string());
    EXPECT_EQ(screen.attached, 2);
    borrowed.show_over(&game, screen);
    EXPECT_EQ(screen.attached, 3);
    EXPECT_EQ(screen.get_widget()->GetWidgets().back(), static_cast<Fw::Widget*>(texts->get_widget()));
    borrowed.give_back(screen);
    EXPECT_EQ(texts->get_parent(), nullptr);
}

}  // namespace
