#include "verdane/samples/walks/find_task_sample.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fw_game/lw_engine/fakes.h"
#include "kolta/fw_helpers/rand.h"

namespace {

class FindTaskSampleTest : public lw_engine_fakes::EngineGameTest {};

// The bundled level plays through: both contexts are found, the trigger switches them,
// and the scene completes.
TEST_F(FindTaskSampleTest, SampleLevelPlaysToSceneComplete) {
    Fw::SeedRand(11);
    EXPECT_TRUE(kolta::verdane::play_find_task_sample(std::filesystem::absolute("profiles").string()));
}

}  // namespace
