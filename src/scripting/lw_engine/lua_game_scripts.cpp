#include "scripting/lw_engine/lua_game_scripts.h"

#include "framework/images/graphics.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/game/common.h"
#include "scripting/lw_engine/lua_graphics.h"
#include "scripting/lw_engine/lua_script_wrappers.h"
#include "scripting/lw_engine/script_objects.h"

namespace kolta::fw_game::lw_engine {

void LuaDebugDrawRenderable::draw(Fw::Graphics& g) {
    auto script = script_.lock();
    if (!script) return;
    const Fw::Color kept = g.GetColor();
    LuaGraphicsWrapper surface(&g);
    script->on_debug_draw(&surface);
    g.SetColor(kept);
}

LuaGameScripts::~LuaGameScripts() = default;

std::shared_ptr<LuaGameScriptWrapper> LuaGameScripts::create_script(const std::string& class_name) {
    const luabind::object made = create_script_object(game_script_function_prefix, class_name);
    auto* script = script_wrapper_as<LuaGameScriptWrapper>(made);
    if (!script) return nullptr;
    script->adopt();
    script->set_game(game_);
    // The Lua side lives while the engine holds the script.
    return std::shared_ptr<LuaGameScriptWrapper>(script, [](LuaGameScriptWrapper* held) { held->release(); });
}

std::shared_ptr<LuaGameScriptWrapper> LuaGameScripts::script(const std::string& name) const {
    const auto found = running_.find(name);
    return found == running_.end() ? nullptr : found->second.script;
}

void LuaGameScripts::add_script(const std::string& name, const std::string& class_name) {
    if (entries_.count(name)) return;
    auto made = create_script(class_name);
    if (!made) return;
    entries_[name] = Entry{class_name};
    running_[name].script = std::move(made);
}

void LuaGameScripts::take_debug_renderable(Running& running) {
    if (auto renderable = running.debug_renderable.lock()) renderable->finish();
    running.debug_renderable.reset();
}

void LuaGameScripts::update(float dt) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        const std::string name = it->first;
        Entry& entry = it->second;
        Running& running = running_[name];
        if (!running.script) {
            ++it;
            continue;
        }
        const auto script = running.script;
        if (!entry.created) {
            entry.created = true;
            script->on_create();
        }
        if (!entry.attached) {
            entry.attached = true;
            if (is_design_mode() && game_ && game_->session()) {
                auto renderable = std::make_shared<LuaDebugDrawRenderable>(std::weak_ptr<LuaScriptWrapperBase>(script));
                running.debug_renderable = renderable;
                game_->action_dispatcher().dispatch(logic::AddRenderableAction(renderable, 0, 3));
            }
            script->on_attach();
        }
        if (script->removed()) {
            take_debug_renderable(running);
            script->on_detach();
            running_.erase(name);
            it = entries_.erase(entries_.find(name));
            continue;
        }
        script->on_update(dt);
        it = entries_.upper_bound(name);
    }
}

template <class Call>
void LuaGameScripts::for_attached(Call call) {
    // A callback may start or remove scripts: walk a copy.
    std::vector<std::shared_ptr<LuaGameScriptWrapper>> scripts;
    for (const auto& [name, entry] : entries_) {
        const auto found = running_.find(name);
        if (entry.created && entry.attached && found != running_.end() && found->second.script &&
            !found->second.script->removed())
            scripts.push_back(found->second.script);
    }
    for (const auto& script : scripts) call(*script);
}

void LuaGameScripts::on_mouse_move() {
    for_attached([](LuaGameScriptWrapper& script) { script.on_mouse_move(); });
}

void LuaGameScripts::on_lb_down() {
    for_attached([](LuaGameScriptWrapper& script) { script.on_lb_down(); });
}

void LuaGameScripts::on_lb_up() {
    for_attached([](LuaGameScriptWrapper& script) { script.on_lb_up(); });
}

void LuaGameScripts::detach(const std::string& name, Running& running) {
    auto entry = entries_.find(name);
    if (entry == entries_.end() || !entry->second.attached) return;
    entry->second.attached = false;
    take_debug_renderable(running);
    if (running.script) running.script->on_detach();
}

void LuaGameScripts::detach_all() {
    for (auto& [name, running] : running_) detach(name, running);
    GameScripts::detach_all();
}

void LuaGameScripts::forget_scripts() {
    for (auto& entry : running_) take_debug_renderable(entry.second);
    running_.clear();
}

void LuaGameScripts::save_script(const std::string& name, io::OStream& s) const {
    const auto found = running_.find(name);
    if (found != running_.end() && found->second.script) found->second.script->save(s);
}

bool LuaGameScripts::load_script(const std::string& name, const Entry& entry, io::IStream& s) {
    auto made = create_script(entry.class_name);
    if (!made) return false;
    made->load(s);
    running_[name].script = std::move(made);
    return true;
}

void install_lua_game_scripts() {
    set_game_scripts_maker([](BrevinorGame& game) { return std::make_unique<LuaGameScripts>(game); });
}

}  // namespace kolta::fw_game::lw_engine
