// Monolith plates on the hall: plates A and B and their shines, a phase that shows A then B
// and a second phase of B alone. What a phase shows and when, a miss, a click during the
// show, the phase end and the completion, and the cap on the number of phases.
#include "fw_game/lw_engine/mini_games/monolith_mini_game_scene_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/mini_games/mini_game_creation.h"
#include "fw_game/lw_engine/objects/core/material_scene_object.h"

using namespace lw_engine_fakes;

namespace {

class MonolithTest : public MiniGameSceneTest {
protected:
    // The actions the game ran, as "kind:name" with the time they came and their values.
    struct Ran {
        std::string action;
        float at = 0;
        std::string delay;
        std::string show_time;
        std::string hide_time;
    };

    void start(const std::string& config) {
        open("<monolith " + config + "</monolith>");
        for (const char* name : {"A", "B", "C"}) {
            plates.push_back(picture_object<MaterialSceneObject>(name, 2));
            scene->add_object(plates.back());
        }
        watch = std::make_unique<kolta::fw_game::logic::ActionSubscriptions>(session.action_dispatcher());
        watch->subscribe(custom_action_action(), [this](const kolta::fw_game::logic::BaseAction& action) {
            const auto& block = static_cast<const CustomAction&>(action).block;
            const auto value = [&](const char* key) {
                const std::string* found = block.find(key);
                return found ? *found : std::string();
            };
            ran.push_back({block.name + ":" + value("name"), now, value("action_delay"), value("show_time"),
                           value("hide_time")});
        });
        host = std::dynamic_pointer_cast<MonolithMiniGameSceneObject>(create_mini_game("monolith_plate", "monolith"));
        ASSERT_TRUE(host);
        scene->add_object(host);
    }
    void TearDown() override {
        watch.reset();
        MiniGameSceneTest::TearDown();
    }
    // Frames of an eighth of a second, exact in binary.
    void run_for(float seconds) {
        for (float t = 0; t < seconds; t += 0.125f) {
            now += 0.125f;
            frame(0.125f);
        }
    }
    void click(size_t plate) {
        session.action_dispatcher().dispatch(ObjectAction(click_material_object_action(), plates[plate]));
    }
    std::vector<std::string> names_since(size_t from) const {
        std::vector<std::string> names;
        for (size_t i = from; i < ran.size(); ++i) names.push_back(ran[i].action);
        return names;
    }
    const Ran* find(const std::string& action, size_t from = 0) const {
        for (size_t i = from; i < ran.size(); ++i)
            if (ran[i].action == action) return &ran[i];
        return nullptr;
    }
    bool in_scene() const {
        for (const auto& object : scene->objects())
            if (object == host) return true;
        return false;
    }

    std::vector<std::shared_ptr<MaterialSceneObject>> plates;
    std::shared_ptr<MonolithMiniGameSceneObject> host;
    std::unique_ptr<kolta::fw_game::logic::ActionSubscriptions> watch;
    std::vector<Ran> ran;
    float now = 0;
};

constexpr const char* two_phases = R"(phases_count="2"><pahse_0 plates="A; B"/><pahse_1 plates="B"/>)";

TEST_F(MonolithTest, APhaseLightsItsPlatesOneAfterAnotherAtTheirDelays) {
    ASSERT_NO_FATAL_FAILURE(start(two_phases));
    ASSERT_EQ(host->phases().size(), 2u);
    EXPECT_EQ(host->phase_index(), 0);
    EXPECT_FLOAT_EQ(host->show_time_left(), 3.5f) << "(0.5 + 0.5 + 0.5) x 2 + 0.5";
    run_for(4.0f);
    struct Expected {
        const char* action;
        float at;
        const char* delay;
    };
    for (const Expected& e : {Expected{"show_object:A_shine", 0.5f, "0.50"}, Expected{"hide_object:A_shine", 1.5f, "1.50"},
                              Expected{"show_object:B_shine", 2.5f, "2.50"}, Expected{"hide_object:B_shine", 3.5f, "3.50"}}) {
        const Ran* shown = find(e.action);
        ASSERT_TRUE(shown) << e.action;
        EXPECT_EQ(shown->delay, e.delay) << e.action;
        EXPECT_NEAR(shown->at, e.at, 0.125f + 1e-4f) << e.action << " runs once its delay has passed";
        EXPECT_EQ(std::string(e.action).starts_with("show") ? shown->show_time : shown->hide_time, "0.50") << e.action;
    }
    EXPECT_LE(host->show_time_left(), 0.0f);
}

TEST_F(MonolithTest, AClickDuringTheShowCountsNothingAndAWrongPlateReplaysThePhase) {
    ASSERT_NO_FATAL_FAILURE(start(two_phases));
    run_for(1.0f);
    size_t mark = ran.size();
    click(0);
    run_for(0.125f);
    EXPECT_EQ(names_since(mark), (std::vector<std::string>{"execute:on_click_during_monolith_show"}));
    EXPECT_EQ(host->plates_clicked(), 0u);

    run_for(3.0f);
    mark = ran.size();
    click(0);
    EXPECT_EQ(host->plates_clicked(), 1u) << "A is the first plate";
    click(2);
    EXPECT_EQ(host->plates_clicked(), 0u) << "C is a miss: the phase starts again";
    EXPECT_FLOAT_EQ(host->show_time_left(), 3.5f);
    run_for(1.0f);
    // The lit plate goes out with the miss, and the phase is shown anew from its start.
    const Ran* out = find("hide_object:A_shine", mark);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->hide_time, "0.25");
    const Ran* again = find("show_object:A_shine", size_t(out - ran.data()) + 1);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->delay, "0.50");
    EXPECT_EQ(host->phase_index(), 0);
}

TEST_F(MonolithTest, ThePlatesInOrderEndThePhaseAndTheLastPhaseCompletes) {
    ASSERT_NO_FATAL_FAILURE(start(two_phases));
    run_for(4.0f);
    size_t mark = ran.size();
    click(0);
    click(1);
    EXPECT_FLOAT_EQ(host->phase_end_countdown(), 0.75f);
    click(2);
    EXPECT_EQ(host->plates_clicked(), 2u) << "clicks wait while the phase ends";
    run_for(0.125f);
    const Ran* lit = find("show_object:B_shine", mark);
    ASSERT_TRUE(lit);
    EXPECT_EQ(lit->show_time, "0.25");
    EXPECT_EQ(lit->delay, "-1.00");

    mark = ran.size();
    run_for(0.625f);
    EXPECT_EQ(host->phase_index(), 1);
    ASSERT_EQ(host->phases().size(), 1u);
    run_for(0.125f);
    const std::vector<std::string> next = names_since(mark);
    ASSERT_GE(next.size(), 2u);
    EXPECT_EQ(next[0], "hide_object:A_shine") << "the next phase puts the lit plates out first";
    EXPECT_EQ(next[1], "hide_object:B_shine");
    EXPECT_EQ(find("hide_object:A_shine", mark)->hide_time, "0.25");

    run_for(2.0f);
    mark = ran.size();
    click(1);
    run_for(1.0f);
    EXPECT_NE(find("execute:monolith_mini_game_complete", mark), nullptr);
    EXPECT_NE(find("hide_object:B_shine", mark), nullptr) << "the completion puts the shine out";
    EXPECT_FALSE(in_scene()) << "the solved game leaves the scene";
}

TEST_F(MonolithTest, TwelvePhasesAreReadAsTen) {
    ASSERT_NO_FATAL_FAILURE(start(R"(phases_count="12">)"));
    EXPECT_EQ(host->phases().size(), 10u);
}

}  // namespace
