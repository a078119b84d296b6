#include "verdane/game/startup/crash_report_startup.h"

#include <filesystem>

#include "framework/crash/crash_report_flow.h"
#include "framework/http/http_transfer.h"
#include "kolta/config/config_keys.h"
#include "kolta/failures/crash_dump.h"
#include "kolta/log_channels.h"
#include "resources/app.h"
#include "resources/app_paths.h"
#include "resources/app_version.h"
#include "verdane/game/startup/farm_paths.h"

namespace kolta::verdane {

void arm_crash_report(kolta::fw::App& app) {
    const std::string folder = kolta::fw::user_file_path("");
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Named after the program, the version and a serial, in the player's own folder: an
    // installed program's folder may not be writable.
    kolta::prepare_crash_dump(version_text().c_str(), folder);
    app.ArmCrashReport(folder);
}

std::unique_ptr<Fw::CrashReportFlow> offer_crash_report(kolta::fw::App& app) {
    const std::string host = kolta::fw::settings::config_keys().web_crash_submit_host.get();
    Fw::CrashReportFlow::Host dialogs{[&app](Fw::Dialog* dialog) { app.AddDialog(dialog); },
                                      [&app](int id) { app.KillDialog(id, true, true); }};
    auto flow = Fw::MakeCrashReportFlow(std::move(dialogs), Fw::GetHTTPTransfer(), kolta::fw::user_file_path(""),
                                        host, app.GetProductName(), kolta::fw::app_version());
    if (flow) {
        kolta::channels::information().stream() << "Crash report: the last run's report is offered for sending\n";
        flow->Start();
    }
    return flow;
}

}  // namespace kolta::verdane
