#pragma once
// Script objects are made through a generated global function, compiled once per class
// and Lua state, whose body is "return <class>()". For the binding sources, the script
// objects' owners and tests only: this header brings in luabind.
#include <luabind/object.hpp>

#include <string>

namespace kolta::fw_game::lw_engine {

inline constexpr const char* scene_script_function_prefix = "self_generated_function_create_script_";
inline constexpr const char* game_script_function_prefix = "self_generated_function_create_game_script_";

// The three lines that define the class's constructor function.
std::string script_constructor_chunk(const char* prefix, const std::string& class_name);
// The new instance of the class; nil when the name is not a Lua name, dotted or not (it
// becomes code), when there is no Lua state, or when the call fails (shown and logged).
// The constructor function is compiled once per class and Lua state.
luabind::object create_script_object(const char* prefix, const std::string& class_name);

class LuaScriptWrapperBase;
// The native side of a script object; null for anything else (nil included).
LuaScriptWrapperBase* script_wrapper_of(const luabind::object& object);
template <class T>
T* script_wrapper_as(const luabind::object& object) {
    return dynamic_cast<T*>(script_wrapper_of(object));
}

}  // namespace kolta::fw_game::lw_engine
