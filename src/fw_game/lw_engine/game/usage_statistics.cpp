#include "fw_game/lw_engine/game/usage_statistics.h"

#include "kolta/fw/web_statistics.h"

namespace kolta::fw_game::lw_engine {

namespace {

std::function<void(const std::string&)>& hook() {
    static std::function<void(const std::string&)> value;
    return value;
}

}  // namespace

void post_usage_statistics(const std::string& text) {
    if (hook())
        hook()(text);
    else
        kolta::fw::WebStatistics::instance().post(text);
}

void set_usage_statistics_hook(std::function<void(const std::string&)> value) { hook() = std::move(value); }

}  // namespace kolta::fw_game::lw_engine
