#include "verdane/samples/walks/scene_script_demo.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/log_channels.h"
#include "scripting/lua_state.h"
#include "scripting/lw_engine/lua_script_wrappers.h"
#include "scripting/lw_engine/script_objects.h"

namespace kolta::verdane {
namespace {

using namespace fw_game::lw_engine;

constexpr const char* kPrefix = "Scene scripts: ";

// Runs a script in the current scene as the engine's script objects will.
class DemoOwner final : public LuaScriptOwner {
public:
    DemoOwner(BrevinorScene* scene, std::string object) : scene_(scene), object_(std::move(object)) {}
    BrevinorScene* script_scene() const override { return scene_; }
    std::string script_param(int index) const override { return index == 1 ? object_ : std::string(); }
    void remove_script() override { removed = true; }
    void capture_object(const LuaObjectHandle&) override {}
    void release_capture(const LuaObjectHandle&) override {}
    void begin_rotate(const LuaObjectHandle&, const math::Point2<float>&) override {}
    void end_rotate(const LuaObjectHandle&) override {}
    void set_angle_target(const LuaObjectHandle&, float, const math::Point2<float>&, float) override {}
    void reset_angle_target(const LuaObjectHandle&) override {}
    bool have_angle_target(const LuaObjectHandle&) const override { return false; }

    bool removed = false;

private:
    BrevinorScene* scene_;
    std::string object_;
};

template <class T>
T* make_script(const char* prefix, const char* class_name, luabind::object& keep) {
    keep = create_script_object(prefix, class_name);
    T* made = script_wrapper_as<T>(keep);
    if (made) made->adopt();
    return made;
}

}  // namespace

bool run_scene_script_demo(fw_game::logic::BaseGameSession& session, BrevinorGame& game) {
    auto* scene = dynamic_cast<BrevinorScene*>(game.current_scene().get());
    if (!scripting::lua_state() || !scene) {
        kolta::channels::information().stream() << kPrefix << "no scripting or no scene\n";
        return false;
    }
    std::vector<std::string> events;
    set_script_statistics_sink([&events](const std::string& event) { events.push_back(event); });

    luabind::object lamp_object, puzzle_object, counter_object;
    DemoOwner lamp_owner(scene, "vase"), puzzle_owner(scene, "");
    auto* lamp = make_script<LuaSceneScriptWrapper>(scene_script_function_prefix, "SwingingLamp", lamp_object);
    auto* puzzle = make_script<LuaSceneMiniGameWrapper>(scene_script_function_prefix, "LampPuzzle", puzzle_object);
    auto* counter = make_script<LuaGameScriptWrapper>(game_script_function_prefix, "HintCounter", counter_object);
    if (!lamp || !puzzle || !counter) {
        set_script_statistics_sink({});
        kolta::channels::information().stream() << kPrefix << "the sample classes are missing\n";
        return false;
    }
    lamp->set_owner(&lamp_owner, "swinging_lamp");
    puzzle->set_owner(&puzzle_owner, "LampPuzzle");
    counter->set_game(&game);
    for (LuaScriptWrapperBase* script : {static_cast<LuaScriptWrapperBase*>(lamp),
                                         static_cast<LuaScriptWrapperBase*>(puzzle),
                                         static_cast<LuaScriptWrapperBase*>(counter)}) {
        script->on_create();
        script->on_attach();
    }
    auto vase = find_renderable_scene_object(*scene, "vase");
    const float start_angle = vase ? vase->angle() : 0.0f;
    float widest = 0;
    for (int frame = 0; frame < 200 && !puzzle_owner.removed; ++frame) {
        session.update(0.02f);
        lamp->on_update(0.02f);
        puzzle->on_update(0.02f);
        counter->on_update(0.02f);
        if (vase) widest = std::max(widest, std::fabs(vase->angle() - start_angle));
        if (frame == 10) lua_game_wrapper(&game)->press_hint_button();
    }
    kolta::channels::information().stream()
        << kPrefix << "SwingingLamp swung the vase up to " << std::lround(widest * 180 / 3.1415927f)
        << " degrees with " << lamp->controllers_count() << " controller and " << lamp->renderables_count()
        << " text renderable in " << scene->name() << '\n';
    std::string joined;
    for (const auto& event : events) joined += (joined.empty() ? "" : ", ") + event;
    kolta::channels::information().stream() << kPrefix << "LampPuzzle " << (puzzle->is_complete() ? "completed" : "running")
                                            << ", usage events: " << joined << '\n';
    lua_State* state = scripting::lua_state();
    counter_object.push(state);
    lua_getfield(state, -1, "presses");
    kolta::channels::information().stream() << kPrefix << "HintCounter heard " << lua_tointeger(state, -1)
                                            << " hint-button press\n";
    lua_pop(state, 2);
    for (LuaScriptWrapperBase* script : {static_cast<LuaScriptWrapperBase*>(lamp),
                                         static_cast<LuaScriptWrapperBase*>(puzzle),
                                         static_cast<LuaScriptWrapperBase*>(counter)})
        script->on_detach();
    set_script_statistics_sink({});
    return true;
}

}  // namespace kolta::verdane
