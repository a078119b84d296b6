#include "scripting/lw_engine/lua_game_scripts.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <sstream>

#include "fw_game/lw_engine/fakes.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"
#include "scripting/fakes.h"
#include "scripting/fw_game_bindings.h"
#include "scripting/lua_io_stream.h"
#include "scripting/lua_state.h"
#include "scripting/script_call.h"
#include "scripting/lw_engine/lua_script_wrappers.h"
#include "scripting/lw_engine/lw_engine_bindings.h"
#include "scripting/lw_engine/script_objects.h"

using namespace lw_engine_fakes;

namespace {

// A game with Lua global scripts; each callback of the class "Weather" is logged in the
// global "log", and its "count" is saved.
class LuaGameScriptsTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        kolta::scripting::set_script_box_shower(
            [this](const std::string&, const std::string& text, kolta::scripting::ScriptBoxKind) {
                boxes.push_back(text);
            });
        state = kolta::scripting::create_lua_state();
        ASSERT_TRUE(state);
        ASSERT_TRUE(kolta::fw_game::register_fw_game_bindings());
        ASSERT_TRUE(register_lw_engine_bindings());
        ASSERT_EQ(run(R"(
            log = ""
            class 'Weather' (GlobalScript)
            function Weather:__init() GlobalScript.__init(self); self.count = 0 end
            function Weather:on_create() log = log .. "create;" end
            function Weather:on_attach() log = log .. "attach;" end
            function Weather:on_detach() log = log .. "detach;" end
            function Weather:on_update(dt) self.count = self.count + 1; log = log .. "update;"
                if self.count == quit_at then self:remove() end end
            function Weather:on_lb_down() log = log .. "down;" end
            function Weather:serialize(s) self.count = s:serialize(self.count) end
        )"), "");
        game = std::make_shared<BrevinorGame>();
        scripts = std::make_unique<LuaGameScripts>(static_cast<BrevinorGame&>(*game));
    }
    void TearDown() override {
        scripts.reset();
        // The game's own scripts live in the Lua state too.
        if (game && session.game()) session.detach_game();
        game.reset();
        scripting_fakes::close_test_lua_state();
        SceneObjectsTest::TearDown();
    }
    std::string run(const std::string& code) { return scripting_fakes::run_lua(state, code); }
    std::string take_log() { return scripting_fakes::take_lua_log(state); }
    std::string saved() const {
        std::stringbuf buffer{std::ios::in | std::ios::out};
        {
            kolta::io::OStream out(&buffer);
            scripts->save(out);
        }
        return buffer.str();
    }
    bool load(LuaGameScripts& into, const std::string& bytes) {
        std::stringbuf buffer(bytes, std::ios::in);
        kolta::io::IStream in(&buffer);
        into.load(in);
        return in.ok();
    }

    lua_State* state = nullptr;
    std::vector<std::string> boxes;
    std::unique_ptr<LuaGameScripts> scripts;
};

TEST_F(LuaGameScriptsTest, ScriptsRunTheirCallbacksInOrderAndLeaveWhenRemoved) {
    scripts->add_script("rain", "Weather");
    scripts->add_script("rain", "Other");
    scripts->add_script("ghost", "NoSuchClass");
    EXPECT_EQ(scripts->running(), (std::map<std::string, std::string>{{"rain", "Weather"}}));
    scripts->on_lb_down();
    EXPECT_EQ(take_log(), "") << "not attached yet";
    scripts->update(0.1f);
    EXPECT_EQ(take_log(), "create;attach;update;");
    scripts->on_lb_down();
    EXPECT_EQ(take_log(), "down;");
    scripts->detach_all();
    scripts->update(0.1f);
    EXPECT_EQ(take_log(), "detach;attach;update;");
    run("quit_at = 3");
    scripts->update(0.1f);
    scripts->update(0.1f);
    EXPECT_EQ(take_log(), "update;detach;") << "removed during its update, gone before the next";
    EXPECT_TRUE(scripts->running().empty());
}

TEST_F(LuaGameScriptsTest, ChunkIsThreeLinesCompiledOncePerClass) {
    EXPECT_EQ(script_constructor_chunk(game_script_function_prefix, "Weather"),
              "function self_generated_function_create_game_script_Weather()\nreturn Weather()\nend");
    auto first = scripts->create_script("Weather");
    ASSERT_TRUE(first);
    ASSERT_EQ(run("self_generated_function_create_game_script_Weather = nil"), "");
    EXPECT_FALSE(scripts->create_script("Weather")) << "not compiled again";
    for (const char* bad : {"x() os.exit() --", "1Weather", "Weather.", ".Weather", "a..b"})
        EXPECT_FALSE(scripts->create_script(bad)) << bad;
    ASSERT_EQ(run("assert(rawget(_G, 'self_generated_function_create_game_script_x() os.exit() --') == nil)"), "");
}

TEST_F(LuaGameScriptsTest, SavedScriptsAttachAgainWithoutBeingCreatedAgain) {
    scripts->add_script("rain", "Weather");
    scripts->update(0.1f);
    scripts->update(0.1f);
    take_log();
    const std::string bytes = saved();
    // u32 1, count 1, "rain", "Weather", created 1, attached 1, then the script's data.
    ASSERT_GE(bytes.size(), 29u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x01\0\0\0\x01\0\0\0", 8));
    EXPECT_EQ(bytes.substr(8, 8), std::string("\x04\0\0\0rain", 8));
    EXPECT_EQ(bytes.substr(16, 11), std::string("\x07\0\0\0Weather", 11));
    EXPECT_EQ(bytes.substr(27, 2), std::string("\x01\x01", 2));

    LuaGameScripts loaded(static_cast<BrevinorGame&>(*game));
    ASSERT_TRUE(load(loaded, bytes));
    EXPECT_EQ(take_log(), "") << "loading calls nothing";
    loaded.update(0.1f);
    EXPECT_EQ(take_log(), "attach;update;");
    EXPECT_EQ(saved().size(), bytes.size());
}

TEST_F(LuaGameScriptsTest, OldRecordsAndVanishedClasses) {
    std::stringbuf buffer{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&buffer);
        out << uint32_t(0) << uint32_t(1);
        kolta::io::write_string(out, "Weather");
        kolta::io::write_byte(out, false);
        kolta::io::write_byte(out, false);
        scripts->create_script("Weather")->save(out);
    }
    LuaGameScripts old(static_cast<BrevinorGame&>(*game));
    ASSERT_TRUE(load(old, buffer.str()));
    EXPECT_EQ(old.running().at("Weather"), "Weather") << "version 0 takes the name as class";

    scripts->add_script("rain", "Weather");
    const std::string bytes = saved();
    ASSERT_EQ(run("self_generated_function_create_game_script_Weather = nil"), "");
    LuaGameScripts vanished(static_cast<BrevinorGame&>(*game));
    EXPECT_FALSE(load(vanished, bytes)) << "a class that cannot be made fails the load";
    EXPECT_FALSE(load(vanished, std::string("\x02\0\0\0\0\0\0\0", 8))) << "a newer block";
}

}  // namespace
