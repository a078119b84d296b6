#pragma once
// The farm game's start-up and shut-down: the version text for crash reports, the log
// closed until the configuration opens it, the application made, initialised and run,
// and the full-screen option stored at the end. Every error is reported once and ends
// the run with a non-zero code after what shut-down can still do. Main thread only.
#include <functional>

namespace kolta::verdane {

class App;

// 0 after a normal end; 1 after an error (reported in a message box, or in the log
// without a display); the second-instance code when the game already runs. The hook,
// when given, runs in place of the main loop (tests).
int game_main(const std::function<void(App&)>& run = {});

// Runs a start-up step under the top-level guard: an exception is reported once and
// turns into exit code 1.
int guarded(const std::function<int()>& body);

}  // namespace kolta::verdane
