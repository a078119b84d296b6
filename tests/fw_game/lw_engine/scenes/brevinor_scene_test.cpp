#include "fw_game/lw_engine/scenes/brevinor_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "fw_game/logic/saved_lists.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/scenario.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/io/array_io.h"
#include "properties/property.h"
#include "properties/property_manager.h"

using namespace lw_engine_fakes;
using Names = std::vector<std::string>;

namespace {

class BrevinorSceneTest : public EngineTest {};

TEST_F(BrevinorSceneTest, DeepLevelsOrderStablyAndMoveOnlyWhenOutOfPlace) {
    BrevinorScene scene("hall");
    for (auto [name, level] : {std::pair{"5a", 5}, {"3", 3}, {"5b", 5}, {"1", 1}}) {
        scene.add_object(picture_object(name, level));
    }
    EXPECT_EQ(ordered_names(scene), (Names{"1", "3", "5a", "5b"}));

    struct Case {
        const char* object;
        int32_t level;
        Names expected;
    };
    for (const Case& c : {Case{"c", 2, {"a", "c", "b"}}, Case{"a", 3, {"a", "b", "c"}}, Case{"a", 4, {"b", "a", "c"}}}) {
        BrevinorScene abc("abc");
        std::map<std::string, std::shared_ptr<MaterialSceneObject>> objects;
        for (auto [name, level] : {std::pair{"a", 1}, {"b", 3}, {"c", 5}}) {
            objects[name] = picture_object(name, level);
            abc.add_object(objects[name]);
        }
        objects[c.object]->set_deep_level(c.level);
        EXPECT_EQ(ordered_names(abc), c.expected) << c.object << "->" << c.level;
    }
}

TEST_F(BrevinorSceneTest, RegistryFollowsObjectsInAndOut) {
    BrevinorScene scene("hall");
    auto keys = std::make_shared<KeyHolderSceneObject>();
    auto other_keys = std::make_shared<KeyHolderSceneObject>();
    auto resources = std::make_shared<SceneResourcesObject>();
    auto script = std::make_shared<ScriptSceneObject>("script");
    auto vase = picture_object("vase", 2);
    for (std::shared_ptr<kolta::fw_game::logic::BaseSceneObject> o :
         std::initializer_list<std::shared_ptr<kolta::fw_game::logic::BaseSceneObject>>{keys, resources, script, vase,
                                                                                         other_keys}) {
        scene.add_object(o);
    }
    EXPECT_EQ(scene.key_holder(), other_keys);
    EXPECT_EQ(scene.scene_resources(), resources);
    ASSERT_EQ(scene.script_objects_size(), 1u);
    EXPECT_EQ(find_scene_object(scene, "vase"), vase);
    EXPECT_EQ(find_scene_object(scene, "vas"), nullptr);
    scene.remove_object(keys.get());
    EXPECT_EQ(scene.key_holder(), nullptr) << "any key holder leaving clears the reference";
    scene.remove_object(script.get());
    EXPECT_EQ(scene.script_objects_size(), 0u);
    scene.queue_removal(vase);
    EXPECT_EQ(scene.ordered_objects_size(), 1u);
    scene.update(0.1f);
    EXPECT_EQ(scene.ordered_objects_size(), 0u);
    EXPECT_EQ(vase->scene(), nullptr);
    EXPECT_THROW(scene.script_object(0), std::out_of_range);
}

TEST_F(BrevinorSceneTest, ExecuteOnceAndEvents) {
    BrevinorScene scene("hall");
    kolta::fw_game::NamedProperties block("show_object");
    EXPECT_FALSE(scene.mark_executed_once(block)) << "no prop_base";
    block.parameters["prop_base"] = "root/scenes/hall/objects/vase";
    EXPECT_FALSE(scene.was_executed_once(block));
    EXPECT_TRUE(scene.mark_executed_once(block));
    EXPECT_FALSE(scene.mark_executed_once(block));
    scene.add_event("container_opening_event");
    EXPECT_TRUE(scene.has_event("container_opening_event"));
    scene.remove_event("container_opening_event");
    EXPECT_FALSE(scene.has_event("container_opening_event"));

    auto read = read_reference<BrevinorScene>(saved_reference(std::make_shared<BrevinorScene>("x")));
    ASSERT_TRUE(read);
    auto saved = std::make_shared<BrevinorScene>("hall");
    saved->mark_executed_once(block);
    auto loaded = read_reference<BrevinorScene>(saved_reference(saved));
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->mark_executed_once(block)) << "still blocked after a reload";
}

