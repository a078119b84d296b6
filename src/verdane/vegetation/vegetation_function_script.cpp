#include "verdane/vegetation/vegetation_function_script.h"

#include <lua.hpp>
#include <luabind/detail/object_rep.hpp>

#include <algorithm>
#include <functional>
#include <set>
#include <stdexcept>

#include "kolta/io/stream.h"
#include "kolta/log.h"
#include "kolta/string_helpers.h"
#include "scripting/lua_io_stream.h"
#include "scripting/lua_state.h"
#include "scripting/luabind_support.h"
#include "verdane/scripting/script_host.h"
#include "verdane/vegetation/named_state_renderables.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/vegetation/vegetation_function_script_wrapper.h"

namespace kolta::verdane {

namespace {

const char* const function_list_global = "VegetationFunctionList";

// A kind's first failure in the current Lua state is logged; the rest would only repeat
// it every frame.
void report_failure(const std::string& kind, const std::string& what, const std::string& error) {
    static std::set<std::string> reported;
    static unsigned generation = 0;
    if (generation != game_lua_state_generation()) {
        reported.clear();
        generation = game_lua_state_generation();
    }
    if (!reported.insert(kind).second) return;
    scripting::lua_error_log().stream() << "Plant behaviour \"" << kind << "\": " << what << " failed: " << error
                                        << '\n';
}

// Calls the object's method inside one protected call, bounded like every call into Lua:
// push_args pushes the arguments after self and answers their count, take reads the
// result on top of the stack and throws when its type is wrong. Nothing is shown; false
// with the error when the method is missing or fails or its result is refused.
bool call_method(VegetationFunctionScriptWrapper& object, lua_State* state, const char* name,
                 const std::function<int(lua_State*)>& push_args, const std::function<void(lua_State*)>& take,
                 std::string& error) {
    return scripting::run_protected(
        state,
        [&](lua_State* L) {
            const luabind::wrapped_self_t& self = luabind::detail::wrap_access::ref(object);
            self.get(L);
            if (!luabind::detail::get_instance(L, -1)) throw std::runtime_error("Attempt to call nonexistent function");
            luabind::detail::do_call_member_selection(L, name);
            if (lua_isnil(L, -1)) throw std::runtime_error("Attempt to call nonexistent function");
            self.get(L);
            const int nargs = push_args ? push_args(L) : 0;
            lua_call(L, nargs + 1, 1);
            if (take) take(L);
        },
        &error);
}

[[noreturn]] void wrong_result(const char* wanted) {
    throw std::runtime_error(std::string("unable to make cast: the result is not a ") + wanted);
}

void push_point(lua_State* state, const PointI& p) { luabind::detail::convert_to_lua(state, p); }

}  // namespace

std::vector<std::string> script_function_names() {
    lua_State* state = game_lua_state();
    if (!state) return {};
    lua_getglobal(state, function_list_global);
    const int type = lua_type(state, -1);
    std::string text;
    if (type == LUA_TSTRING) text = lua_tostring(state, -1);
    lua_pop(state, 1);
    if (type != LUA_TSTRING && type != LUA_TNIL) {
        scripting::lua_error_log().stream() << "The script global \"" << function_list_global
                                            << "\" is no text: no plant behaviour comes from scripts\n";
    }
    return split_semicolon_list(text);
}

// The plant and the wrapper.

Vegetation* VegetationFunctionScriptWrapper::vegetation() const { return owner_ ? owner_->vegetation() : nullptr; }

void VegetationFunctionScriptWrapper::register_renderable(const std::string& name, bool interruptible) {
    Vegetation* plant = vegetation();
    if (name.empty() || !plant) return;
    plant->add_renderable(
        name, std::make_shared<ByNameVegetationStateRenderable>(plant, plant->name() + "_" + name, interruptible));
}

namespace {

void default_none(VegetationFunctionScriptWrapper*) {}
void default_update(VegetationFunctionScriptWrapper*, float) {}
void default_stream(VegetationFunctionScriptWrapper*, std::shared_ptr<fw_game::LuaIOStreamWrapper>) {}
void default_pour(VegetationFunctionScriptWrapper*, bool) {}
int default_taked_water(VegetationFunctionScriptWrapper*, int) { return 0; }
std::string default_cursor(VegetationFunctionScriptWrapper*, const PointI&) { return {}; }
bool default_click(VegetationFunctionScriptWrapper*, const PointI&) { return false; }

}  // namespace

// Each method is bound with itself as its default, which a script class that does not
// define the method reaches.
luabind::scope vegetation_function_script_class() {
    using namespace luabind;
    return class_<VegetationFunctionScriptWrapper>("VegetationFunction")
        .def(constructor<>())
        .def("init", &default_none, &default_none)
        .def("update", &default_update, &default_update)
        .def("save", &default_stream, &default_stream)
        .def("load", &default_stream, &default_stream)
        .def("restart", &default_none, &default_none)
        .def("on_pour", &default_pour, &default_pour)
        .def("taked_water", &default_taked_water, &default_taked_water)
        .def("cursor", &default_cursor, &default_cursor)
        .def("on_change_dead", &default_none, &default_none)
        .def("on_click", &default_click, &default_click)
        .def("vegetation", &VegetationFunctionScriptWrapper::vegetation)
        .def("register_renderable", &VegetationFunctionScriptWrapper::register_renderable);
}

// The behaviour.

VegetationFunctionScript::VegetationFunctionScript() = default;

VegetationFunctionScript::VegetationFunctionScript(const std::string& kind, Vegetation* plant) : kind_(kind) {
    set_vegetation(plant);
    create_script();
}

VegetationFunctionScript::~VegetationFunctionScript() = default;

bool VegetationFunctionScript::has_script() const {
    return script_ && game_lua_state() && state_generation_ == game_lua_state_generation();
}

void VegetationFunctionScript::create_script() {
    script_.reset();
    lua_State* state = game_lua_state();
    if (!state) {
        report_failure(kind_, "create_" + kind_, "no Lua state");
        return;
    }
    const std::string factory = "create_" + kind_;
    VegetationFunctionScriptWrapper* made = nullptr;
    std::string error;
    const bool called = scripting::run_protected(
        state,
        [&](lua_State* L) {
            lua_getglobal(L, factory.c_str());
            if (!lua_isfunction(L, -1)) throw std::runtime_error("there is no function " + factory);
            lua_call(L, 0, 1);
            if (lua_isnil(L, -1)) return;
            if (!luabind::detail::get_instance(L, -1)) wrong_result("VegetationFunction");
            luabind::object result(luabind::from_stack(L, -1));
            try {
                made = luabind::object_cast<VegetationFunctionScriptWrapper*>(result);
            } catch (const luabind::cast_failed&) {
                wrong_result("VegetationFunction");
            }
            // Held in the registry for as long as the behaviour holds the object.
            luabind::detail::wrap_access::ref(*made).m_strong_ref = luabind::handle(L, -1);
        },
        &error);
    if (!called) {
        report_failure(kind_, factory, error);
        return;
    }
    if (!made) return;
    const unsigned generation = game_lua_state_generation();
    state_generation_ = generation;
    // Lua owns the object's memory: letting go drops the registry reference, unless the
    // state has been closed (and the object freed with it) meanwhile.
    script_ = std::shared_ptr<VegetationFunctionScriptWrapper>(made, [generation](VegetationFunctionScriptWrapper* w) {
        if (!game_lua_state() || generation != game_lua_state_generation()) return;
        w->set_owner(nullptr);
        luabind::detail::wrap_access::ref(*w).m_strong_ref = luabind::handle();
    });
    script_->set_owner(this);
    if (!call_method(*script_, state, "init", {}, {}, error)) report_failure(kind_, "init", error);
}

void VegetationFunctionScript::save(io::OStream& s) const {
    VegetationFunction::save(s);
    s << std::uint32_t(0);
    io::write_string(s, kind_);
    const bool has = has_script();
    io::write_byte(s, has);
    if (!has) return;
    lua_State* state = game_lua_state();
    fw_game::ScriptStreamScope scope(s, state);
    std::string error;
    const auto& stream = scope.wrapper();
    if (!call_method(
            *script_, state, "save",
            [&](lua_State* L) {
                luabind::detail::convert_to_lua(L, stream);
                return 1;
            },
            {}, error))
        report_failure(kind_, "save", error);
}

void VegetationFunctionScript::load(io::IStream& s) {
    VegetationFunction::load(s);
    std::uint32_t version = 0;
    bool has = false;
    s >> version;
    io::read_string(s, kind_);
    io::read_byte(s, has);
    script_.reset();
    if (!s.ok() || !has) return;
    create_script();
    lua_State* state = game_lua_state();
    if (has_script()) {
        fw_game::ScriptStreamScope scope(s, state);
        std::string error;
        const auto& stream = scope.wrapper();
        const bool read = call_method(
            *script_, state, "load",
            [&](lua_State* L) {
                luabind::detail::convert_to_lua(L, stream);
                return 1;
            },
            {}, error);
        // A stream that failed under the script stays failed for its reader.
        if (read || !s.ok()) return;
        report_failure(kind_, "load", error);
    }
    // What the object wrote cannot be read now: the rest of the record is skipped when its
    // end is known; otherwise the place of whatever follows is lost.
    const std::int64_t end = s.object_end();
    const std::int64_t now = s.tell();
    if (end < 0 || now < 0 || now > end || s.seek(end) != end) s.set_state(io::Stream::failbit);
}

void VegetationFunctionScript::update(float dt) {
    if (!has_script()) return;
    std::string error;
    if (!call_method(
            *script_, game_lua_state(), "update",
            [dt](lua_State* L) {
                lua_pushnumber(L, dt);
                return 1;
            },
            {}, error))
        report_failure(kind_, "update", error);
}

void VegetationFunctionScript::restart() {
    if (!has_script()) return;
    std::string error;
    if (!call_method(*script_, game_lua_state(), "restart", {}, {}, error)) report_failure(kind_, "restart", error);
}

void VegetationFunctionScript::on_pour(bool by_helper) {
    if (!has_script()) return;
    std::string error;
    if (!call_method(
            *script_, game_lua_state(), "on_pour",
            [by_helper](lua_State* L) {
                lua_pushboolean(L, by_helper);
                return 1;
            },
            {}, error))
        report_failure(kind_, "on_pour", error);
}

int VegetationFunctionScript::taked_water(int amount) {
    if (!has_script()) return 0;
    int taken = 0;
    std::string error;
    const bool called = call_method(
        *script_, game_lua_state(), "taked_water",
        [amount](lua_State* L) {
            lua_pushinteger(L, amount);
            return 1;
        },
        [&taken, amount](lua_State* L) {
            if (lua_type(L, -1) != LUA_TNUMBER) wrong_result("number");
            // No more than was offered, and never water given back.
            const std::int64_t whole = fw_game::to_whole_number(lua_tonumber(L, -1));
            taken = static_cast<int>(std::clamp<std::int64_t>(whole, 0, std::max(amount, 0)));
        },
        error);
    if (called) return taken;
    report_failure(kind_, "taked_water", error);
    return 0;
}

bool VegetationFunctionScript::on_click(const PointI& p) {
    if (!has_script()) return false;
    bool handled = false;
    std::string error;
    const bool called = call_method(
        *script_, game_lua_state(), "on_click",
        [&p](lua_State* L) {
            push_point(L, p);
            return 1;
        },
        [&handled](lua_State* L) {
            if (lua_type(L, -1) != LUA_TBOOLEAN) wrong_result("boolean");
            handled = lua_toboolean(L, -1) != 0;
        },
        error);
    if (called) return handled;
    report_failure(kind_, "on_click", error);
    return false;
}

std::string VegetationFunctionScript::cursor(const PointI& p) {
    if (!has_script()) return VegetationFunction::cursor(p);
    std::string name;
    std::string error;
    const bool called = call_method(
        *script_, game_lua_state(), "cursor",
        [&p](lua_State* L) {
            push_point(L, p);
            return 1;
        },
        [&name](lua_State* L) {
            if (lua_type(L, -1) != LUA_TSTRING) wrong_result("string");
            name = lua_tostring(L, -1);
        },
        error);
    if (called) return name;
    report_failure(kind_, "cursor", error);
    return VegetationFunction::cursor(p);
}

void VegetationFunctionScript::on_change_dead() {
    VegetationFunction::on_change_dead();
    if (!has_script()) return;
    std::string error;
    if (!call_method(*script_, game_lua_state(), "on_change_dead", {}, {}, error))
        report_failure(kind_, "on_change_dead", error);
}

}  // namespace kolta::verdane
