// Plant behaviours written in Lua: the factory "create_<kind>", the hooks and their
// defaults, results of the wrong type, the saved form and its reading back, renderers the
// script registers, and the behaviour list's script kinds.
#include "verdane/vegetation/vegetation_function_script.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "kolta/fakes.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"
#include "scripting/fakes.h"
#include "scripting/lua_state.h"
#include "verdane/farm/sample_plants.h"
#include "verdane/scripting/script_host.h"
#include "verdane/vegetation/named_state_renderables.h"
#include "verdane/vegetation/plant_fixture.h"
#include "verdane/vegetation/vegetation_function_script_wrapper.h"

namespace {

using namespace vegetation_fakes;
using kolta::verdane::VegetationFunctionScript;

const char* const kinds = R"(<root><vegetations>
  <sprout functions="normal; counter; unknown; plain"/>
</vegetations>
<locations><loc><farm><ridges><ridge_1 position="0; 0" dimensions="10; 10"/></ridges></farm></loc></locations>
</root>)";

const char* const main_script = R"(
VegetationFunctionList = "plain; counter; none; broken; missing; renderer"
log = ""
made = 0

class 'Plain' (VegetationFunction)
function Plain:__init() VegetationFunction.__init(self) end
function create_plain() return Plain() end

class 'Counter' (VegetationFunction)
function Counter:__init() VegetationFunction.__init(self) self.n = 0 log = log .. "new;" end
function Counter:init() log = log .. "init;" end
function Counter:update(dt) self.n = self.n + 1 end
function Counter:restart() log = log .. "restart;" end
function Counter:on_pour(by_helper) log = log .. "pour " .. tostring(by_helper) .. ";" end
function Counter:on_change_dead() log = log .. "dead;" end
function Counter:save(s) s:save(self.n) s:save("end") end
function Counter:load(s) self.n = s:load() log = log .. "load " .. tostring(self.n) .. " " .. s:load() .. ";" end
function Counter:taked_water(amount) return water_answer end
function Counter:on_click(p) log = log .. "click " .. p:x() .. "," .. p:y() .. ";" return click_answer end
function Counter:cursor(p) return cursor_answer end
function create_counter() log = log .. "create;" return Counter() end

function create_none() made = made + 1 return nil end
function create_broken() return 5 end

class 'Renderer' (VegetationFunction)
function Renderer:__init() VegetationFunction.__init(self) end
function Renderer:init() self:register_renderable("splash", false) self:register_renderable("", true) end
function create_renderer() return Renderer() end
)";

int point_x(const kolta::verdane::PointI& p) { return p.x; }
int point_y(const kolta::verdane::PointI& p) { return p.y; }

// The classes the game's script module gives scripts, as far as these behaviours use them.
bool register_test_module(lua_State* state) {
    using namespace luabind;
    return kolta::scripting::run_protected(state, [](lua_State* L) {
        module(L)[(kolta::verdane::vegetation_function_script_class(),
                  class_<kolta::verdane::PointI>("PositionI")
                      .def(constructor<int, int>())
                      .def("x", &point_x)
                      .def("y", &point_y),
                  class_<kolta::verdane::Vegetation>("Vegetation").def("set_state", &kolta::verdane::Vegetation::set_state))];
    });
}

