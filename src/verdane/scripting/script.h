#pragma once
// A running script of the game: a global Lua function of the game's state run as a
// coroutine, resumed once per frame until it returns or fails. A failure (a function
// that does not exist, a run-time error, memory running out) is reported once and ends
// the script. The coroutine is held by a registry reference from its creation until the
// script is done or destroyed, so the collector never frees a suspended one. Main thread
// only.
#include <cstdint>
#include <list>
#include <memory>
#include <string>

struct lua_State;

namespace kolta::verdane {

class Script {
public:
    explicit Script(bool remove_when_done);
    virtual ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    // The function named so runs from the next update, in a fresh coroutine.
    void start(const std::string& function_name);
    // One step: creates the coroutine when a start is pending, then resumes it once.
    void on_update();
    // Done, and to be removed by its owner (remove_when_done).
    bool finished() const { return finished_; }
    bool done() const { return done_; }
    const std::string& function_name() const { return function_name_; }
    const std::string& name() const { return name_; }
    void set_name(const std::string& name) { name_ = name; }

private:
    void create_coroutine(lua_State* state);
    void report_error(lua_State* state);
    void end_script();
    void release_coroutine();

    bool done_ = false;
    bool start_pending_ = false;
    bool finished_ = false;
    lua_State* coroutine_ = nullptr;
    bool remove_when_done_ = false;
    std::string name_;
    std::string function_name_;
    int coroutine_ref_;
    unsigned state_generation_ = 0;
};

// Scripts run in list order, each removed as soon as it finished: the game's running
// scripts, and the application's start-up scripts.
class ScriptList {
public:
    // Appends a script that is removed when done and starts it with the name.
    void start(const std::string& function_name);
    void update();
    void clear();
    bool empty() const { return scripts_.empty(); }
    std::size_t size() const { return scripts_.size(); }

private:
    std::list<std::shared_ptr<Script>> scripts_;
    std::uint64_t clears_ = 0;
};

}  // namespace kolta::verdane