TEST_F(BrevinorSceneTest, CurrentVersionRoundTripsWithHelpersCompleted) {
    auto scene = std::make_shared<BrevinorScene>("hall");
    auto vase = picture_object("vase", 2, {10, 10});
    auto ball = picture_object("ball", 1, {0, 0});
    auto wheel = picture_object("wheel", 3, {5, 5});
    auto keys = std::make_shared<KeyHolderSceneObject>();
    keys->add_mark("door_open");
    for (std::shared_ptr<kolta::fw_game::logic::BaseSceneObject> o :
         std::initializer_list<std::shared_ptr<kolta::fw_game::logic::BaseSceneObject>>{vase, ball, wheel, keys}) {
        scene->add_object(o);
    }
    scene->fade_controllers().hide(vase, 1.0f, true);
    scene->drop_controllers().drop(ball, {100, 200}, 1.0f, {}, false);
    scene->update(0.25f);
    scene->rotations().rotate(wheel, 1.5f, {2.0f, 3.0f}, 2.0f);
    kolta::fw_game::NamedProperties delayed("play_sound");
    delayed.parameters["name"] = "bell";
    scene->add_delayed_action(delayed, 2.5f);
    scene->add_event("opening");
    scene->objects_cover_mask().make(*scene);

    const std::string bytes = saved_reference(scene);
    auto loaded = read_reference<BrevinorScene>(bytes);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name(), "hall");
    EXPECT_EQ(ordered_names(*loaded), (Names{"ball", "vase", "wheel"}));
    ASSERT_TRUE(loaded->key_holder());
    EXPECT_TRUE(loaded->key_holder()->has_mark("door_open"));
    ASSERT_EQ(loaded->delayed_actions().size(), 1u);
    EXPECT_EQ(loaded->delayed_actions().front().seconds_left, 2.5f);
    EXPECT_EQ(loaded->delayed_actions().front().action, delayed);
    EXPECT_TRUE(loaded->has_event("opening"));
    EXPECT_EQ(loaded->objects_cover_mask().names(), scene->objects_cover_mask().names());

    auto object = [&](const std::string& name) { return find_scene_object(*loaded, name); };
    EXPECT_FALSE(object("vase")->is_visible()) << "the hide is completed";
    EXPECT_EQ(object("ball")->position(), (kolta::math::Point2<int>{100, 200})) << "the drop is completed";
    EXPECT_EQ(object("wheel")->angle(), 1.5f) << "the rotation is completed";
    EXPECT_FALSE(loaded->drop_controllers().is_dropping(object("ball").get()));
    loaded->update(0.01f);
    EXPECT_EQ(object("vase"), nullptr) << "removed at the first update";

    // Saved again, the same bytes come out of a scene that was only read.
    auto again = read_reference<BrevinorScene>(bytes);
    EXPECT_EQ(saved_reference(again), saved_reference(read_reference<BrevinorScene>(saved_reference(again))));
}

