#include "kolta/fw/dialogs/dialog_control.h"

#include <gtest/gtest.h>

#include "kolta/fw/dialogs/dialog_page.h"
#include "kolta/fw/dialogs/fakes.h"
#include "kolta/fw/gui/controls/input.h"

namespace {

using dialogs_test::Databases;
using dialogs_test::kDialogs;
using kolta::fw_game::gui::DialogControl;

class DialogControlTest : public ::testing::Test {
protected:
    std::unique_ptr<DialogControl> control(int start_page = 0,
                                           std::shared_ptr<dialogs_test::Dispatcher> dispatcher = nullptr) {
        return std::make_unique<DialogControl>(factory, nullptr, std::move(dispatcher), "root/d", kDialogs,
                                               dialogs_test::names_as_actions(), nullptr, false, start_page);
    }
    template <class Event>
    bool send(DialogControl& dialog, int x, int y) {
        kolta::fw::Input input;
        input.set_cursor_position({x, y});
        if constexpr (std::is_same_v<Event, kolta::fw::PositionEvent>) {
            Event event(input, 0, 0);
            return dialog.process_event(event);
        } else {
            Event event(input);
            return dialog.process_event(event);
        }
    }
    std::shared_ptr<dialogs_test::ProbeFactory> factory = std::make_shared<dialogs_test::ProbeFactory>();
};

TEST_F(DialogControlTest, PagesAreCappedAndStartAtTheStartPage) {
    Databases db(R"(<d pages_count="30"/><e pages_count="5"/>)");
    EXPECT_EQ(control()->pages().size(), 25u);
    auto resumed = std::make_unique<DialogControl>(nullptr, nullptr, nullptr, "root/e", kDialogs, nullptr, nullptr,
                                                   false, 3);
    ASSERT_EQ(resumed->pages().size(), 2u);
    EXPECT_EQ(resumed->pages().front()->path(), "root/e/page_4");
    EXPECT_EQ(resumed->pages().back()->path(), "root/e/page_5");
    EXPECT_EQ(resumed->current_page(), 3);
}

TEST_F(DialogControlTest, AClickInTheFirstHalfSecondReachesTheSpotsButNeitherSkipsNorAdvances) {
    Databases db(R"(<d pages_count="2" dimensions="400; 300">
        <page_1 spots="probe"><probe position="10; 10" actions="show"><show/></probe></page_1></d>)");
    auto dialog = control();
    dialog->update(0.1f);
    EXPECT_TRUE(send<kolta::fw::SelectPressEvent>(*dialog, 15, 12));
    EXPECT_EQ(factory->journal, (std::vector<std::string>{"select 15 12"}));
    EXPECT_EQ(dialog->current_page(), 0);
    dialog->update(0.4f);
    EXPECT_EQ(dialog->deny_skip(), 0.0f);
    EXPECT_TRUE(send<kolta::fw::SelectPressEvent>(*dialog, 15, 12));
    EXPECT_EQ(dialog->current_page(), 1);
    // Outside the control's rectangle a press reaches nothing.
    send<kolta::fw::SelectPressEvent>(*dialog, 500, 12);
    EXPECT_EQ(dialog->current_page(), 1);
}

TEST_F(DialogControlTest, CursorEventsStopOrPassByTheTransparencyRules) {
    struct Case {
        const char* dialog_transparent;
        const char* page_mode;
        const char* spots_stop;
        int x;
        bool stops;
    };
    const Case cases[] = {
        {"false", "unset", "false", 900, true},        {"true", "non_transparent", "false", 5, true},
        {"true", "unset", "false", 5, false},          {"false", "transparent", "false", 5, false},
        {"false", "transparent", "true", 5, true},     {"false", "transparent", "true", 50, false},
        {"true", "unset", "true", 5, true},            {"false", "nonsense", "false", 5, true},
    };
    for (const Case& c : cases) {
        Databases db(std::string("<d input_transparancy=\"") + c.dialog_transparent + "\" non_transparent_spots=\"" +
                     c.spots_stop + "\" dimensions=\"100; 100\"><page_1 spots=\"probe\" input_transparancy=\"" +
                     c.page_mode + "\"><probe actions=\"show\"><show/></probe></page_1></d>");
        auto dialog = control();
        dialog->update(0);
        const std::string label = std::string(c.dialog_transparent) + "/" + c.page_mode + "/" + c.spots_stop;
        EXPECT_EQ(send<kolta::fw::PositionEvent>(*dialog, c.x, 5), c.stops) << label;
    }
}

TEST_F(DialogControlTest, RightClicksSkipUpToThePageThatMayNotBeSkipped) {
    Databases db(R"(<d pages_count="4" deny_skip="0"><page_3 can_skip="false"/></d>)");
    auto dialog = control();
    send<kolta::fw::ContextPressEvent>(*dialog, 5, 5);
    EXPECT_EQ(dialog->current_page(), 2);
    EXPECT_FALSE(dialog->skip_all_pages());
}

TEST_F(DialogControlTest, LeavingTheLastPageDispatchesItsActionsThenFinishesOnce) {
    Databases db(R"(<d deny_skip="0"><page_1><actions actions="reward; close"/></page_1></d>)");
    auto dispatcher = std::make_shared<dialogs_test::Dispatcher>();
    auto dialog = control(0, dispatcher);
    int finished = 0;
    dialog->set_finished_callback([&] {
        EXPECT_EQ(dispatcher->dispatched, (std::vector<std::string>{"dispatching", "reward", "close"}));
        ++finished;
    });
    EXPECT_TRUE(dialog->skip_page());
    dialog->update(1);
    dialog->next_page();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(dispatcher->dispatching);
}

TEST_F(DialogControlTest, LeavingTheLastPageWithoutACallbackIsNoFault) {
    Databases db(R"(<d/>)");
    auto dialog = control();
    EXPECT_NO_THROW(dialog->next_page());
    EXPECT_TRUE(dialog->pages().empty());
}

TEST_F(DialogControlTest, ADialogWithoutPagesFinishesAtItsFirstUpdate) {
    Databases db(R"(<d pages_count="2"/>)");
    auto dialog = control(2);
    int finished = 0;
    dialog->set_finished_callback([&] { ++finished; });
    EXPECT_TRUE(dialog->pages().empty());
    dialog->update(0);
    dialog->update(0);
    EXPECT_EQ(finished, 1);
}

}  // namespace
