#include "scripting/lua_state.h"
#include "scripting/script_bounds.h"

#include <lua.hpp>
#include <luabind/error.hpp>
#include <luabind/detail/class_registry.hpp>
#include <luabind/open.hpp>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "framework/fw_app_base.h"
#include "framework/paks/pak_files.h"
#include "kolta/log.h"
#include "kolta/log_channels.h"
#include "kolta/lua_debug_wnd.h"
#include "scripting/bounded_library.h"
#include "scripting/script_call.h"

namespace kolta::scripting {
namespace {

lua_State* g_state = nullptr;

ScriptBoxShower& box_shower() {
    static ScriptBoxShower shower;
    return shower;
}

// The boxes scripts have shown since the main state was made (the game's start). A script
// may ask for box after box (print_msg in a loop), and while one is open the game's window
// answers nothing: a start shows the first few, the rest go to the log.
int g_boxes_shown = 0;
// The messages of boxes past those written to the log since then.
int g_messages_logged = 0;

// The icon bits of the system's box styles.
constexpr int icon_error = 0x10;
constexpr int icon_information = 0x40;

void report_error(const char* text) noexcept {
    try {
        const std::string message = text ? text : "";
        lua_error_log().stream() << message << '\n';
        show_script_box("Lua Error", message, ScriptBoxKind::error);
    } catch (...) {
    }
}

struct ModuleReader {
    PakFile* file = nullptr;
    char block[512];
};

const char* read_block(lua_State*, void* data, std::size_t* size) {
    auto* reader = static_cast<ModuleReader*>(data);
    *size = pak_fread(reader->block, 1, sizeof reader->block, reader->file);
    return *size ? reader->block : nullptr;
}

void install_loader(lua_State* state) {
    lua_getglobal(state, "package");
    if (!lua_istable(state, -1)) luaL_error(state, "no package table");
    lua_getfield(state, -1, "searchers");
    if (!lua_istable(state, -1)) {
        lua_pop(state, 1);
        lua_getfield(state, -1, "loaders");
        if (!lua_istable(state, -1)) luaL_error(state, "no package.searchers table");
    }
    lua_pushcfunction(state, pak_module_loader);
    lua_rawseti(state, -2, 2);
    // The preload table and the paks: Lua's own searchers would read any file on the
    // disk and load native libraries.
    for (int index = static_cast<int>(lua_rawlen(state, -1)); index > 2; --index) {
        lua_pushnil(state);
        lua_rawseti(state, -2, index);
    }
    // Our scripts were written for the older name of the table.
    lua_pushvalue(state, -1);
    lua_setfield(state, -3, "loaders");
    lua_pushvalue(state, -1);
    lua_setfield(state, -3, "searchers");
    lua_pop(state, 2);
}

// Sets the listed fields of the table on top of the stack to nil.
void remove_fields(lua_State* state, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        lua_pushnil(state);
        lua_setfield(state, -2, name);
    }
}

// The wrappers below stand in for a library function, kept as their upvalue: calls it
// with the arguments on the stack and answers all its results.
int call_original(lua_State* state) {
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, LUA_MULTRET);
    return lua_gettop(state);
}

// load and loadstring of text only: a binary chunk is not checked by Lua and can take
// the interpreter over. The original load is the closure's upvalue; the mode argument
// becomes "t" whatever the script passed, and a given environment stays given.
int load_text_only(lua_State* state) {
    const int given = lua_gettop(state);
    lua_settop(state, std::max(given, 3));
    lua_pushliteral(state, "t");
    lua_replace(state, 3);
    return call_original(state);
}

// Finalizers run with the debug hooks off, so a script's own would escape the instruction
// budget: no metatable with __gc for scripts' tables, no metatables of bound objects, no
// __gc or __finalize in script classes.
bool refused_finalizer(lua_State* state, int metatable) {
    if (!lua_istable(state, metatable)) return false;
    lua_pushliteral(state, "__gc");
    lua_rawget(state, metatable < 0 ? metatable - 1 : metatable);
    const bool refused = !lua_isnil(state, -1);
    lua_pop(state, 1);
    return refused;
}

