#include "fw_game/lw_engine/objects/core/scene_objects.h"

#include <algorithm>
#include <cmath>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_slot_game_object.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"

namespace kolta::fw_game::lw_engine {

void ScriptSceneObject::save(io::OStream& s) const {
    s << uint32_t(0);
    LWSceneObject::save(s);
}

void ScriptSceneObject::load(io::IStream& s) {
    uint32_t version = 0;
    s >> version;
    LWSceneObject::load(s);
}

}  // namespace kolta::fw_game::lw_engine
