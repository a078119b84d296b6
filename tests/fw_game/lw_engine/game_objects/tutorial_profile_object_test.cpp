#include "fw_game/lw_engine/game_objects/tutorial_profile_object.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "framework/images/memory_image.h"
#include "fw_game/logic/user.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/scenario.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_slot_game_object.h"
#include "fw_game/lw_engine/mini_games/tutorial_item_in_task_hint.h"
#include "fw_game/lw_engine/scenes/scene_input_handler.h"
#include "kolta/io/stream.h"

namespace {

using namespace lw_engine_fakes;
using kolta::fw_game::logic::ActionType;

template <class Write>
std::string written(Write write) {
    std::stringbuf buffer{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&buffer);
        write(out);
    }
    return buffer.str();
}

// True when the block read.
bool read_into(TutorialProfileObject& tutorial, const std::string& bytes) {
    std::stringbuf buffer{bytes, std::ios::in};
    kolta::io::IStream in(&buffer);
    tutorial.load(in);
    return in.ok();
}

void write_block(kolta::io::OStream& out, uint32_t version, std::initializer_list<bool> steps, int32_t hints_left) {
    out << version;
    for (bool step : steps) kolta::io::write_byte(out, step);
    out << hints_left;
}

class Item : public InventorySlotGameObject {
public:
    explicit Item(std::string name) : name_(std::move(name)) {}
    std::string scene_name() const override { return "engine_hall"; }
    std::string sub_scene_name() const override { return ""; }
    std::string name() const override { return name_; }
    std::string slot_name() const override { return name_; }
    std::string properties_path() const override { return ""; }

private:
    std::string name_;
};

// The sample scenario's game standing in one of its scenes, a user holding a fresh
// tutorial, and the dialogs the tutorial asks for.
class TutorialProfileObjectTest : public EngineTransitionsTest {
protected:
    void SetUp() override {
        EngineTransitionsTest::SetUp();
        write_file("lang.xml", "<root/>");
        registry.register_property_manager(kolta::fw::lang_property_manager_id, "lang.xml");
    }
    void TearDown() override {
        leave();
        EngineTransitionsTest::TearDown();
    }
    void leave() {
        if (session.game()) session.detach_game();
        session.set_user(nullptr);
        session.action_dispatcher().unsubscribe(watch);
        game.reset();
        user.reset();
        tutorial.reset();
        dialogs.clear();
    }
    void enter(const std::string& scene) {
        game = std::make_shared<BrevinorGame>();
        ASSERT_TRUE(game->start_scenario("root/lw_engine/scenario"));
        const uint32_t index = game->scenario()->find_scene_index(scene);
        ASSERT_NE(index, BrevinorGameScenario::npos);
        ASSERT_TRUE(game->make_next_scene(index));
        session.attach_game(game, false);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while ((game->is_loading_scene() || game->next_scene() || !game->current_scene()) &&
               std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            session.update(0.05f);
        }
        ASSERT_TRUE(game->current_scene());
        user = std::make_shared<kolta::fw_game::logic::User>(L"Player", "player");
        tutorial = std::make_shared<TutorialProfileObject>();
        user->add_profile_object(tutorial);
        session.set_user(user);
        watch = session.action_dispatcher().subscribe(custom_action_action(), [this](const auto& action) {
            const auto& block = static_cast<const CustomAction&>(action).block;
            if (block.name == "show_dialog") dialogs.push_back(*block.find("name"));
        });
    }
    std::shared_ptr<BrevinorSceneInputHandler> handler() const {
        auto scene = std::dynamic_pointer_cast<BrevinorScene>(game->current_scene());
        return std::dynamic_pointer_cast<BrevinorSceneInputHandler>(scene->input_handler());
    }
    void take_camera() {
        session.action_dispatcher().dispatch(ObjectAction(ActionType("take_camera"), nullptr));
    }

    kolta::fw_game::logic::BaseGameSession session;
    std::shared_ptr<BrevinorGame> game;
    std::shared_ptr<kolta::fw_game::logic::User> user;
    std::shared_ptr<TutorialProfileObject> tutorial;
    std::vector<std::string> dialogs;
    int watch = -1;
};

// A new tutorial has its inventory step done; a battery in the inventory brings its
// dialog on the scenario's first scene, and no dialog comes on a later scene.
TEST_F(TutorialProfileObjectTest, ANewTutorialSkipsTheInventoryAndShowsTheBatteryOnTheFirstSceneOnly) {
    for (const char* scene : {"engine_hall", "engine_study"}) {
        SCOPED_TRACE(scene);
        enter(scene);
        session.update(0.05f);
        EXPECT_TRUE(dialogs.empty());
        auto inventory = find_inventory(game.get());
        ASSERT_TRUE(inventory);
        inventory->insert_item(std::make_shared<Item>("rope"));
        inventory->insert_item(std::make_shared<Item>("battery"));
        session.update(0.05f);
        session.update(0.05f);
        const bool first = std::string(scene) == "engine_hall";
        EXPECT_EQ(dialogs, first ? std::vector<std::string>{"tutorial_battery"} : std::vector<std::string>{});
        EXPECT_EQ(tutorial->battery_done(), first);
        EXPECT_TRUE(tutorial->inventory_done());
        leave();
    }
}

