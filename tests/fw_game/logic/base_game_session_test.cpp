#include "fw_game/logic/base_game_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kolta::fw_game::logic;

namespace {

TEST(BaseGameSession, EndingTheGameTellsAndDropsIt) {
    std::vector<std::string> calls;
    struct Game : BaseGame {
        explicit Game(std::vector<std::string>& calls) : calls(calls) {}
        void end() override { calls.push_back("game end"); }
        std::vector<std::string>& calls;
    };
    struct Session : BaseGameSession {
        explicit Session(std::vector<std::string>& calls) : calls(calls) {}
        void end() override { calls.push_back("session end"); }
        std::vector<std::string>& calls;
    };
    Session session(calls);
    session.dispatcher().subscribe(ActionType("attach_game"), [&](const BaseAction& action) {
        calls.push_back(static_cast<const AttachGameAction&>(action).show_game_screen ? "attach shown" : "attach");
    });
    session.dispatcher().subscribe(ActionType("detach_game"), [&](const BaseAction& action) {
        calls.push_back(static_cast<const DetachGameAction&>(action).game == session.game() ? "detach running" : "detach");
    });
    session.end_game();
    session.attach_game(std::make_shared<Game>(calls), true);
    session.end_game();
    EXPECT_EQ(calls, (std::vector<std::string>{"attach shown", "session end", "game end", "detach running"}));
    EXPECT_EQ(session.game(), nullptr);
}

}  // namespace
