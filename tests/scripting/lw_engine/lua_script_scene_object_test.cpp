#include "scripting/lw_engine/lua_script_scene_object.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <cmath>
#include <sstream>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/scenes/scene_actions.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"
#include "scripting/fakes.h"
#include "scripting/fw_game_bindings.h"
#include "scripting/lua_io_stream.h"
#include "scripting/lua_state.h"
#include "scripting/lw_engine/lw_engine_bindings.h"
#include "scripting/script_call.h"

using namespace lw_engine_fakes;

namespace {

// The hall with a lid and the Lua class "Lid", whose callbacks are logged in "log".
class LuaScriptObjectTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        write_level("");
        open_scene();
        kolta::scripting::set_script_box_shower(
            [this](const std::string&, const std::string& text, kolta::scripting::ScriptBoxKind) {
                boxes.push_back(text);
            });
        state = kolta::scripting::create_lua_state();
        ASSERT_TRUE(state);
        ASSERT_TRUE(kolta::fw_game::register_fw_game_bindings());
        ASSERT_TRUE(register_lw_engine_bindings());
        register_lua_script_scene_object();
        ASSERT_EQ(run(R"(
            log = ""
            class 'Lid' (Script)
            function Lid:__init() Script.__init(self); self.moves = 0 end
            function Lid:on_create() log = log .. "create;" end
            function Lid:on_attach() log = log .. "attach;" end
            function Lid:on_detach() log = log .. "detach;" end
            function Lid:on_lb_down() log = log .. "down;" end
            function Lid:on_mouse_move() self.moves = self.moves + 1 end
            function Lid:serialize(s) self.moves = s:serialize(self.moves) end
        )"), "");
        lid = add<RenderableSceneObject>("lid");
    }
    void TearDown() override {
        scene_object_makers().script = {};
        // The scripts live in the Lua state: the scene and its script objects go first.
        if (game && session.game()) session.detach_game();
        game.reset();
        scene.reset();
        script.reset();
        lid.reset();
        scripting_fakes::close_test_lua_state();
        SceneObjectsTest::TearDown();
    }
    std::string run(const std::string& code) { return scripting_fakes::run_lua(state, code); }
    std::string take_log() { return scripting_fakes::take_lua_log(state); }
    void start() {
        script = std::dynamic_pointer_cast<LuaScriptSceneObject>(
            scene_object_makers().script("lid_script", "Lid", "lid", "", ""));
        ASSERT_TRUE(script);
        scene->add_object(script);
        scene->update(0.0f);
    }
    std::string bytes_of(const LuaScriptSceneObject& object) {
        std::stringbuf buffer{std::ios::in | std::ios::out};
        {
            kolta::io::OStream out(&buffer);
            object.save(out);
        }
        return buffer.str();
    }
    LuaObjectHandle handle() const { return LuaObjectHandle(lid); }

    lua_State* state = nullptr;
    std::vector<std::string> boxes;
    std::shared_ptr<RenderableSceneObject> lid;
    std::shared_ptr<LuaScriptSceneObject> script;
};

TEST_F(LuaScriptObjectTest, ScriptLivesWithTheSceneAndStopsAtRemove) {
    start();
    EXPECT_EQ(script->script_param(1), "lid");
    EXPECT_EQ(take_log(), "create;attach;");
    script->on_lb_down({0, 0});
    EXPECT_EQ(take_log(), "down;");
    scene->remove_object(script.get());
    EXPECT_EQ(take_log(), "detach;");
    script->on_mouse_move({5, 5});
    scene->add_object(script);
    scene->update(0.0f);
    EXPECT_EQ(take_log(), "attach;") << "created once";
    script->remove_script();
    script->on_lb_down({0, 0});
    EXPECT_EQ(take_log(), "") << "presses after remove reach nothing";
    scene->update(0.0f);
    EXPECT_EQ(take_log(), "detach;");
    EXPECT_FALSE(script->scene());
    EXPECT_FALSE(script->script());
}