// Each camera locks the scene's input once; every lock the tutorial raised is lifted when
// the scene is left or the session lets the user go, however many there were.
TEST_F(TutorialProfileObjectTest, EveryCameraLockIsLiftedWhenTheSceneOrTheSessionEnds) {
    enter("engine_hall");
    take_camera();
    take_camera();
    EXPECT_EQ(handler()->input_lock(), 2);
    EXPECT_EQ(tutorial->held_input_locks(), 2);
    const auto hall = handler();
    session.set_user(nullptr);
    EXPECT_EQ(hall->input_lock(), 0);
    EXPECT_FALSE(hall->input_locked());

    session.set_user(user);
    take_camera();
    EXPECT_EQ(hall->input_lock(), 1);
    session.action_dispatcher().dispatch(SceneAction(detach_scene_action(), game->current_scene()));
    EXPECT_EQ(hall->input_lock(), 0);
    EXPECT_EQ(tutorial->held_input_locks(), 0);
}

// Only the first scene's task-panel step would lift a camera's lock: a later scene's
// camera leaves the player's clicks free.
TEST_F(TutorialProfileObjectTest, ACameraOnALaterSceneLocksNothing) {
    enter("engine_study");
    take_camera();
    EXPECT_EQ(handler()->input_lock(), 0);
    EXPECT_EQ(tutorial->held_input_locks(), 0);
}

TEST_F(TutorialProfileObjectTest, TheItemInTaskHintEndsForGoodPastTheSecondScene) {
    enter("engine_study");
    ASSERT_TRUE(tutorial->item_in_task_hint());
    session.update(0.05f);
    // The study has a find-by-name task and is the scenario's third scene.
    EXPECT_FALSE(tutorial->item_in_task_hint());
    EXPECT_EQ(tutorial->item_in_task_hints_left(), 0);
}

TEST_F(TutorialProfileObjectTest, ACompleteTutorialClearsItsEntryButKeepsTheName) {
    enter("engine_study");
    ASSERT_TRUE(read_into(*tutorial, written([](kolta::io::OStream& out) {
        out << uint32_t(0);
        for (int i = 0; i < 5; ++i) kolta::io::write_byte(out, true);
        out << int32_t(0);
    })));
    session.set_user(nullptr);
    session.set_user(user);
    ASSERT_TRUE(tutorial->is_complete());
    session.update(0.05f);
    ASSERT_EQ(user->profile_objects().count("tutorial"), 1u);
    EXPECT_EQ(user->profile_objects().at("tutorial"), nullptr);
}

TEST(TutorialSavedBlockTest, TheStepsSurviveASaveAndANewerBlockFailsCleanly) {
    TutorialProfileObject saved;
    ASSERT_TRUE(read_into(saved, written([](kolta::io::OStream& out) {
        write_block(out, uint32_t(0), {true, true, false, true, false}, 2);
    })));
    TutorialProfileObject loaded;
    ASSERT_TRUE(read_into(loaded, written([&](kolta::io::OStream& out) { saved.save(out); })));
    EXPECT_TRUE(loaded.dialog_seen());
    EXPECT_TRUE(loaded.task_panel_done());
    EXPECT_FALSE(loaded.inventory_done());
    EXPECT_TRUE(loaded.container_hint_done());
    EXPECT_FALSE(loaded.battery_done());
    EXPECT_EQ(loaded.item_in_task_hints_left(), 2);

    for (const uint32_t version : {1u, 0xFFFFFFFFu}) {
        TutorialProfileObject fresh;
        EXPECT_FALSE(read_into(fresh, written([&](kolta::io::OStream& out) {
            write_block(out, version, {true, true, true, true, true}, 0);
        })));
        EXPECT_FALSE(fresh.dialog_seen());
        EXPECT_EQ(fresh.item_in_task_hints_left(), TutorialProfileObject::item_in_task_hints);
    }
}

// The dodger's alpha is taken out of the black's, centred on the point, rounded halves up.
TEST(TutorialSpotlightTest, TheDodgerPunchesItsAlphaCentredOnThePoint) {
    Fw::MemoryImage black;
    black.Create(4, 4);
    for (int i = 0; i < 16; ++i) black.GetBits()[i] = 0xC8102030u;
    Fw::MemoryImage dodger;
    dodger.Create(2, 2);
    const uint32_t cuts[4] = {0xFF000000u, 0x80000000u, 0x01000000u, 0x00000000u};
    for (int i = 0; i < 4; ++i) dodger.GetBits()[i] = cuts[i];
    const auto lit = TutorialProfileObject::make_spotlight(black, dodger, {3, 3});
    ASSERT_TRUE(lit);
    const uint32_t* bits = lit->GetBits();
    // Top left of the dodger at (2, 2); its last column and row fall outside.
    EXPECT_EQ(bits[2 * 4 + 2], 0x00102030u);
    EXPECT_EQ(bits[2 * 4 + 3], (uint32_t(200 * 127 * 2 + 255) / 510) << 24 | 0x102030u);
    EXPECT_EQ(bits[3 * 4 + 2], (uint32_t(200 * 254 * 2 + 255) / 510) << 24 | 0x102030u);
    EXPECT_EQ(bits[3 * 4 + 3], 0xC8102030u);
    EXPECT_EQ(bits[0], 0xC8102030u);
    EXPECT_EQ(black.GetBits()[2 * 4 + 2], 0xC8102030u);
}

}  // namespace
