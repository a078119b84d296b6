#include "kolta/log_channels.h"

#include <mutex>
#include <set>

#include "kolta/subsystem_logs.h"

namespace kolta::channels {

// Each channel is made on first use and never destroyed, so code running at exit may
// still log.
#define KOLTA_CHANNEL(function, ...)              \
    LogChannel& function() {                      \
        static auto* channel = new LogChannel(__VA_ARGS__); \
        return *channel;                          \
    }

KOLTA_CHANNEL(error, default_log_stream, 1)
KOLTA_CHANNEL(warning, default_log_stream, 2)
KOLTA_CHANNEL(information, default_log_stream, 4)
KOLTA_CHANNEL(summary, default_log_stream, 4, summary_level)
KOLTA_CHANNEL(exception, std::string("exception"), 1)
KOLTA_CHANNEL(io_error, std::string("kolta.io"), 1)
KOLTA_CHANNEL(io_warning, std::string("kolta.io"), 2)
KOLTA_CHANNEL(io_information, std::string("kolta.io"), 4)
KOLTA_CHANNEL(assertion_error, std::string("assertion"), 1)
KOLTA_CHANNEL(assertion_information, std::string("assertion"), 4)
KOLTA_CHANNEL(screen_system, std::string("ScreenSystem"), 4)
KOLTA_CHANNEL(path_manager, std::string("RedUraZozared.PathManager"), 4)

#undef KOLTA_CHANNEL

void limit_log_to_summary() { disable_log(4, summary_level + 1); }

void warn_once(const std::string& line) { tell_once(warning(), line, line); }

void tell_once(LogChannel& channel, const std::string& key, const std::string& line) {
    static std::mutex lock;
    static std::set<std::string> told;
    std::lock_guard<std::mutex> guard(lock);
    if (told.insert(key).second) channel.stream() << line << '\n';
}

void register_log_channels() {
    for (LogChannel& (*channel)() : {error, warning, information, summary, exception, io_error, io_warning, io_information,
                                     assertion_error, assertion_information, screen_system, path_manager, d3d,
                                     d3d_texture, d3d_texture_err, product, vegetation})
        channel();
}

}  // namespace kolta::channels
