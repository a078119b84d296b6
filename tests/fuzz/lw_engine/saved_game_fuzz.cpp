// Reads arbitrary bytes as the scene engine's saved-game file with every engine class
// registered: the stream header, the file version, the game and the two blocks behind it.
// A game that loads is saved again.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>

#include "fw_game/logic/base_game.h"
#include "fw_game/lw_engine/game/class_registry.h"
#include "fw_game/lw_engine/game/game_session.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kolta::fw_game::lw_engine::register_engine_classes();
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data), size), std::ios::in);
    try {
        kolta::io::IStream stream(&buffer);
        stream.read_header();
        auto game = kolta::fw_game::lw_engine::read_saved_game(stream);
        if (!game) return 0;
        std::stringbuf out_buffer;
        kolta::io::OStream out(&out_buffer);
        out.write_header();
        out << game;
    } catch (const std::exception&) {
    }
    return 0;
}
