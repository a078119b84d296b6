#pragma once
// The native side of the script classes Script, MiniGame and GlobalScript: instances
// are made by Lua (a Lua class derived from one of them) and driven by the engine
// through the callbacks below. A callback is looked up in the Lua class's member table;
// a name the class does not override runs the bound default. Every call goes through the
// runtime's protected call: an error is shown in the "Lua Error" box and reaches the
// caller as kolta::scripting::ScriptError, which the callbacks swallow except saving,
// loading and a game script's events. For the binding sources, the wrappers' owners and
// tests only: this header brings in luabind.
#include <luabind/luabind.hpp>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fw_game/lw_engine/objects/renderables/lua_object_controller.h"
#include "fw_game/lw_engine/objects/renderables/lua_renderables.h"
#include "fw_game/lw_engine/scenes/lua_script_faces.h"

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io
namespace kolta::fw_game {
class LuaControlWrapper;
class LuaNamedProperties;
class LuaProperties;
}  // namespace kolta::fw_game
namespace kolta::fw_game::logic {
class ActionSubscriptions;
class BaseGame;
struct BaseAction;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::lw_engine {

class LuaGraphicsWrapper;

// What a scene script needs of the scene object that runs it.
class LuaScriptOwner {
public:
    virtual ~LuaScriptOwner() = default;
    // Null while the owner is in no scene.
    virtual BrevinorScene* script_scene() const = 0;
    // 1 to 3.
    virtual std::string script_param(int index) const = 0;
    // The owner leaves its scene in its next update.
    virtual void remove_script() = 0;
    virtual void capture_object(const LuaObjectHandle& object) = 0;
    virtual void release_capture(const LuaObjectHandle& object) = 0;
    virtual void begin_rotate(const LuaObjectHandle& object, const math::Point2<float>& centre) = 0;
    virtual void end_rotate(const LuaObjectHandle& object) = 0;
    // Radians and radians per second.
    virtual void set_angle_target(const LuaObjectHandle& object, float angle, const math::Point2<float>& centre,
                                  float speed) = 0;
    virtual void reset_angle_target(const LuaObjectHandle& object) = 0;
    virtual bool have_angle_target(const LuaObjectHandle& object) const = 0;
};

// Reads the item name and the target's name from a "use_inventory_item" message; the
// owner of that message installs it. Without one the message reaches no script.
using UseInventoryItemReader =
    std::function<bool(const logic::BaseAction& action, std::string& item, std::string& object)>;
void set_use_inventory_item_reader(UseInventoryItemReader reader);

// Where mini-game scripts report their usage events; by default the web statistics.
using ScriptStatisticsSink = std::function<void(const std::string& event)>;
void set_script_statistics_sink(ScriptStatisticsSink sink);

class LuaScriptWrapperBase : public luabind::wrap_base {
public:
    LuaScriptWrapperBase() = default;
    virtual ~LuaScriptWrapperBase();
    LuaScriptWrapperBase(const LuaScriptWrapperBase&) = delete;
    LuaScriptWrapperBase& operator=(const LuaScriptWrapperBase&) = delete;

    virtual void on_create();
    virtual void on_attach();
    virtual void on_detach();
    virtual void on_update(float dt);
    virtual void on_mouse_move();
    virtual void on_lb_down();
    virtual void on_lb_up();
    // The surface is cut loose when the call returns.
    virtual void on_debug_draw(LuaGraphicsWrapper* g);
    // Nothing caught: a failure reaches whoever saves or loads the owner.
    virtual void save(io::OStream& stream);
    virtual void load(io::IStream& stream);

    // The engine adopts the Lua instance: a strong reference keeps it alive until the
    // engine releases it.
    void adopt();
    void release();
    bool update_failed() const { return update_failed_; }
    bool debug_draw_failed() const { return debug_draw_failed_; }

    // Whether the Lua class defines the name itself (or a Lua base does), or does not
    // know it at all; false for a bound function it did not override.
    bool have_lua_function_implementation(const char* name) const;

    // Calls the Lua method of the class (or its bound default); throws
    // std::runtime_error when there is neither, ScriptError when it fails.
    template <class... Args>
    luabind::object call_lua(const char* name, const Args&... args) const;

protected:
    // The Lua "save"/"load" pair or "serialize" with the stream's script wrapper.
    void save_lua_state(io::OStream& stream);
    void load_lua_state(io::IStream& stream);
    // Runs a callback, swallowing every failure.
    template <class... Args>
    void call_quietly(const char* name, const Args&... args) const;

private:
    bool update_failed_ = false;
    bool debug_draw_failed_ = false;
};

class LuaSceneScriptWrapper : public LuaScriptWrapperBase {
public:
    LuaSceneScriptWrapper();
    ~LuaSceneScriptWrapper() override;

    void on_attach() override;
    void on_detach() override;
    void on_update(float dt) override;
    void save(io::OStream& stream) override;
    void load(io::IStream& stream) override;
    virtual void on_button(const std::string& name);
    virtual void on_use_inventory_item(const std::string& item, const std::string& object);

    void set_owner(LuaScriptOwner* owner, std::string name) {
        owner_ = owner;
        name_ = std::move(name);
    }
    LuaScriptOwner* owner() const { return owner_; }
    const std::string& name() const { return name_; }
    std::string param(int index) const;
    BrevinorScene* scene() const;
    std::shared_ptr<LuaSceneWrapper> scene_face() const;
    bool listening() const { return listening_; }

