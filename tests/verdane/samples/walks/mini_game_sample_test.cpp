#include "verdane/samples/walks/mini_game_sample.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/fakes.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/resources_loader.h"
#include "kolta/fw/a3d/registry.h"
#include "verdane/registrations.h"

namespace {

// The sample scenario with the game's a3d loader, so that the hall's lock animation loads,
// in an application of 1024 x 768 that the placeholder's buttons are laid out in.
class MiniGameSampleTest : public lw_engine_fakes::EngineGameTest {
protected:
    void SetUp() override {
        EngineGameTest::SetUp();
        app.width_ = 1024;
        app.height_ = 768;
        kolta::verdane::register_libraries();
        kolta::fw::a3d::register_a3d(manager);
    }
    void TearDown() override {
        kolta::fw_game::set_animation_of_resource(nullptr);
        EngineGameTest::TearDown();
    }
    fw_test::TestApp app;
};

// The hall's placeholder door is solved by its button and its lock opens with the gem and
// the key: both run their on_complete lists.
TEST_F(MiniGameSampleTest, HallsDoorAndLockPlayToTheirCompletion) {
    EXPECT_TRUE(kolta::verdane::play_mini_game_sample(std::filesystem::absolute("profiles").string()));
}

}  // namespace