class ScriptFunctionTest : public PlantTest {
protected:
    void SetUp() override {
        set_up(kinds, 3, SizeI{10, 10});
        log_ = std::make_unique<kolta::testing::CapturedLog>("lua_error.log");
        capture_ = std::make_unique<kolta::testing::ChannelCapture>(kolta::scripting::lua_error_log(), log_->stream());
        kolta::scripting::set_script_box_shower([](const std::string&, const std::string&, auto) {});
        write_file("scripts/main.lua", main_script);
        kolta::verdane::set_game_script_module({{}, &register_test_module});
        ASSERT_TRUE(kolta::verdane::start_scripting());
        state = kolta::verdane::game_lua_state();
    }
    void TearDown() override {
        kolta::verdane::stop_scripting();
        scripting_fakes::close_test_lua_state();
        kolta::verdane::set_game_script_module({});
        capture_.reset();
        log_.reset();
        PlantTest::TearDown();
    }
    void run(const std::string& code) { ASSERT_EQ(scripting_fakes::run_lua(state, code), ""); }
    std::string lua_log() { return scripting_fakes::take_lua_log(state); }
    std::string error_log() {
        log_->buffer().pubsync();
        return log_->text();
    }
    // A behaviour of the kind on no plant, so that it is saved and read on its own.
    static std::shared_ptr<VegetationFunctionScript> make(const std::string& kind) {
        return std::make_shared<VegetationFunctionScript>(kind, nullptr);
    }
    static std::string written(const std::shared_ptr<kolta::verdane::VegetationFunction>& behaviour,
                               std::uint32_t options = kolta::io::Stream::sized_objects) {
        std::stringbuf buffer;
        kolta::io::OStream out(&buffer);
        out.set_options(options);
        out.write_header();
        out << behaviour;
        return buffer.str();
    }
    // The behaviour's body in the bytes: what follows its class name and length.
    static std::string body(const std::string& bytes) {
        const std::string name = "class kolta::verdane::VegetationFunctionScript";
        const auto at = bytes.find(name);
        if (at == std::string::npos || at + name.size() + 4 > bytes.size()) return {};
        std::uint32_t length = 0;
        std::memcpy(&length, bytes.data() + at + name.size(), 4);
        return bytes.substr(at + name.size() + 4, length);
    }
    static std::shared_ptr<kolta::verdane::VegetationFunction> read(
        const std::string& bytes, bool& ok, std::uint32_t options = kolta::io::Stream::sized_objects) {
        std::stringbuf buffer(bytes);
        kolta::io::IStream in(&buffer);
        in.set_options(options);
        in.read_header();
        std::shared_ptr<kolta::verdane::VegetationFunction> behaviour;
        in >> behaviour;
        ok = in.ok();
        return behaviour;
    }

    lua_State* state = nullptr;

private:
    std::unique_ptr<kolta::testing::CapturedLog> log_;
    std::unique_ptr<kolta::testing::ChannelCapture> capture_;
};

