#include <climits>
#include <cstdio>
#include <exception>

#include "framework/fw_app_base.h"
#include "framework/paks/pak_interface.h"
#include "kolta/config/app_config.h"
#include "kolta/crash_dump.h"
#include "kolta/log_levels.h"
#include "platform/threads.h"
#include "resources/app.h"
#include "resources/app_version.h"
#include "verdane/game/verdane_app.h"
#include "verdane/registrations.h"

int main(int argc, char** argv) {
    // A close asked for during start-up waits until the window can take it.
    platform::hold_termination_signals();
    std::printf("Verdane 2 version %s build %s\n", kolta::fw::app_version(), kolta::fw::app_build());
    std::fflush(stdout);
    Fw::SetProcessCommandLine(argc, argv);
    // Before anything is written: a second start must leave the running game's logs,
    // publisher file and settings alone.
    if (!Fw::FwAppBase::ClaimSingleInstance(kolta::verdane::kProductName)) {
        Fw::FwAppBase::TellSecondInstance("Verdane 2");
        return Fw::kSecondInstanceExitCode;
    }
    kolta::verdane::register_libraries();
    // One update step of 10 ms unless the configuration says otherwise.
    kolta::fw::set_app_dt_default(0.01f);
    // Every channel is off until the configuration says "debug/@need_log".
    kolta::disable_log(7, INT_MIN + 1);
    Fw::SetModuleProductVersion(kolta::fw::app_version());
    // A crash leaves a report next to the game, named after it, the version and a serial.
    kolta::prepare_crash_dump(kolta::fw::app_version());
    kolta::install_dump_filter();
    try {
        GlobalPakInterface();
        kolta::verdane::VerdaneApp app;
        app.Init();
        platform::release_termination_signals();
        app.Start();
    } catch (const Fw::ProcessExit& exit) {
        return exit.code;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Verdane 2 stopped: %s\n", e.what());
        return 1;
    }
    return 0;
}
