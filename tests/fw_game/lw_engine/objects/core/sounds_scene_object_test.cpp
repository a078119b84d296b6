#include "fw_game/lw_engine/objects/core/sounds_scene_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "fw_game/fakes.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/objects/core/ambient_sounds.h"
#include "kolta/crt_rand.h"
#include "kolta/io/stream.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager.h"

namespace {

using namespace kolta::fw_game::lw_engine;
using kolta::fw_game::NamedProperties;

// Handles play until a test ends them; volumes per handle; every start is logged.
class FakeOutput : public AmbientSoundOutput {
public:
    int32_t play_sound(int32_t id, bool loop) override {
        const int32_t handle = next_++;
        playing[handle] = loop;
        volume[handle] = 1.0;
        starts.push_back(loop ? "loop" : "once");
        return handle;
    }
    void stop_sound(int32_t handle) override { playing.erase(handle); }
    bool is_sound_playing(int32_t handle) override { return playing.count(handle) != 0; }
    double sound_volume(int32_t handle) override { return playing.count(handle) ? volume[handle] : 0.0; }
    void set_sound_volume(int32_t handle, double v) override { volume[handle] = v; }
    void set_sound_volume_percent(int32_t handle, double percent) override { volume[handle] = percent / 100.0; }
    void play_music(int32_t song, int32_t, bool no_loop) override {
        music.insert(song);
        starts.push_back(no_loop ? "music once" : "music loop");
    }
    void stop_music(int32_t song) override { music.erase(song); }
    bool is_music_playing(int32_t song) override { return music.count(song) != 0; }
    void fade_out_music(int32_t, bool, double) override {}
    void set_song_volume_percent(int32_t, double) override {}

    // The handle started last.
    int32_t last() const { return next_ - 1; }

    std::map<int32_t, bool> playing;
    std::map<int32_t, double> volume;
    std::vector<std::string> starts;
    std::set<int32_t> music;

private:
    int32_t next_ = 1;
};

class SoundsSceneObjectTest : public lw_engine_fakes::SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        set_ambient_sound_output(&output);
        kolta::crt_srand(7);
        write_file("data/objects/engine_hall/sounds/wind.wav");
        write_file("data/objects/engine_hall/sounds/bird.wav");
    }
    void TearDown() override {
        sounds.reset();
        SceneObjectsTest::TearDown();
        set_ambient_sound_output(nullptr);
    }
    // sounds_xml: the XML inside the scene's "sounds" node; groups: its "groups" value.
    void open_with(const std::string& groups, const std::string& sounds_xml) {
        write_level("", "<sounds groups=\"" + groups + "\">" + sounds_xml + "</sounds>");
        open_scene();
        sounds = std::make_shared<SoundsSceneObject>();
        scene->add_object(sounds);
    }
    void step(float seconds, float dt = 0.01f) {
        for (float t = 0; t < seconds - dt / 2; t += dt) sounds->update(dt);
    }
    kolta::properties::Property* level_property(const std::string& path, const std::string& name) {
        auto* set = kolta::fw::property_manager("engine_hall")->properties(path);
        return set ? set->property(name) : nullptr;
    }

    FakeOutput output;
    std::shared_ptr<SoundsSceneObject> sounds;
};

TEST(RandomDelay, AnEmptyRangeGivesItsMinimumAndAnyOtherHalfASecondBelowItsSteps) {
    kolta::crt_srand(3);
    EXPECT_EQ(random_delay({3, 3}), 3.0f);
    EXPECT_EQ(random_delay({10, 5}), 10.0f);
    for (int i = 0; i < 500; ++i) {
        const float wait = random_delay({5, 10});
        EXPECT_GE(wait, 4.5f - 1e-4f);
        EXPECT_LE(wait, 9.49f + 1e-4f);
    }
}

TEST_F(SoundsSceneObjectTest, ALoopingSoundStartsOnTheFirstUpdateAndStopsWithItsGroup) {
    open_with("outside", "<outside sounds=\"wind\"><wind start_delay=\"0; 0\" delay=\"0; 0\"/></outside>");
    EXPECT_TRUE(output.starts.empty());
    sounds->update(0.01f);
    ASSERT_EQ(output.starts, std::vector<std::string>{"loop"});
    const int32_t wind = output.last();
    step(30.0f);
    EXPECT_EQ(output.starts.size(), 1u);
    EXPECT_TRUE(output.playing.count(wind));

    sounds->enable_sound_group("outside", false);
    EXPECT_FALSE(output.playing.count(wind));
    step(5.0f);
    EXPECT_EQ(output.starts.size(), 1u);
    sounds->enable_sound_group("outside", true);
    sounds->update(0.01f);
    EXPECT_EQ(output.starts.size(), 2u);
}

