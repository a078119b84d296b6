#pragma once
// How a panel follows the catalogue action "switch_interface_mode": the action lists the
// interface modes that keep their panels on screen. Main thread only.
#include <functional>
#include <string>

namespace kolta::fw_game::lw_engine {

// The ";"-list of modes (blanks around items trimmed) names the mode.
bool interface_modes_name(const std::string& modes, const std::string& mode);

// A panel kept detached while the list does not name its mode: attach runs when the list
// names it and the panel is detached, detach when it does not and the panel is attached;
// detached follows.
void follow_interface_mode(const std::string& modes, const std::string& mode, bool& detached,
                           const std::function<void()>& attach, const std::function<void()>& detach);

}  // namespace kolta::fw_game::lw_engine
