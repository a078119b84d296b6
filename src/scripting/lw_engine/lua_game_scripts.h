#pragma once
// The game's global scripts run in Lua: each entry is an instance of a class derived from
// "GlobalScript", made through the generated constructor function, created once, attached
// at the next update after it was added, loaded or detached, and erased when its script
// asks to be removed. In design mode each attached script draws through a debug
// renderable. Main thread only.
#include <map>
#include <memory>
#include <string>

#include "fw_game/base_renderable.h"
#include "fw_game/lw_engine/game/brevinor_game.h"

namespace kolta::fw_game::lw_engine {

class LuaGameScriptWrapper;
class LuaScriptWrapperBase;

// Draws what a script's on_debug_draw draws, while the script lives.
class LuaDebugDrawRenderable : public BaseRenderable {
public:
    explicit LuaDebugDrawRenderable(std::weak_ptr<LuaScriptWrapperBase> script) : script_(std::move(script)) {}
    void draw(Fw::Graphics& g) override;

private:
    std::weak_ptr<LuaScriptWrapperBase> script_;
};

class LuaGameScripts : public GameScripts {
public:
    explicit LuaGameScripts(BrevinorGame& game) : game_(&game) {}
    ~LuaGameScripts() override;

    // Nothing when the name runs already or the class makes no script.
    void add_script(const std::string& name, const std::string& class_name) override;
    void update(float dt) override;
    void on_mouse_move() override;
    void on_lb_down() override;
    void on_lb_up() override;
    void detach_all() override;

    // A new instance of the class, adopted and given the game; null when none can be made.
    std::shared_ptr<LuaGameScriptWrapper> create_script(const std::string& class_name);
    std::shared_ptr<LuaGameScriptWrapper> script(const std::string& name) const;

protected:
    void save_script(const std::string& name, io::OStream& s) const override;
    bool load_script(const std::string& name, const Entry& entry, io::IStream& s) override;
    void forget_scripts() override;

private:
    struct Running {
        std::shared_ptr<LuaGameScriptWrapper> script;
        std::weak_ptr<LuaDebugDrawRenderable> debug_renderable;
    };
    template <class Call>
    void for_attached(Call call);
    void take_debug_renderable(Running& running);
    void detach(const std::string& name, Running& running);

    BrevinorGame* game_;
    std::map<std::string, Running> running_;
};

// Makes every new engine game run its global scripts in Lua.
void install_lua_game_scripts();

}  // namespace kolta::fw_game::lw_engine
