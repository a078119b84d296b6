// The credits: the lines with gaps and the end mark, one chunk per second at most, seven
// at a time, the eighth after all seven have crossed, and a creature whose walk is
// missing leaves its line to move alone.
#include "verdane/screens/menus/credits_screen.h"

#include <gtest/gtest.h>

#include "kolta/fw/gui/text/text_spot.h"
#include "verdane/screens/fakes.h"

namespace {

using kolta::verdane::CreditsScreen;

std::int64_t now_ticks = 0;
std::int64_t hand_counter() { return now_ticks; }

class CreditsScreenTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        now_ticks = 0;
    }
    void TearDown() override { system().clear(); }
    void use_lines(const std::string& attributes) {
        use_layout("<root/>", "<root/>", "<root><credits back=\"Escape\" " + attributes + "/></root>");
    }
    static void advance_ms(std::int64_t ms) { now_ticks += kolta::Timer::frequency() * ms / 1000; }
};

TEST_F(CreditsScreenTest, LinesSkipGapsAndEndAtTheEndMark) {
    use_lines(R"(t0="a" t2="b" t5="c" t6="%end%" t7="never")");
    EXPECT_EQ(kolta::verdane::credit_lines(), (std::vector<std::wstring>{L"a", L"b", L"c"}));
    use_lines(R"(t0="%end%" t1="never")");
    EXPECT_TRUE(kolta::verdane::credit_lines().empty());
}

TEST_F(CreditsScreenTest, TheBackHintStandsCentredAMarginAboveTheWindowsFoot) {
    use_lines(R"(t0="a" t1="%end%")");
    auto screen = std::make_shared<CreditsScreen>(host(), &hand_counter);
    const auto& rect = screen->back_hint().get_rect();
    EXPECT_EQ(rect.bottom, host()->height() - CreditsScreen::kBackHintMargin);
    EXPECT_LE(rect.top, rect.bottom);
    EXPECT_NEAR(rect.left + rect.right, host()->width(), 1) << "centred";
}

TEST_F(CreditsScreenTest, AtMostSevenChunksRunEachASecondAfterTheLast) {
    use_lines(R"(t0="1" t1="2" t2="3" t3="4" t4="5" t5="6" t6="7" t7="8" t8="%end%")");
    now_ticks = kolta::Timer::frequency() * 1000;
    auto screen = std::make_shared<CreditsScreen>(host(), &hand_counter);
    system().push(screen);
    frame();
    ASSERT_EQ(screen->chunks().size(), 1u);
    // A frame that overruns starts one line, not two.
    advance_ms(5000);
    frame();
    frame();
    EXPECT_EQ(screen->chunks().size(), 2u);
    advance_ms(1000);
    frame();
    EXPECT_EQ(screen->chunks().size(), 2u);
    for (int i = 0; i < 10; ++i) {
        advance_ms(1001);
        frame();
    }
    EXPECT_EQ(screen->chunks().size(), 7u);
    EXPECT_EQ(screen->next_line(), 7u);
    // The eighth waits for all seven to cross.
    screen->update_chunks(30.0f);
    for (const auto& chunk : screen->chunks()) EXPECT_TRUE(chunk->finished);
    advance_ms(1001);
    frame();
    EXPECT_TRUE(screen->chunks().empty());
    advance_ms(1001);
    frame();
    ASSERT_EQ(screen->chunks().size(), 1u);
    EXPECT_EQ(screen->chunks()[0]->text->get_text(), L"8");
}

TEST_F(CreditsScreenTest, AMissingWalkLeavesTheLineToMoveAlone) {
    use_lines(R"(t0="alone" t1="%end%")");
    now_ticks = kolta::Timer::frequency() * 1000;
    auto screen = std::make_shared<CreditsScreen>(host(), &hand_counter);
    system().push(screen);
    frame();
    ASSERT_EQ(screen->chunks().size(), 1u);
    const auto& chunk = *screen->chunks()[0];
    EXPECT_EQ(chunk.creature, nullptr);
    const float x = chunk.x;
    screen->update_chunks(1.0f);
    EXPECT_FLOAT_EQ(chunk.x, x - 100.0f);
    EXPECT_NO_THROW(picture());
}

}  // namespace
