// The help pages: one page reads "1 / 1" without page buttons and a click closes it; on
// the last page a click closes it, elsewhere it turns; the page buttons' clicks count
// once; the page is kept across deactivation.
#include "verdane/screens/help/how_to_play_screen.h"

#include <gtest/gtest.h>

#include "kolta/fw/gui/controls/static_text.h"
#include "verdane/screens/fakes.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/universal_spot_button.h"

namespace {

using kolta::verdane::HowToPlayPages;
using kolta::verdane::HowToPlayScreen;

class FakePages : public HowToPlayPages {
public:
    explicit FakePages(int count) : count_(count) {}
    kolta::fw::Control& control() override { return control_; }
    void set_page(int page) override { shown = page; }
    int page_count() const override { return count_; }
    int shown = -1;

private:
    kolta::fw::Control control_;
    int count_;
};

class Base : public kolta::verdane::VDBasicScreen {
public:
    explicit Base(kolta::screens::ScreenSystem* system) : VDBasicScreen(system, "root/base", "base") {}
};

class HowToPlayScreenTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        system().push(std::make_shared<Base>(&system()));
        frame();
    }
    void TearDown() override {
        system().clear();
        kolta::verdane::set_how_to_play_pages_factory(nullptr);
    }
    std::shared_ptr<HowToPlayScreen> open(int pages) {
        kolta::verdane::set_how_to_play_pages_factory([pages](const std::string&, const std::string&) {
            return std::make_unique<FakePages>(pages);
        });
        auto screen = std::make_shared<HowToPlayScreen>(host());
        system().push_over(screen);
        frames(3);
        return screen;
    }
};

TEST_F(HowToPlayScreenTest, OnePageShowsOneOfOneNoPageButtonsAndAClickClosesIt) {
    auto screen = open(1);
    ASSERT_NE(screen->pages(), nullptr);
    EXPECT_EQ(screen->pages_desc().get_text(), L"1 / 1");
    EXPECT_FALSE(screen->next_button().is_visible());
    EXPECT_FALSE(screen->prev_button().is_visible());
    click(700, 500);
    frames(2);
    EXPECT_EQ(top_name(), "base");
}

TEST_F(HowToPlayScreenTest, AClickTurnsThePageAndOnTheLastPageClosesTheScreen) {
    auto screen = open(3);
    EXPECT_EQ(screen->pages_desc().get_text(), L"1 / 3");
    EXPECT_FALSE(screen->prev_button().is_visible());
    EXPECT_TRUE(screen->next_button().is_visible());
    click(700, 500);
    frame();
    EXPECT_EQ(screen->page(), 1);
    EXPECT_EQ(screen->pages_desc().get_text(), L"2 / 3");
    EXPECT_TRUE(screen->prev_button().is_visible());
    screen->next_page();
    frame();
    EXPECT_FALSE(screen->next_button().is_visible());
    click(700, 500);
    frames(2);
    EXPECT_EQ(top_name(), "base");
}

TEST_F(HowToPlayScreenTest, AClickOnAPageButtonTurnsOnce) {
    auto screen = open(4);
    make_clickable(screen->next_button(), 40, 40);
    const auto at = screen->next_button().get_absolute_position();
    click(at.x + 5, at.y + 5);
    frame();
    EXPECT_EQ(screen->page(), 1);
}

TEST_F(HowToPlayScreenTest, CoveredAndShownAgainTheHelpComesBackAtThePageReached) {
    auto screen = open(3);
    screen->next_page();
    frame();
    system().push(std::make_shared<Base>(&system()));
    frames(3);
    EXPECT_EQ(screen->pages(), nullptr) << "no help control while another screen covers it";
    system().pop();
    frames(3);
    ASSERT_EQ(top_name(), kolta::verdane::kHowToPlayScreenName);
    auto* pages = dynamic_cast<FakePages*>(screen->pages());
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->shown, 1);
    EXPECT_EQ(screen->pages_desc().get_text(), L"2 / 3");
    EXPECT_TRUE(screen->prev_button().is_visible());
}

}  // namespace
