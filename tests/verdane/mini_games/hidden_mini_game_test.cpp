// The farm's hidden-object mini game on the scene engine: which names open it, the saved
// forms of its game, scene and objects, the skip timer, and finding game objects by class.
#include "verdane/mini_games/hidden_mini_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game_objects/hint_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "kolta/io/stream.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/mini_games/hidden_mini_game_objects.h"
#include "verdane/mini_games/hidden_mini_game_scene.h"

using namespace lw_engine_fakes;
using kolta::verdane::HiddenMiniGameGame;
using kolta::verdane::HiddenMiniGameScene;

namespace {

// A stream's header alone.
std::string stream_header() {
    std::stringbuf buffer{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&buffer);
        out.write_header();
    }
    return buffer.str();
}

// The object's own block, as it follows a stream's header.
template <class T>
std::string block_of(const T& object) {
    std::stringbuf buffer{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&buffer);
        out.write_header();
        object.save(out);
    }
    return buffer.str().substr(stream_header().size());
}

std::string word(uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); }

// Loads the block into a fresh T; false when the stream failed.
template <class T>
bool load_block(T& object, const std::string& bytes) {
    std::stringbuf buffer{stream_header() + bytes, std::ios::in | std::ios::out};
    kolta::io::IStream in(&buffer);
    in.read_header();
    object.load(in);
    return in.ok();
}

TEST(HiddenMiniGameNames, OnlyHiddenObjectNamesOpenTheEngineGame) {
    const struct {
        const char* name;
        bool engine;
    } cases[] = {{"hidden_object_12", true},  {"hidden_object", true},     {"hidden_object_1", true},
                 {"fly_catcher_hidden_object", false}, {"flycathcer", false}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(kolta::verdane::is_hidden_object_game_name(c.name), c.engine) << c.name;
}

class HiddenMiniGameRecordTest : public EngineGameTest {
protected:
    void SetUp() override {
        EngineGameTest::SetUp();
        kolta::verdane::register_farm_factories();
    }
};

TEST_F(HiddenMiniGameRecordTest, GameWritesVersionNameSkippedThenTheEngineGame) {
    HiddenMiniGameGame game;
    ASSERT_TRUE(game.start_scenario("root/lw_engine/scenario"));
    game.set_name("hidden_object_2");
    game.mark_skipped();
    const std::string bytes = block_of(game);
    // u32 1, the name, the skipped byte, then the Quillmere3 game (u32 1, the engine game's u32 6).
    EXPECT_EQ(bytes.substr(0, 32), word(1) + word(15) + "hidden_object_2" + "\1" + word(1) + word(6));

    HiddenMiniGameGame loaded;
    ASSERT_TRUE(load_block(loaded, bytes));
    EXPECT_EQ(loaded.name(), "hidden_object_2");
    EXPECT_TRUE(loaded.skipped());
}

TEST_F(HiddenMiniGameRecordTest, VersionZeroHasNoNameAndANewerVersionIsRefused) {
    kolta::fw_game::lw_engine::Quillmere3Game engine;
    ASSERT_TRUE(engine.start_scenario("root/lw_engine/scenario"));
    HiddenMiniGameGame old;
    old.set_name("kept?");
    ASSERT_TRUE(load_block(old, word(0) + block_of(engine)));
    EXPECT_EQ(old.name(), "");
    EXPECT_FALSE(old.skipped());
    HiddenMiniGameGame newer;
    EXPECT_FALSE(load_block(newer, word(2) + block_of(engine)));
}

TEST_F(HiddenMiniGameRecordTest, ObjectsCarryTheirVersionWordAndRefuseNewerOnes) {
    using namespace kolta::verdane;
    const auto check = [](auto& object, auto& fresh, auto& newer) {
        const std::string bytes = block_of(object);
        EXPECT_EQ(bytes.substr(0, 4), word(0));
        EXPECT_TRUE(load_block(fresh, bytes));
        EXPECT_FALSE(load_block(newer, word(1) + bytes.substr(4)));
    };
    HiddenMiniGameHintGameObject hint, hint2, hint3;
    check(hint, hint2, hint3);
    HiddenMiniGameInventoryGameObject inventory, inventory2, inventory3;
    check(inventory, inventory2, inventory3);
    HiddenMiniGameTaskGameObject tasks, tasks2, tasks3;
    check(tasks, tasks2, tasks3);
    HiddenMiniGameNecessaryObjectsByContourSceneObject contour, contour2, contour3;
    check(contour, contour2, contour3);
}

TEST_F(HiddenMiniGameRecordTest, TheGameMakesTheFarmObjectsAndScenario) {
    HiddenMiniGameGame game;
    EXPECT_TRUE(std::dynamic_pointer_cast<kolta::verdane::HiddenMiniGameInventoryGameObject>(
        game.create_inventory_object()));
    EXPECT_TRUE(std::dynamic_pointer_cast<kolta::verdane::HiddenMiniGameHintGameObject>(game.create_hint_object()));
    EXPECT_TRUE(std::dynamic_pointer_cast<kolta::verdane::HiddenMiniGameTaskGameObject>(game.create_tasks_object()));
    EXPECT_TRUE(std::dynamic_pointer_cast<kolta::verdane::HiddenMiniGameScenario>(game.create_scenario()));
    kolta::verdane::HiddenMiniGameHiddenObjectsSceneBuilder builder;
    EXPECT_TRUE(std::dynamic_pointer_cast<kolta::verdane::HiddenMiniGameNecessaryObjectsByContourSceneObject>(
        builder.create_necessary_objects_by_contour_scene_object()));
    // Its saved class is the farm's.
    auto saved = std::make_shared<HiddenMiniGameGame>();
    ASSERT_TRUE(saved->start_scenario("root/lw_engine/scenario"));
    const auto loaded = read_reference<kolta::fw_game::logic::BaseGame>(saved_reference(saved));
    EXPECT_TRUE(std::dynamic_pointer_cast<HiddenMiniGameGame>(loaded));
}

TEST(HiddenMiniGameSkip, ChargesUpToTheSkipTime) {
    const struct {
        float skip_time;
        float played;
        float elapsed;
        float progress;
    } cases[] = {{30.0f, 12.0f, 12.0f, 0.4f}, {30.0f, 45.0f, 30.0f, 1.0f}, {0.0f, 45.0f, 0.0f, 0.0f},
                 {-5.0f, 45.0f, 0.0f, 0.0f}};
    for (const auto& c : cases) {
        HiddenMiniGameScene scene("s");
        scene.set_skip_time(c.skip_time);
        for (float t = 0.0f; t < c.played - 0.0001f; t += 0.5f) scene.charge_skip(0.5f);
        EXPECT_NEAR(scene.skip_elapsed(), c.elapsed, 1e-4) << c.skip_time << " " << c.played;
        EXPECT_NEAR(scene.skip_progress(), c.progress, 1e-4) << c.skip_time << " " << c.played;
        if (c.elapsed == 30.0f) {
            EXPECT_EQ(scene.skip_elapsed(), 30.0f);
        }
        scene.reset_skip_elapsed();
        EXPECT_EQ(scene.skip_elapsed(), 0.0f);
    }
}

class HiddenMiniGameSceneTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        kolta::verdane::register_farm_factories();
        write_level("<vase position=\"10; 20\"/>", "<params skip_time=\"30\" skip_button=\"false\"/>");
        std::filesystem::create_directories("xml/levels");
        std::filesystem::copy_file("engine_hall.xml", "xml/levels/engine_hall.xml");
        mini = std::make_shared<HiddenMiniGameScene>("engine_hall");
        game = std::make_shared<kolta::fw_game::logic::BaseGame>();
        game->add_object(mini);
        session.attach_game(game, false);
    }
    void TearDown() override {
        mini.reset();
        SceneObjectsTest::TearDown();
    }
    std::shared_ptr<HiddenMiniGameScene> mini;
};

