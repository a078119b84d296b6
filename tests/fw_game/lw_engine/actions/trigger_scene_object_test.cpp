#include "fw_game/lw_engine/actions/trigger_scene_object.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/engine_actions.h"

using namespace lw_engine_fakes;
using kolta::fw_game::NamedProperties;
namespace logic = kolta::fw_game::logic;

namespace {

class TriggersTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        write_level("",
                    "<triggers><bell><actions actions=\"play_sound\"><play_sound name=\"ding\"/></actions>"
                    "<conditions conditions=\"have_marks\"><have_marks keys=\"ready\"/></conditions></bell>"
                    "<gong/></triggers>"
                    "<stored_actions><necessary_objects_by_name_taked actions=\"play_sound\">"
                    "<play_sound name=\"names_done\"/></necessary_objects_by_name_taked>"
                    "<necessary_objects_by_type_taked actions=\"play_sound\"><play_sound name=\"types_done\"/>"
                    "</necessary_objects_by_type_taked><again actions=\"start_trigger\"><start_trigger name=\"gong\"/>"
                    "</again></stored_actions>");
        open_scene();
        keys = std::make_shared<KeyHolderSceneObject>();
        scene->add_object(keys);
        recorder.subscribe(custom_action_action(), [this](const logic::BaseAction& action) {
            const NamedProperties& record = static_cast<const CustomAction&>(action).block;
            if (record.name != "play_sound") return;
            const auto name = record.parameters.find("name");
            log.push_back(record.name + (name == record.parameters.end() ? "" : " " + name->second));
        });
        recorder.subscribe(scene_complete_action(), [this](const logic::BaseAction&) { log.push_back("scene_complete"); });
    }
    void TearDown() override {
        recorder.clear();
        SceneObjectsTest::TearDown();
    }
    void run(const std::string& kind, const std::string& name) {
        NamedProperties record(kind);
        record.parameters["name"] = name;
        session.action_dispatcher().dispatch(CustomAction(record));
    }
    size_t triggers() const {
        size_t n = 0;
        for (const auto& object : scene->objects()) n += dynamic_cast<TriggerSceneObject*>(object.get()) ? 1 : 0;
        return n;
    }

    std::shared_ptr<KeyHolderSceneObject> keys;
    logic::ActionSubscriptions recorder{session.action_dispatcher()};
    std::vector<std::string> log;
};

TEST_F(TriggersTest, StartFireStopAndForce) {
    run("start_trigger", "bell");
    run("start_trigger", "bell");
    run("start_trigger", "");
    EXPECT_EQ(triggers(), 1u);
    run("do_trigger", "gong");
    scene->update(0.1f);
    EXPECT_EQ(triggers(), 1u) << "its conditions fail";
    keys->add_mark("ready");
    log.clear();
    scene->update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"play_sound ding"}));
    EXPECT_EQ(triggers(), 0u);
    // An empty condition list fires at the first update; a forced trigger stopped before
    // its update runs nothing; do_trigger is not remembered for later triggers.
    run("start_trigger", "gong");
    log.clear();
    scene->update(0.1f);
    EXPECT_EQ(triggers(), 0u);
    keys->remove_mark("ready");
    run("start_trigger", "bell");
    run("do_trigger", "bell");
    run("stop_trigger", "bell");
    scene->update(0.1f);
    EXPECT_EQ(triggers(), 0u);
    EXPECT_TRUE(log.empty());
    // A stored list run with "execute" starts a trigger.
    run("execute", "again");
    EXPECT_EQ(triggers(), 1u);
}

TEST_F(TriggersTest, ForcedTriggerFiresAfterSaveAndLoad) {
    run("start_trigger", "bell");
    run("do_trigger", "bell");
    auto trigger = find_trigger(*scene, "bell");
    ASSERT_TRUE(trigger && trigger->forced());
    const std::string bytes = saved_reference(trigger);
    scene->remove_object(trigger.get());
    auto loaded = read_reference<TriggerSceneObject>(bytes);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(saved_reference(loaded), bytes);
    scene->add_object(loaded);
    log.clear();
    scene->update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"play_sound ding"}));
    EXPECT_EQ(triggers(), 0u);
    // A block of version 0 has no forced byte.
    std::stringbuf buffer{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&buffer);
        out << uint32_t(0);
        kolta::io::write_string(out, "bell");
        kolta::io::write_byte(out, true);
    }
    kolta::io::IStream in(&buffer);
    TriggerSceneObject old;
    old.load(in);
    EXPECT_EQ(old.name(), "bell");
    EXPECT_FALSE(old.forced());
}

TEST_F(TriggersTest, CompletionRunsStoredListsThenCompletes) {
    auto complete = std::make_shared<CompleteConditionSceneObject>();
    complete->add_condition("necessary_objects_by_name_taked");
    complete->add_condition("necessary_objects_by_type_taked");
    scene->add_object(complete);
    scene->update(0.1f);
    EXPECT_TRUE(log.empty());
    // Both tasks finish in one frame; the type arrives twice and counts once.
    session.action_dispatcher().dispatch(logic::BaseAction(necessary_objects_by_type_taked_action()));
    session.action_dispatcher().dispatch(logic::BaseAction(necessary_objects_by_name_taked_action()));
    session.action_dispatcher().dispatch(logic::BaseAction(necessary_objects_by_type_taked_action()));
    // Saved before the next update: the arrived types come back and run after loading.
    const std::string bytes = saved_reference(complete);
    scene->update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"play_sound types_done", "play_sound names_done"}));
    scene->update(0.1f);
    EXPECT_EQ(log.back(), "scene_complete");
    scene->update(0.1f);
    EXPECT_EQ(log.size(), 3u) << "once only";

    scene->remove_object(complete.get());
    auto loaded = read_reference<CompleteConditionSceneObject>(bytes);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(saved_reference(loaded), bytes);
    scene->add_object(loaded);
    log.clear();
    scene->update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"play_sound types_done", "play_sound names_done"}));
    scene->update(0.1f);
    EXPECT_EQ(log.back(), "scene_complete");
    // A completed object saved and loaded completes again.
    auto again = read_reference<CompleteConditionSceneObject>(saved_reference(loaded));
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->awaited().empty());
    EXPECT_FALSE(again->completed());
}

}  // namespace