// A resource whose name holds "music" plays as music, by the id its load gave.
TEST_F(SoundsSceneObjectTest, AMusicResourceLoopsAsMusicUntilItsGroupStops) {
    fw_game_fakes::RecordingSoundLayer layer;
    write_file("data/objects/engine_hall/sounds/hall_music.wav");
    open_with("tune", "<tune sounds=\"hall_music\"><hall_music start_delay=\"0; 0\" delay=\"0; 0\"/></tune>");
    sounds->update(0.01f);
    ASSERT_EQ(output.starts, std::vector<std::string>{"music loop"});
    ASSERT_EQ(output.music.size(), 1u);
    step(10.0f);
    EXPECT_EQ(output.starts.size(), 1u);
    sounds->enable_sound_group("tune", false);
    EXPECT_TRUE(output.music.empty());
    // The scene lets its resources go while the layer that loaded them is there.
    sounds.reset();
    session.detach_game();
    game.reset();
    scene.reset();
    resources.reset();
    EXPECT_NE(std::find(layer.journal.begin(), layer.journal.end(), "load music data/objects/engine_hall/sounds/hall_music.wav"),
              layer.journal.end());
}

TEST_F(SoundsSceneObjectTest, LeavingTheSceneStopsItsLoopingSound) {
    open_with("outside", "<outside sounds=\"wind\"/>");
    sounds->update(0.01f);
    const int32_t wind = output.last();
    scene->remove_object(sounds.get());
    EXPECT_FALSE(output.playing.count(wind));
}

TEST_F(SoundsSceneObjectTest, ADelayedSoundPlaysAgainFourAndAHalfToNineAndAHalfSecondsAfterItEnded) {
    open_with("birds", "<birds sounds=\"bird\"><bird start_delay=\"0; 0\" delay=\"5; 10\"/></birds>");
    sounds->update(0.01f);
    ASSERT_EQ(output.starts, std::vector<std::string>{"once"});
    for (int round = 1; round <= 20; ++round) {
        // Never again while it still plays.
        step(12.0f);
        ASSERT_EQ(output.starts.size(), size_t(round));
        output.stop_sound(output.last());
        float waited = 0;
        while (output.starts.size() == size_t(round) && waited < 20) {
            sounds->update(0.01f);
            waited += 0.01f;
        }
        // The update that finds the end, then the wait in steps of 0.01.
        EXPECT_GE(waited, 4.5f);
        EXPECT_LE(waited, 9.49f + 0.03f);
    }
}

TEST_F(SoundsSceneObjectTest, SoundsStartedOnEntryReachTheirVolumeTogetherAndLaterOnesStartAtIt) {
    registry.unregister_property_manager(kolta::fw::common_property_manager_id);
    write_file("common.xml", R"(<root><common><params attach_scene_ambients_fade_in_time="2"/></common></root>)");
    registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
    open_with("outside; birds", R"(<outside sounds="wind"><wind start_delay="1; 1"/></outside>
                                   <birds sounds="bird"><bird start_delay="3; 3"/></birds>)");
    sounds->set_sound_group_volume("outside", 0.8f, 0.0f);
    step(1.05f);
    ASSERT_EQ(output.starts.size(), 1u);
    const int32_t wind = output.last();
    // Started a second in: it fades in over the second left of the two.
    step(0.45f);
    EXPECT_NEAR(output.volume[wind], 0.4, 0.03);
    step(0.55f);
    EXPECT_NEAR(output.volume[wind], 0.8, 1e-6);
    EXPECT_EQ(sounds->fade_in_left(), 0.0f);
    step(1.0f);
    ASSERT_EQ(output.starts.size(), 2u);
    EXPECT_NEAR(output.volume[output.last()], 1.0, 1e-6) << "started after the entry: at its group's volume";
}

TEST_F(SoundsSceneObjectTest, GroupVolumeChangesAtOnceOrFadesAndLaterSoundsUseIt) {
    open_with("outside", "<outside sounds=\"wind\"/>");
    sounds->update(0.01f);
    const int32_t wind = output.last();
    sounds->set_sound_group_volume("outside", 0.5f, 0.0f);
    EXPECT_DOUBLE_EQ(output.volume[wind], 0.5);
    sounds->set_sound_group_volume("outside", 0.1f, 1.0f);
    sounds->update(0.5f);
    EXPECT_NEAR(output.volume[wind], 0.3, 0.011);
    sounds->update(0.5f);
    EXPECT_NEAR(output.volume[wind], 0.1, 1e-9);
    EXPECT_TRUE(sounds->fades().empty());
}

