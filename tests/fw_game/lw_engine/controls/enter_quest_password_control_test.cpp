#include "fw_game/lw_engine/controls/enter_quest_password_control.h"

#include <gtest/gtest.h>

#include "framework/images/graphics.h"
#include "fw_game/lw_engine/controls/image_with_text_control.h"
#include "fw_game/lw_engine/fakes.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/controls/image_buttons.h"
#include "kolta/fw/gui/controls/input.h"

using namespace lw_engine_fakes;

namespace {

// A pad over the hall's vase picture expecting "0427", its wrong-entry panel the ball.
class PasswordPadTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        write_level("", "<pad image=\"vase\"><title text_key=\"root/pad/title\"/>"
                        "<incorrect_password image=\"ball\"/><print_done image=\"lid\"/></pad>");
        open_scene();
        pad = std::make_unique<EnterQuestPasswordControl>(path, "0427", resources);
        pad->set_on_success([this] { ++successes; });
    }
    void TearDown() override {
        pad.reset();
        SceneObjectsTest::TearDown();
    }
    void type(const std::string& digits) {
        for (char c : digits) pad->digit_button(unsigned(c - '0'))->on_click();
    }
    bool press(kolta::fw::Control& control, int x, int y) {
        input.set_cursor_position({x, y});
        return control.process_event(kolta::fw::SelectPressEvent(input));
    }

    static constexpr const char* path = "root/scenes/engine_hall/pad";
    std::unique_ptr<EnterQuestPasswordControl> pad;
    int successes = 0;
    kolta::fw::Input input;
};

TEST_F(PasswordPadTest, BuildsItsButtonsOnTheBackground) {
    EXPECT_EQ(pad->get_dimensions(), (kolta::math::Dimensions2<int>{64, 96})) << "the background's size";
    for (unsigned d = 0; d < 10; ++d) {
        ASSERT_TRUE(pad->digit_button(d)) << d;
        EXPECT_EQ(pad->digit_button(d)->get_parent(), pad.get());
    }
    EXPECT_FALSE(pad->digit_button(10));
    EXPECT_EQ(pad->submit_button()->get_sound(), "password_buttons/submit_%state%");
    EXPECT_EQ(pad->backspace_button()->get_sound(), "password_buttons/erase_%state%");
    EXPECT_EQ(pad->digit_button(7)->get_sound(), "password_buttons/number_7_%state%");
    EXPECT_EQ(pad->title_text(), L"root/pad/title");
}

TEST_F(PasswordPadTest, TheFieldHoldsTenDigitsAndBackspaceStopsAtEmpty) {
    pad->erase_last();
    EXPECT_EQ(pad->field_text(), L"");
    type("0123456789");
    EXPECT_EQ(pad->field_text(), L"0123456789");
    type("5");
    EXPECT_EQ(pad->field_text(), L"0123456789") << "the eleventh digit changes nothing";
    pad->backspace_button()->on_click();
    EXPECT_EQ(pad->field_text(), L"012345678");
}

TEST_F(PasswordPadTest, TheRightEntryShowsTheDonePanelAndRunsTheActionsOnce) {
    type("0427");
    pad->submit_button()->on_click();
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(pad->digit_button(0)) << "the digits are gone";
    EXPECT_EQ(pad->submit_button()->get_parent(), nullptr) << "submit is detached";
    ASSERT_TRUE(pad->done_message());
    EXPECT_EQ(pad->done_message()->get_parent(), pad.get());
    EXPECT_EQ(pad->done_message()->get_dimensions(), (kolta::math::Dimensions2<int>{48, 12}));
    EXPECT_EQ(pad->backspace_button()->get_parent(), pad.get());
    pad->backspace_button()->on_click();
    EXPECT_EQ(pad->field_text(), L"042") << "backspace still erases";
}

TEST_F(PasswordPadTest, AWrongEntryShowsThePanelUntilItIsClicked) {
    type("427");
    pad->submit_button()->on_click();
    EXPECT_EQ(successes, 0) << "a leading zero counts: entries compare as text";
    const auto first = pad->wrong_message();
    ASSERT_TRUE(first && pad->click_catcher());
    EXPECT_EQ(pad->field_text(), L"427") << "the digits stay";
    EXPECT_EQ(pad->click_catcher()->get_dimensions(), (kolta::math::Dimensions2<int>{32, 32}));

    pad->submit_button()->on_click();
    EXPECT_NE(pad->wrong_message(), first) << "a second wrong entry replaces the panel";
    EXPECT_EQ(first->get_parent(), nullptr);

    EXPECT_TRUE(pad->click_catcher()->catch_event(kolta::fw::SelectPressEvent(input)));
    EXPECT_FALSE(press(*pad->click_catcher(), 40, 40)) << "outside the catcher the press goes on";
    type("1");
    EXPECT_EQ(pad->field_text(), L"4271") << "the buttons still work";
    EXPECT_TRUE(press(*pad->click_catcher(), 10, 10));
    EXPECT_EQ(pad->field_text(), L"");
    EXPECT_FALSE(pad->wrong_message());
    EXPECT_EQ(pad->click_catcher()->get_parent(), nullptr);
}

TEST_F(PasswordPadTest, AnEmptyPasswordAcceptsAnEmptyField) {
    EnterQuestPasswordControl open(path, "", resources);
    int runs = 0;
    open.set_on_success([&] { ++runs; });
    open.submit();
    EXPECT_EQ(runs, 1);
}

TEST_F(PasswordPadTest, WithoutItsScenesResourcesThePadDrawsNothingAndTakesNoInput) {
    const auto digit = pad->digit_button(4);
    type("04");
    scene->remove_object(resources.get());
    resources.reset();
    scene.reset();
    session.detach_game();
    game.reset();
    digit->on_click();
    pad->submit_button()->on_click();
    EXPECT_EQ(pad->field_text(), L"04");
    EXPECT_EQ(successes, 0);
    auto canvas = filled_image(64, 96, 0);
    Fw::Graphics graphics(canvas.get());
    pad->on_draw(&graphics);
    EXPECT_EQ(canvas->GetBits()[48 * 64 + 32], 0u) << "no background once the resources are gone";
}

TEST_F(PasswordPadTest, ButtonsOutlivingThePadDoNothing) {
    const auto digit = pad->digit_button(3);
    const auto submit = pad->submit_button();
    pad.reset();
    digit->on_click();
    submit->on_click();
    EXPECT_EQ(successes, 0);
}

}  // namespace
