#include "fw_game/lw_engine/samples/start_level.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fw_game/logic/base_game_session.h"
#include "fw_game/logic/user.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/variants/quillmere3_game.h"

namespace {

using namespace lw_engine_fakes;

class StartLevelTest : public EngineGameTest {
protected:
    std::string profiles() const { return std::filesystem::absolute("profiles").string(); }
};

TEST_F(StartLevelTest, TheSessionGetsAUserAndTheGameOfThatScene) {
    kolta::fw_game::logic::BaseGameSession session;
    ASSERT_TRUE(attach_start_level(session, "engine_study", false, profiles()));
    ASSERT_TRUE(session.user());
    EXPECT_EQ(session.user()->display_name(), L"Player") << "no profile yet: a new one";
    auto* game = dynamic_cast<Quillmere3Game*>(session.game().get());
    ASSERT_TRUE(game);
    session.update(0.0f);
    ASSERT_TRUE(game->current_scene());
    EXPECT_EQ(game->current_scene()->name(), "engine_study");
    session.detach_game();

    kolta::fw_game::logic::BaseGameSession again;
    ASSERT_TRUE(attach_start_level(again, "engine_hall", false, profiles()));
    EXPECT_EQ(again.user()->display_name(), L"Player") << "the first profile is taken";
    again.detach_game();
}

TEST_F(StartLevelTest, AnUnknownSceneIsIgnored) {
    kolta::fw_game::logic::BaseGameSession session;
    EXPECT_FALSE(attach_start_level(session, "no_such_scene", true, profiles()));
    EXPECT_FALSE(session.game());
    EXPECT_FALSE(session.user());
    EXPECT_EQ(start_level(), "") << "not set in the tests' configuration";
}

}  // namespace
