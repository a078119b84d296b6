#include <cstdio>
#include <filesystem>
#include <system_error>

#include "framework/fw_app_base.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/threads.h"
#include "platform/window_system.h"
#include "resources/app_version.h"
#include "verdane/game/startup/game_main.h"

int main(int argc, char** argv) {
    // The game's message boxes are this program started anew to show one.
    if (int code = 0; platform::run_message_box_mode(argc, argv, code)) return code;
    // No thread works until the window system has started, which may fork a helper process.
    platform::expect_window_system();
    // A close asked for during start-up waits until the window can take it.
    platform::hold_termination_signals();
    // The launcher's and the desktop entry's name, whatever the program's file is called.
    platform::set_window_class("verdane2");
    std::printf("Verdane 2 version %s build %s\n", kolta::fw::app_version(), kolta::fw::app_build());
    std::fflush(stdout);
    // The publisher files and the data are read from their folder, wherever the game was
    // started from: beside the program, or where the installation put them.
    const std::string data = platform::data_directory();
    std::error_code ignored;
    if (!data.empty()) std::filesystem::current_path(data, ignored);
    Fw::SetProcessCommandLine(argc, argv);
    return kolta::verdane::game_main();
}
