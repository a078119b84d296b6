// The tutorial starter: a step shows once per player over the top screen, aimed at the
// point kept for it; no second step while one is on the stack; a player without the
// tutorial gets the step's mark and no screen; without a player nothing starts.
#include "verdane/game/state/tutorial_starter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "kolta/screens/screen_system.h"
#include "verdane/game/profiles/user.h"
#include "verdane/screens/fakes.h"
#include "verdane/screens/help/tutorial_screen.h"

namespace {

using kolta::verdane::kTutorialScreenName;
using kolta::verdane::TutorialStarter;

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

class TutorialStarterTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        resources.images["data/tutorial/hole"] = square(20, 0xFF000000u);
        use_layout("<root/>",
                   R"(<root><tutorial text_dim="100; 50">)"
                   R"(<ridge baloon_pos="0; -40" unfade_img_path="data/tutorial/hole" unfade_img_pos="-10; 30"/>)"
                   R"(</tutorial></root>)",
                   R"(<root><tutorial ridge="Your ridge" well="Your well"/></root>)");
        system().push(std::make_shared<Below>(&system()));
        frame();
        user = std::make_shared<kolta::verdane::User>(L"Anna", "1");
        fake_host().player = user.get();
        game().set_mark(kolta::verdane::kTutorialEnabledMark);
        tutorials = std::make_unique<TutorialStarter>(host());
    }
    void TearDown() override {
        system().clear();
        tutorials.reset();
    }

    std::shared_ptr<kolta::verdane::User> user;
    std::unique_ptr<TutorialStarter> tutorials;
};

TEST_F(TutorialStarterTest, AStepShowsOncePerPlayerOverTheTopScreenAimedAtItsPoint) {
    tutorials->set_target("ridge", {300, 400});
    EXPECT_TRUE(tutorials->start("ridge"));
    EXPECT_TRUE(user->has_mark("ridge"));
    run(0.3f);
    ASSERT_EQ(top_name(), kTutorialScreenName);
    auto step = tutorials->current();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step, system().top());
    EXPECT_EQ(step->tutorial_name(), "ridge");
    // The hole's corner at the point plus the anchor plus its own place: 290, 390.
    EXPECT_EQ(step->veil_alpha(300, 400), 0);
    EXPECT_EQ(step->veil_alpha(290, 390), 0);
    EXPECT_EQ(step->veil_alpha(289, 390), 128);
    EXPECT_EQ(step->veil_alpha(310, 410), 128);
    step->press_close_button();
    run(0.1f);
    EXPECT_EQ(top_name(), "game_screen");
    EXPECT_EQ(tutorials->current(), nullptr) << "a closed step is let go";
    EXPECT_FALSE(tutorials->start("ridge")) << "the player has seen it";
    run(0.3f);
    EXPECT_EQ(top_name(), "game_screen");
}

TEST_F(TutorialStarterTest, NoSecondStepWhileOneIsOnTheStack) {
    EXPECT_TRUE(tutorials->start("ridge"));
    // Still queued: it counts already.
    EXPECT_FALSE(tutorials->start("well"));
    run(0.3f);
    EXPECT_FALSE(tutorials->start("well"));
    EXPECT_FALSE(user->has_mark("well")) << "a refused step stays to be shown";
    // The whole stack goes (back to the menu): the step with it.
    system().pop_all();
    system().push(std::make_shared<Below>(&system()));
    run(0.1f);
    EXPECT_EQ(tutorials->current(), nullptr);
    EXPECT_TRUE(tutorials->start("well"));
    run(0.3f);
    ASSERT_NE(tutorials->current(), nullptr);
    EXPECT_EQ(tutorials->current()->tutorial_name(), "well");
}

TEST_F(TutorialStarterTest, APlayerWithoutTheTutorialGetsTheMarkButNoScreen) {
    game().reset_mark(kolta::verdane::kTutorialEnabledMark);
    EXPECT_TRUE(tutorials->start("ridge"));
    run(0.3f);
    EXPECT_EQ(top_name(), "game_screen");
    EXPECT_EQ(tutorials->current(), nullptr);
    EXPECT_TRUE(user->has_mark("ridge"));
    // Later with the tutorial on, the step stays away.
    game().set_mark(kolta::verdane::kTutorialEnabledMark);
    EXPECT_FALSE(tutorials->start("ridge"));
}

TEST_F(TutorialStarterTest, WithoutAPlayerOrANameNothingStarts) {
    EXPECT_FALSE(tutorials->start(""));
    fake_host().player = nullptr;
    EXPECT_FALSE(tutorials->start("ridge"));
    run(0.3f);
    EXPECT_EQ(top_name(), "game_screen");
    EXPECT_FALSE(user->has_mark("ridge"));
}

}  // namespace
