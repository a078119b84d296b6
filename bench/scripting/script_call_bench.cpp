// A Lua method called from native code through the script-call helper, beside a bare
// lua_pcall of the same method and a C++ virtual call doing the same work. The counters
// x_pcall and x_virtual are the helper's time divided by each anchor's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "scripting/lua_state.h"
#include "anchor.h"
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

namespace {

constexpr const char* kBusyClock = R"(
    class 'BusyClock'
    function BusyClock:__init() self.time = 0 end
    function BusyClock:update(dt)
        for i = 1, 40 do self.time = self.time + dt * i end
        return self.time
    end
    busy = BusyClock()
)";

// A state as the game made its own before scripts were bounded: the default allocator,
// every library, no hook.
lua_State* unbounded_state() {
    lua_State* lua = luaL_newstate();
    luabind::open(lua);
    luaL_openlibs(lua);
    return lua;
}

// The same method called through the helper in the game's bounded state (the hook every
// thousand instructions, the counting allocator, the call's scope) and in an unbounded
// one; x_anchor is the bounded call's time over the unbounded one's (the bounds should
// cost under 10%).
void BM_BoundedCallBesideUnbounded(benchmark::State& state) {
    kolta::scripting::set_script_box_shower([](const std::string&, const std::string&, kolta::scripting::ScriptBoxKind) {});
    lua_State* bounded = kolta::scripting::create_lua_state();
    lua_State* unbounded = unbounded_state();
    luaL_dostring(bounded, kBusyClock);
    luaL_dostring(unbounded, kBusyClock);
    luabind::object bounded_clock = luabind::globals(bounded)["busy"];
    luabind::object unbounded_clock = luabind::globals(unbounded)["busy"];
    auto calls = [](const luabind::object& clock) {
        for (int i = 0; i < kCalls; ++i) {
            auto result = kolta::scripting::call_script_method(clock, "update", 0.016f);
            benchmark::DoNotOptimize(result.ok);
        }
    };
    bench::run_against_anchor_cpu(state, [&] { calls(bounded_clock); }, [&] { calls(unbounded_clock); });
    state.SetItemsProcessed(state.iterations() * kCalls);
    bounded_clock = luabind::object();
    unbounded_clock = luabind::object();
    lua_close(unbounded);
    kolta::scripting::close_lua_state();
    kolta::scripting::set_script_box_shower({});
}
BENCHMARK(BM_BoundedCallBesideUnbounded)->UseManualTime();

}  // namespace