int setmetatable_without_finalizer(lua_State* state) {
    if (refused_finalizer(state, 2)) return luaL_error(state, "scripts cannot give a table a __gc metamethod");
    return call_original(state);
}

int getmetatable_of_script_values(lua_State* state) {
    if (lua_type(state, 1) == LUA_TUSERDATA) {
        lua_pushnil(state);
        return 1;
    }
    return call_original(state);
}

int class_newindex_without_finalizer(lua_State* state) {
    const char* key = lua_type(state, 2) == LUA_TSTRING ? lua_tostring(state, 2) : "";
    if (std::strcmp(key, "__gc") == 0 || std::strcmp(key, "__finalize") == 0)
        return luaL_error(state, "script classes cannot have %s", key);
    call_original(state);
    return 0;
}

// The bound classes' and script classes' metatables take every new member through
// __newindex.
void guard_class_members(lua_State* state) {
    const luabind::detail::class_registry* registry = luabind::detail::class_registry::get_registry(state);
    if (!registry) return;
    for (const int reference : {registry->lua_class(), registry->cpp_class()}) {
        lua_rawgeti(state, LUA_REGISTRYINDEX, reference);
        if (lua_istable(state, -1)) {
            lua_getfield(state, -1, "__newindex");
            if (!lua_isnil(state, -1)) {
                lua_pushcclosure(state, class_newindex_without_finalizer, 1);
                lua_setfield(state, -2, "__newindex");
            } else {
                lua_pop(state, 1);
            }
        }
        lua_pop(state, 1);
    }
}

// xpcall's message handler runs while the error is raised, and an error raised by the
// instruction-count hook is raised with the hooks off: such an error skips the handler.
int bounded_message_handler(lua_State* state) {
    if (script_call_stopped(state)) return 1;
    return call_original(state);
}

int xpcall_with_bounded_handler(lua_State* state) {
    if (lua_isfunction(state, 2)) {
        lua_pushvalue(state, 2);
        lua_pushcclosure(state, bounded_message_handler, 1);
        lua_replace(state, 2);
    }
    return call_original(state);
}

// os.time of a table: the library cuts each field to an int before it takes 1900 off the
// year and 1 off the month, so a field past that range would name another date. Such a
// field is an error, as a field that is not a number is.
int time_with_fields_in_range(lua_State* state) {
    if (lua_istable(state, 1)) {
        static const struct {
            const char* name;
            lua_Number low, high;
        } kFields[] = {
            {"year", INT_MIN + 1900.0, INT_MAX}, {"month", INT_MIN + 1.0, INT_MAX}, {"day", INT_MIN, INT_MAX},
            {"hour", INT_MIN, INT_MAX},          {"min", INT_MIN, INT_MAX},         {"sec", INT_MIN, INT_MAX},
        };
        for (const auto& field : kFields) {
            lua_getfield(state, 1, field.name);
            int is_number = 0;
            const lua_Number value = lua_tonumberx(state, -1, &is_number);
            lua_pop(state, 1);
            if (is_number && !(value >= field.low && value <= field.high))
                return luaL_error(state, "field '%s' is out-of-bound", field.name);
        }
    }
    return call_original(state);
}

// Replaces the global function by the C function with the original as its upvalue.
void wrap_global(lua_State* state, const char* name, lua_CFunction wrapper) {
    lua_getglobal(state, name);
    lua_pushcclosure(state, wrapper, 1);
    lua_setglobal(state, name);
}

