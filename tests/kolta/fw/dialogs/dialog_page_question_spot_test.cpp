#include "kolta/fw/dialogs/dialog_page_question_spot.h"

#include <gtest/gtest.h>

#include <set>

#include "framework/images/graphics.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/dialogs/fakes.h"
#include "properties/property_manager_selecter.h"

namespace {

using dialogs_test::Databases;
using dialogs_test::kDialogs;
using kolta::fw_game::gui::DialogPageQuestionSpot;

// Refuses the conditions at the paths it is given.
class PickyDispatcher : public dialogs_test::Dispatcher {
public:
    bool check_conditions(const std::string& path) override {
        asked.push_back(path);
        return !refused.count(path);
    }
    std::set<std::string> refused;
    std::vector<std::string> asked;
};

// Sets a property of the language database, running its updaters.
void set_lang(const std::string& path, const std::string& name, const std::string& value) {
    auto* node = kolta::fw::lang_property_manager()->properties(path);
    ASSERT_NE(node, nullptr) << path;
    auto* property = node->property(name);
    ASSERT_NE(property, nullptr) << path << " " << name;
    property->set_value(value);
}

class DialogPageQuestionSpotTest : public ::testing::Test {
protected:
    DialogPageQuestionSpotTest() {
        resources.fonts["normal"] = normal_font;
        resources.fonts["active"] = active_font;
    }
    std::unique_ptr<DialogPageQuestionSpot> question() {
        auto spot = std::make_unique<DialogPageQuestionSpot>(&resources, &dispatcher, dialogs_test::names_as_actions(),
                                                             nullptr, "root/q", kDialogs, false);
        set_lang("root/q/answer_states/normal", "font", "normal");
        set_lang("root/q/answer_states/active", "font", "active");
        return spot;
    }
    static kolta::math::Point2<int> middle(const DialogPageQuestionSpot::AnswerRect& r) {
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    dialogs_test::Resources resources;
    PickyDispatcher dispatcher;
    std::shared_ptr<gui_test::BoxFont> normal_font = std::make_shared<gui_test::BoxFont>(10, 20, 15);
    std::shared_ptr<gui_test::BoxFont> active_font = std::make_shared<gui_test::BoxFont>(10, 20, 15);
};

TEST_F(DialogPageQuestionSpotTest, TheAnswersBaseComesFromTheTextKeyAndHoldsTheAnswerTexts) {
    gui_test::Scratch scratch("question_texts");
    gui_test::Skins skins(scratch, "<root/>",
                          R"(<root><dialogs><q1 text="Ready?"><answers yes="Sure" no="Never"/></q1></dialogs></root>)");
    Databases db(R"(<q text_key="root/dialogs/q1/@text" answers="yes"/><p text_key="plain" answers="no"/>)");
    auto spot = question();
    EXPECT_EQ(spot->answers_text_key_base(), "root/dialogs/q1/answers");
    ASSERT_EQ(spot->answers().size(), 1u);
    EXPECT_EQ(spot->answers()[0]->text, L"Sure");
    DialogPageQuestionSpot plain(&resources, nullptr, {}, nullptr, "root/p", kDialogs, false);
    EXPECT_EQ(plain.answers_text_key_base(), "root/dialogs/answers");
}

TEST_F(DialogPageQuestionSpotTest, AnAnswerWhoseConditionsFailIsNotOffered) {
    dispatcher.refused = {"root/q/actions/no/active"};
    Databases db(R"(<q text_key="root/dialogs/q1/@text" answers=" yes ; no "/>)");
    auto spot = question();
    ASSERT_EQ(spot->answers().size(), 1u);
    EXPECT_EQ(spot->answers()[0]->id, "yes");
    EXPECT_EQ(dispatcher.asked, (std::vector<std::string>{"root/q/actions/yes/active", "root/q/actions/no/active"}));
    // Without a dispatcher every answer is offered.
    DialogPageQuestionSpot open(&resources, nullptr, {}, nullptr, "root/q", kDialogs, false);
    EXPECT_EQ(open.answers().size(), 2u);
}

TEST_F(DialogPageQuestionSpotTest, ChoosingAnAnswerRunsTheActionsOfTheFirstAnswerWithItsId) {
    Databases db(R"(<q answers="yes; yes"><actions><yes actions="wave; leave"/></actions></q>)");
    auto spot = question();
    ASSERT_EQ(spot->answers().size(), 2u);
    DialogPageQuestionSpot::AnswerData other;
    other.id = "yes";
    other.actions.push_back(std::make_shared<kolta::fw_game::NamedProperties>("other"));
    spot->choose_answer(&other);
    spot->choose_answer(spot->answers()[1].get());
    EXPECT_EQ(dispatcher.dispatched, (std::vector<std::string>{"idle", "wave", "leave", "idle", "wave", "leave"}));
}

TEST_F(DialogPageQuestionSpotTest, HoveringMovesTheActiveStateInOneStepAndAPressChoosesOnlyAHoveredAnswer) {
    Databases db(R"(<q position="100; 100" answers="a; b"><actions><a actions="first"/><b actions="second"/></actions></q>)");
    auto spot = question();
    const auto a = spot->answer_rect(0);
    const auto b = spot->answer_rect(1);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(b.top, a.bottom) << "lines stack without an offset";
    EXPECT_FALSE(spot->on_select_press(middle(a))) << "no cursor move came first";
    EXPECT_TRUE(dispatcher.dispatched.empty());

    EXPECT_FALSE(spot->on_position(middle(a)));
    EXPECT_EQ(spot->answers()[0]->state, 1);
    EXPECT_EQ(spot->answers()[1]->state, 0);
    spot->on_position(middle(b));
    EXPECT_EQ(spot->answers()[0]->state, 0);
    EXPECT_EQ(spot->answers()[1]->state, 1);
    EXPECT_EQ(spot->hovered(), spot->answers()[1].get());
    EXPECT_TRUE(spot->on_select_press({0, 0})) << "the press position is not tested again";
    EXPECT_EQ(dispatcher.dispatched, (std::vector<std::string>{"idle", "second"}));
    spot->on_position({b.right, b.bottom});
    EXPECT_EQ(spot->answers()[1]->state, 0);
    EXPECT_EQ(spot->hovered(), nullptr);
}

TEST_F(DialogPageQuestionSpotTest, AStateWithoutAFontHidesItsAnswers) {
    resources.fonts.erase("active");
    Databases db(R"(<q answers="a"/>)");
    auto spot = question();
    const auto a = spot->answer_rect(0);
    spot->on_position(middle(a));
    EXPECT_EQ(spot->answers()[0]->state, 1);
    EXPECT_TRUE(spot->answer_rect(0).empty());
    EXPECT_TRUE(spot->answer_rect(5).empty());
    EXPECT_EQ(spot->answers_size().width, 0);
}

TEST_F(DialogPageQuestionSpotTest, AHalfShownSpotDrawsItsAnswersAtHalfTheStateAlpha) {
    Databases db(R"(<q answers="a; b"/>)");
    auto spot = question();
    auto target = dialogs_test::solid_image(64, 64, 0);
    Fw::Graphics g(target.get());
    for (const float alpha : {1.0f, 0.5f, 0.0f}) {
        normal_font->calls.clear();
        spot->set_alpha(alpha);
        spot->on_draw(&g);
        if (alpha == 0) {
            EXPECT_TRUE(normal_font->calls.empty());
            continue;
        }
        ASSERT_EQ(normal_font->calls.size(), 2u);
        EXPECT_EQ(normal_font->calls[0].color.mAlpha, alpha == 1 ? 255 : 128);
        EXPECT_EQ(normal_font->calls[1].y, spot->answer_rect(1).top + 15) << "drawn on the baseline";
    }
}

TEST_F(DialogPageQuestionSpotTest, TheTextControlGrowsByTheAnswerBlockOnlyWhenThereAreAnswers) {
    Databases db(R"(<q answers="abc; a"/><n answers=""/>)");
    auto spot = question();
    kolta::fw::Control content;
    content.set_dimensions({20, 30});
    spot->on_content_created(&content);
    // Without a skin text an answer shows its key, the longest line here.
    const int widest = normal_font->StringWidth(spot->answers()[0]->text);
    EXPECT_EQ(content.get_dimensions(), (kolta::math::Dimensions2<int>{widest, 70}));
    DialogPageQuestionSpot none(&resources, nullptr, {}, nullptr, "root/n", kDialogs, false);
    content.set_dimensions({20, 30});
    none.on_content_created(&content);
    EXPECT_EQ(content.get_dimensions(), (kolta::math::Dimensions2<int>{20, 30}));
}

}  // namespace
