// A Lua method called from native code through the script-call helper, beside a bare
// lua_pcall of the same method and a C++ virtual call doing the same work. The counters
// x_pcall and x_virtual are the helper's time divided by each anchor's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "scripting/lua_state.h"
#include "scripting/luabind_support.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kCalls = 1000;

class Counter {
public:
    virtual ~Counter() = default;
    virtual float update(float dt) = 0;
};

class PlainCounter final : public Counter {
public:
    float update(float dt) override { return time_ += dt; }

private:
    float time_ = 0;
};

template <class Op>
double seconds_of(Op&& op) {
    const auto start = Clock::now();
    for (int i = 0; i < kCalls; ++i) op();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_LuaMethodThroughTheHelper(benchmark::State& state) {
    kolta::scripting::set_script_box_shower([](const std::string&, const std::string&, kolta::scripting::ScriptBoxKind) {});
    lua_State* lua = kolta::scripting::create_lua_state();
    luaL_dostring(lua, R"(
        class 'Clock'
        function Clock:__init() self.time = 0 end
        function Clock:update(dt) self.time = self.time + dt return self.time end
        clock = Clock()
    )");
    luabind::object clock = luabind::globals(lua)["clock"];
    std::unique_ptr<Counter> counter = std::make_unique<PlainCounter>();
    double helper = 0, pcall = 0, virtual_call = 0;
    for (auto _ : state) {
        const double seconds = seconds_of([&] {
            auto result = kolta::scripting::call_script_method(clock, "update", 0.016f);
            benchmark::DoNotOptimize(result.ok);
        });
        state.SetIterationTime(seconds);
        helper += seconds;
        pcall += seconds_of([&] {
            clock.push(lua);
            lua_getfield(lua, -1, "update");
            lua_insert(lua, -2);
            lua_pushnumber(lua, 0.016);
            lua_pcall(lua, 2, 1, 0);
            benchmark::DoNotOptimize(lua_tonumber(lua, -1));
            lua_pop(lua, 1);
        });
        virtual_call += seconds_of([&] { benchmark::DoNotOptimize(counter->update(0.016f)); });
    }
    state.counters["x_pcall"] = pcall > 0 ? helper / pcall : 0;
    state.counters["x_virtual"] = virtual_call > 0 ? helper / virtual_call : 0;
    state.SetItemsProcessed(state.iterations() * kCalls);
    // Its reference lives in the state.
    clock = luabind::object();
    kolta::scripting::close_lua_state();
    kolta::scripting::set_script_box_shower({});
}
BENCHMARK(BM_LuaMethodThroughTheHelper)->UseManualTime();

}  // namespace
