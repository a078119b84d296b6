#include "verdane/registrations.h"

#include "fw_game/lw_engine/registrations.h"
#include "fw_game/registrations.h"
#include "kolta/registrations.h"

namespace kolta::verdane {

void register_libraries() {
    register_kolta();
    fw_game::register_fw_game();
    fw_game::lw_engine::register_lw_engine();
}

}  // namespace kolta::verdane
