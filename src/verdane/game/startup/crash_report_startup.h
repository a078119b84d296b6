#pragma once
// After a crash the next start offers the report the crash left, when a crash submit
// host ("web/@crash_submit_host") is configured; the player decides what is sent.
#include <memory>

namespace Fw {
class CrashReportFlow;
}
namespace kolta::fw {
class App;
}

namespace kolta::verdane {

// Once the per-user folder is known: a crash from here on leaves its report there.
void arm_crash_report(kolta::fw::App& app);
// Shows the offer when a report is left and a host is set; null otherwise. The flow
// must live while its dialogs do (the application's main loop).
std::unique_ptr<Fw::CrashReportFlow> offer_crash_report(kolta::fw::App& app);

}  // namespace kolta::verdane
