#include "scripting/script_bounds.h"

#include <lua.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "framework/fw_app_base.h"
#include "kolta/log.h"
#include "platform/cpu_clock.h"
#include "platform/termination_watch.h"
#include "scripting/lua_state.h"

namespace kolta::scripting {
namespace {

// Instructions between two runs of the hook at most: rare enough to cost little, often
// enough that a call ends soon after its budget.
constexpr int kHookInterval = 1000;
// The time between two runs of the hook that the hook's count aims at: one instruction can
// run for milliseconds (a compare or copy of long strings), which Lua does not count.
constexpr std::int64_t kHookSpacingNs = 1'000'000;
// The time between two looks at the quit request.
constexpr std::int64_t kQuitLookNs = 50'000'000;
// An interval slower than this a counted instruction was busy inside single instructions:
// its processor time is charged, at one instruction per kNsPerChargedInstruction.
constexpr std::int64_t kSlowInstructionNs = 1000;
constexpr std::int64_t kNsPerChargedInstruction = 10;
// Bytes a script's call allocates that count as one instruction of its budget: one
// instruction can copy megabytes (string.rep, concatenation), so counting instructions
// alone would let a short loop run for minutes.
constexpr std::size_t kBytesPerInstruction = 16;

// Lua's own defaults of the collector's pace.
constexpr int kCollectorPause = 200;
constexpr int kCollectorStepMultiplier = 200;

// The allocator's user data, so that the hook of any of the state's threads finds it.
struct Bounds {
    ScriptLimits limits;
    std::size_t used = 0;
    std::uint64_t spent = 0;
    int depth = 0;
    // The hook's count for the running call, and the clocks at the start of its interval
    // (the thread's processor time only after a slow interval, -1 otherwise).
    int hook_count = kHookInterval;
    std::int64_t interval_start = 0;
    std::int64_t interval_cpu_start = -1;
    std::int64_t last_quit_look = 0;
    bool quitting = false;
    // The outermost call's start, and the time waited for the player by then.
    std::int64_t call_start = 0;
    std::int64_t waited_at_start = 0;
};

// The time all calls so far have waited for the player (ScriptWaitScope).
std::atomic<std::int64_t> g_waited_ns{0};

std::function<bool()>& quit_check() {
    static std::function<bool()> check;
    return check;
}

bool quit_requested() {
    if (quit_check()) return quit_check()();
    Fw::FwAppBase* app = Fw::GetApp();
    return app && app->QuitRequested();
}

void* bounded_alloc(void* data, void* block, std::size_t old_size, std::size_t new_size) {
    auto* bounds = static_cast<Bounds*>(data);
    // Without a block the old size is the kind of object to be made.
    const std::size_t old = block ? old_size : 0;
    if (new_size == 0) {
        std::free(block);
        bounds->used -= std::min(old, bounds->used);
        return nullptr;
    }
    if (new_size > old && bounds->depth > 0) {
        const std::size_t ceiling = bounds->limits.memory_ceiling;
        const std::size_t room = ceiling > bounds->used ? ceiling - bounds->used : 0;
        if (new_size - old > room) return nullptr;
    }
    void* grown = std::realloc(block, new_size);
    // Lua counts on shrinking never failing: the old block is large enough.
    if (!grown && new_size > old) return nullptr;
    bounds->used = bounds->used - std::min(old, bounds->used) + new_size;
    if (new_size > old && bounds->depth > 0) bounds->spent += (new_size - old) / kBytesPerInstruction;
    return grown ? grown : block;
}

Bounds* bounds_of(lua_State* state) {
    void* data = nullptr;
    // States made elsewhere (tests' own) carry no bounds.
    return lua_getallocf(state, &data) == bounded_alloc ? static_cast<Bounds*>(data) : nullptr;
}

void bound_hook(lua_State* state, lua_Debug* debug);

void keep_interval(lua_State* state, int count) {
    if (lua_gethookcount(state) != count) lua_sethook(state, bound_hook, LUA_MASKCOUNT, count);
}

// At a run of the hook after count instructions: charges the time of slow instructions and
// sets the next count, so that the hook runs about every kHookSpacingNs. Reading the
// thread's processor time costs about as much as a thousand instructions: it is read only
// after an interval that was slow by the wall clock, and it alone is charged, so that a
// thread put aside by a busy machine is not charged for the wait.
void time_interval(Bounds& bounds, int count, std::int64_t now) {
    const std::int64_t took = now - bounds.interval_start;
    const std::int64_t quick = std::int64_t(count) * kSlowInstructionNs;
    bounds.interval_start = now;
    std::int64_t cpu = -1;
    if (bounds.interval_cpu_start >= 0) {
        cpu = platform::thread_cpu_ns();
        const std::int64_t cpu_took = cpu - bounds.interval_cpu_start;
        if (cpu_took > quick) bounds.spent += static_cast<std::uint64_t>(cpu_took / kNsPerChargedInstruction);
    }
    bounds.interval_cpu_start = took > quick ? (cpu >= 0 ? cpu : platform::thread_cpu_ns()) : -1;
    if (took > kHookSpacingNs) {
        bounds.hook_count = static_cast<int>(std::max<std::int64_t>(1, count * kHookSpacingNs / took));
    } else {
        bounds.hook_count = std::min(kHookInterval, count * 2);
    }
}

constexpr const char* kClosing = "the script was stopped: the game is closing";

// Whether the outermost call has run past its time, what it waited for the player aside.
bool past_time(const Bounds& bounds, std::int64_t now) {
    if (bounds.depth <= 0 || bounds.limits.wall_time_ms == 0) return false;
    const std::int64_t ran = now - bounds.call_start - (g_waited_ns.load() - bounds.waited_at_start);
    return ran > std::int64_t(bounds.limits.wall_time_ms) * 1'000'000;
}

// Why the running call must end now, written into why (empty: it may go on). Looks at
// the quit request once kQuitLookNs have passed since the last look.
void stop_reason(Bounds& bounds, std::int64_t now, char (&why)[96]) {
    why[0] = '\0';
    if (!bounds.quitting && bounds.spent > bounds.limits.instruction_budget) {
        std::snprintf(why, sizeof why, "the script ran past its budget of %llu million instructions",
                      static_cast<unsigned long long>(bounds.limits.instruction_budget / 1'000'000));
        return;
    }
    if (!bounds.quitting && past_time(bounds, now)) {
        std::snprintf(why, sizeof why, "the script ran longer than its %u ms", bounds.limits.wall_time_ms);
        return;
    }
    if (!bounds.quitting && now - bounds.last_quit_look >= kQuitLookNs) {
        bounds.last_quit_look = now;
        try {
            bounds.quitting = quit_requested();
        } catch (...) {
        }
    }
    if (bounds.quitting) std::snprintf(why, sizeof why, "%s", kClosing);
}

// Raises the error at the script's current line (where = the position text). From now on
// every instruction of this thread fails as well, so that a script cannot catch its way
// past the bound with pcall.
[[noreturn]] void stop_call(lua_State* state, const char* why) {
    lua_sethook(state, bound_hook, LUA_MASKCOUNT, 1);
    lua_pushstring(state, why);
    lua_concat(state, 2);
    lua_error(state);
    std::abort();  // lua_error does not return.
}

void bound_hook(lua_State* state, lua_Debug* debug) {
    Bounds* bounds = bounds_of(state);
    if (!bounds) return;
    const int count = lua_gethookcount(state);
    bounds->spent += static_cast<std::uint64_t>(count);
    const std::int64_t now = platform::monotonic_ns();
    if (bounds->depth > 0) time_interval(*bounds, count, now);
    char why[96];
    stop_reason(*bounds, now, why);
    if (why[0]) {
        lua_getinfo(state, "Sl", debug);
        lua_pushfstring(state, "%s:%d: ", debug->short_src, debug->currentline);
        stop_call(state, why);
    }
    // A thread stopped by an earlier call runs again in a new one.
    keep_interval(state, bounds->hook_count);
}

int log_panic(lua_State* state) {
    const char* message = lua_tostring(state, -1);
    try {
        lua_error_log().stream() << "Lua gave up outside a protected call: " << (message ? message : "") << '\n';
    } catch (...) {
    }
    std::fprintf(stderr, "Lua gave up outside a protected call: %s\n", message ? message : "");
    return 0;
}

}  // namespace

lua_State* new_bounded_state(const ScriptLimits& limits) {
    auto* bounds = new Bounds;
    bounds->limits = limits;
    lua_State* state = lua_newstate(bounded_alloc, bounds);
    if (!state) {
        delete bounds;
        return nullptr;
    }
    lua_atpanic(state, log_panic);
    // Threads made later take the hook over from the thread that makes them.
    lua_sethook(state, bound_hook, LUA_MASKCOUNT, kHookInterval);
    return state;
}

void close_bounded_state(lua_State* state) {
    if (!state) return;
    Bounds* bounds = bounds_of(state);
    lua_close(state);
    delete bounds;
}

void set_script_limits(lua_State* state, const ScriptLimits& limits) {
    if (Bounds* bounds = bounds_of(state)) bounds->limits = limits;
}

ScriptLimits script_limits(lua_State* state) {
    const Bounds* bounds = bounds_of(state);
    return bounds ? bounds->limits : ScriptLimits{};
}

std::size_t script_memory_in_use(lua_State* state) {
    const Bounds* bounds = bounds_of(state);
    return bounds ? bounds->used : 0;
}

bool script_call_stopped(lua_State* state) {
    const Bounds* bounds = bounds_of(state);
    return bounds && (bounds->quitting || bounds->spent > bounds->limits.instruction_budget ||
                      past_time(*bounds, platform::monotonic_ns()));
}

ScriptWaitScope::ScriptWaitScope() : start_(platform::monotonic_ns()) {}
ScriptWaitScope::~ScriptWaitScope() { g_waited_ns.fetch_add(platform::monotonic_ns() - start_); }

void set_quit_check(std::function<bool()> check) { quit_check() = std::move(check); }

void charge_script_steps(lua_State* state, std::uint64_t steps) {
    Bounds* bounds = bounds_of(state);
    if (!bounds) return;
    bounds->spent += steps;
    char why[96];
    stop_reason(*bounds, platform::monotonic_ns(), why);
    if (!why[0]) return;
    // The nearest script line: the C function may have been called by another one (an
    // order function by the sort).
    lua_Debug debug;
    for (int level = 1; lua_getstack(state, level, &debug); ++level) {
        lua_getinfo(state, "Sl", &debug);
        if (debug.currentline > 0) {
            lua_pushfstring(state, "%s:%d: ", debug.short_src, debug.currentline);
            stop_call(state, why);
        }
    }
    lua_pushliteral(state, "");
    stop_call(state, why);
}

ScriptCallScope::ScriptCallScope(lua_State* state) : state_(state) {
    Bounds* bounds = bounds_of(state);
    if (!bounds || bounds->depth++ > 0) return;
    // A script may not come back: a termination signal meanwhile gets the short grace.
    platform::TerminationWatch::begin_unbounded_work();
    bounds->spent = 0;
    bounds->quitting = false;
    bounds->hook_count = kHookInterval;
    bounds->interval_start = bounds->last_quit_look = bounds->call_start = platform::monotonic_ns();
    bounds->waited_at_start = g_waited_ns.load();
    bounds->interval_cpu_start = -1;
    keep_interval(state, kHookInterval);
}

ScriptCallScope::~ScriptCallScope() {
    Bounds* bounds = bounds_of(state_);
    if (!bounds || --bounds->depth > 0) return;
    platform::TerminationWatch::end_unbounded_work();
    bounds->spent = 0;
    bounds->quitting = false;
    bounds->hook_count = kHookInterval;
    keep_interval(state_, kHookInterval);
    // A script may stop the collector or slow it to a halt; the game's next call must
    // not meet a state that never frees anything.
    lua_gc(state_, LUA_GCSETPAUSE, kCollectorPause);
    lua_gc(state_, LUA_GCSETSTEPMUL, kCollectorStepMultiplier);
    lua_gc(state_, LUA_GCINC, 0);
    lua_gc(state_, LUA_GCRESTART, 0);
}

}  // namespace kolta::scripting