TEST_F(ScriptFunctionTest, AClassRedefiningNothingAnswersTheDefaultsAndSavesNoData) {
    auto plain = make("plain");
    ASSERT_TRUE(plain->has_script());
    plain->update(0.1f);
    plain->restart();
    plain->on_pour(true);
    plain->on_change_dead();
    EXPECT_FALSE(plain->on_click({3, 4}));
    EXPECT_EQ(plain->taked_water(5), 0);
    EXPECT_EQ(plain->cursor({3, 4}), "");
    EXPECT_EQ(error_log(), "");

    // The record ends with the kind and the byte 1: nothing follows it.
    const std::string bytes = written(plain);
    EXPECT_TRUE(body(bytes).ends_with(std::string("plain") + '\x01')) << ::testing::PrintToString(bytes);
    bool ok = false;
    auto back = read(bytes, ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(dynamic_cast<VegetationFunctionScript&>(*back).has_script());
    EXPECT_EQ(written(back), bytes);
}

TEST_F(ScriptFunctionTest, AFactoryGivingNilLeavesNoObjectAndSavesZero) {
    auto none = make("none");
    EXPECT_FALSE(none->has_script());
    EXPECT_FALSE(none->on_click({0, 0}));
    EXPECT_EQ(none->taked_water(3), 0);
    EXPECT_EQ(none->cursor({0, 0}), "");
    const std::string bytes = written(none);
    EXPECT_TRUE(body(bytes).ends_with(std::string("none") + '\x00')) << ::testing::PrintToString(bytes);

    run("made = 0");
    bool ok = false;
    auto back = read(bytes, ok);
    ASSERT_TRUE(ok);
    EXPECT_FALSE(dynamic_cast<VegetationFunctionScript&>(*back).has_script());
    EXPECT_EQ(dynamic_cast<VegetationFunctionScript&>(*back).kind(), "none");
    EXPECT_EQ(scripting_fakes::run_lua(state, "assert(made == 0)"), "") << "a byte 0 makes no object";
    EXPECT_EQ(written(back), bytes);
    EXPECT_EQ(error_log(), "");
}

TEST_F(ScriptFunctionTest, HooksReachTheScriptAndItsDataRoundTrips) {
    auto counter = make("counter");
    EXPECT_EQ(lua_log(), "create;new;init;");
    counter->update(0.1f);
    counter->update(0.1f);
    counter->update(0.1f);
    counter->restart();
    counter->on_pour(true);
    counter->on_change_dead();
    run("click_answer = true");
    EXPECT_TRUE(counter->on_click({7, -2}));
    EXPECT_EQ(lua_log(), "restart;pour true;dead;click 7,-2;");

    const std::string bytes = written(counter);
    bool ok = false;
    auto back = read(bytes, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(lua_log(), "create;new;init;load 3 end;") << "the factory, init, then load";
    EXPECT_EQ(written(back), bytes);
    EXPECT_EQ(error_log(), "");
}

// What a script answers, and what the plant takes of it: a wrong type counts as the
// default and is logged.
TEST_F(ScriptFunctionTest, AnswersOfTheWrongTypeCountAsTheDefault) {
    struct Case {
        const char* water;
        int taken;
        const char* click;
        bool handled;
        const char* cursor;
        const char* cursor_name;
        bool logged;
    };
    const Case cases[] = {
        {"2.0", 2, "true", true, "'pour'", "pour", false},
        {"2.6", 2, "false", false, "''", "", false},
        {"'2'", 0, "nil", false, "nil", "", true},
        {"nil", 0, "1", false, "3", "", true},
    };
    auto counter = make("counter");
    for (const Case& c : cases) {
        run(std::string("water_answer = ") + c.water + " click_answer = " + c.click + " cursor_answer = " + c.cursor);
        EXPECT_EQ(counter->taked_water(5), c.taken) << c.water;
        EXPECT_EQ(counter->on_click({1, 1}), c.handled) << c.click;
        EXPECT_EQ(counter->cursor({1, 1}), c.cursor_name) << c.cursor;
        EXPECT_EQ(error_log().find("counter") != std::string::npos, c.logged) << c.water;
    }
    // Logged once for the kind, whatever fails after.
    const std::string log = error_log();
    EXPECT_NE(log.find("Plant behaviour \"counter\": taked_water failed"), std::string::npos) << log;
    EXPECT_EQ(log.find("on_click failed"), std::string::npos) << log;
}

TEST_F(ScriptFunctionTest, AMissingFactoryOrAWrongObjectLeavesTheBehaviourEmptyLoggedOnce) {
    for (const char* kind : {"missing", "broken"}) {
        auto first = make(kind);
        auto second = make(kind);
        EXPECT_FALSE(first->has_script()) << kind;
        EXPECT_FALSE(second->has_script()) << kind;
        EXPECT_FALSE(first->on_click({0, 0}));
        EXPECT_EQ(body(written(first)).back(), '\x00');
        const std::string log = error_log();
        const std::string line = std::string("Plant behaviour \"") + kind + "\": create_" + kind + " failed";
        const auto at = log.find(line);
        ASSERT_NE(at, std::string::npos) << log;
        EXPECT_EQ(log.find(line, at + 1), std::string::npos) << log;
    }
}

TEST_F(ScriptFunctionTest, DataOfAFactoryNowGivingNilIsSkippedInASizedRecordElseTheLoadFails) {
    auto counter = make("counter");
    counter->update(0.1f);
    const std::string sized = written(counter);
    const std::string unsized = written(counter, 0);
    run("function create_counter() return nil end");

    bool ok = false;
    auto back = read(sized, ok);
    EXPECT_TRUE(ok);
    ASSERT_TRUE(back);
    EXPECT_FALSE(dynamic_cast<VegetationFunctionScript&>(*back).has_script());
    read(unsized, ok, 0);
    EXPECT_FALSE(ok);

    // A "load" that fails is skipped the same way.
    run("function create_counter() return Counter() end function Counter:load(s) error('no') end");
    back = read(sized, ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(dynamic_cast<VegetationFunctionScript&>(*back).has_script());
}

TEST_F(ScriptFunctionTest, APlantSavedWithAScriptBehaviourReadsBackWhole) {
    auto p = plant("sprout");
    for (int i = 0; i < 3; ++i) p->update(0.1f);
    const std::string bytes = saved(p);
    auto back = loaded(bytes);
    ASSERT_TRUE(back);
    auto* counter = behaviour<VegetationFunctionScript>(back);
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->kind(), "counter");
    EXPECT_EQ(counter->script()->vegetation(), back.get());
    EXPECT_EQ(saved(back), bytes);
}

TEST_F(ScriptFunctionTest, TheKindsListedByTheScriptsBecomeBehavioursInOrder) {
    auto p = plant("sprout");
    std::vector<std::string> made;
    for (const auto& b : p->behaviours()) {
        auto* script = dynamic_cast<VegetationFunctionScript*>(b.get());
        made.push_back(script ? script->kind() : "built-in");
    }
    EXPECT_EQ(made, (std::vector<std::string>{"built-in", "counter", "plain"}));

    run("VegetationFunctionList = 5");
    auto unlisted = plant("sprout");
    EXPECT_EQ(unlisted->behaviours().size(), 1u);
    EXPECT_NE(error_log().find("\"VegetationFunctionList\" is no text"), std::string::npos);
}

TEST_F(ScriptFunctionTest, RegisteredRenderablesAreNamedAfterTheKindAndLeaveTheState) {
    auto p = plant("sprout");
    const std::string before = p->state();
    auto renderer = std::make_shared<VegetationFunctionScript>("renderer", p.get());
    ASSERT_TRUE(renderer->has_script());
    EXPECT_EQ(p->state(), before);
    auto found = p->renderers().find("splash");
    ASSERT_NE(found, p->renderers().end());
    auto* by_name = dynamic_cast<kolta::verdane::ByNameVegetationStateRenderable*>(found->second.get());
    ASSERT_TRUE(by_name);
    EXPECT_EQ(by_name->name(), "sprout_splash");
    EXPECT_FALSE(by_name->interruptible());
    EXPECT_EQ(p->renderers().count(""), 0u);
}

TEST_F(ScriptFunctionTest, ALetGoObjectKnowsNoPlantAndAScriptStateClosedTakesTheObjects) {
    auto counter = make("counter");
    run("kept = nil function Counter:update(dt) kept = self end");
    counter->update(0.1f);
    counter.reset();
    run("assert(kept:vegetation() == nil)");

    auto other = make("counter");
    kolta::verdane::stop_scripting();
    EXPECT_FALSE(other->has_script());
    EXPECT_EQ(other->taked_water(4), 0);
    EXPECT_EQ(body(written(other)).back(), '\x00');
}

// The sample farm's sprinkler: it keeps up to three units offered and sprays one away
// every four seconds; what it holds is saved with it.
TEST_F(ScriptFunctionTest, TheSampleSprinkleKeepsWaterAndSpraysItAway) {
    run(kolta::verdane::sample_sprinkle_script());
    auto sprinkle = make("sprinkle");
    ASSERT_TRUE(sprinkle->has_script());
    EXPECT_EQ(sprinkle->taked_water(2), 2);
    EXPECT_EQ(sprinkle->taked_water(5), 1);
    EXPECT_EQ(sprinkle->taked_water(5), 0);
    sprinkle->update(4.5f);
    EXPECT_EQ(sprinkle->taked_water(5), 1);
    const std::string bytes = written(sprinkle);
    bool ok = false;
    auto back = read(bytes, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(back->taked_water(5), 0) << "full again after reading";
    EXPECT_EQ(error_log(), "");
}

}  // namespace