// A scene block of the given version: the fields up to S11, then those the gates admit.
std::string old_scene_bytes(uint32_t version, bool with_dropped_reference) {
    std::stringbuf buffer{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&buffer);
        out.write_header();
        auto vase = picture_object("vase", 4);
        out << version << uint32_t(0);
        kolta::io::write_string(out, "cellar");
        out << uint32_t(1) << vase;                            // objects
        out << uint32_t(7);                                    // S1
        out << uint32_t(1) << vase;                            // S2
        out << uint32_t(0);                                    // S3
        LWDialogManager({}, {}, {}).save(out);                 // S4
        out << uint32_t(0);                                    // S5
        out << std::shared_ptr<KeyHolderSceneObject>();        // S6
        out << std::shared_ptr<ItemsByNameGroupManagerSceneObject>();  // S7
        FadeControllersHolder().save(out);                     // S8
        DropControllersHolder().save(out);                     // S9
        out << std::shared_ptr<SceneResourcesObject>();        // S10
        out << std::shared_ptr<BrevinorSceneInputHandler>();   // S11
        SubScenesHolder(nullptr).save(out);                    // S12
        out << uint32_t(0);                                    // S13
        RotationsHolder().save(out);                           // S14
        out << uint32_t(0) << uint32_t(0);                     // S15, seconds left
        out << std::shared_ptr<BaseMiniGameSceneObject>();     // S16
        out << std::shared_ptr<BlinksSceneObject>();           // S17
        out << uint32_t(1);                                    // S18
        kolta::io::write_string(out, "root/once");
        if (version >= 8 && version <= 12) {
            out << (with_dropped_reference ? std::make_shared<LWSceneObject>("old_item") : nullptr);
        }
        if (version >= 9) {
            kolta::io::write_string(out, "pipes");  // S19
            out << std::shared_ptr<BaseMiniGameSceneObject>();  // S20
        }
        if (version >= 10) out << uint32_t(0);  // S21
    }
    return buffer.str();
}

TEST_F(BrevinorSceneTest, OlderVersionsLoadByTheirGates) {
    for (uint32_t version : {7u, 10u}) {
        auto scene = std::make_shared<BrevinorScene>();
        std::stringbuf buffer{old_scene_bytes(version, true), std::ios::in | std::ios::out};
        kolta::io::IStream in(&buffer);
        in.read_header();
        scene->load(in);
        ASSERT_TRUE(in.ok()) << version;
        EXPECT_EQ(in.bytes_left(), 0) << version;
        EXPECT_EQ(scene->name(), "cellar");
        EXPECT_EQ(scene->reserved_word(), 7u);
        EXPECT_EQ(ordered_names(*scene), (Names{"vase"}));
        kolta::fw_game::NamedProperties once("x");
        once.parameters["prop_base"] = "root/once";
        EXPECT_TRUE(scene->was_executed_once(once));
        EXPECT_EQ(scene->script_objects_size(), 0u);
        EXPECT_TRUE(scene->exit_rects().exits().empty());
        EXPECT_TRUE(scene->objects_cover_mask().names().empty());
        EXPECT_EQ(scene->objects_count(), 1u) << "the dropped reference joins nothing";
    }
}

TEST_F(BrevinorSceneTest, NewerVersionFailsTheStream) {
    std::stringbuf buffer{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&buffer);
        out << uint32_t(18) << uint32_t(0);
        kolta::io::write_string(out, "future");
        out << uint32_t(0);
    }
    kolta::io::IStream in(&buffer);
    BrevinorScene scene;
    scene.load(in);
    EXPECT_FALSE(in.ok());
    EXPECT_EQ(scene.name(), "");
}

std::string replaced(std::string bytes, const std::string& from, const std::string& to) {
    auto with_length = [](const std::string& text) {
        const uint32_t length = static_cast<uint32_t>(text.size());
        return std::string(reinterpret_cast<const char*>(&length), 4) + text;
    };
    const size_t at = bytes.find(with_length(from));
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) bytes.replace(at, from.size() + 4, with_length(to));
    return bytes;
}

TEST_F(BrevinorSceneTest, LegacyKeyLoadsAndSavesUnderThePresentName) {
    const std::string present = saved_reference(std::make_shared<BrevinorScene>("hall"));
    const std::string legacy = replaced(present, "class kolta::fw_game::lw_engine::BrevinorScene",
                                        "class kolta::brevinor::BrevinorScene");
    ASSERT_EQ(legacy.find("lw_engine::BrevinorScene"), std::string::npos);
    auto loaded = read_reference<BrevinorScene>(legacy);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name(), "hall");
    EXPECT_EQ(saved_reference(loaded), present);
}

}  // namespace

