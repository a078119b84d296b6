#include "scripting/lua_state.h"

#include <lua.hpp>
#include <luabind/error.hpp>
#include <luabind/open.hpp>

#include <cerrno>
#include <cstring>

#include "framework/fw_app_base.h"
#include "framework/paks/pak_files.h"
#include "kolta/log.h"
#include "kolta/log_channels.h"
#include "kolta/lua_debug_wnd.h"
#include "scripting/script_call.h"

namespace kolta::scripting {
namespace {

lua_State* g_state = nullptr;

ScriptBoxShower& box_shower() {
    static ScriptBoxShower shower;
    return shower;
}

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
    // Our scripts were written for the older name of the table.
    lua_pushvalue(state, -1);
    lua_setfield(state, -3, "loaders");
    lua_pushvalue(state, -1);
    lua_setfield(state, -3, "searchers");
    lua_pop(state, 2);
}

}  // namespace

LogChannel& lua_error_log() {
    static auto* channel = new LogChannel(std::string("lua_error"), 1);
    return *channel;
}

void set_script_box_shower(ScriptBoxShower shower) { box_shower() = std::move(shower); }

void show_script_box(const std::string& caption, const std::string& text, ScriptBoxKind kind) {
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

lua_State* create_lua_state() {
    if (g_state) return g_state;
    lua_State* state = luaL_newstate();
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
            luaL_openlibs(s);
            install_loader(s);
        },
        &error);
    if (!ready) {
        lua_error_log().stream() << "The Lua state cannot be set up: " << error << '\n';
        lua_close(state);
        return nullptr;
    }
    g_state = state;
    lua_debug_wnd::DebugLuaWndCallback::instance().set_lua_state(state);
    return state;
}

lua_State* lua_state() { return g_state; }

void close_lua_state() {
    lua_debug_wnd::DebugLuaWndCallback::instance().set_lua_state(nullptr);
    if (!g_state) return;
    lua_close(g_state);
    g_state = nullptr;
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
    if (load_module_file(state, name) != LUA_OK)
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
