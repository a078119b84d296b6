#include "fw_game/lw_engine/scenes/lua_script_faces.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/paths.h"
#include "kolta/fw/a3d/sound_backend.h"

using namespace lw_engine_fakes;
using kolta::fw_game::NamedProperties;
using Point = kolta::math::Point2<float>;

namespace {

// The hall scene in its game, with the catalogue actions that scripts fire recorded.
class LuaScriptFacesTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        write_level("");
        open_scene();
        session.action_dispatcher().subscribe(custom_action_action(), [this](const auto& action) {
            actions.push_back(static_cast<const CustomAction&>(action).block);
        });
    }
    std::shared_ptr<MaterialSceneObject> add_picture(const std::string& name, int deep, kolta::math::Point2<int> at) {
        auto object = picture_object(name, deep, at);
        scene->add_object(object);
        return object;
    }
    const NamedProperties& last() const { return actions.back(); }

    std::vector<NamedProperties> actions;
};

TEST_F(LuaScriptFacesTest, ObjectActionsWriteTheirValuesAsText) {
    LuaObjectHandle lamp(add_picture("lamp", 1, {0, 0}));
    lamp.drop({10.5f, -2.5f}, 1.5f, 0.25f, 1, -2, 3.125f);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(last().name, "drop_object");
    EXPECT_EQ(last().parameters, (std::map<std::string, std::string>{{"name", "lamp"},
                                                                       {"position", "11; -3"},
                                                                       {"click_enabled", "false"},
                                                                       {"time", "1.50"},
                                                                       {"x_ra", "0.25"},
                                                                       {"x_rb", "1.00"},
                                                                       {"y_ra", "-2.00"},
                                                                       {"y_rb", "3.12"}}));
    lamp.hide(0.25f);
    EXPECT_EQ(last().parameters.at("hide_time"), "0.25");
    EXPECT_EQ(last().parameters.at("remove_on_hide"), "false");
    lamp.disable_blink();
    EXPECT_EQ(last().name, "enable_blink");
    EXPECT_EQ(last().parameters, (std::map<std::string, std::string>{{"object_name", "lamp"}, {"enable", "false"}}));

    auto face = lua_scene_wrapper(scene.get());
    face->set_objects_min_deep_level(-3);
    EXPECT_EQ(last().parameters.at("deep_level"), "-3");
    face->begin_show_interface();
    EXPECT_EQ(last().name, "show_interface");
    EXPECT_EQ(last().parameters.at("instantly"), "false");
    face->reset_objects_min_deep_level();
    EXPECT_TRUE(last().parameters.empty());
}

TEST_F(LuaScriptFacesTest, ObjectsByIndexNameAndPoint) {
    auto low = add_picture("low", 1, {8, 19});
    auto high = add_picture("high", 5, {9, 20});
    auto face = lua_scene_wrapper(scene.get());
    EXPECT_FALSE(face->object(1u).lock()) << "before any count";
    const unsigned count = face->objects_count();
    EXPECT_GE(count, 2u);
    EXPECT_FALSE(face->object(0u).lock());
    EXPECT_FALSE(face->object(count + 1).lock());
    EXPECT_EQ(face->object(std::string("low")).lock(), low);
    // (10.4, 20.6) tests (10, 21): inside both pictures; the later in depth order wins.
    EXPECT_EQ(face->object(Point{10.4f, 20.6f}).lock(), high);
    high->set_visible(false);
    EXPECT_EQ(face->object(Point{10.4f, 20.6f}).lock(), low);
    EXPECT_FALSE(face->object(Point{7.4f, 18.4f}).lock());
    EXPECT_FALSE(face->have_mark("m"));
    EXPECT_FALSE(face->game()) << "a plain game has no script face";
}