    // The properties under "root/scenes/<scene>/lua_scripts/<name>[/<sub>]", one object
    // per name until the next detach; null without a scene.
    std::shared_ptr<LuaProperties> properties(const std::string& sub = "");
    void remove();

    std::shared_ptr<LuaRenderableWrapperBase> add_renderable(const std::string& resource);
    std::shared_ptr<LuaRenderableWrapperBase> add_game_renderable(const std::string& resource);
    std::shared_ptr<LuaRenderableWrapperBase> add_text_renderable();
    // Null for a renderable this script does not own.
    std::shared_ptr<LuaObjectController<LuaRenderableWrapperBase>> create_controller(
        const std::shared_ptr<LuaRenderableWrapperBase>& renderable);
    // Null when the scene holds no renderable object of that name.
    std::shared_ptr<LuaObjectController<RenderableSceneObject>> create_controller(const LuaObjectHandle& object);

    size_t renderables_count() const { return renderables_.size(); }
    size_t controllers_count() const { return renderable_controllers_.size() + object_controllers_.size(); }

protected:
    // Controllers advance and removed renderables leave.
    void advance_owned(float dt);
    void stop_listening();

private:
    std::shared_ptr<LuaRenderableWrapperBase> keep(std::shared_ptr<LuaRenderableWrapperBase> renderable);
    void handle_message(const logic::BaseAction& action);

    std::string name_ = "unknown";
    LuaScriptOwner* owner_ = nullptr;
    std::string pending_button_;
    bool listening_ = true;
    std::vector<std::shared_ptr<LuaRenderableWrapperBase>> renderables_;
    std::vector<std::shared_ptr<LuaObjectController<LuaRenderableWrapperBase>>> renderable_controllers_;
    std::vector<std::shared_ptr<LuaObjectController<RenderableSceneObject>>> object_controllers_;
    std::map<std::string, std::shared_ptr<LuaProperties>> properties_cache_;
    std::shared_ptr<logic::ActionSubscriptions> subscriptions_;
};

class LuaSceneMiniGameWrapper : public LuaSceneScriptWrapper {
public:
    LuaSceneMiniGameWrapper();
    ~LuaSceneMiniGameWrapper() override;

    void on_attach() override;
    void on_detach() override;
    void on_update(float dt) override;
    void save(io::OStream& stream) override;
    void load(io::IStream& stream) override;
    // A failure or an answer that is not a flag counts as true.
    virtual bool on_update_complete(float dt);
    virtual void on_complete();
    virtual bool can_complete() const;

    // False when complete already or not completable now.
    bool complete();
    bool is_complete() const { return completed_; }
    bool started() const { return started_; }
    bool completing() const { return completing_; }
    void check_enter_skip();

private:
    void try_start();
    void leave_mini_game();
    void finish_mini_game(bool by_script);
    void send(NamedProperties action);
    void report(const std::string& action) const;
    void handle_game_message(const logic::BaseAction& action);

    bool completed_ = false;
    bool started_ = false;
    bool completing_ = false;
    bool skipping_ = false;
    bool skip_requested_ = false;
    bool start_check_pending_ = true;
    std::shared_ptr<logic::ActionSubscriptions> game_subscriptions_;
};

class LuaGameScriptWrapper : public LuaScriptWrapperBase {
public:
    LuaGameScriptWrapper();
    ~LuaGameScriptWrapper() override;

    void on_attach() override;
    void on_detach() override;
    void on_update(float dt) override;
    void save(io::OStream& stream) override;
    void load(io::IStream& stream) override;
    // Errors travel on to the dispatcher's caller.
    void on_event(const std::string& name);
    void on_custom_event(const LuaNamedProperties* values);

    void set_game(logic::BaseGame* game) { game_ = game; }
    logic::BaseGame* game() const { return game_; }
    std::shared_ptr<LuaGameWrapper> game_face() const;
    void remove() { removed_ = true; }
    bool removed() const { return removed_; }

    std::shared_ptr<LuaRenderableWrapperBase> add_renderable(const std::string& resource);
    // Null when the handle holds no control.
    std::shared_ptr<LuaRenderableWrapperBase> add_control_renderable(const LuaControlWrapper& control);
    std::shared_ptr<LuaRenderableWrapperBase> add_text_renderable();
    std::shared_ptr<LuaObjectController<LuaRenderableWrapperBase>> create_controller(
        const std::shared_ptr<LuaRenderableWrapperBase>& renderable);
    // Outside attach nothing happens (logged).
    void listen_event(const std::string& type);
    void listen_custom_event(const std::string& name);

    size_t renderables_count() const { return renderables_.size(); }

private:
    std::shared_ptr<LuaRenderableWrapperBase> keep(std::shared_ptr<LuaRenderableWrapperBase> renderable);
    void handle_message(const logic::BaseAction& action);

    logic::BaseGame* game_ = nullptr;
    bool removed_ = false;
    std::vector<std::shared_ptr<LuaRenderableWrapperBase>> renderables_;
    std::vector<std::shared_ptr<LuaObjectController<LuaRenderableWrapperBase>>> controllers_;
    std::shared_ptr<logic::ActionSubscriptions> subscriptions_;
    std::shared_ptr<logic::ActionSubscriptions> custom_subscriptions_;
    std::set<std::string> custom_event_names_;
};

}  // namespace kolta::fw_game::lw_engine
