#include <cstdint>
#include <string>

#include "kolta/io/stream.h"
#include "kolta/log.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"
#include "kolta/math/vector2.h"
#include "scripting/lua_io_stream.h"
#include "scripting/lua_state.h"
#include "scripting/luabind_support.h"

namespace kolta::fw_game {
namespace {

using Position = math::Point2<float>;
using Vector = math::Vector2<float>;
using Dimensions = math::Dimensions2<int>;

// Stores the save and load functions under the name the sample value gives; nothing
// when the sample cannot be made (its class is not bound) or has no name.
void register_serialiser(lua_State* state, void (*push_sample)(lua_State*), LuaValueSaver saver,
                         LuaValueLoader loader) {
    const int top = lua_gettop(state);
    std::string name;
    try {
        push_sample(state);
        if (!LuaIOStreamWrapper::type_name_of(state, name)) name.clear();
    } catch (const std::exception& e) {
        scripting::lua_error_log().stream() << "No script value serialiser: " << e.what() << '\n';
    }
    lua_settop(state, top);
    if (name.empty()) return;
    lua_value_savers()[name] = std::move(saver);
    lua_value_loaders()[name] = std::move(loader);
}

template <class T>
T cast_top(lua_State* state) {
    return luabind::object_cast<T>(luabind::object(luabind::from_stack(state, -1)));
}

template <class T>
void push_value(lua_State* state, const T& value) {
    luabind::object(state, value).push(state);
}

template <class T>
void push_default(lua_State* state) {
    push_value(state, T());
}

// Bound pairs of 4-byte fields: a Position and a Vector as floats, Dimensions as ints.
template <class T, class Field>
void register_pair_serialiser(lua_State* state, Field T::*first, Field T::*second) {
    register_serialiser(
        state, &push_default<T>,
        [first, second](io::OStream& stream, lua_State* s) {
            const T value = cast_top<T>(s);
            stream << value.*first << value.*second;
        },
        [first, second](io::IStream& stream, lua_State* s) {
            T value;
            stream >> value.*first >> value.*second;
            if (stream.ok())
                push_value(s, value);
            else
                lua_pushnil(s);
        });
}

}  // namespace

void register_bool_serialiser(lua_State* state) {
    register_serialiser(
        state, [](lua_State* s) { lua_pushboolean(s, 0); },
        [](io::OStream& stream, lua_State* s) { io::write_byte(stream, std::uint8_t(lua_toboolean(s, -1) ? 1 : 0)); },
        [](io::IStream& stream, lua_State* s) {
            std::uint8_t value = 0;
            io::read_byte(stream, value);
            if (stream.ok())
                lua_pushboolean(s, value != 0);
            else
                lua_pushnil(s);
        });
}

void register_number_serialiser(lua_State* state) {
    register_serialiser(
        state, [](lua_State* s) { lua_pushnumber(s, 0); },
        [](io::OStream& stream, lua_State* s) { stream << static_cast<float>(lua_tonumber(s, -1)); },
        [](io::IStream& stream, lua_State* s) {
            float value = 0;
            stream >> value;
            if (stream.ok())
                lua_pushnumber(s, value);
            else
                lua_pushnil(s);
        });
}

void register_string_serialiser(lua_State* state) {
    register_serialiser(
        state, [](lua_State* s) { lua_pushstring(s, ""); },
        [](io::OStream& stream, lua_State* s) {
            std::size_t length = 0;
            const char* text = lua_tolstring(s, -1, &length);
            io::write_string(stream, std::string(text ? text : "", text ? length : 0));
        },
        [](io::IStream& stream, lua_State* s) {
            std::string value;
            io::read_string(stream, value);
            if (stream.ok())
                lua_pushlstring(s, value.data(), value.size());
            else
                lua_pushnil(s);
        });
}

void register_position_serialiser(lua_State* state) {
    register_pair_serialiser<Position, float>(state, &Position::x, &Position::y);
}

void register_dimensions_serialiser(lua_State* state) {
    register_pair_serialiser<Dimensions, int>(state, &Dimensions::width, &Dimensions::height);
}

void register_vector_serialiser(lua_State* state) {
    register_pair_serialiser<Vector, float>(state, &Vector::x, &Vector::y);
}

}  // namespace kolta::fw_game