TEST_F(SoundsSceneObjectTest, CatalogueActionsReachTheScenesSoundsObject) {
    open_with("outside", "<outside sounds=\"wind\"/>");
    sounds->update(0.01f);
    const int32_t wind = output.last();
    auto volume = std::make_shared<NamedProperties>("set_sound_group_volume");
    volume->parameters = {{"name", "outside"}, {"volume", "0.25"}, {"time", "0"}};
    auto off = std::make_shared<NamedProperties>("enable_sound_group");
    off->parameters = {{"name", "outside"}, {"enable", "false"}};
    dispatch_custom_actions(std::vector<std::shared_ptr<NamedProperties>>{volume, off}, *scene);
    EXPECT_FALSE(output.playing.count(wind));
    EXPECT_FLOAT_EQ(sounds->groups().at("outside")->volume, 0.25f);
    EXPECT_FALSE(sounds->groups().at("outside")->enabled);
}

TEST_F(SoundsSceneObjectTest, ChangingASoundListStopsTheGroupsPlayingSoundsFirst) {
    open_with("outside", "<outside sounds=\"wind\"/>");
    sounds->update(0.01f);
    const int32_t wind = output.last();
    auto* list = level_property("root/scenes/engine_hall/sounds/outside", "sounds");
    ASSERT_TRUE(list);
    list->set_value("bird");
    EXPECT_FALSE(output.playing.count(wind));
    sounds->update(0.01f);
    EXPECT_EQ(output.starts.size(), 2u);
    EXPECT_EQ(sounds->ambients()->size(), 1u);
}

TEST_F(SoundsSceneObjectTest, ChangingTheGroupsRebuildsThemAndKeepsWhatIsNamedAgain) {
    open_with("outside; birds", "<outside sounds=\"wind\"/><birds sounds=\"bird\"/>");
    sounds->update(0.01f);
    sounds->set_sound_group_volume("outside", 0.4f, 0.0f);
    level_property("root/scenes/engine_hall/sounds", "groups")->set_value("outside");
    EXPECT_TRUE(output.playing.empty());
    ASSERT_EQ(sounds->groups().size(), 1u);
    EXPECT_FLOAT_EQ(sounds->groups().at("outside")->volume, 0.4f);
}

TEST_F(SoundsSceneObjectTest, TheGameTakesThePlayingSoundsAndTheyFadeOutByThemselves) {
    open_with("outside", "<outside sounds=\"wind\"/>");
    sounds->update(0.01f);
    const int32_t wind = output.last();
    auto taken = sounds->take_ambients();
    ASSERT_TRUE(taken);
    EXPECT_FALSE(sounds->ambients());
    sounds->update(1.0f);
    EXPECT_EQ(output.starts.size(), 1u);
    taken->fade_out_all(1.0f);
    taken->update(0.5f);
    EXPECT_NEAR(output.volume[wind], 0.5, 1e-9);
    taken->update(0.6f);
    EXPECT_FALSE(output.playing.count(wind));
    taken->update(0.01f);
    EXPECT_FALSE(taken->has_ambients());
}

TEST_F(SoundsSceneObjectTest, SavedTimersComeBackAndGroupsTheLevelDropsGo) {
    open_with("outside; birds", "<outside sounds=\"wind\"><wind start_delay=\"40; 40\"/></outside><birds sounds=\"bird\"/>");
    sounds->enable_sound_group("birds", false);
    sounds->update(1.0f);
    std::stringbuf buffer;
    {
        kolta::io::OStream out(&buffer);
        sounds->save(out);
    }
    auto loaded = std::make_shared<SoundsSceneObject>();
    kolta::io::IStream in(&buffer);
    loaded->load(in);
    ASSERT_TRUE(in.ok());
    EXPECT_FLOAT_EQ(loaded->groups().at("outside")->elements.at("wind")->timer, 39.0f);
    EXPECT_FALSE(loaded->groups().at("birds")->enabled);

    scene->remove_object(sounds.get());
    level_property("root/scenes/engine_hall/sounds", "groups")->set_value("outside");
    scene->add_object(loaded);
    ASSERT_EQ(loaded->groups().size(), 1u);
    EXPECT_FLOAT_EQ(loaded->groups().at("outside")->elements.at("wind")->timer, 39.0f);
}

TEST(SoundsSceneObjectSave, ANewerVersionOrACountBeyondTheBytesFailsTheLoad) {
    const auto load = [](uint32_t version, uint32_t groups) {
        std::stringbuf buffer;
        {
            kolta::io::OStream out(&buffer);
            out << version << groups;
        }
        SoundsSceneObject object;
        kolta::io::IStream in(&buffer);
        object.load(in);
        return in.ok();
    };
    EXPECT_TRUE(load(0, 0));
    EXPECT_FALSE(load(1, 0));
    EXPECT_FALSE(load(0, 0x10000000u));
}

}  // namespace
