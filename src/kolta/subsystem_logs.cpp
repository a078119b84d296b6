#include "kolta/subsystem_logs.h"

#include "kolta/file_paths.h"
#include "kolta/log_folder.h"

namespace kolta {
namespace {

// In the logs' folder when one is set, else beside the executable; the file name alone
// when the executable's folder is unknown; none with the log files off.
LogStream* log_beside_executable(const char* file_name) {
    if (log_files_off()) return make_log_stream({}, mode::out | mode::trunc);
    const std::string set = log_folder();
    const std::string folder = set.empty() ? module_folder() : set;
    return make_log_stream(folder.empty() ? std::string(file_name) : folder + "/" + file_name,
                           mode::out | mode::trunc);
}

}  // namespace

#define KOLTA_LOG_STREAM(function, file)                                  \
    LogStream* function() {                                               \
        static LogStream* stream = log_beside_executable(file);           \
        return stream;                                                    \
    }

KOLTA_LOG_STREAM(d3d_log_stream, "d3d.log")
KOLTA_LOG_STREAM(d3d_texture_log_stream, "d3d_texture.log")
KOLTA_LOG_STREAM(d3d_texture_errors_log_stream, "d3d_texture_errs.log")
KOLTA_LOG_STREAM(product_log_stream, "product.log")
KOLTA_LOG_STREAM(vegetation_log_stream, "vegetation.log")

#undef KOLTA_LOG_STREAM

namespace channels {

#define KOLTA_CHANNEL(function, ...)                         \
    LogChannel& function() {                                 \
        static auto* channel = new LogChannel(__VA_ARGS__);  \
        return *channel;                                     \
    }

KOLTA_CHANNEL(d3d, d3d_log_stream, 4)
KOLTA_CHANNEL(d3d_texture, d3d_texture_log_stream(), std::string("d3d_texture"), 4)
KOLTA_CHANNEL(d3d_texture_err, d3d_texture_errors_log_stream(), std::string("d3d_texture_err"), 4)
KOLTA_CHANNEL(product, product_log_stream(), std::string("Product"), 4)
KOLTA_CHANNEL(vegetation, vegetation_log_stream(), std::string("Vegetation"), 4)

#undef KOLTA_CHANNEL

}  // namespace channels
}  // namespace kolta
