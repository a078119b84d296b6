#include "fw_game/lw_engine/variants/quillmere3_game.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <map>
#include <sstream>
#include <thread>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/scenes/change_scene_renderables.h"
#include "fw_game/lw_engine/actions/necessary_objects_by_type.h"
#include "fw_game/lw_engine/game/scenario.h"
#include "fw_game/lw_engine/game_objects/diary_game_object.h"
#include "fw_game/lw_engine/game_objects/info_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/objects/tasks/items_by_type.h"
#include "fw_game/lw_engine/variants/quillmere3_necessary_objects_by_name.h"
#include "fw_game/lw_engine/variants/quillmere3_scene.h"
#include "kolta/factory.h"
#include "kolta/io/stream.h"
#include "properties/property_manager_selecter.h"

using namespace lw_engine_fakes;
using kolta::fw_game::NamedProperties;

namespace {

class Quillmere3GameTest : public EngineTransitionsTest {
protected:
    static std::shared_ptr<Quillmere3Game> quillmere3_game() {
        auto game = std::make_shared<Quillmere3Game>();
        EXPECT_TRUE(game->start_scenario("root/lw_engine/scenario"));
        EXPECT_TRUE(game->make_next_scene(0));
        return game;
    }
    // Updates the session until the game stands in a scene with nothing changing.
    static bool settle(kolta::fw_game::logic::BaseGameSession& session, const BrevinorGame& game) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        do {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            session.update(0.05f);
        } while ((game.is_loading_scene() || game.next_scene() || !game.scene_preparers().empty() ||
                  game.is_changing_scene()) &&
                 std::chrono::steady_clock::now() < until);
        return !game.is_loading_scene() && !game.next_scene();
    }
    static std::string word(uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); }
};

TEST_F(Quillmere3GameTest, SavesItsVersionTheEngineGameAndTheHideCount) {
    kolta::fw_game::logic::BaseGameSession session;
    auto game = quillmere3_game();
    session.attach_game(game, false);
    session.update(0.0f);
    session.detach_game();
    game->hide_interface();
    game->hide_interface();
    game->show_interface();
    game->hide_interface();
    ASSERT_EQ(game->hide_interface_count(), 2);
    const std::string bytes = saved_reference(game);
    // The body (its size in front): the variant's version 1, the engine game with its own
    // version 6 first, then the count.
    const size_t at = bytes.find(word(1) + word(BrevinorGame::version), bytes.find("Quillmere3Game"));
    ASSERT_NE(at, std::string::npos);
    uint32_t size = 0;
    std::memcpy(&size, &bytes[at - 4], 4);
    EXPECT_EQ(bytes.substr(at + size - 4, 4), word(2)) << "the count comes last";
    auto loaded = read_reference<Quillmere3Game>(bytes);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->hide_interface_count(), 2);
    ASSERT_TRUE(loaded->current_scene());
    EXPECT_TRUE(std::dynamic_pointer_cast<Quillmere3Scene>(loaded->current_scene()));

    std::string old = bytes;
    old.erase(at + size - 4, 4);
    old.replace(at, 4, word(0));
    old.replace(at - 4, 4, word(size - 4));
    auto old_game = read_reference<Quillmere3Game>(old);
    ASSERT_TRUE(old_game);
    EXPECT_EQ(old_game->hide_interface_count(), 0) << "version 0 has no count";
    std::string newer = bytes;
    newer.replace(at, 4, word(2));
    EXPECT_FALSE(read_reference<Quillmere3Game>(newer));
}

TEST_F(Quillmere3GameTest, ZoomSettingsDefaultWithoutCommonParameters) {
    Quillmere3Game game;
    const ZoomInSettings defaults = game.zoom_in_settings();
    EXPECT_EQ(defaults.width, 256u);
    EXPECT_FLOAT_EQ(defaults.time, 0.75f);
    EXPECT_FLOAT_EQ(defaults.fade_time, 0.25f);
    EXPECT_FLOAT_EQ(game.ambients_fade_out_time(), 1.0f);
    EXPECT_FALSE(game.hides_layers_while_loading());
}