namespace {

// Each helper block of the scene refuses a version above the one it writes.
TEST(SceneHelperBlocksTest, NewerBlocksFailTheStream) {
    BrevinorScene scene("hall");
    struct Case {
        const char* block;
        uint32_t newer;
        std::function<void(kolta::io::IStream&)> read;
    };
    const std::vector<Case> cases = {
        {"fades", 2, [&](auto& in) { scene.fade_controllers().load(in); }},
        {"drops", 1, [&](auto& in) { scene.drop_controllers().load(in); }},
        {"rotations", 1, [&](auto& in) { scene.rotations().load(in); }},
        {"sub scenes", 1, [&](auto& in) { scene.sub_scenes().load(in); }},
        {"skipable blocks", 1, [&](auto& in) { scene.skipable_blocks().load(in); }},
        {"exits", 1, [&](auto& in) { scene.exit_rects().load(in); }},
        {"cover mask", 1, [&](auto& in) { scene.objects_cover_mask().load(in); }},
    };
    for (const Case& c : cases) {
        for (uint32_t version : {c.newer - 1, c.newer}) {
            std::stringbuf buffer{std::ios::in | std::ios::out};
            kolta::io::OStream out(&buffer);
            out << version << uint32_t(0) << uint32_t(0) << uint32_t(0);
            kolta::io::IStream in(&buffer);
            c.read(in);
            EXPECT_EQ(in.ok(), version < c.newer) << c.block << " " << version;
        }
    }
}

}  // namespace

namespace {

using kolta::fw_game::NamedProperties;

// The sample level's scene in a session, watched from its game's dispatcher.
class SceneAttachTest : public SceneObjectsTest {
protected:
    static NamedProperties note(const std::string& name) {
        NamedProperties record("note");
        record.parameters["name"] = name;
        return record;
    }
    // The names of the notes dispatched by one frame of dt.
    std::vector<std::string> frame(float dt) {
        notes.clear();
        scene->update(dt);
        return notes;
    }
    void watch_notes() {
        watch = std::make_unique<kolta::fw_game::logic::ActionSubscriptions>(session.action_dispatcher());
        watch->subscribe(custom_action_action(), [this](const kolta::fw_game::logic::BaseAction& action) {
            const auto& block = static_cast<const CustomAction&>(action).block;
            if (block.name != "note") return;
            notes.push_back(block.parameters.at("name"));
            if (on_note) on_note(block);
        });
    }
    void TearDown() override {
        watch.reset();
        SceneObjectsTest::TearDown();
    }

