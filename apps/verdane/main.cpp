#include <cstdio>
#include <filesystem>
#include <system_error>

#include "framework/fw_app_base.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/threads.h"
#include "resources/app_version.h"
#include "verdane/game/startup/game_main.h"

int main(int argc, char** argv) {
    // The game's message boxes are this program started anew to show one.
    if (int code = 0; platform::run_message_box_mode(argc, argv, code)) return code;
    // A close asked for during start-up waits until the window can take it.
    platform::hold_termination_signals();
    std::printf("Verdane 2 version %s build %s\n", kolta::fw::app_version(), kolta::fw::app_build());
    std::fflush(stdout);
    // The publisher files and the data lie beside the program, wherever it was started from.
    const std::filesystem::path program = platform::executable_path();
    std::error_code ignored;
    if (!program.empty()) std::filesystem::current_path(program.parent_path(), ignored);
    Fw::SetProcessCommandLine(argc, argv);
    return kolta::verdane::game_main();
}
