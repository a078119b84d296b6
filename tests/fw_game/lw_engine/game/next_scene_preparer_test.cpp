#include "fw_game/lw_engine/game/next_scene_preparer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/scenario.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/xml/xml_node.h"

using namespace lw_engine_fakes;

namespace {

// A builder that holds each build until the test opens its gate, or fails or throws.
struct Gate {
    std::mutex lock;
    std::condition_variable signal;
    bool open = false;
    bool entered = false;
};

class GatedBuilder : public BaseSceneBuilder {
public:
    enum class Outcome { build, fail, raise };
    GatedBuilder(Gate& gate, Outcome outcome) : gate_(gate), outcome_(outcome) {}
    bool build(const kolta::fw::xml::Node&, BrevinorScene& scene) override {
        std::unique_lock guard(gate_.lock);
        gate_.entered = true;
        gate_.signal.notify_all();
        gate_.signal.wait(guard, [this] { return gate_.open; });
        if (outcome_ == Outcome::raise) throw std::runtime_error("broken level file");
        scene.add_object(std::make_shared<SceneResourcesObject>());
        return outcome_ == Outcome::build;
    }

private:
    Gate& gate_;
    Outcome outcome_;
};

class GatedScenario : public BrevinorGameScenario {
public:
    GatedScenario(Gate& gate, GatedBuilder::Outcome outcome) : gate_(gate), outcome_(outcome) {
        auto scenes = std::make_shared<kolta::fw::xml::Node>();
        auto entry = std::make_shared<kolta::fw::xml::Node>();
        entry->set_name("gated");
        entry->set_attribute(kolta::fw::xml::Attribute("type", L"gated"));
        scenes->add_child(entry);
        load_scenes(*scenes);
    }
    void register_scene_builders(std::map<std::string, std::shared_ptr<BaseSceneBuilder>>& builders) override {
        builders["gated"] = std::make_shared<GatedBuilder>(gate_, outcome_);
    }

private:
    Gate& gate_;
    GatedBuilder::Outcome outcome_;
};

void wait_entered(Gate& gate) {
    std::unique_lock guard(gate.lock);
    gate.signal.wait(guard, [&] { return gate.entered; });
}

void open_later(Gate& gate, std::thread& opener) {
    opener = std::thread([&gate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::lock_guard guard(gate.lock);
        gate.open = true;
        gate.signal.notify_all();
    });
}

TEST(NextScenePreparerTest, TakeWhileCreatingWaitsForTheNewScene) {
    Gate gate;
    NextScenePreparer preparer;
    preparer.prepare(std::make_shared<GatedScenario>(gate, GatedBuilder::Outcome::build), 0);
    wait_entered(gate);
    EXPECT_FALSE(preparer.is_ready());
    std::thread opener;
    open_later(gate, opener);
    auto scene = preparer.take();
    opener.join();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->name(), "gated");
    EXPECT_FALSE(preparer.is_running());
    EXPECT_FALSE(preparer.take());
}

TEST(NextScenePreparerTest, FailedOrThrowingCreationLeavesNothingToTake) {
    for (auto outcome : {GatedBuilder::Outcome::fail, GatedBuilder::Outcome::raise}) {
        Gate gate;
        gate.open = true;
        NextScenePreparer preparer;
        preparer.prepare(std::make_shared<GatedScenario>(gate, outcome), 0);
        wait_entered(gate);
        EXPECT_FALSE(preparer.take());
        EXPECT_FALSE(preparer.is_ready());
    }
    NextScenePreparer idle;
    EXPECT_FALSE(idle.take());
    NextScenePreparer past_end;
    Gate gate;
    past_end.prepare(std::make_shared<GatedScenario>(gate, GatedBuilder::Outcome::build), 5);
    EXPECT_FALSE(past_end.take());
}

TEST(NextScenePreparerTest, DestroyingWhileCreatingReturns) {
    Gate gate;
    std::thread opener;
    {
        NextScenePreparer preparer;
        preparer.prepare(std::make_shared<GatedScenario>(gate, GatedBuilder::Outcome::build), 0);
        wait_entered(gate);
        open_later(gate, opener);
    }
    opener.join();
    SUCCEED();
}

TEST(NextScenePreparerTest, ReadyWhenEveryResourceIsLoaded) {
    auto scene = std::make_shared<BrevinorScene>("loaded");
    scene->add_object(std::make_shared<SceneResourcesObject>());
    NextScenePreparer preparer;
    preparer.prepare_scene(scene);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!preparer.is_ready() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(preparer.is_ready());
    EXPECT_EQ(preparer.take(), scene);

    NextScenePreparer without_resources;
    without_resources.prepare_scene(std::make_shared<BrevinorScene>("bare"));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(without_resources.is_ready());
}

}  // namespace
