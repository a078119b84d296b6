#pragma once
// In kolta::fw_game as the game layer names it; it lives with the Lua code so that only
// the scripting library sees Lua's headers.
//
// One binary stream and one Lua state: script-defined objects write their Lua values
// into the same binary saves as the rest of the game. A value is written as a nil byte,
// its type name and whatever the saver registered under that name writes; it is read
// back by the loader registered under the same name. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

struct lua_State;

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::fw_game {

// Writes the value on top of the state's stack (and leaves the stack as it was).
using LuaValueSaver = std::function<void(io::OStream& stream, lua_State* state)>;
// Pushes exactly one value read from the stream.
using LuaValueLoader = std::function<void(io::IStream& stream, lua_State* state)>;

// Keyed by type name; filled by the script bindings of each scriptable class.
std::map<std::string, LuaValueSaver>& lua_value_savers();
std::map<std::string, LuaValueLoader>& lua_value_loaders();

class LuaIOStreamWrapper {
public:
    LuaIOStreamWrapper(io::OStream& output, lua_State* state) : output_(&output), state_(state) {}
    LuaIOStreamWrapper(io::IStream& input, lua_State* state) : input_(&input), state_(state) {}

    bool loading() const { return input_ != nullptr; }

    // Writes the value on top of the stack, leaving the stack as it was. False, with
    // nothing written, when its "__typename" fails or gives no string (error says why);
    // the binding raises that in the calling script.
    [[nodiscard]] bool save(std::string* error = nullptr);
    // Pushes the value read; nil when nothing could be read or the wrapper writes.
    void load();
    // Reading: replaces the value on top of the stack by the value read. Writing: saves
    // the value and leaves it there. One script routine can so both save and load.
    [[nodiscard]] bool serialize(std::string* error = nullptr);

    // The type name of the value on top of the stack: a userdata's "__typename" (the
    // result of calling it when it is a function, "" when it is none), else Lua's name of
    // the type. False with error when the call fails or gives no string.
    static bool type_name_of(lua_State* state, std::string& name, std::string* error = nullptr);

    // Cuts the wrapper loose from its stream: it then writes nothing and reads nil.
    void detach() {
        output_ = nullptr;
        input_ = nullptr;
    }

    lua_State* state() const { return state_; }
    // Throws the stream's failure (kolta::io::Failure) once its stream has failed.
    void throw_if_failed() const;

private:
    io::OStream* output_ = nullptr;
    io::IStream* input_ = nullptr;
    lua_State* state_ = nullptr;
};

// Hands a stream to one script callback: scripts get the wrapper as "IOStream" through
// the shared pointer, and a script that keeps it finds it cut loose once the scope ends.
class ScriptStreamScope {
public:
    ScriptStreamScope(io::OStream& output, lua_State* state)
        : wrapper_(std::make_shared<LuaIOStreamWrapper>(output, state)) {}
    ScriptStreamScope(io::IStream& input, lua_State* state)
        : wrapper_(std::make_shared<LuaIOStreamWrapper>(input, state)) {}
    ~ScriptStreamScope() { wrapper_->detach(); }
    ScriptStreamScope(const ScriptStreamScope&) = delete;
    ScriptStreamScope& operator=(const ScriptStreamScope&) = delete;

    const std::shared_ptr<LuaIOStreamWrapper>& wrapper() const { return wrapper_; }

private:
    std::shared_ptr<LuaIOStreamWrapper> wrapper_;
};

// The serialisers of the application layer's values, keyed by the name that the type's
// "__typename" gives in the state (whose bindings must be registered): "boolean",
// "number", "string", then Position, Dimensions and Vector.
void register_bool_serialiser(lua_State* state);
void register_number_serialiser(lua_State* state);
void register_string_serialiser(lua_State* state);
void register_position_serialiser(lua_State* state);
void register_dimensions_serialiser(lua_State* state);
void register_vector_serialiser(lua_State* state);

}  // namespace kolta::fw_game