// What scripts may use: the base, table, string, math and coroutine libraries, the
// clock and calendar of os, and require over the paks. Nothing that reaches files,
// processes, the environment, native libraries or bytecode.
void open_script_libraries(lua_State* state) {
    static const luaL_Reg libraries[] = {
        {"_G", luaopen_base},          {LUA_LOADLIBNAME, luaopen_package}, {LUA_COLIBNAME, luaopen_coroutine},
        {LUA_TABLIBNAME, luaopen_table}, {LUA_STRLIBNAME, luaopen_string},  {LUA_MATHLIBNAME, luaopen_math},
        {LUA_OSLIBNAME, luaopen_os},
    };
    for (const luaL_Reg& library : libraries) {
        luaL_requiref(state, library.name, library.func, 1);
        lua_pop(state, 1);
    }
    lua_pushglobaltable(state);
    remove_fields(state, {"dofile", "loadfile"});
    lua_getfield(state, -1, "load");
    lua_pushcclosure(state, load_text_only, 1);
    lua_pushvalue(state, -1);
    lua_setfield(state, -3, "load");
    lua_setfield(state, -2, "loadstring");
    lua_pop(state, 1);

    wrap_global(state, "setmetatable", setmetatable_without_finalizer);
    wrap_global(state, "getmetatable", getmetatable_of_script_values);
    wrap_global(state, "xpcall", xpcall_with_bounded_handler);

    lua_getglobal(state, LUA_STRLIBNAME);
    remove_fields(state, {"dump"});
    lua_pop(state, 1);
    install_bounded_library(state);

    // A table of its own keeps what os may do; package.loaded hands out the same one.
    lua_newtable(state);
    lua_getglobal(state, LUA_OSLIBNAME);
    for (const char* name : {"clock", "date", "difftime"}) {
        lua_getfield(state, -1, name);
        lua_setfield(state, -3, name);
    }
    lua_getfield(state, -1, "time");
    lua_pushcclosure(state, time_with_fields_in_range, 1);
    lua_setfield(state, -3, "time");
    lua_pop(state, 1);
    lua_getglobal(state, LUA_LOADLIBNAME);
    lua_getfield(state, -1, "loaded");
    lua_pushvalue(state, -3);
    lua_setfield(state, -2, LUA_OSLIBNAME);
    lua_pop(state, 1);
    remove_fields(state, {"loadlib", "searchpath", "cpath"});
    lua_pop(state, 1);
    lua_setglobal(state, LUA_OSLIBNAME);
}

