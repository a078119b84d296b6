#include "kolta/fw/gui/controls/statistics.h"

namespace kolta::fw {

namespace {
StatisticsSink* g_sink = nullptr;
}

void set_statistics_sink(StatisticsSink* sink) { g_sink = sink; }
StatisticsSink* statistics_sink() { return g_sink; }

void post_statistics(const std::string& text) {
    if (g_sink) g_sink->post(text);
}

}  // namespace kolta::fw
