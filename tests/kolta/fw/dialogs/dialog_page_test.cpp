#include "kolta/fw/dialogs/dialog_page.h"

#include <gtest/gtest.h>

#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/fw/dialogs/dialog_page_animation3d_spot.h"
#include "kolta/fw/dialogs/dialog_page_button_spot.h"
#include "kolta/fw/dialogs/dialog_page_question_spot.h"
#include "kolta/fw/dialogs/fakes.h"

namespace {

using dialogs_test::Databases;
using dialogs_test::kDialogs;
using kolta::fw_game::gui::DialogControl;
using kolta::fw_game::gui::DialogPage;

class DialogPageTest : public ::testing::Test {
protected:
    std::unique_ptr<DialogControl> control(kolta::fw_game::gui::PlaySoundFunction play = nullptr) {
        return std::make_unique<DialogControl>(factory, nullptr, nullptr, "root/d", kDialogs,
                                               dialogs_test::names_as_actions(), std::move(play), false, 0);
    }
    std::shared_ptr<dialogs_test::ProbeFactory> factory = std::make_shared<dialogs_test::ProbeFactory>();
};

TEST_F(DialogPageTest, ASpotLivesThroughItsDiePageUnderItsFirstPagesKeyWithEachPagesActions) {
    Databases db(R"(<d pages_count="4" deny_skip="0">
        <page_1 spots="probe; color">
          <probe die_on_page="3" actions="show"><show show_time="0" alpha="1"/>
            <page_2_actions actions="hide_1; wave"><hide_1 hide_time="0" alpha="0.5"/><wave how="wildly"/></page_2_actions>
            <page_3_actions actions="show_2"><show_2 show_time="0" alpha="0.25"/></page_3_actions>
          </probe>
        </page_1>
        <page_2 spots=""/><page_3/><page_4/></d>)");
    auto dialog = control();
    ASSERT_EQ(dialog->pages().size(), 4u);
    auto& journal = factory->journal;
    auto probe = factory->made.at("root/d/page_1/probe");
    EXPECT_EQ(probe->get_alpha(), 0.0f);
    dialog->update(0);
    EXPECT_EQ(probe->get_alpha(), 1.0f);

    dialog->next_page();
    const auto page_2 = dialog->pages().front();
    EXPECT_EQ(page_2->spot("page_1_probe"), probe);
    EXPECT_EQ(page_2->spot("probe"), nullptr);
    dialog->update(0);
    EXPECT_EQ(probe->get_alpha(), 0.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"action wave"}));

    dialog->next_page();
    EXPECT_EQ(dialog->pages().front()->spot("page_1_probe"), probe);
    dialog->update(0);
    EXPECT_EQ(probe->get_alpha(), 0.25f);
    EXPECT_EQ(journal.size(), 1u);

    dialog->next_page();
    EXPECT_EQ(dialog->pages().front()->spot("page_1_probe"), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"action wave", "die"}));
}

TEST_F(DialogPageTest, TimedActionsRunAtTheFirstUpdateReachingTheirTimeInListOrder) {
    Databases db(R"(<d><page_1 spots="probe">
          <probe actions="show; wave_1; wave_2"><show start_time="1.5" show_time="0" alpha="1"/>
            <wave_1 start_time="1" how="a"/><wave_2 start_time="0.5" how="b"/></probe>
        </page_1></d>)");
    auto dialog = control();
    auto probe = factory->made.at("root/d/page_1/probe");
    dialog->update(0.5f);
    dialog->update(0.5f);
    EXPECT_EQ(probe->get_alpha(), 0.0f);
    EXPECT_EQ(factory->journal, (std::vector<std::string>{"action wave", "action wave"}));
    dialog->update(0.5f);
    EXPECT_EQ(probe->get_alpha(), 1.0f);
}

TEST_F(DialogPageTest, APageWithoutDurationCompletingSoundOrSkipNeverEndsAlone) {
    Databases db(R"(<d deny_skip="0"><page_1 can_skip="false"/></d>)");
    auto dialog = control();
    bool finished = false;
    dialog->set_finished_callback([&] { finished = true; });
    for (int i = 0; i < 100; ++i) dialog->update(1.0f);
    EXPECT_FALSE(dialog->pages().front()->is_complete());
    EXPECT_FALSE(dialog->skip_page());
    EXPECT_FALSE(dialog->skip_all_pages());
    EXPECT_FALSE(finished);
    dialog->next_page();
    EXPECT_TRUE(finished);
}