TEST_F(Quillmere3GameTest, ZoomSettingsAndAmbientsFadeFollowTheCommonParameters) {
    write_file("common.xml", R"(<root><common><params changing_scene_ambients_fade_out_time="2.5">
        <change_scene_zoom_in width="300" time="1.5" fade_time="0.5"/></params></common></root>)");
    registry.unregister_property_manager(kolta::fw::common_property_manager_id);
    registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
    Quillmere3Game configured;
    const ZoomInSettings read = configured.zoom_in_settings();
    EXPECT_EQ(read.width, 300u);
    EXPECT_FLOAT_EQ(read.time, 1.5f);
    EXPECT_FLOAT_EQ(read.fade_time, 0.5f);
    EXPECT_FLOAT_EQ(configured.ambients_fade_out_time(), 2.5f);
}

TEST_F(Quillmere3GameTest, ScenarioMakesQuillmere3ScenesWithTheirHandler) {
    kolta::fw_game::logic::BaseGameSession session;
    auto game = quillmere3_game();
    session.attach_game(game, false);
    ASSERT_TRUE(settle(session, *game));
    auto scene = std::dynamic_pointer_cast<Quillmere3Scene>(game->current_scene());
    ASSERT_TRUE(scene);
    EXPECT_TRUE(std::dynamic_pointer_cast<kolta::fw_game::lw_engine::BrevinorSceneInputHandler>(scene->input_handler()));
    EXPECT_STREQ(kolta::saved_class_name_of(*scene->input_handler()),
                 "class kolta::fw_game::lw_engine::Quillmere3InputHandler");
    session.detach_game();
}

// The sample attic: its names stand in the grid task, and its three keys, announced when
// the scene starts, gather in one inventory slot until the last one is found.
TEST_F(Quillmere3GameTest, TheAtticListsItsNamesInTheGridAndGathersItsKeysInOneSlot) {
    kolta::fw_game::logic::BaseGameSession session;
    auto game = std::make_shared<Quillmere3Game>();
    ASSERT_TRUE(game->start_scenario("root/lw_engine/scenario"));
    const uint32_t attic = game->scenario()->find_scene_index("engine_attic");
    ASSERT_NE(attic, BrevinorGameScenario::npos);
    ASSERT_TRUE(game->make_next_scene(attic));
    session.attach_game(game, false);
    ASSERT_TRUE(settle(session, *game));
    auto scene = std::dynamic_pointer_cast<BrevinorScene>(game->current_scene());
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->name(), "engine_attic");
    std::shared_ptr<Quillmere3NecessaryObjectsByNameSceneObject> names;
    std::shared_ptr<NecessaryObjectsByTypeSceneObject> keys;
    for (const auto& object : scene->objects()) {
        if (auto task = std::dynamic_pointer_cast<Quillmere3NecessaryObjectsByNameSceneObject>(object)) names = task;
        if (auto task = std::dynamic_pointer_cast<NecessaryObjectsByTypeSceneObject>(object)) keys = task;
    }
    ASSERT_TRUE(names);
    ASSERT_TRUE(keys);
    for (int i = 0; i < 3; ++i) session.update(0.05f);
    EXPECT_EQ(names->visible_count(), 3u);
    ASSERT_EQ(keys->types().size(), 1u) << "the level announces the keys when the scene starts";
    EXPECT_EQ(keys->types()[0]->needed(), 3u);
    auto inventory = find_inventory(game.get());
    ASSERT_TRUE(inventory);
    EXPECT_NE(inventory->item_index("key"), inventory->items_count()) << "the keys' slot is in the inventory";
    NamedProperties take("take_object");
    take.parameters = {{"name", "iron_key; brass_key; silver_key"}, {"instantly", "true"}};
    session.action_dispatcher().dispatch(CustomAction(take));
    for (int i = 0; i < 3; ++i) session.update(0.05f);
    EXPECT_TRUE(keys->types().empty());
    EXPECT_TRUE(inventory->has_item("key_collected"));
    EXPECT_EQ(inventory->item_index("key"), inventory->items_count()) << "the keys' slot has left";
    session.detach_game();
}

