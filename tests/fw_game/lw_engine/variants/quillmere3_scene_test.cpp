#include "fw_game/lw_engine/variants/quillmere3_scene.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fw_game/lw_engine/actions/necessary_objects_by_contour.h"
#include "fw_game/lw_engine/actions/necessary_objects_by_name.h"
#include "fw_game/lw_engine/actions/necessary_objects_by_type.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/variants/quillmere3_input_handler.h"
#include "fw_game/lw_engine/variants/quillmere3_scenario.h"
#include "kolta/fw/a3d/sound_backend.h"
#include "properties/fw_property_holder.h"

using namespace lw_engine_fakes;
using kolta::fw_game::NamedProperties;

namespace {

constexpr const char* kObjects = R"(<vase position="100; 200"/><rug position="wide"/>
  <box position="5; 5" actions="drop_object; play_sound">
    <drop_object position="40; 50"/><drop_object_2 position="1; 2"/><play_sound name="thud"/>
  </box>)";

class Quillmere3SceneTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        write_level(kObjects);
        std::filesystem::create_directories("xml/levels");
        std::filesystem::copy_file("engine_hall.xml", "xml/levels/engine_hall.xml");
        quillmere3 = std::make_shared<Quillmere3Scene>("engine_hall");
        game = std::make_shared<kolta::fw_game::logic::BaseGame>();
        game->add_object(quillmere3);
        session.attach_game(game, false);
        restarts = std::make_unique<kolta::fw_game::logic::ActionSubscriptions>(session.action_dispatcher());
        restarts->subscribe(restart_current_scene_action(), [this](const auto&) { ++restarted; });
        set_design_question_hook([this](const std::string& caption, const std::string&) {
            questions.push_back(caption);
            return answer;
        });
    }
    void TearDown() override {
        set_design_question_hook({});
        restarts.reset();
        quillmere3.reset();
        SceneObjectsTest::TearDown();
    }
    void offset(const std::string& text) {
        NamedProperties record("set_scene_objects_offset");
        record.parameters["offset"] = text;
        session.action_dispatcher().dispatch(CustomAction(record));
    }
    std::string position(const std::string& path) {
        return kolta::fw::FwPropertyHolder("root/scenes/engine_hall/objects/" + path, "engine_hall")
            .value("position", "(none)");
    }

    std::shared_ptr<Quillmere3Scene> quillmere3;
    std::unique_ptr<kolta::fw_game::logic::ActionSubscriptions> restarts;
    std::vector<std::string> questions;
    bool answer = true;
    int restarted = 0;
};

TEST_F(Quillmere3SceneTest, OffsetAnsweredYesMovesEveryObjectAndDropBlockThenRestarts) {
    offset("10; -5");
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions.front(), "Подтверждение");
    EXPECT_EQ(position("vase"), "110; 195");
    EXPECT_EQ(position("rug"), "wide") << "a position that is no point stays";
    EXPECT_EQ(position("box"), "15; 0");
    EXPECT_EQ(position("box/drop_object"), "50; 45");
    EXPECT_EQ(position("box/drop_object_2"), "11; -3");
    EXPECT_EQ(position("box/play_sound"), "(none)") << "other blocks of the list are not touched";
    EXPECT_EQ(restarted, 1);
}

TEST_F(Quillmere3SceneTest, OffsetAnsweredNoOrUnreadableChangesNothing) {
    answer = false;
    offset("10; -5");
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_EQ(position("vase"), "100; 200");
    answer = true;
    offset("7");
    EXPECT_EQ(questions.size(), 1u) << "an offset that is no point asks nothing";
    std::filesystem::remove("xml/levels/engine_hall.xml");
    offset("1; 1");
    EXPECT_EQ(position("vase"), "100; 200") << "without its level file nothing moves";
    EXPECT_EQ(restarted, 0);
}

TEST_F(Quillmere3SceneTest, DetachedSceneNoLongerHearsTheDesignAction) {
    session.detach_game();
    offset("10; -5");
    EXPECT_TRUE(questions.empty());
}

TEST_F(Quillmere3SceneTest, SavedFormsCarryTheirPrefixAndRoundTrip) {
    auto loaded = read_reference<Quillmere3Scene>(saved_reference(quillmere3));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name(), "engine_hall");
    EXPECT_TRUE(std::dynamic_pointer_cast<Quillmere3InputHandler>(loaded->input_handler()));
    auto handler = std::make_shared<Quillmere3InputHandler>();
    EXPECT_TRUE(read_reference<Quillmere3InputHandler>(saved_reference(handler)));
}

TEST_F(Quillmere3SceneTest, BuilderAddsThePenaltyOnlyWithAFindTask) {
    Quillmere3HiddenObjectsSceneBuilder builder;
    BrevinorScene plain("plain");
    EXPECT_FALSE(builder.create_click_penalty_scene_object(plain));
    plain.add_object(std::make_shared<NecessaryObjectsByNameSceneObject>());
    EXPECT_TRUE(builder.create_click_penalty_scene_object(plain));
}

// A miss click sounds in a scene with a find task of any kind: by name, by type or by
// contour; a scene without one stays silent.
TEST(Quillmere3InputHandlerTest, AMissClickSoundsWithAFindTaskOfAnyKind) {
    struct Case {
        const char* what;
        std::function<std::shared_ptr<kolta::fw_game::logic::BaseSceneObject>()> task;
        bool sounds;
    };
    const Case cases[] = {
        {"no task", [] { return nullptr; }, false},
        {"by name", [] { return std::make_shared<NecessaryObjectsByNameSceneObject>(); }, true},
        {"by type", [] { return std::make_shared<NecessaryObjectsByTypeSceneObject>(); }, true},
        {"by contour", [] { return std::make_shared<NecessaryObjectsByContourSceneObject>(); }, true},
    };
    for (const Case& c : cases) {
        kolta::fw::a3d::RecordingSoundBackend sounds;
        kolta::fw::a3d::set_sound_backend(&sounds);
        sounds.add_sound("data/sounds/miss_click", 0.5f);
        auto scene = std::make_shared<BrevinorScene>("hall");
        auto handler = std::make_shared<Quillmere3InputHandler>();
        scene->add_object(handler);
        if (auto task = c.task()) scene->add_object(task);
        handler->update(0.0f);
        handler->on_miss_click();
        const bool played = std::any_of(sounds.calls.begin(), sounds.calls.end(),
                                        [](const std::string& call) { return call.rfind("play ", 0) == 0; });
        EXPECT_EQ(played, c.sounds) << c.what;
        kolta::fw::a3d::set_sound_backend(nullptr);
    }
}

}  // namespace
