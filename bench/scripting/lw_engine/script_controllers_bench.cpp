// Fifty scene scripts updated by the engine, each with a Lua on_update and a controller
// moving its own renderable, beside the same work in plain C++ (a virtual update and the
// same controller). The counter x_anchor is the scripts' time over the plain work's.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <memory>
#include <vector>

#include "anchor.h"
#include "fw_game/lw_engine/objects/renderables/lua_object_controller.h"
#include "fw_game/lw_engine/objects/renderables/lua_renderables.h"
#include "scripting/fw_game_bindings.h"
#include "scripting/lua_state.h"
#include "scripting/lw_engine/lua_script_wrappers.h"
#include "scripting/lw_engine/lw_engine_bindings.h"
#include "scripting/lw_engine/script_objects.h"

namespace {

using namespace kolta::fw_game::lw_engine;
constexpr int kScripts = 50;

class PlainScript {
public:
    virtual ~PlainScript() = default;
    virtual void update(float dt) { elapsed_ += dt; }

private:
    float elapsed_ = 0;
};

void BM_FiftyScriptsWithAController(benchmark::State& state) {
    kolta::scripting::set_script_box_shower([](const std::string&, const std::string&, kolta::scripting::ScriptBoxKind) {});
    lua_State* lua = kolta::scripting::create_lua_state();
    kolta::fw_game::register_fw_game_bindings();
    register_lw_engine_bindings();
    luaL_dostring(lua, R"(
        class 'Mover' (Script)
        function Mover:__init() Script.__init(self); self.elapsed = 0 end
        function Mover:on_attach()
            self.mark = self:add_text_renderable()
            self.move = self:create_controller(self.mark)
            self.move:move(Position(100, 0), 2)
            self.move:set_move_loop()
        end
        function Mover:on_update(dt) self.elapsed = self.elapsed + dt end
    )");
    std::vector<luabind::object> kept;
    std::vector<LuaSceneScriptWrapper*> scripts;
    for (int i = 0; i < kScripts; ++i) {
        kept.push_back(create_script_object(scene_script_function_prefix, "Mover"));
        scripts.push_back(script_wrapper_as<LuaSceneScriptWrapper>(kept.back()));
        scripts.back()->on_attach();
    }
    std::vector<std::unique_ptr<PlainScript>> plain;
    std::vector<std::shared_ptr<LuaRenderableWrapperBase>> marks;
    std::vector<std::shared_ptr<LuaObjectController<LuaRenderableWrapperBase>>> controllers;
    for (int i = 0; i < kScripts; ++i) {
        plain.push_back(std::make_unique<PlainScript>());
        marks.push_back(std::make_shared<LuaImageRenderableWrapper>(nullptr, nullptr));
        controllers.push_back(std::make_shared<LuaObjectController<LuaRenderableWrapperBase>>(marks.back()));
        controllers.back()->move({100, 0}, 2);
        controllers.back()->set_move_loop();
    }
    bench::run_against_anchor(
        state,
        [&] {
            for (auto* script : scripts) script->on_update(0.016f);
        },
        [&] {
            for (auto& script : plain) script->update(0.016f);
            advance_controllers(controllers, 0.016f);
        });
    for (auto* script : scripts) script->on_detach();
    kept.clear();
    kolta::scripting::close_lua_state();
}
BENCHMARK(BM_FiftyScriptsWithAController)->UseManualTime();

}  // namespace