// The game makes the diary and the information object, and the sample hall's start adds
// its first record and sets its information text.
TEST_F(Quillmere3GameTest, TheHallStartsTheDiaryAndSetsItsInformationText) {
    kolta::fw_game::logic::BaseGameSession session;
    auto game = std::make_shared<Quillmere3Game>();
    ASSERT_TRUE(game->start_scenario("root/lw_engine/scenario"));
    const uint32_t hall = game->scenario()->find_scene_index("engine_hall");
    ASSERT_NE(hall, BrevinorGameScenario::npos);
    ASSERT_TRUE(game->make_next_scene(hall));
    session.attach_game(game, false);
    ASSERT_TRUE(settle(session, *game));
    for (int i = 0; i < 3; ++i) session.update(0.05f);
    std::shared_ptr<DiaryGameObject> diary;
    std::shared_ptr<InfoGameObject> info;
    for (const auto& object : game->objects()) {
        if (auto found = std::dynamic_pointer_cast<DiaryGameObject>(object)) diary = found;
        if (auto found = std::dynamic_pointer_cast<InfoGameObject>(object)) info = found;
    }
    ASSERT_TRUE(diary);
    ASSERT_TRUE(info);
    EXPECT_EQ(diary->records(), (std::vector<std::string>{"diary_letter"}));
    EXPECT_EQ(info->text_key(), "root/game_info/@hall");
    session.detach_game();
}

// Per layer, every hiding and freezing of a change is undone by its end.
TEST_F(Quillmere3GameTest, EveryTransitionLeavesTheLayerCountsAtZero) {
    for (const char* effect : {"default", "fade", "zoom", "none"}) {
        kolta::fw_game::logic::BaseGameSession session;
        auto game = quillmere3_game();
        session.attach_game(game, false);
        ASSERT_TRUE(settle(session, *game)) << effect;
        ActionRecorder recorder(session.action_dispatcher());
        std::vector<std::shared_ptr<kolta::fw_game::BaseRenderable>> transitions;
        Fw::MemoryImage canvas;
        canvas.Create(4, 4);
        Fw::Graphics graphics(&canvas);
        kolta::fw_game::logic::ActionSubscriptions watch(session.action_dispatcher());
        watch.subscribe(kolta::fw_game::logic::add_renderable_action(), [&](const auto& action) {
            const auto& added = static_cast<const kolta::fw_game::logic::AddRenderableAction&>(action);
            if (std::dynamic_pointer_cast<BaseChangeSceneRenderable>(added.renderable))
                transitions.push_back(added.renderable);
        });
        NamedProperties block("change_scene");
        block.parameters["name"] = "engine_garden";
        block.parameters["effect"] = effect;
        block.parameters["start_new"] = "false";
        session.action_dispatcher().dispatch(CustomAction(block));
        for (int i = 0; i < 200 && (game->current_scene()->name() != "engine_garden" || game->is_changing_scene()); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // The game screen would update and draw them; a fade in runs only across drawn frames.
            for (const auto& transition : transitions) {
                transition->update(0.05f);
                transition->draw(graphics);
            }
            session.update(0.05f);
        }
        EXPECT_EQ(game->current_scene()->name(), "engine_garden") << effect;
        std::map<std::string, int> counts;
        for (const std::string& entry : recorder.log) {
            if (entry.find("control_layer(") == std::string::npos) continue;
            const std::string key = entry.substr(0, entry.size() - 3);
            counts[key] += entry[entry.size() - 2] == '1' ? 1 : -1;
        }
        for (const auto& [layer, count] : counts) EXPECT_EQ(count, 0) << effect << " " << layer;
        if (std::string(effect) == "zoom") {
            ASSERT_FALSE(transitions.empty());
            auto zoom = std::dynamic_pointer_cast<ShowSceneZoomInRenderable>(transitions.back());
            ASSERT_TRUE(zoom);
            EXPECT_EQ(zoom->zoom_width(), 256u);
            EXPECT_FLOAT_EQ(zoom->total_time(), 0.75f);
            EXPECT_FLOAT_EQ(zoom->final_time(), 0.25f);
        }
        if (std::string(effect) == "none") {
            EXPECT_TRUE(transitions.empty()) << "an unknown effect: no transition";
        }
        session.detach_game();
    }
}

TEST(ShowSceneZoomInRenderableTest, HaltsBeforeItsFinalPhaseAndFadesOnlyAfterIt) {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(8, 6);
    ShowSceneZoomInRenderable zoom(nullptr, image, nullptr, {3, 3}, 4, 1.0f, 0.25f);
    zoom.update(0.5f);
    EXPECT_FLOAT_EQ(zoom.alpha(), 1.0f);
    zoom.update(0.5f);
    EXPECT_FLOAT_EQ(zoom.elapsed(), 1.0f);
    EXPECT_FLOAT_EQ(zoom.alpha(), 0.0f);
    EXPECT_TRUE(zoom.is_complete());
}

}  // namespace
