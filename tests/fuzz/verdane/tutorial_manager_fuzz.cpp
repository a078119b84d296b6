// Arbitrary bytes as the tutorial manager's saved block: positions, completion requests,
// pause flags, current tutorials and one farm dialog manager per screen. The manager then
// answers its questions and runs a frame without a screen stack.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "kolta/io/stream.h"
#include "verdane/dialogs/tutorial_manager.h"
#include "verdane/dialogs/vd_dialog_actions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kolta::verdane::register_dialog_classes();
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data), size), std::ios::in);
    kolta::io::IStream stream(&buffer);
    kolta::verdane::VDTutorialManager manager;
    manager.set_screen_source([] { return nullptr; });
    stream >> manager;
    (void)manager.tutor_position("root/tutorials/a");
    (void)manager.is_game_paused();
    (void)manager.completion_requested();
    manager.update(0);
    return 0;
}
