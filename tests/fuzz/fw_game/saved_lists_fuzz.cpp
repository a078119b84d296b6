// Reads arbitrary bytes as a saved game or scene: the version, the scene's name and the
// object list, whose count may come in the long form, with references to scenes and
// plain objects. The first byte chooses game or scene.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_scene.h"
#include "fw_game/registrations.h"
#include "kolta/factory.h"
#include "kolta/io/stream.h"

namespace {

class FuzzSceneObject : public kolta::fw_game::logic::BaseSceneObject {
public:
    void save(kolta::io::OStream& s) const override { s << value; }
    void load(kolta::io::IStream& s) override { s >> value; }
    uint32_t value = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static kolta::Factory<FuzzSceneObject, 2> factory("class kolta::fw_game::fuzz::SceneObject");
    kolta::fw_game::register_fw_game();
    if (size == 0) return 0;
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), std::ios::in);
    kolta::io::IStream stream(&buffer);
    stream.read_header();
    if (data[0] % 2) {
        kolta::fw_game::logic::BaseGame game;
        game.load(stream);
        game.update(0.01f);
    } else {
        kolta::fw_game::logic::BaseScene scene;
        scene.load(stream);
        scene.activate();
        scene.update(0.01f);
    }
    return 0;
}