TEST_F(HiddenMiniGameSceneTest, ReadsItsParametersAndResumesItsChargeAfterASave) {
    EXPECT_EQ(mini->skip_time(), 30.0f);
    EXPECT_FALSE(mini->skip_button());
    EXPECT_TRUE(std::dynamic_pointer_cast<kolta::verdane::HiddenMiniGameInputHandler>(mini->input_handler()));
    for (int i = 0; i < 24; ++i) mini->update(0.5f);
    EXPECT_NEAR(mini->skip_elapsed(), 12.0f, 1e-4);
    // u32 0, the engine scene, then the f32 charge.
    const std::string block = block_of(*mini);
    const float charge = mini->skip_elapsed();
    ASSERT_GT(block.size(), 8u);
    EXPECT_EQ(block.substr(0, 4), word(0));
    EXPECT_EQ(block.substr(block.size() - 4), std::string(reinterpret_cast<const char*>(&charge), 4));
    const std::string bytes = saved_reference(mini);
    auto loaded = read_reference<HiddenMiniGameScene>(bytes);
    ASSERT_TRUE(loaded);
    EXPECT_NEAR(loaded->skip_elapsed(), 12.0f, 1e-4);
    EXPECT_EQ(loaded->name(), "engine_hall");
}

TEST_F(HiddenMiniGameSceneTest, ADroppedItemFliesNowhere) {
    kolta::verdane::HiddenMiniGameInputHandler handler;
    EXPECT_FALSE(handler.create_fly_back_renderable(nullptr, {1, 2}, {}, "key"));
}

TEST(FindGameObject, ReturnsTheFirstOfItsClassOrNone) {
    using kolta::fw_game::lw_engine::HintGameObject;
    kolta::fw_game::logic::BaseGame game;
    EXPECT_FALSE(kolta::verdane::find_game_object<HintGameObject>(game));
    auto first = std::make_shared<kolta::verdane::HiddenMiniGameHintGameObject>();
    auto second = std::make_shared<HintGameObject>();
    game.add_object(std::make_shared<kolta::fw_game::lw_engine::InventoryGameObject>());
    game.add_object(first);
    game.add_object(second);
    EXPECT_EQ(kolta::verdane::find_game_object<HintGameObject>(game), first);
    EXPECT_TRUE(kolta::verdane::find_game_object<kolta::fw_game::lw_engine::InventoryGameObject>(game));
}

}  // namespace
