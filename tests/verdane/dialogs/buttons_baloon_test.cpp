#include "verdane/dialogs/buttons_baloon_spot.h"

#include <gtest/gtest.h>

#include "framework/triangles/triangle_fillers.h"
#include "kolta/fw/dialogs/fakes.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/fakes.h"
#include "verdane/dialogs/fakes.h"
#include "verdane/widgets/string_button.h"

namespace {

using dialogs_test::Databases;
using dialogs_test::kDialogs;
using farm_dialogs_test::record;
using kolta::math::Point2;
using kolta::verdane::DialogPageButtonsBaloonSpot;

constexpr const char* kSpot = "root/dlg/page_1/buttons_baloon";

// Plain ids become records of their name; quest commands ("start_dialog...") come from the
// quest reader with the quest's name.
kolta::fw_game::gui::ReadActionsFunction reader() {
    return [](const std::string& value, const std::string&, const std::string&,
              kolta::fw_game::gui::DialogActions& out) {
        for (const std::string& name : kolta::split_semicolon_list(value))
            if (!name.empty() && name.rfind("start_dialog", 0) != 0) out.push_back(record(name));
    };
}

kolta::verdane::QuestCommandHandler quest_reader() {
    return [](const std::string& value, const std::string&, const std::string&,
              kolta::fw_game::gui::DialogActions& out, const std::string& quest) {
        for (const std::string& name : kolta::split_semicolon_list(value))
            if (name.rfind("start_dialog", 0) == 0) out.push_back(record(name, {{"quest_name", quest}}));
    };
}

// Three answers whose actions are named after them.
std::string three_answers() {
    std::string answers;
    for (int k = 1; k <= 3; ++k) {
        const std::string node = "button.0000" + std::to_string(k);
        answers += "<" + node + "><actions actions=\"answer_" + std::to_string(k) + "\"/></" + node + ">";
    }
    return "<dlg><page_1><buttons_baloon button_count=\"3\"><buttons>" + answers +
           "</buttons></buttons_baloon></page_1></dlg>";
}

class ButtonsBalloons : public ::testing::Test {
protected:
    ButtonsBalloons() {
        Fw::InitTriangleFillers();
        game_.quests = {"quests/q1"};
    }
    std::unique_ptr<DialogPageButtonsBaloonSpot> balloon(const std::string& quest = "quests/q1") {
        return std::make_unique<DialogPageButtonsBaloonSpot>(&resources_, &parent_, kSpot, kDialogs, false, reader(),
                                                             quest_reader(), &game_, &screen_, quest);
    }
    std::vector<std::string> order(const DialogPageButtonsBaloonSpot& spot) {
        std::vector<std::string> names;
        for (const auto& answer : spot.buttons()) names.push_back(answer->actions.front()->name);
        return names;
    }
    farm_dialogs_test::Game game_;
    farm_dialogs_test::Screen screen_;
    farm_dialogs_test::Resources resources_;
    kolta::fw::Control parent_;
};

TEST_F(ButtonsBalloons, ThePointerLandsOnTheAnchorsCentreWhicheverWayTheBalloonIsFlipped) {
    Databases db(R"(<dlg><page_1><buttons_baloon position="100; 200" dimensions="60; 40" pointer_offset="20; 90"/></page_1></dlg>)");
    auto spot = balloon();
    spot->set_frame_size({180, 120});
    struct Case {
        const char* horizontal;
        const char* vertical;
        Point2<int> at;
    };
    for (const Case& c : {Case{"false", "false", {110, 130}}, Case{"true", "false", {-30, 130}},
                          Case{"false", "true", {110, 190}}, Case{"true", "true", {-30, 190}}}) {
        db.set(kSpot, "flip_horizontal", c.horizontal);
        db.set(kSpot, "flip_vertical", c.vertical);
        spot->place();
        EXPECT_EQ(spot->get_position(), c.at) << c.horizontal << " " << c.vertical;
    }
}

// The answers are clicked where the balloon shows them: they take their place in its frame
// when they are built, and a rendering of the balloon (a drawn frame) moves them nowhere.
TEST_F(ButtonsBalloons, TheAnswersStandInTheirFrameBeforeAnyFrameIsDrawn) {
    Databases db(R"(<dlg><page_1><buttons_baloon position="300; 200" dimensions="20; 20" pointer_offset="24; 60"
                    button_count="2"><buttons><button.00001/><button.00002/></buttons></buttons_baloon></page_1></dlg>)");
    auto spot = balloon();
    ASSERT_TRUE(spot->buttons_container());
    const Point2<int> built = spot->buttons_container()->get_position();
    const Point2<int> balloon_at = spot->get_position();
    EXPECT_NE(balloon_at, (Point2<int>{0, 0}));
    EXPECT_GE(built.x, balloon_at.x);
    EXPECT_GE(built.y, balloon_at.y);
    spot->render_balloon();
    EXPECT_EQ(spot->get_position(), balloon_at);
    EXPECT_EQ(spot->buttons_container()->get_position(), built);
}

TEST_F(ButtonsBalloons, AnswersStandInTheOrderOfTheirSortIndexAndPressesFollowThatOrder) {
    Databases db(three_answers());
    auto spot = balloon();
    ASSERT_EQ(spot->buttons().size(), 3u);
    db.set(std::string(kSpot) + "/buttons/button.00001", "sort_index", "2");
    db.set(std::string(kSpot) + "/buttons/button.00002", "sort_index", "0");
    db.set(std::string(kSpot) + "/buttons/button.00003", "sort_index", "1");
    EXPECT_EQ(order(*spot), (std::vector<std::string>{"answer_2", "answer_3", "answer_1"}));
    EXPECT_LE(spot->buttons()[0]->button->get_position().y, spot->buttons()[1]->button->get_position().y);
    spot->press_button(0);
    EXPECT_EQ(game_.journal, std::vector<std::string>{"custom_action answer_2"});
    EXPECT_TRUE(spot->next_page_requested());
    spot->update(0.01f);
    EXPECT_EQ(screen_.next_pages, 1);
}

// The question's letters may reach below its font's height ("p", "y"): the first answer
// stands below their feet, not over them.
TEST_F(ButtonsBalloons, TheFirstAnswerStandsBelowTheFeetOfTheQuestionsLetters) {
    auto font = std::make_shared<gui_test::BoxFont>(10, 20, 15);
    font->feet = 4;
    resources_.default_font = font;
    Databases db(three_answers());
    auto spot = balloon();
    ASSERT_EQ(spot->buttons().size(), 3u);
    const int question_height = spot->question().get_dimensions().second;
    ASSERT_GT(question_height, 0);
    EXPECT_GE(spot->buttons()[0]->button->get_position().y, question_height + font->feet);
    EXPECT_GE(spot->buttons()[1]->button->get_position().y,
              spot->buttons()[0]->button->get_position().y + spot->buttons()[0]->button->get_dimensions().height);
}

TEST_F(ButtonsBalloons, APlaceOutsideTheAnswersPressesNothing) {
    Databases db(three_answers());
    auto spot = balloon();
    spot->press_button(3);
    spot->press_button(-1);
    EXPECT_TRUE(game_.journal.empty());
    EXPECT_FALSE(spot->next_page_requested());
}

TEST_F(ButtonsBalloons, TheMaximumWidthWinsOverALargerMinimum) {
    Databases db(R"(<dlg><page_1><buttons_baloon min_width="300" max_width="200"/></page_1></dlg>)");
    auto spot = balloon();
    ASSERT_TRUE(spot->buttons_container());
    EXPECT_EQ(spot->buttons_container()->get_dimensions().width, 200);
    // A geometry node that gives only "min_width" gives both widths.
    Databases other(R"(<dlg><page_1><buttons_baloon min_width="250"/></page_1></dlg>)");
    auto second = balloon();
    EXPECT_EQ(second->buttons_container()->get_dimensions().width, 250);
}

TEST_F(ButtonsBalloons, TheLiveButtonsShowOnlyAtFullAlpha) {
    Databases db(three_answers());
    auto spot = balloon();
    EXPECT_FALSE(spot->buttons_container()->is_visible());
    spot->fade_alpha(0, 1, 1);
    spot->update(0.5f);
    EXPECT_FALSE(spot->buttons_container()->is_visible());
    spot->update(0.5f);
    EXPECT_TRUE(spot->buttons_container()->is_visible());
    spot->fade_alpha(1, 0, 1);
    spot->update(0.1f);
    EXPECT_FALSE(spot->buttons_container()->is_visible());
}

TEST_F(ButtonsBalloons, AQuestCommandGoesToTheQuestWithTheLocationAndAnAnswerMayKeepThePage) {
    Databases db(R"(<dlg><page_1><buttons_baloon button_count="1"><buttons><button.00001 can_skip_dialog="false"><actions actions="start_dialog; gift"/></button.00001></buttons></buttons_baloon></page_1></dlg>)");
    auto spot = balloon();
    spot->press_button(0);
    // The catalogue's actions are read first, the quest's commands after them.
    EXPECT_EQ(game_.journal, (std::vector<std::string>{"custom_action gift",
                                                      "properties_quest_custom_action start_dialog quests/q1"}));
    ASSERT_EQ(game_.records.size(), 2u);
    EXPECT_EQ(game_.records.back().parameters["location"], "location_1");
    EXPECT_EQ(game_.records.front().parameters.count("location"), 0u);
    spot->update(0.01f);
    EXPECT_EQ(screen_.next_pages, 0);
}

TEST_F(ButtonsBalloons, OnlyOfferedAnswersCountForTheAutomaticAnswer) {
    Databases db(R"(<dlg><page_1><buttons_baloon button_count="3"><buttons>
        <button.00001 auto_apply="true"><conditions conditions="closed"/></button.00001>
        <button.00002/>
        <button.00003 auto_apply="true"/></buttons></buttons_baloon></page_1></dlg>)");
    game_.failing = {"closed"};
    auto spot = balloon();
    EXPECT_FALSE(spot->buttons()[0]->button->is_visible());
    EXPECT_TRUE(spot->has_single_auto_apply_button());
    EXPECT_EQ(spot->auto_apply_button(), 2);
}

TEST_F(ButtonsBalloons, ADialogOfAnUnknownQuestOffersNoAnswer) {
    Databases db(three_answers());
    auto spot = balloon("quests/elsewhere");
    for (const auto& answer : spot->buttons()) EXPECT_FALSE(answer->button->is_visible());
    EXPECT_FALSE(spot->has_single_auto_apply_button());
}

TEST_F(ButtonsBalloons, WithoutATextKeyTheTextsAreThoseOfTheNodeHoldingTheSpot) {
    Databases db(R"(<dlg><page_1><buttons_baloon text_key="root/elsewhere"/></page_1></dlg>)");
    EXPECT_EQ(balloon()->text_key(), "root/dlg/page_1");
    Databases own(R"(<dlg><page_1><buttons_baloon text_key="root/elsewhere" default_text_base="false"/></page_1></dlg>)");
    EXPECT_EQ(balloon()->text_key(), "root/elsewhere");
}

}  // namespace
