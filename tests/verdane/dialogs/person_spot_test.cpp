#include "verdane/dialogs/person_spot.h"

#include <gtest/gtest.h>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/triangles/triangle_fillers.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/dialogs/fakes.h"
#include "kolta/fw/gui/fakes.h"
#include "verdane/dialogs/dialog_services.h"
#include "verdane/dialogs/fakes.h"

namespace {

using dialogs_test::Databases;
using dialogs_test::kDialogs;
using kolta::verdane::DialogPageAnimationPersonVD;

constexpr const char* kFolder = "data/game/towns/quests/quest_a3d_talker/";

// A white quad of the size at the origin.
std::shared_ptr<kolta::fw::a3d::Animation> quad(float width, float height) {
    auto animation = std::make_shared<kolta::fw::a3d::Animation>();
    animation->objects.push_back(
        a3d_test::quad_object("quad", 0, -height, width, 0, 0, a3d_test::solid_image(4, 4, 0xFFFFFFFFu)));
    return animation;
}

// Voices that play until the test ends them.
struct Voices {
    std::set<int> playing;
    std::vector<std::string> loaded;
    int stopped = 0;
    kolta::verdane::DialogServices services() {
        kolta::verdane::DialogServices s;
        s.load_sound = [this](const std::string& name, bool) {
            loaded.push_back(name);
            return 7;
        };
        s.unload_sound = [](int) {};
        s.play_loaded_sound = [this](int id, bool) {
            playing.insert(40 + id);
            return 40 + id;
        };
        s.is_sound_playing = [this](int handle) { return playing.count(handle) > 0; };
        s.stop_sound = [this](int handle) {
            ++stopped;
            playing.erase(handle);
        };
        return s;
    }
};

class Persons : public ::testing::Test {
protected:
    Persons() : scope_(voices_.services()) {
        Fw::InitTriangleFillers();
        for (const char* file : {"lena", "lena_talk", "lena_angry", "lena_angry_talk"})
            resources_.animations[std::string(kFolder) + file + ".a3d"] = quad(40, 80);
    }
    // The switches of "root/common/talking_person".
    void switches(bool talking, bool sounds) {
        kolta::fw::FwPropertyHolder holder("root/common/talking_person", true);
        holder.bool_value("global_talking", talking);
        holder.bool_value("use_sounds", sounds);
    }
    std::unique_ptr<DialogPageAnimationPersonVD> person(const std::string& name = "person") {
        return std::make_unique<DialogPageAnimationPersonVD>(&resources_, nullptr, "root/dlg/page_1/" + name, kDialogs,
                                                             "location_1", &game_);
    }
    Voices voices_;
    kolta::verdane::DialogServicesScope scope_;
    farm_dialogs_test::Game game_;
    farm_dialogs_test::Resources resources_;
};

TEST_F(Persons, TheGeometryLivesPerLocationEmotionAndMirrorAndInAChallengeUnderItsName) {
    Databases db(R"(<dlg><page_1><person person_name="lena" emotion="angry" mirrored="true"/></page_1></dlg>)");
    switches(true, false);
    auto lena = person();
    EXPECT_EQ(lena->geometry_path(), "root/common/locations/location_1/persons/lena_angry_mirrored");
    EXPECT_EQ(lena->normal_file(), std::string(kFolder) + "lena_angry.a3d");
    EXPECT_EQ(lena->talk_file(), std::string(kFolder) + "lena_angry_talk.a3d");
    EXPECT_TRUE(lena->talk_animation());
    EXPECT_EQ(lena->person_key(), "lena_mirrored");
    game_.game_kind = "champing";
    game_.champing = "spring_cup";
    EXPECT_EQ(person()->geometry_path(),
              "root/champings/spring_cup/common/locations/location_1/persons/lena_angry_mirrored");
}

TEST_F(Persons, TheSharedGeometryPlacesTheSpotAndTheSpotKeepsItsLocation) {
    Databases db(R"(<dlg><page_1><person person_name="lena"/></page_1></dlg>)");
    switches(false, false);
    kolta::fw::FwPropertyHolder geometry("root/common/locations/location_1/persons/lena", kDialogs);
    geometry.value("position", "300; 200");
    geometry.value("dimensions", "40; 80");
    geometry.value("height", "160");
    auto lena = person();
    game_.location = "location_2";
    EXPECT_EQ(lena->get_position(), kolta::math::Point2<int>(300, 200));
    EXPECT_EQ(lena->height(), 160);
    EXPECT_EQ(lena->height_of_rect(), 80);
    EXPECT_TRUE(lena->inside({300, 200}));
    EXPECT_FALSE(lena->inside({340, 200}));
    EXPECT_EQ(lena->geometry_path(), "root/common/locations/location_1/persons/lena");
    // Without talking animations the person never talks.
    EXPECT_FALSE(lena->talking());
    EXPECT_FALSE(lena->talk_animation());
}

TEST_F(Persons, TwoSpotsOfOnePersonShowTheSamePhase) {
    Databases db(R"(<dlg><page_1><person person_name="lena"/><person_2 person_name="lena"/></page_1></dlg>)");
    switches(false, false);
    auto first = person();
    auto second = person("person_2");
    auto target = dialogs_test::solid_image(64, 64, 0);
    Fw::Graphics g(target.get());
    first->update(0.5f);
    second->update(0.25f);
    first->on_draw(&g);
    second->on_draw(&g);
    EXPECT_FLOAT_EQ(first->normal_time(), second->normal_time());
    EXPECT_FLOAT_EQ(game_.clocks["lena"], 0.75f);
}

TEST_F(Persons, TwoEmotionChangesRunOneAfterTheOther) {
    Databases db(R"(<dlg><page_1><person person_name="lena"/></page_1></dlg>)");
    switches(false, false);
    auto lena = person();
    lena->update(0);
    kolta::fw_game::NamedProperties angry("change_emotion");
    angry.parameters = {{"emotion", "angry"}, {"morph_time", "1.00"}};
    kolta::fw_game::NamedProperties calm("change_emotion");
    calm.parameters = {{"emotion", "normal"}, {"morph_time", "0.50"}};
    lena->on_page_action(angry);
    lena->on_page_action(calm);
    ASSERT_EQ(lena->morphs().size(), 2u);
    EXPECT_TRUE(lena->morphs().front().outgoing);
    lena->update(0.4f);
    EXPECT_FLOAT_EQ(lena->morphs().front().remaining, 0.6f);
    EXPECT_FLOAT_EQ(lena->morphs().back().remaining, 0.5f);
    lena->update(0.6f);
    lena->update(0.1f);
    ASSERT_EQ(lena->morphs().size(), 1u);
    EXPECT_FLOAT_EQ(lena->morphs().front().remaining, 0.4f);
    // The same emotion again changes nothing.
    kolta::fw_game::NamedProperties again("change_emotion");
    again.parameters = {{"emotion", "normal"}, {"morph_time", "0.50"}};
    lena->on_page_action(again);
    EXPECT_EQ(lena->morphs().size(), 1u);
}

TEST_F(Persons, StopTalkEndsTheTalkingButTheVoicePlaysToItsEnd) {
    Databases db(R"(<dlg><page_1><person person_name="lena"/></page_1></dlg>)");
    switches(true, true);
    kolta::fw::FwPropertyHolder geometry("root/common/locations/location_1/persons/lena", kDialogs);
    geometry.value("dimensions", "40; 80");
    auto lena = person();
    EXPECT_EQ(voices_.loaded, std::vector<std::string>{"data/sounds/quests/root/dlg/page_1/lena"});
    lena->update(0.1f);
    ASSERT_NE(lena->voice_handle(), 0);
    EXPECT_TRUE(voices_.playing.count(lena->voice_handle()));
    // While the voice plays the person is drawn talking.
    auto target = dialogs_test::solid_image(64, 128, 0);
    Fw::Graphics g(target.get());
    lena->on_draw(&g);
    EXPECT_EQ(lena->last_drawn(), "talk");
    lena->on_page_action(kolta::fw_game::NamedProperties("stop_talk"));
    lena->update(0.1f);
    EXPECT_FALSE(lena->talking());
    EXPECT_EQ(voices_.stopped, 0);
    EXPECT_TRUE(voices_.playing.count(lena->voice_handle()));
    // The line ends: the idle clock stays at 0.
    voices_.playing.clear();
    lena->update(0.1f);
    EXPECT_FLOAT_EQ(game_.clocks["lena"], 0);
    lena->on_draw(&g);
    EXPECT_EQ(lena->last_drawn(), "normal");
}

TEST_F(Persons, NothingIsDrawnBeforeThePersonsSizeIsKnown) {
    Databases db(R"(<dlg><page_1><person person_name="lena" use_common_prop="false"/></page_1></dlg>)");
    switches(false, false);
    auto lena = person();
    auto target = dialogs_test::solid_image(64, 128, 0);
    Fw::Graphics g(target.get());
    lena->on_draw(&g);
    EXPECT_EQ(lena->last_drawn(), "");
    // The first update takes the animation's size.
    lena->update(0);
    EXPECT_EQ(lena->height_of_rect(), 80);
    lena->on_draw(&g);
    EXPECT_EQ(lena->last_drawn(), "normal");
}

TEST_F(Persons, ATimedEmotionFadesInAndItsSnapshotGoesWithTheFade) {
    Databases db(R"(<dlg><page_1><person person_name="lena"/></page_1></dlg>)");
    switches(false, false);
    kolta::fw::FwPropertyHolder geometry("root/common/locations/location_1/persons/lena", kDialogs);
    geometry.value("dimensions", "40; 80");
    auto lena = person();
    kolta::fw_game::NamedProperties angry("start_emotion");
    angry.parameters = {{"play_time", "2.00"}, {"emotion", "angry"}, {"start_morph_time", "0.50"},
                        {"end_morph_time", "0.50"}};
    lena->on_page_action(angry);
    lena->update(0.1f);
    EXPECT_EQ(lena->emotion(), "angry");
    EXPECT_TRUE(lena->snapshot());
    EXPECT_FLOAT_EQ(lena->get_alpha(), 0);
    lena->update(0.3f);
    EXPECT_TRUE(lena->snapshot());
    lena->update(0.3f);
    EXPECT_FLOAT_EQ(lena->get_alpha(), 1);
    lena->update(0.01f);
    EXPECT_FALSE(lena->snapshot());
    // A start without all four parameters only stops the talking.
    kolta::fw_game::NamedProperties partial("start_emotion");
    partial.parameters = {{"play_time", "2.00"}};
    lena->on_page_action(partial);
    EXPECT_EQ(lena->emotion(), "angry");
}

}  // namespace
