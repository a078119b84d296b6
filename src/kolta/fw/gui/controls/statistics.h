#pragma once
// Where the GUI's usage-statistics events go (heat-map points of clicks). The usage
// statistics register their sink at start-up; until then events are dropped.
#include <string>

namespace kolta::fw {

class StatisticsSink {
public:
    virtual ~StatisticsSink() = default;
    // Queues one event line carrying the text.
    virtual void post(const std::string& text) = 0;
};

// Not owned; null drops events.
void set_statistics_sink(StatisticsSink* sink);
StatisticsSink* statistics_sink();
void post_statistics(const std::string& text);

}  // namespace kolta::fw
