#include "kolta/registrations.h"

#include "kolta/config/config_keys.h"
#include "kolta/fw_helpers/leak_report.h"
#include "kolta/log_channels.h"

namespace kolta {

void register_kolta() {
    channels::register_log_channels();
    fw::settings::register_config_keys();
    Fw::StartLeakTracking();
    // The HTTP library is not opened here: the first request opens and starts it.
}

}  // namespace kolta
