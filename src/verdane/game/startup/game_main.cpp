#include "verdane/game/startup/game_main.h"

#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>

#include "framework/fw_app_base.h"
#include "framework/paks/pak_interface.h"
#include "kolta/config/app_config.h"
#include "kolta/failures/crash_dump.h"
#include "kolta/exception.h"
#include "kolta/profiler.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/termination_watch.h"
#include "platform/threads.h"
#include "resources/app_version.h"
#include "verdane/game/profiles/difficult_settings.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/startup/survey_url.h"
#include "verdane/game/startup/game_keys.h"
#include "verdane/game/profiles/user_options.h"
#include "verdane/game/app/verdane_app.h"
#include "verdane/registrations.h"
#include "kolta/config/config_keys.h"
#include "kolta/file_helpers.h"
#include "kolta/fw_helpers/leak_report.h"
#include "kolta/log_channels.h"
#include "kolta/log_folder.h"

namespace kolta::verdane {

int guarded(const std::function<int()>& body) {
    try {
        return body();
    } catch (const Fw::ProcessExit& exit) {
        return exit.code;
    } catch (const std::exception& e) {
        report_error(e);
        std::fprintf(stderr, "Verdane 2 stopped: %s\n", e.what());
        return 1;
    } catch (...) {
        report_error("An unknown error stopped the game.", "Error");
        std::fprintf(stderr, "Verdane 2 stopped by an unknown error\n");
        return 1;
    }
}

namespace {

std::atomic<platform::TerminationWatch*> g_watch{nullptr};

// Said from the watch's thread while the main thread is stuck.
void report_overdue_close() {
    try {
        kolta::channels::warning().stream()
            << "Closing: the game did not answer the termination signal in time (a script or the "
               "game's code did not come back); it ends now without saving\n";
    } catch (...) {
    }
    std::fprintf(stderr, "Verdane 2 ended without saving: the termination signal was not answered\n");
}

// The whole text of a message box that showed only its start.
void log_box_text(const std::string& caption, const std::string& text) {
    try {
        kolta::channels::warning().stream() << "The message box \"" << caption
                                            << "\" showed its text cut; the whole text:\n" << text << '\n';
    } catch (...) {
    }
}

// What shut-down does after the loop, also after an error: the screen mode is kept for
// the next start and, in survey mode, the survey page opens.
void shut_down(App& app) {
    ProfileBlock block("Shutdown");
    set_full_screen_option(!app.IsActuallyWindowed());
    if (fw::settings::config_keys().survey_mode_survey_mode_enabled.get() && kolta::file_exists("survey.url"))
        open_survey_url("survey.url");
}

}  // namespace

int game_main() {
    return guarded([&]() -> int {
        // The logs and the leak report go to the player's state folder: nothing of a plain
        // run is written beside the program, which may be a read-only installation.
        const std::string logs = platform::user_state_home() + "/Koltrane93/" + kProductName;
        std::error_code made, ignored;
        std::filesystem::create_directories(logs, made);
        if (std::filesystem::is_directory(logs, ignored)) {
            set_log_folder(logs);
        } else {
            // Never elsewhere: an installed game would write them into the folder it was
            // started from.
            std::fprintf(stderr, "Verdane 2: the log folder %s cannot be made (%s); the game keeps no logs\n",
                         logs.c_str(), made ? made.message().c_str() : "not a folder");
            turn_log_files_off();
        }
        platform::set_message_box_log(&log_box_text);
        ProfileBlock block("main");
        if (!Fw::FwAppBase::ClaimSingleInstance(kProductName)) {
            Fw::FwAppBase::TellSecondInstance("Verdane 2");
            return Fw::kSecondInstanceExitCode;
        }
        register_libraries();
        // One update step of 10 ms unless the configuration says otherwise.
        fw::set_app_dt_default(0.01f);
        // Until the configuration says "debug/@need_log", the log keeps what a player's bug
        // report needs (errors, warnings, the start's summary) and no leak report is written.
        channels::limit_log_to_summary();
        Fw::StopLeakTracking();
        Fw::SetModuleProductVersion(fw::app_version());
        // The crash report's file is reserved once the per-user folder is known (the
        // application's start-up); the handlers are in place from here on.
        install_dump_filter();
        GlobalPakInterface();
        return run_game(std::make_unique<App>());
    });
}

void main_loop_beat() {
    if (platform::TerminationWatch* watch = g_watch.load()) watch->beat();
}

int run_game(std::unique_ptr<App> app, const RunHooks& hooks) {
    int code = 0;
    bool ran = false;
    try {
        // Made before the start-up, whose patch scripts may not come back: a signal held
        // back meanwhile still ends the game once its grace is over.
        std::unique_ptr<platform::TerminationWatch> watch;
        if (!hooks.run)
            watch = std::make_unique<platform::TerminationWatch>(platform::TerminationWatch::kGrace,
                                                                 report_overdue_close, 0,
                                                                 platform::TerminationWatch::kBusyGrace);
        struct ClearedSlot {
            ~ClearedSlot() { g_watch = nullptr; }
        } slot;
        g_watch = watch.get();
        app->Init();
        if (watch) watch->take_signals();
        platform::release_termination_signals();
        ran = true;
        // The difficulty factors exist while the loop runs.
        DifficultSettings difficulty;
        CurrentDifficult current(difficulty);
        if (hooks.run)
            hooks.run(*app);
        else
            app->Start();
        // The loop is over: what follows (saving among it) takes its time.
        if (watch) watch->disarm();
    } catch (const Fw::ProcessExit&) {
        throw;
    } catch (const std::exception& e) {
        // Reported once; what shut-down can do still runs.
        if (hooks.report)
            hooks.report(e);
        else
            report_error(e);
        std::fprintf(stderr, "Verdane 2 stopped: %s\n", e.what());
        code = 1;
    }
    if (ran) shut_down(*app);
    // A replay that met a damaged record ends as a failed run.
    if (code == 0) code = app->RunExitCode();
    {
        ProfileBlock reset("app.reset");
        app.reset();
    }
    return code;
}

}  // namespace kolta::verdane