TEST_F(LuaScriptObjectTest, AngleTargetsStopExactlyAndRotationWrapsWithoutLooping) {
    start();
    lid->set_angle(1.0f);
    script->set_angle_target(handle(), 0.25f, {4, 6}, 1.0f);
    EXPECT_TRUE(script->have_angle_target(handle()));
    script->update(0.5f);
    EXPECT_FLOAT_EQ(lid->angle(), 0.5f);
    script->update(0.5f);
    EXPECT_EQ(lid->angle(), 0.25f);
    EXPECT_FALSE(script->have_angle_target(handle()));
    EXPECT_EQ(LuaScriptSceneObject::wrap_angle(std::nanf("")), 0.0f);
    EXPECT_EQ(LuaScriptSceneObject::wrap_angle(INFINITY), 0.0f);
    const float huge = LuaScriptSceneObject::wrap_angle(3.0e30f);
    EXPECT_GE(huge, 0.0f);
    EXPECT_LT(huge, 6.2831855f);
    EXPECT_NEAR(LuaScriptSceneObject::wrap_angle(-1.0f), 6.2831855f - 1.0f, 1e-5f);
}

TEST_F(LuaScriptObjectTest, CapturedObjectsFollowThePointerUntilTheyLeaveTheScene) {
    start();
    lid->set_position(kolta::math::Point2<int>{30, 40});
    script->capture_object(handle());
    script->on_mouse_move({100, 200});
    EXPECT_EQ(lid->position(), (kolta::math::Point2<int>{130, 240}));
    scene->remove_object(lid.get());
    lid.reset();
    script->on_mouse_move({1, 1});
    EXPECT_TRUE(script->captured_objects().empty());
}

TEST_F(LuaScriptObjectTest, SavedObjectsRoundTripAndOldVersionsTakeTheNameAsClass) {
    start();
    script->set_angle_target(handle(), 2.0f, {1, 2}, 0.0f);
    script->on_mouse_move({1, 1});
    // The reference to the lid is saved with the scene; here the lid is saved in the same stream.
    std::stringbuf buffer{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&buffer);
        out << lid;
        script->save(out);
    }
    const std::string bytes = buffer.str();
    std::shared_ptr<RenderableSceneObject> lid_copy;
    auto loaded = std::make_shared<LuaScriptSceneObject>();
    {
        kolta::io::IStream in(&buffer);
        in >> lid_copy;
        loaded->load(in);
        ASSERT_TRUE(in.ok());
    }
    EXPECT_EQ(loaded->script_class(), "Lid");
    EXPECT_TRUE(loaded->created());
    ASSERT_TRUE(loaded->script());
    EXPECT_EQ(loaded->angle_targets().size(), 1u);
    scene->add_object(lid_copy);
    std::stringbuf again{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&again);
        out << lid_copy;
        loaded->save(out);
    }
    EXPECT_EQ(again.str(), bytes);

    std::stringbuf old{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&old);
        out << uint32_t(2) << uint32_t(0) << uint32_t(0);
        kolta::io::write_string(out, "Lid");
        kolta::io::write_string(out, "Lid");
        kolta::io::write_byte(out, false);
        kolta::io::write_byte(out, false);
        out << uint32_t(0) << uint32_t(0) << uint32_t(0);
        for (int i = 0; i < 3; ++i) kolta::io::write_string(out, "");
        kolta::io::write_byte(out, false);
    }
    LuaScriptSceneObject from_v2;
    kolta::io::IStream in(&old);
    from_v2.load(in);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(from_v2.script_class(), "Lid");
    EXPECT_FALSE(from_v2.created());
}

TEST_F(LuaScriptObjectTest, AStateWhoseClassVanishedFailsTheLoad) {
    start();
    const std::string bytes = bytes_of(*script);
    ASSERT_EQ(run("self_generated_function_create_script_Lid = nil"), "");
    LuaScriptSceneObject loaded;
    std::stringbuf buffer(bytes, std::ios::in);
    kolta::io::IStream in(&buffer);
    loaded.load(in);
    EXPECT_FALSE(in.ok());
    std::stringbuf newer(std::string("\x04\0\0\0", 4), std::ios::in);
    kolta::io::IStream newer_in(&newer);
    loaded.load(newer_in);
    EXPECT_FALSE(newer_in.ok());
}

}  // namespace