    std::unique_ptr<kolta::fw_game::logic::ActionSubscriptions> watch;
    std::vector<std::string> notes;
    std::function<void(const NamedProperties&)> on_note;
};

TEST_F(SceneAttachTest, AttachBindsTheConfigurationBeforeTheDeepLevelResetAndDetachKeepsTheLastValues) {
    write_level("", R"(<params visit_once="false"/>
        <stored_actions><on_hint actions="note"><note name="hinted"/></on_hint></stored_actions>)");
    std::vector<std::string> at_reset;
    kolta::fw_game::logic::ActionSubscriptions reset_watch(session.action_dispatcher());
    reset_watch.subscribe(custom_action_action(), [&](const kolta::fw_game::logic::BaseAction& action) {
        if (static_cast<const CustomAction&>(action).block.name != "reset_objects_min_deep_level") return;
        at_reset.push_back(std::string(scene->is_active() ? "active" : "inactive") + (scene->params() ? " bound" : "") +
                           (scene->visit_once() ? " once" : " again") + " hints " +
                           std::to_string(scene->on_hint_actions().size()));
    });
    open_scene();
    EXPECT_EQ(at_reset, (std::vector<std::string>{"active bound again hints 1"}));
    EXPECT_EQ(scene->on_hint_actions().front()->name, "note");

    // Subscribed while attached: a hint reaches the scene's dialogs.
    NamedProperties hint("set_hint");
    hint.parameters["name"] = "root/hints/@first";
    session.action_dispatcher().dispatch(CustomAction(hint));
    EXPECT_EQ(scene->dialog_manager().pushed_dialogs().size(), 1u);
    scene->dialog_manager().clear();

    session.detach_game();
    EXPECT_FALSE(scene->params());
    EXPECT_FALSE(scene->visit_once()) << "the last value read stays";
    session.action_dispatcher().dispatch(CustomAction(hint));
    EXPECT_TRUE(scene->dialog_manager().pushed_dialogs().empty()) << "unsubscribed";

    registry.manager("engine_hall")->properties("root/scenes/engine_hall/stored_actions/on_hint")->property("actions")->set_value("");
    EXPECT_EQ(scene->on_hint_actions().size(), 1u) << "detached: the old list stays";
    session.attach_game(game, false);
    EXPECT_TRUE(scene->on_hint_actions().empty()) << "attached again: refilled";
    EXPECT_EQ(at_reset.size(), 2u);
}

TEST_F(SceneAttachTest, VisitOnceDefaultsToTrueAndObjectsInitialiseOnActivationOnlyWhenIdle) {
    write_level("");
    open_scene();
    EXPECT_TRUE(scene->visit_once());
    auto idle_object = picture_object("idle", 1);
    scene->add_object(idle_object);
    EXPECT_FALSE(idle_object->pending_init()) << "initialised as it was activated";
    idle = false;
    auto busy_object = picture_object("busy", 1);
    scene->add_object(busy_object);
    EXPECT_TRUE(busy_object->pending_init()) << "left for a later update";
    scene->update(0.1f);
    EXPECT_TRUE(busy_object->pending_init()) << "the scene stands still while resources load";
    idle = true;
    scene->update(0.1f);
    EXPECT_FALSE(busy_object->pending_init());
}

TEST_F(SceneAttachTest, DelayedActionsGoOnceWhenTheStepsReachTheirDelayInAddedOrder) {
    write_level("");
    open_scene();
    watch_notes();
    scene->add_delayed_action(note("first"), 0.5f);
    scene->add_delayed_action(note("early"), 0.25f);
    scene->add_delayed_action(note("second"), 0.5f);
    idle = false;
    EXPECT_TRUE(frame(1.0f).empty()) << "nothing counts while the group manager is busy";
    idle = true;
    using Notes = std::vector<std::string>;
    EXPECT_EQ(frame(0.125f), Notes{});
    EXPECT_EQ(frame(0.125f), Notes{"early"});
    EXPECT_EQ(frame(0.125f), Notes{});
    EXPECT_EQ(frame(0.125f), (Notes{"first", "second"}));
    EXPECT_EQ(frame(0.125f), Notes{});
    EXPECT_TRUE(scene->delayed_actions().empty());

    // One added with no delay by a dispatched action runs in the same frame.
    on_note = [this](const NamedProperties& block) {
        if (block.parameters.at("name") == "chain") scene->add_delayed_action(note("chained"), 0.0f);
    };
    scene->add_delayed_action(note("chain"), 0.1f);
    EXPECT_EQ(frame(0.125f), (Notes{"chain", "chained"}));
}

TEST_F(SceneAttachTest, AnActionQueueingItselfWithoutDelayEndsEachFrameAfterItsShare) {
    write_level("");
    open_scene();
    watch_notes();
    on_note = [this](const NamedProperties& block) {
        if (block.parameters.at("name") == "again") scene->add_delayed_action(block, 0.0f);
    };
    scene->add_delayed_action(note("again"), 0.0f);
    scene->add_delayed_action(note("due"), 0.1f);
    scene->add_delayed_action(note("next_frame"), 0.2f);
    for (const char* expected : {"due", "next_frame"}) {
        const auto seen = frame(0.125f);
        EXPECT_EQ(seen.size(), size_t(BrevinorScene::max_delayed_actions_per_frame));
        EXPECT_EQ(std::count(seen.begin(), seen.end(), expected), 1) << "entries there at the start still count down";
    }
}

TEST_F(SceneAttachTest, ADelayedActionThatTakesTheSceneOutOfItsGameEndsTheWalkSafely) {
    write_level("");
    open_scene();
    watch_notes();
    std::weak_ptr<BrevinorScene> weak = scene;
    BrevinorScene* raw = scene.get();
    on_note = [this](const NamedProperties& block) {
        if (block.parameters.at("name") != "leave") return;
        game->remove_object(scene.get());
        scene.reset();
    };
    raw->add_delayed_action(note("leave"), 0.0f);
    raw->add_delayed_action(note("dropped"), 0.0f);
    raw->update(0.1f);
    EXPECT_EQ(notes, std::vector<std::string>{"leave"}) << "out of its game, the scene dispatches nothing more";
    EXPECT_TRUE(weak.expired()) << "the scene lived until its walk ended";
}

TEST_F(SceneAttachTest, AShownDialogLeavesTheScreenWithTheSceneAndComesBackWithIt) {
    write_file("common_scene.xml", R"(<root><scenes><common_scene><dialogs><text_hint_dialog pages_count="1"/>
        </dialogs></common_scene></scenes></root>)");
    registry.register_property_manager("common_scene", "common_scene.xml");
    write_level("");
    open_scene();
    int attached = 0;
    kolta::fw_game::logic::ActionSubscriptions controls(session.action_dispatcher());
    controls.subscribe(kolta::fw_game::logic::attach_control_action(), [&](const auto&) { ++attached; });
    NamedProperties hint("set_hint");
    hint.parameters["name"] = "root/hints/@first";
    session.action_dispatcher().dispatch(CustomAction(hint));
    scene->update(0.0f);
    ASSERT_TRUE(scene->dialog_manager().control());
    EXPECT_EQ(attached, 1);
    session.detach_game();
    ASSERT_TRUE(scene->dialog_manager().control()) << "still the current dialog";
    EXPECT_EQ(scene->dialog_manager().control()->get_parent(), nullptr);
    session.attach_game(game, false);
    EXPECT_EQ(attached, 2);
}

}  // namespace

