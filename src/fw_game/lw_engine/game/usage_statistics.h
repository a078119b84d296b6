#pragma once
// The scene engine's usage-statistics events go through one call, so that tests can read
// them without the process-wide sender. Main thread only.
#include <functional>
#include <string>

namespace kolta::fw_game::lw_engine {

// Queues the event with the process-wide usage statistics (nothing while they are off).
void post_usage_statistics(const std::string& text);
// Tests receive the events instead; an empty function restores the sender.
void set_usage_statistics_hook(std::function<void(const std::string&)> hook);

}  // namespace kolta::fw_game::lw_engine
