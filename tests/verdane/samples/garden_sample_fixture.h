#pragma once
// The sample garden as the engine scenario reaches it: a session over a scratch profiles
// folder with one user, the game's own layout database, and the sample scenario's game
// with the garden current and its objects shown.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "fw_game/logic/users.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/game_session.h"
#include "verdane/samples/walks/inventory_sample.h"

class GardenSampleTest : public lw_engine_fakes::EngineGameTest {
protected:
    void TearDown() override {
        if (session && session->game()) session->detach_game();
        game.reset();
        session.reset();
        lw_engine_fakes::EngineGameTest::TearDown();
    }
    void open_garden() {
        session = std::make_unique<kolta::fw_game::lw_engine::BrevinorGameSession>(
            std::filesystem::absolute("profiles").string());
        auto user = session->users().create_user(L"Garden sample");
        ASSERT_TRUE(user);
        session->set_user(user);
        registry.unregister_property_manager(kolta::fw::common_property_manager_id);
        registry.register_property_manager(kolta::fw::common_property_manager_id, "xml/properties.xml");
        game = std::make_shared<kolta::fw_game::lw_engine::BrevinorGame>();
        ASSERT_TRUE(game->start_scenario("root/lw_engine/scenario"));
        ASSERT_TRUE(game->make_next_scene(1)) << "the garden";
        session->attach_game(game, false);
        session->update(0.0f);
        ASSERT_TRUE(game->current_scene());
        for (int i = 0; i < 2000 && !kolta::verdane::inventory_sample_ready(*game); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            session->update(0.02f);
        }
        ASSERT_TRUE(kolta::verdane::inventory_sample_ready(*game)) << "the garden's objects are shown";
    }

    std::unique_ptr<kolta::fw_game::lw_engine::BrevinorGameSession> session;
    std::shared_ptr<kolta::fw_game::lw_engine::BrevinorGame> game;
};
