#include "fw_game/lw_engine/game_objects/interface_modes.h"

#include <algorithm>

#include "kolta/string_helpers.h"

namespace kolta::fw_game::lw_engine {

bool interface_modes_name(const std::string& modes, const std::string& mode) {
    const auto list = split_semicolon_list(modes);
    return std::find(list.begin(), list.end(), mode) != list.end();
}

void follow_interface_mode(const std::string& modes, const std::string& mode, bool& detached,
                           const std::function<void()>& attach, const std::function<void()>& detach) {
    const bool wanted = interface_modes_name(modes, mode);
    if (wanted && detached) {
        attach();
        detached = false;
    } else if (!wanted && !detached) {
        detach();
        detached = true;
    }
}

}  // namespace kolta::fw_game::lw_engine
