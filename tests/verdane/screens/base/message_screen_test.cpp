// The message screen: which key answers what for each button set, the callback before the
// pop, a refused set that builds and pushes nothing, and the window-wide input.
#include "verdane/screens/base/message_screen.h"

#include <gtest/gtest.h>

#include "verdane/screens/fakes.h"
#include "verdane/widgets/string_button.h"

namespace {

using kolta::verdane::MessageScreen;
using Answer = MessageScreen::ButtonType;

// The opener: a full-window screen counting its turns on top and the clicks it gets.
class Opener : public kolta::verdane::VDBasicScreen {
public:
    explicit Opener(kolta::screens::ScreenSystem* system) : VDBasicScreen(system, "root/opener", "opener") {
        control().set_dimensions({1024, 768});
    }
    void on_focus() override {
        VDBasicScreen::on_focus();
        ++tops;
    }
    void on_select_press() override { ++clicks; }
    int tops = 0;
    int clicks = 0;
};

class MessageScreenTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        use_layout(R"(<root><message_screen><ok position="400; 400" dimensions="100; 40"/>)"
                   R"(<yes position="300; 400" dimensions="100; 40"/><no position="600; 400" dimensions="100; 40"/>)"
                   R"(</message_screen></root>)",
                   "<root/>", R"(<root><button><ok label="OK"/><yes label="Yes"/><no label="No"/></button>)"
                              R"(<question text="Sure?"/></root>)");
        opener = std::make_shared<Opener>(&system());
        system().push(opener);
        frame();
    }
    std::shared_ptr<MessageScreen> show(int buttons) {
        auto message = std::make_shared<MessageScreen>(host(), buttons, std::string("root/question/@text"),
                                                       [this](Answer a) {
                                                           answers.push_back(a);
                                                           top_at_answer = top_name();
                                                       });
        system().push_over(message);
        run(0.3f);
        return message;
    }

    std::shared_ptr<Opener> opener;
    std::vector<Answer> answers;
    std::string top_at_answer;
};

TEST_F(MessageScreenTest, KeysAnswerByButtonSet) {
    const struct {
        int buttons, key;
        Answer answer;
    } cases[] = {{0, 27, MessageScreen::ok}, {0, 13, MessageScreen::ok}, {1, 27, MessageScreen::no},
                 {1, 13, MessageScreen::yes}};
    for (const auto& c : cases) {
        answers.clear();
        auto message = show(c.buttons);
        ASSERT_EQ(top_name(), "message_screen");
        const int tops = opener->tops;
        Answer read = MessageScreen::yes;
        EXPECT_FALSE(message->get_answer(read));
        EXPECT_EQ(read, MessageScreen::yes) << "left alone";
        key(c.key);
        EXPECT_EQ(answers, std::vector<Answer>{c.answer}) << c.buttons << " " << c.key;
        EXPECT_EQ(top_at_answer, "message_screen") << "the callback runs before the pop";
        frame();
        EXPECT_EQ(top_name(), "opener");
        EXPECT_EQ(opener->tops, tops + 1);
        ASSERT_TRUE(message->get_answer(read));
        EXPECT_EQ(read, c.answer);
    }
}

TEST_F(MessageScreenTest, TheButtonsOfEachSetShowAndAnswer) {
    auto message = show(1);
    make_clickable(message->no_button(), 100, 40);
    EXPECT_FALSE(message->ok_button().is_visible());
    EXPECT_TRUE(message->yes_button().is_visible());
    EXPECT_TRUE(message->no_button().is_visible());
    click(650, 420);
    frame();
    EXPECT_EQ(answers, std::vector<Answer>{MessageScreen::no});
    EXPECT_EQ(top_name(), "opener");
}

TEST_F(MessageScreenTest, OnlyTheFirstAnswerCountsSoTheOpenerStays) {
    show(1);
    key(13);
    key(27);
    frames(2);
    EXPECT_EQ(answers, std::vector<Answer>{MessageScreen::yes});
    EXPECT_EQ(top_name(), "opener");
}

TEST_F(MessageScreenTest, AnEmptyCallbackStillPops) {
    auto message = std::make_shared<MessageScreen>(host(), 0, std::wstring(L"Saved"), nullptr);
    system().push_over(message);
    run(0.3f);
    key(27);
    frame();
    EXPECT_EQ(top_name(), "opener");
}

TEST_F(MessageScreenTest, TheMessageTakesClicksAnywhereAndTheOpenerStaysShown) {
    show(0);
    click(10, 10);
    frame();
    EXPECT_EQ(opener->clicks, 0);
    EXPECT_TRUE(opener->control().is_visible());
    EXPECT_EQ(top_name(), "message_screen");
}

TEST_F(MessageScreenTest, AnUnknownSetIsRefusedBeforeAnythingIsBuiltOrPushed) {
    try {
        MessageScreen refused(host(), 2, std::string("root/question/@text"), nullptr);
        ADD_FAILURE() << "set 2 was taken";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "unknown button set type");
    }
    frame();
    EXPECT_EQ(system().screens().size(), 1u);
    EXPECT_EQ(top_name(), "opener");
}

}  // namespace