namespace {

class BrevinorSceneLevelTest : public SceneObjectsTest {};

// A scene read with a saved game finds its level file before its objects attach, also
// when the game has not registered it yet: their places come from the level again.
TEST_F(BrevinorSceneLevelTest, AReadSceneRegistersItsLevelBeforeItsObjectsAttach) {
    write_file("xml/levels/engine_study.xml",
               "<root><scenes><engine_study><objects><vase position=\"40; 50\"/></objects></engine_study></scenes></root>");
    register_scene_level_file("engine_study");
    auto scene = std::make_shared<BrevinorScene>("engine_study");
    scene->add_object(picture_object("vase", 2));
    scene->update(0.01f);
    ASSERT_EQ(find_scene_object(*scene, "vase")->position(), (kolta::math::Point2<int>{40, 50}));
    const std::string bytes = saved_reference(scene);
    scene.reset();
    registry.unregister_property_manager("engine_study");

    auto loaded = read_reference<BrevinorScene>(bytes);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(registry.manager("engine_study"));
    loaded->update(0.01f);
    EXPECT_EQ(find_scene_object(*loaded, "vase")->position(), (kolta::math::Point2<int>{40, 50}));

    // A name from a damaged or crafted saved game never leads a level file, which is
    // written back, out of the levels folder.
    for (const std::string& name : std::vector<std::string>{"../../escape", "a\\b", "c:x", "tab\tname", ""}) {
        const auto odd = read_reference<BrevinorScene>(saved_reference(std::make_shared<BrevinorScene>(name)));
        ASSERT_TRUE(odd) << name;
        EXPECT_FALSE(registry.manager(name)) << name;
    }
}

}  // namespace
