// Reads arbitrary bytes as a saved engine scene with every engine class registered: the
// stream header, then one shared reference to a scene. A scene that loads is updated and
// saved again.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fw_game/lw_engine/game/class_registry.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/io/ptr_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kolta::fw_game::lw_engine::register_engine_classes();
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data), size), std::ios::in);
    std::shared_ptr<kolta::fw_game::lw_engine::BrevinorScene> scene;
    {
        kolta::io::IStream stream(&buffer);
        stream.read_header();
        stream >> scene;
    }
    if (!scene) return 0;
    scene->update(0.1f);
    std::stringbuf out_buffer;
    kolta::io::OStream out(&out_buffer);
    out.write_header();
    out << scene;
    return 0;
}
