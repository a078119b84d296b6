#include "fw_game/lw_engine/scenes/script_host.h"

namespace kolta::fw_game::lw_engine {

namespace {

SceneScriptHost*& host() {
    static SceneScriptHost* value = nullptr;
    return value;
}

}  // namespace

SceneScriptHost* scene_script_host() { return host(); }
void set_scene_script_host(SceneScriptHost* value) { host() = value; }

}  // namespace kolta::fw_game::lw_engine