TEST_F(DialogPageTest, SoundsStartAfterTheirDelayAndOnlyAPlayingOneKeepsItsEntry) {
    Databases db(R"(<d><page_1 duration="10"><sounds sounds="late; none; over">
          <late start_time="1" res_id="birds" common="true"/><over page_complete_on_play_over="true"/>
        </sounds></page_1></d>)");
    std::vector<std::string> played;
    auto dialog = control([&](const std::string& id, bool common) {
        played.push_back(id + (common ? " common" : ""));
        return id == "none" ? 0 : 7;
    });
    const DialogPage& page = *dialog->pages().front();
    dialog->update(0.5f);
    EXPECT_EQ(played, (std::vector<std::string>{"none", "over"}));
    ASSERT_EQ(page.sounds().size(), 2u);
    // Handle 7 is no sound the facade plays: it has finished, and "over" completes the page.
    dialog->update(0.5f);
    EXPECT_EQ(played, (std::vector<std::string>{"none", "over", "birds common"}));
    EXPECT_TRUE(page.is_complete());
}

TEST_F(DialogPageTest, AnEmptySoundPlayerDropsTheSoundInsteadOfThrowing) {
    Databases db(R"(<d><page_1><sounds sounds="a"><a page_complete_on_play_over="true"/></sounds></page_1></d>)");
    auto dialog = control();
    EXPECT_NO_THROW(dialog->update(0.1f));
    EXPECT_TRUE(dialog->pages().front()->sounds().empty());
    EXPECT_FALSE(dialog->pages().front()->is_complete());
}

TEST_F(DialogPageTest, SpotKindsComeFromTheirNamesAndUnknownOnesAreSkipped) {
    Databases db(R"(<d pages_count="2"><page_1 spots="color; color_2; probe_7; balloon_1; mystery" input_transparancy="transparent"/>
                    <page_2 input_transparancy="Transparent"/></d>)");
    auto dialog = control();
    const DialogPage& page = *dialog->pages().front();
    EXPECT_NE(page.spot("color"), nullptr);
    EXPECT_NE(page.spot("color_2"), nullptr);
    EXPECT_NE(page.spot("probe_7"), nullptr);
    EXPECT_EQ(page.spot("balloon_1"), nullptr);
    EXPECT_EQ(page.spots().size(), 3u);
    EXPECT_EQ(page.input_mode(), DialogPage::input_transparent);
    EXPECT_EQ(dialog->pages().back()->input_mode(), DialogPage::input_unset);
    auto bare = DialogPage::create_spot("probe", "root/x", kDialogs, nullptr, nullptr, nullptr, nullptr, {}, false);
    EXPECT_EQ(bare, nullptr);
}

TEST_F(DialogPageTest, QuestionsButtonsAndAnimationsAreBuiltInAndGetThePagesDispatcherAndReader) {
    Databases db(R"(<d><page_1 spots="question; button_2; animation_3d">
                      <question answers="yes"><actions><yes actions="nod"/></actions></question>
                      <button_2><actions actions="go"/></button_2></page_1></d>)");
    auto dispatcher = std::make_shared<dialogs_test::Dispatcher>();
    DialogControl dialog(factory, nullptr, dispatcher, "root/d", kDialogs, dialogs_test::names_as_actions(), nullptr,
                         false, 0);
    const DialogPage& page = *dialog.pages().front();
    auto question = std::dynamic_pointer_cast<kolta::fw_game::gui::DialogPageQuestionSpot>(page.spot("question"));
    auto button = std::dynamic_pointer_cast<kolta::fw_game::gui::DialogPageButtonSpot>(page.spot("button_2"));
    ASSERT_TRUE(question);
    ASSERT_TRUE(button);
    EXPECT_TRUE(std::dynamic_pointer_cast<kolta::fw_game::gui::DialogPageAnimation3dSpot>(page.spot("animation_3d")));
    question->choose_answer(question->answers().front().get());
    button->on_click();
    EXPECT_EQ(dispatcher->dispatched, (std::vector<std::string>{"idle", "nod", "idle", "go"}));
}

}  // namespace