TEST_F(LuaScriptFacesTest, AHandleAndAFaceOutliveTheirObjectAndScene) {
    auto lamp = add_picture("lamp", 1, {3, 4});
    LuaObjectHandle handle(lamp);
    handle.set_angle(90);
    EXPECT_NEAR(handle.angle(), 90.0f, 1e-4);
    handle.set_alpha(1.5f);
    EXPECT_FLOAT_EQ(handle.alpha(), 1.0f);
    handle.set_scale(-2, true);
    EXPECT_FLOAT_EQ(handle.scale(), 0.0f);
    EXPECT_TRUE(lamp->scale_saveable());
    EXPECT_EQ(handle.is_animation(), 0);
    EXPECT_EQ(handle.animation_point_name(0), "");
    EXPECT_FLOAT_EQ(handle.animation_time(), -1.0f);

    scene->remove_object(lamp.get());
    lamp.reset();
    EXPECT_EQ(handle.name(), "");
    EXPECT_FALSE(handle.visible());
    EXPECT_FALSE(handle.inside({3, 4}));
    EXPECT_EQ(handle.position(), (Point{0, 0}));
    handle.set_position({1, 2});
    handle.show();
    EXPECT_TRUE(actions.empty()) << "no scene, no action";

    auto face = lua_scene_wrapper(scene.get());
    session.detach_game();
    game.reset();
    scene.reset();
    EXPECT_EQ(face->name(), "");
    EXPECT_EQ(face->objects_count(), 0u);
    EXPECT_FALSE(face->object(std::string("lamp")).lock());
    face->set_mark("m");
    EXPECT_TRUE(actions.empty());
}

TEST_F(LuaScriptFacesTest, PixelsAndRotationCentres) {
    auto image = filled_image(2, 2, 0x80112233u);
    auto lamp = picture_object("lamp", 1, {5, 5}, image);
    scene->add_object(lamp);
    LuaObjectHandle handle(lamp);
    const auto c = handle.pixel({-0.4f, 0});
    EXPECT_EQ(c, kolta::fw_game::LuaColor(0x11, 0x22, 0x33, 0x80));
    EXPECT_EQ(handle.pixel({-0.5f, 0}), kolta::fw_game::LuaColor(0, 0, 0, 0));
    handle.prepare_new_rotation_center({1, 1});
    EXPECT_EQ(handle.position(), (Point{5, 5}));
    EXPECT_EQ(handle.rotation_center(), (Point{1, 1}));
    EXPECT_EQ(handle.safe_dimensions(), handle.dimensions());
}

TEST(LuaActionTexts, NumbersFlagsAndPoints) {
    EXPECT_EQ(action_number(1.5f), "1.50");
    EXPECT_EQ(action_number(-1), "-1.00");
    EXPECT_EQ(action_flag(true), "true");
    EXPECT_EQ(action_point({10.5f, -2.5f}), "11; -3");
    EXPECT_EQ(action_point({-0.4f, 0.49f}), "0; 0");
}

}  // namespace

namespace {

// The scene's sound "bird" known to a recording sound layer: handles play until stopped.
class LuaSoundTest : public LuaScriptFacesTest {
protected:
    void SetUp() override {
        LuaScriptFacesTest::SetUp();
        backend.add_sound(scene_sound_file("bird", "engine_hall"), 2.0f);
        kolta::fw::a3d::set_sound_backend(&backend);
        face = std::make_shared<LuaSceneWrapper>(scene.get());
    }
    void TearDown() override {
        face.reset();
        kolta::fw::a3d::set_sound_backend(nullptr);
        LuaScriptFacesTest::TearDown();
    }
    kolta::fw::a3d::RecordingSoundBackend backend;
    std::shared_ptr<LuaSceneWrapper> face;
};

TEST_F(LuaSoundTest, PlayingTwiceStopsTheFirstInstance) {
    auto sound = face->sound("bird");
    sound->play();
    const int32_t first = sound->handle();
    ASSERT_NE(first, 0);
    sound->play(true);
    EXPECT_NE(sound->handle(), first);
    EXPECT_FALSE(backend.is_sound_playing(first));
    EXPECT_TRUE(sound->playing());
}

TEST_F(LuaSoundTest, AFadingInstanceIsNoLongerPlayingAndANewPlayLeavesItAlone) {
    auto sound = face->sound("bird");
    sound->play();
    const int32_t fading = sound->handle();
    sound->fade_out();
    EXPECT_FALSE(sound->playing());
    EXPECT_EQ(sound->handle(), 0);
    const size_t calls = backend.calls.size();
    sound->play();
    EXPECT_NE(sound->handle(), 0);
    for (size_t i = calls; i < backend.calls.size(); ++i)
        EXPECT_NE(backend.calls[i], "stop " + std::to_string(fading)) << "the fading one is not cut";
}

}  // namespace
