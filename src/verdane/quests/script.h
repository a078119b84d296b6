#pragma once
// A running script of the game: a global Lua function run as a coroutine, resumed once
// per frame until it returns. A function that does not exist, or fails, ends at once
// with its error in the "lua_error" log. Main thread only.
#include <string>

namespace kolta::verdane {

class Script {
public:
    Script() = default;
    ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    // The function named so in the game's Lua state; it first runs at the next resume.
    void start(const std::string& function);
    // Runs until the function yields or returns; true once it has finished.
    bool resume();
    const std::string& function() const { return function_; }

private:
    void release();

    std::string function_;
    int thread_ref_ = -2;  // LUA_NOREF: no coroutine yet
    bool finished_ = false;
};

}  // namespace kolta::verdane
