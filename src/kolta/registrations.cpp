#include "kolta/registrations.h"

#include "kolta/config/config_keys.h"
#include "kolta/curl_global_init.h"
#include "kolta/fw_helpers/leak_report.h"
#include "kolta/log_channels.h"

namespace kolta {

void register_kolta() {
    channels::register_log_channels();
    fw::settings::register_config_keys();
    Fw::StartLeakTracking();
    // Before any thread may make its first request.
    CurlGlobalInit{};
}

}  // namespace kolta
