#pragma once
// The farm game's start-up and shut-down: the version text for crash reports, the log
// closed until the configuration opens it, the application made, initialised and run,
// and the full-screen option stored at the end. Every error is reported once and ends
// the run with a non-zero code after what shut-down can still do. Main thread only.
#include <exception>
#include <functional>
#include <memory>

namespace kolta::verdane {

class App;

// 0 after a normal end; 1 after an error (reported in a message box, or in the log
// without a display); the second-instance code when the game already runs.
int game_main();

// What tests put in place of the main loop and of the message box.
struct RunHooks {
    std::function<void(App&)> run;
    std::function<void(const std::exception&)> report;
};

// Initialises the application, runs its loop with the difficulty settings current and
// shuts it down: the full-screen option is stored and, in survey mode, the survey page
// opens, also after an error in the loop, which is reported once and gives 1. While its own
// loop runs, a termination signal that the loop does not take up within a second is
// logged and ends the process at once, without saving.
int run_game(std::unique_ptr<App> app, const RunHooks& hooks = {});

// The main loop's sign of life, once per update, for the watch that ends the game when a
// termination signal is not taken up within a second (platform/termination_watch.h; only
// run_game's own loop is watched).
void main_loop_beat();

// Runs a start-up step under the top-level guard: an exception is reported once and
// turns into exit code 1.
int guarded(const std::function<int()>& body);

}  // namespace kolta::verdane