// A module name is a path inside the game's data: relative, without "..", so that
// require reads nothing of the disk outside the game's folder.
bool is_data_path(const char* name) {
    const std::string_view path(name);
    if (path.empty() || path.front() == '/' || path.front() == '\\' || path.find(':') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find_first_of("/\\", start), path.size());
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

LogChannel& lua_error_log() {
    static auto* channel = new LogChannel(std::string("lua_error"), 1);
    return *channel;
}

void set_script_box_shower(ScriptBoxShower shower) { box_shower() = std::move(shower); }

void show_script_box(const std::string& caption, const std::string& text, ScriptBoxKind kind) {
    if (g_boxes_shown >= kScriptBoxesPerStart) {
        if (g_boxes_shown == kScriptBoxesPerStart) {
            ++g_boxes_shown;
            lua_error_log().stream() << "Scripts have shown " << kScriptBoxesPerStart
                                     << " message boxes since the start: the further ones go to this log\n";
        }
        // An error's text is in this log already.
        if (kind != ScriptBoxKind::message || g_messages_logged > kScriptMessagesLoggedPerStart) return;
        if (g_messages_logged++ < kScriptMessagesLoggedPerStart) {
            lua_error_log().stream() << caption << ": " << text << '\n';
        } else {
            lua_error_log().stream() << "Scripts have logged " << kScriptMessagesLoggedPerStart
                                     << " messages of boxes since the start: the further ones are left out\n";
        }
        return;
    }
    ++g_boxes_shown;
    // The player reads the box: that time is no script's.
    ScriptWaitScope waiting;
    if (box_shower()) {
        box_shower()(caption, text, kind);
        return;
    }
    if (Fw::FwAppBase* app = Fw::GetApp()) {
        app->MsgBox(text, caption, kind == ScriptBoxKind::error ? icon_error : icon_information);
        return;
    }
    (kind == ScriptBoxKind::error ? channels::error() : channels::information()).stream()
        << caption << ": " << text << '\n';
}

lua_State* new_script_state(const ScriptLimits& limits) {
    lua_State* state = new_bounded_state(limits);
    if (!state) {
        lua_error_log().stream() << "The Lua state cannot be created\n";
        return nullptr;
    }
    luabind::disable_super_deprecation();
    luabind::set_pcall_callback(&lua_error_box);
    std::string error;
    const bool ready = run_protected(
        state,
        [](lua_State* s) {
            luabind::open(s);
            guard_class_members(s);
            open_script_libraries(s);
            install_loader(s);
        },
        &error);
    if (!ready) {
        lua_error_log().stream() << "The Lua state cannot be set up: " << error << '\n';
        close_bounded_state(state);
        return nullptr;
    }
    return state;
}

void close_script_state(lua_State* state) { close_bounded_state(state); }

lua_State* create_lua_state(const ScriptLimits& limits) {
    if (g_state) return g_state;
    lua_State* state = new_script_state(limits);
    if (!state) return nullptr;
    g_state = state;
    g_boxes_shown = 0;
    g_messages_logged = 0;
    lua_debug_wnd::DebugLuaWndCallback::instance().set_lua_state(state);
    return state;
}

lua_State* lua_state() { return g_state; }

void close_lua_state() {
    lua_debug_wnd::DebugLuaWndCallback::instance().set_lua_state(nullptr);
    if (!g_state) return;
    lua_State* state = g_state;
    g_state = nullptr;
    close_script_state(state);
}

int lua_error_box(lua_State* state) {
    const int type = lua_type(state, 1);
    const char* message = type == LUA_TSTRING || type == LUA_TNUMBER ? lua_tostring(state, 1) : "";
    luaL_traceback(state, state, message, 1);
    report_error(lua_tostring(state, -1));
    return 1;
}

void lua_message_box(lua_State* state) {
    show_script_box("Lua Message", error_text(state), ScriptBoxKind::message);
}

void install_pak_module_loader(lua_State* state) {
    std::string error;
    if (!run_protected(state, install_loader, &error))
        lua_error_log().stream() << "The pak module loader cannot be installed: " << error << '\n';
}

int pak_module_loader(lua_State* state) {
    const char* name = luaL_checkstring(state, 1);
    // Not found is an answer, as Lua's own searchers give it; require gathers them.
    if (!is_data_path(name)) {
        lua_pushfstring(state, "\n\tno file '%s' in the game's data", name);
        return 1;
    }
    const int status = load_module_file(state, name);
    if (status == LUA_ERRFILE) {
        lua_pushfstring(state, "\n\t%s", lua_tostring(state, -1));
        return 1;
    }
    if (status != LUA_OK)
        return luaL_error(state, "error loading module '%s' from file '%s':\n\t%s", name, name, lua_tostring(state, -1));
    return 1;
}

int load_module_file(lua_State* state, const char* file_name) {
    const int chunk_name = lua_gettop(state) + 1;
    lua_pushfstring(state, "@%s", file_name);
    ModuleReader reader;
    errno = 0;
    reader.file = pak_fopen(file_name, "r");
    if (!reader.file) {
        // The pak interface need not set the error number.
        const int code = errno ? errno : ENOENT;
        lua_pushfstring(state, "cannot %s %s: %s", "open", file_name, std::strerror(code));
        lua_remove(state, chunk_name);
        return LUA_ERRFILE;
    }
    // Text only: a precompiled chunk from the data could crash the interpreter.
    const int status = lua_load(state, read_block, &reader, lua_tostring(state, chunk_name), "t");
    pak_fclose(reader.file);
    lua_remove(state, chunk_name);
    return status;
}

}  // namespace kolta::scripting
