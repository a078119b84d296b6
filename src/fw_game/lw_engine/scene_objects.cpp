#include "fw_game/lw_engine/scene_objects.h"

#include <algorithm>
#include <cmath>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/lw_engine/brevinor_scene.h"
#include "fw_game/lw_engine/paths.h"
#include "fw_game/lw_engine/saved_blocks.h"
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

void BrevinorSceneInputHandler::save(io::OStream& s) const { s << uint32_t(0); }

void BrevinorSceneInputHandler::load(io::IStream& s) {
    uint32_t version = 0;
    s >> version;
}

}  // namespace kolta::fw_game::lw_engine
