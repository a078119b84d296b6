#include "scripting/fw_game_bindings.h"

#include <luabind/dependency_policy.hpp>
#include <luabind/operator.hpp>
#include <luabind/return_reference_to_policy.hpp>

#include <cmath>
#include <string>

#include "kolta/io/stream.h"
#include "kolta/log.h"
#include "kolta/lua_debug_wnd.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"
#include "kolta/math/vector2.h"
#include "kolta/math/vector3.h"
#include "kolta/string_helpers.h"
#include "scripting/lua_control_wrapper.h"
#include "scripting/lua_interpolators.h"
#include "scripting/lua_io_stream.h"
#include "scripting/lua_properties.h"
#include "scripting/lua_state.h"
#include "scripting/lua_value_types.h"
#include "scripting/luabind_support.h"

namespace kolta::fw_game {
namespace {

using luabind::class_;
using luabind::constructor;
using luabind::def;
using scripting::WholeNumber;
using Vector = math::Vector2<float>;
using Dimensions = math::Dimensions2<int>;
using Point3 = math::Point3<float>;

// The names saved streams carry: the original platform's spelling of the classes.
template <class T>
constexpr const char* saved_type_name = nullptr;
template <>
constexpr const char* saved_type_name<Position> = "class kolta::math::Point2<float>";
template <>
constexpr const char* saved_type_name<Vector> = "class kolta::math::Vector2<float>";
template <>
constexpr const char* saved_type_name<Dimensions> = "class kolta::math::Dimensions2<int>";
template <>
constexpr const char* saved_type_name<Point3> = "class kolta::math::Point3<float>";

// "__typename" answers without a script argument (the serialisers call it so) and as a
// method.
template <class T>
std::string type_name(lua_State*) {
    return saved_type_name<T>;
}
template <class T>
std::string type_name_method(const T&, lua_State*) {
    return saved_type_name<T>;
}

template <class T>
float x_of(const T& v) {
    return v.x;
}
template <class T>
float y_of(const T& v) {
    return v.y;
}
float z_of(const Point3& v) { return v.z; }
template <class T>
T& set_x(T& v, float x) {
    v.x = x;
    return v;
}
template <class T>
T& set_y(T& v, float y) {
    v.y = y;
    return v;
}
Point3& set_z(Point3& v, float z) {
    v.z = z;
    return v;
}

template <class T>
std::string text_of(const T& v) {
    return kolta::to_string(v);
}

// Position and Vector mix in ==, + and -; the left operand's class gives the result.
template <class R, class A, class B>
R plus(const A& a, const B& b) {
    return R(a.x + b.x, a.y + b.y);
}
template <class R, class A, class B>
R minus(const A& a, const B& b) {
    return R(a.x - b.x, a.y - b.y);
}
template <class A, class B>
bool equal(const A& a, const B& b) {
    return a.x == b.x && a.y == b.y;
}

Vector vector_of(const Position& p) { return Vector(p.x, p.y); }
Position position_of(const Vector& v) { return Position(v.x, v.y); }
float vector_length(const Vector& v) { return std::sqrt(v.x * v.x + v.y * v.y); }
void vector_scale(Vector& v, float f) {
    v.x *= f;
    v.y *= f;
}
Vector vector_times(const Vector& v, float f) { return Vector(v.x * f, v.y * f); }
Vector vector_divided(const Vector& v, float f) { return Vector(v.x / f, v.y / f); }

int width_of(const Dimensions& d) { return d.width; }
int height_of(const Dimensions& d) { return d.height; }
Dimensions& set_width(Dimensions& d, WholeNumber w) {
    d.width = w;
    return d;
}
Dimensions& set_height(Dimensions& d, WholeNumber h) {
    d.height = h;
    return d;
}
Vector dimensions_vector(const Dimensions& d) { return Vector(float(d.width), float(d.height)); }

// The interpolators share their clock in a base class that is not bound: each method is
// bound on the class itself.
template <class T>
void update(T& self, float dt) {
    self.update(dt);
}
template <class T>
void set_time(T& self, float t) {
    self.set_time(t);
}
template <class T>
void set_loop(T& self) {
    self.set_loop();
}
template <class T>
float time_of(const T& self) {
    return self.time();
}
template <class T>
float total_time_of(const T& self) {
    return self.total_time();
}
template <class T>
auto point_now(const T& self) {
    return self.point();
}
template <class T>
auto point_at(const T& self, float t) {
    return self.point(t);
}
template <class T, class P>
void add_point(T& self, const P& p, float t) {
    self.add_point(p, t);
}
template <class T, std::size_t Axis>
void set_ra(T& self, float v) {
    self.set_ra(Axis, v);
}
template <class T, std::size_t Axis>
void set_rb(T& self, float v) {
    self.set_rb(Axis, v);
}
template <class T>
unsigned points_count(const T& self) {
    return self.points_count();
}
// Indices below 1 wrap to huge ones and fail the range check like any other.
template <class T>
auto added_point(const T& self, WholeNumber i) {
    return self.added(std::size_t(i.value)).point;
}
template <class T>
float added_time(const T& self, WholeNumber i) {
    return self.added(std::size_t(i.value)).time;
}
float curve_value_now(const LuaCubicInterpolatorF& self) { return self.value(); }
float curve_value_at(const LuaCubicInterpolatorF& self, float t) { return self.value(t); }
float line_value_now(const LuaLinearInterpolatorF& self) { return self.value(); }
float line_value_at(const LuaLinearInterpolatorF& self, float t) { return self.value(t); }

std::string array_value(const LuaPropertiesArray& array, WholeNumber i, WholeNumber j) {
    if (i.value < 1 || i.value > array.width() || j.value < 1) return {};
    return array.value(int(i.value), int(std::min<std::int64_t>(j.value, 1 << 30)));
}

void selecter_multi_value(LuaProperties& self, const std::string& name, const std::string& choices) {
    self.set_selecter_multi_value(name, choices);
}
void selecter_multi_value_flags(LuaProperties& self, const std::string& name, const std::string& choices,
                                bool second_flag, bool third_flag) {
    self.set_selecter_multi_value(name, choices, second_flag, third_flag);
}

luabind::object stream_load(LuaIOStreamWrapper& self, lua_State* state) {
    self.load();
    luabind::object value(luabind::from_stack(state, -1));
    lua_pop(state, 1);
    self.throw_if_failed();
    return value;
}

void stream_save(LuaIOStreamWrapper& self, const luabind::object& value) {
    lua_State* state = value.interpreter();
    value.push(state);
    std::string error;
    const bool saved = self.save(&error);
    lua_pop(state, 1);
    if (!saved) throw scripting::ScriptError(error);
    self.throw_if_failed();
}

luabind::object stream_serialize(LuaIOStreamWrapper& self, const luabind::object& value) {
    if (self.loading()) return stream_load(self, value.interpreter());
    stream_save(self, value);
    return value;
}

void wnd_clear() { lua_debug_wnd::DebugLuaWndCallback::instance().clear(); }
void wnd_print(const std::string& text) { lua_debug_wnd::DebugLuaWndCallback::instance().print(text); }
void wnd_print_html(const std::string& html) { lua_debug_wnd::DebugLuaWndCallback::instance().print_html(html); }

void print(const luabind::object& value) {
    lua_State* state = value.interpreter();
    value.push(state);
    scripting::lua_message_box(state);
    lua_pop(state, 1);
}

void register_classes_and_functions(lua_State* state) {
    using luabind::return_reference_to;
    // Parenthesised: luabind joins its scopes with commas.
    luabind::module(state)[(
        class_<LuaIOStreamWrapper, std::shared_ptr<LuaIOStreamWrapper>>("IOStream")
            .def("serialize", &stream_serialize)
            .def("save", &stream_save)
            .def("load", &stream_load)
            .def("loading", &LuaIOStreamWrapper::loading),
        class_<LuaCubicInterpolator3>("CubicInterpolator3")
            .def(constructor<>())
            .def("update", &update<LuaCubicInterpolator3>)
            .def("set_time", &set_time<LuaCubicInterpolator3>)
            .def("set_loop", &set_loop<LuaCubicInterpolator3>)
            .def("add_point", &add_point<LuaCubicInterpolator3, Point3>)
            .def("set_x_ra", &set_ra<LuaCubicInterpolator3, 0>)
            .def("set_y_ra", &set_ra<LuaCubicInterpolator3, 1>)
            .def("set_z_ra", &set_ra<LuaCubicInterpolator3, 2>)
            .def("set_x_rb", &set_rb<LuaCubicInterpolator3, 0>)
            .def("set_y_rb", &set_rb<LuaCubicInterpolator3, 1>)
            .def("set_z_rb", &set_rb<LuaCubicInterpolator3, 2>)
            .def("points_count", &points_count<LuaCubicInterpolator3>)
            .def("added_point", &added_point<LuaCubicInterpolator3>)
            .def("added_time", &added_time<LuaCubicInterpolator3>)
            .def("point", &point_now<LuaCubicInterpolator3>)
            .def("point", &point_at<LuaCubicInterpolator3>)
            .def("time", &time_of<LuaCubicInterpolator3>)
            .def("total_time", &total_time_of<LuaCubicInterpolator3>),
        class_<LuaCubicInterpolator>("CubicInterpolator")
            .def(constructor<>())
            .def("update", &update<LuaCubicInterpolator>)
            .def("set_time", &set_time<LuaCubicInterpolator>)
            .def("set_loop", &set_loop<LuaCubicInterpolator>)
            .def("add_point", &add_point<LuaCubicInterpolator, Position>)
            .def("set_x_ra", &set_ra<LuaCubicInterpolator, 0>)
            .def("set_x_rb", &set_rb<LuaCubicInterpolator, 0>)
            .def("set_y_ra", &set_ra<LuaCubicInterpolator, 1>)
            .def("set_y_rb", &set_rb<LuaCubicInterpolator, 1>)
            .def("points_count", &points_count<LuaCubicInterpolator>)
            .def("added_point", &added_point<LuaCubicInterpolator>)
            .def("added_time", &added_time<LuaCubicInterpolator>)
            .def("point", &point_now<LuaCubicInterpolator>)
            .def("point", &point_at<LuaCubicInterpolator>)
            .def("time", &time_of<LuaCubicInterpolator>)
            .def("total_time", &total_time_of<LuaCubicInterpolator>),
        class_<LuaCubicInterpolatorF>("CubicInterpolatorF")
            .def(constructor<>())
            .def("update", &update<LuaCubicInterpolatorF>)
            .def("set_time", &set_time<LuaCubicInterpolatorF>)
            .def("set_loop", &set_loop<LuaCubicInterpolatorF>)
            .def("add_key", &LuaCubicInterpolatorF::add_key)
            .def("set_ra", &LuaCubicInterpolatorF::set_ra)
            .def("set_rb", &LuaCubicInterpolatorF::set_rb)
            .def("value", &curve_value_now)
            .def("value", &curve_value_at)
            .def("time", &time_of<LuaCubicInterpolatorF>)
            .def("total_time", &total_time_of<LuaCubicInterpolatorF>),
        class_<LuaLinearInterpolatorF>("LinearInterpolatorF")
            .def(constructor<>())
            .def("update", &update<LuaLinearInterpolatorF>)
            .def("set_time", &set_time<LuaLinearInterpolatorF>)
            .def("set_loop", &set_loop<LuaLinearInterpolatorF>)
            .def("add_key", &LuaLinearInterpolatorF::add_key)
            .def("value", &line_value_now)
            .def("value", &line_value_at)
            .def("time", &time_of<LuaLinearInterpolatorF>)
            .def("total_time", &total_time_of<LuaLinearInterpolatorF>),
        class_<LuaNamedProperties>("NamedProperties")
            .def("name", &LuaNamedProperties::name)
            .def("string", &LuaNamedProperties::string)
            .def("number", &LuaNamedProperties::number)
            .def("boolean", &LuaNamedProperties::boolean),
        class_<LuaPropertiesArray>("PropertiesArray")
            .def("width", &LuaPropertiesArray::width)
            .def("height", &LuaPropertiesArray::height)
            .def("value", &array_value),
        class_<LuaProperties>("Properties")
            .def("number", &LuaProperties::number)
            .def("bool", &LuaProperties::boolean)
            .def("string", &LuaProperties::string)
            .def("position", &LuaProperties::position)
            .def("dimensions", &LuaProperties::dimensions)
            .def("color", &LuaProperties::color)
            // The entry lives in its Properties: the result keeps them alive.
            .def("array", &LuaProperties::array, luabind::dependency(luabind::result, _1))
            .def("set_selecter", &LuaProperties::set_selecter)
            .def("set_selecter_multi_value", &selecter_multi_value)
            .def("set_selecter_multi_value", &selecter_multi_value_flags),
        class_<LuaControlWrapper>("Control")
            .def("show", &LuaControlWrapper::show)
            .def("hide", &LuaControlWrapper::hide)
            .def("set_position", &LuaControlWrapper::set_position)
            .def("absolute_position", &LuaControlWrapper::absolute_position)
            .def("position", &LuaControlWrapper::position)
            .def("dimensions", &LuaControlWrapper::dimensions)
            .def("visible", &LuaControlWrapper::visible)
            .def("valid", &LuaControlWrapper::valid),
        class_<LuaColor>("Color")
            .def(constructor<double, double, double>())
            .def(constructor<double, double, double, double>())
            .def("alpha", &LuaColor::alpha)
            .def("red", &LuaColor::red)
            .def("green", &LuaColor::green)
            .def("blue", &LuaColor::blue),
        class_<Point3>("Point3")
            .def(constructor<float, float, float>())
            .def("x", &x_of<Point3>)
            .def("y", &y_of<Point3>)
            .def("z", &z_of)
            .def("set_x", &set_x<Point3>, return_reference_to(_1))
            .def("set_y", &set_y<Point3>, return_reference_to(_1))
            .def("set_z", &set_z, return_reference_to(_1))
            .def("__typename", &type_name<Point3>)
            .def("__typename", &type_name_method<Point3>),
        class_<Vector>("Vector")
            .def(constructor<const Position&, const Position&>())
            .def("x", &x_of<Vector>)
            .def("y", &y_of<Vector>)
            .def("length", &vector_length)
            .def("scale", &vector_scale)
            .def("position", &position_of)
            .def("__eq", &equal<Vector, Vector>)
            .def("__eq", &equal<Vector, Position>)
            .def("__add", &plus<Vector, Vector, Vector>)
            .def("__add", &plus<Vector, Vector, Position>)
            .def("__sub", &minus<Vector, Vector, Vector>)
            .def("__sub", &minus<Vector, Vector, Position>)
            .def("__mul", &vector_times)
            .def("__div", &vector_divided)
            .def("__tostring", &text_of<Vector>)
            .def("__typename", &type_name<Vector>)
            .def("__typename", &type_name_method<Vector>),
        class_<Dimensions>("Dimensions")
            .def(constructor<WholeNumber, WholeNumber>())
            .def("width", &width_of)
            .def("height", &height_of)
            .def("lx", &width_of)
            .def("ly", &height_of)
            .def("set_lx", &set_width, return_reference_to(_1))
            .def("set_ly", &set_height, return_reference_to(_1))
            .def("set_width", &set_width, return_reference_to(_1))
            .def("set_height", &set_height, return_reference_to(_1))
            .def("vector", &dimensions_vector)
            .def("__tostring", &text_of<Dimensions>)
            .def("__typename", &type_name<Dimensions>)
            .def("__typename", &type_name_method<Dimensions>),
        class_<Position>("Position")
            .def(constructor<float, float>())
            .def("x", &x_of<Position>)
            .def("y", &y_of<Position>)
            .def("set_x", &set_x<Position>, return_reference_to(_1))
            .def("set_y", &set_y<Position>, return_reference_to(_1))
            .def("vector", &vector_of)
            .def("__eq", &equal<Position, Position>)
            .def("__eq", &equal<Position, Vector>)
            .def("__add", &plus<Position, Position, Position>)
            .def("__add", &plus<Position, Position, Vector>)
            .def("__sub", &minus<Position, Position, Position>)
            .def("__sub", &minus<Position, Position, Vector>)
            .def("__tostring", &text_of<Position>)
            .def("__typename", &type_name<Position>)
            .def("__typename", &type_name_method<Position>),
        def("line_intersection", &line_intersection),
        def("segment_is_intersect", &segment_is_intersect),
        def("line_is_intersect", &line_is_intersect),
        def("segment_nearest_point", &segment_nearest_point),
        def("line_nearest_point", &line_nearest_point),
        def("rotate_point", &rotate_point),
        def("angle", &angle),
        def("length", &length),
        def("wnd_clear", &wnd_clear),
        def("wnd_print", &wnd_print),
        def("wnd_print_html", &wnd_print_html),
        def("print", &print))
    ];
}

}  // namespace

bool register_fw_game_bindings() {
    lua_State* state = scripting::lua_state();
    if (!state) {
        scripting::lua_error_log().stream() << "The application layer's bindings need a Lua state\n";
        return false;
    }
    std::string error;
    const bool registered = scripting::run_protected(
        state,
        [](lua_State* s) {
            register_classes_and_functions(s);
            register_bool_serialiser(s);
            register_number_serialiser(s);
            register_string_serialiser(s);
            register_position_serialiser(s);
            register_dimensions_serialiser(s);
            register_vector_serialiser(s);
        },
        &error);
    if (!registered)
        scripting::lua_error_log().stream() << "The application layer's bindings failed: " << error << '\n';
    return registered;
}

}  // namespace kolta::fw_game
