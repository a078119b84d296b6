#pragma once
// The bounds of every Lua state the program makes: scripts come from the paks and from
// downloaded patches, so a script must not be able to stop the game or take the machine's
// memory. Every call from native code into Lua runs inside a ScriptCallScope (the
// script-call helper opens one); while one is open
// - an instruction-count hook ends the call with a Lua error naming the script once it
//   has run past its instruction budget or its time on the wall clock (what it waits for
//   the player, a message box, aside), or once the application asks to quit; the hook
//   runs about every millisecond also where single instructions are slow (a compare of
//   long strings), and the processor time such instructions take counts against the
//   budget;
// - the state's allocator fails any growth past the memory ceiling, which Lua reports as
//   "not enough memory";
// - the collector runs again at its usual pace once the outermost call is over, whatever
//   the script did to it.
// Between calls native code may allocate freely, so that Lua never has to give up outside
// a protected call.
#include <cstddef>
#include <cstdint>
#include <functional>

struct lua_State;

namespace kolta::scripting {

struct ScriptLimits {
    // Lua instructions one call from native code may run, nested calls included.
    std::uint64_t instruction_budget = 1'000'000'000;
    // Bytes the state may hold while a call runs.
    std::size_t memory_ceiling = std::size_t(256) << 20;
    // Milliseconds one call may run on the wall clock, nested calls included: a loop of
    // quick native calls (a box that only logs once the boxes are used up) spends its
    // budget only after many minutes, and a start-up script in such a loop held the game
    // from ever starting. 0: no such bound.
    std::uint32_t wall_time_ms = 10'000;
};

// The settings' limits: "lua/@instruction_budget" million instructions ("lua/
// @design_instruction_budget" in design mode, when larger) and "lua/@memory_ceiling" MiB.
ScriptLimits configured_script_limits();

// A new state with the bounding allocator and hook, or null when Lua cannot start. Closed
// by close_bounded_state only.
lua_State* new_bounded_state(const ScriptLimits& limits);
void close_bounded_state(lua_State* state);

void set_script_limits(lua_State* state, const ScriptLimits& limits);
ScriptLimits script_limits(lua_State* state);
// Bytes the state holds now.
std::size_t script_memory_in_use(lua_State* state);

// Whether the running call has been stopped (its budget spent or the game closing): the
// error on its way out must not run more script code.
bool script_call_stopped(lua_State* state);

// Asked about every 50 ms while a call runs; true ends the call, so that a
// close of the window or a termination signal is not held up by a script. By default the
// application's quit request; an empty function restores it.
void set_quit_check(std::function<bool()> check);

// Counts work a C function does for the running call as that many instructions, and ends
// the call as the hook does (the budget spent, or the game closing): C functions that can
// run long inside one instruction (the string matcher) are bounded like script code.
// Raises a Lua error, so only C code with no live C++ objects may call it.
void charge_script_steps(lua_State* state, std::uint64_t steps);

// Around native work of a running call that waits for the player (a message box): the
// time it takes does not count against the call's time. Any thread; nests.
class ScriptWaitScope {
public:
    ScriptWaitScope();
    ~ScriptWaitScope();
    ScriptWaitScope(const ScriptWaitScope&) = delete;
    ScriptWaitScope& operator=(const ScriptWaitScope&) = delete;

private:
    std::int64_t start_;
};

// Opened around every call from native code into Lua. The outermost scope gives the call
// its whole budget; nested scopes (a script calling native code calling a script) share it.
class ScriptCallScope {
public:
    explicit ScriptCallScope(lua_State* state);
    ~ScriptCallScope();
    ScriptCallScope(const ScriptCallScope&) = delete;
    ScriptCallScope& operator=(const ScriptCallScope&) = delete;

private:
    lua_State* state_;
};

}  // namespace kolta::scripting
