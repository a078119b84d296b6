#include "platform/sdl/box_process.h"

#include <SDL.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/termination_watch.h"

extern char** environ;

namespace platform {

namespace {

// The box's request travels in the environment of the new process; the first names the
// game's process and puts the program in its box mode.
constexpr const char* kBoxParentVariable = "KOLTA_BOX_PARENT";
constexpr const char* kBoxFlagsVariable = "KOLTA_BOX_FLAGS";
constexpr const char* kBoxCaptionVariable = "KOLTA_BOX_CAPTION";
constexpr const char* kBoxTextVariable = "KOLTA_BOX_TEXT";
// One line a button: its id, its flags and its text, separated by commas.
constexpr const char* kBoxButtonsVariable = "KOLTA_BOX_BUTTONS";
constexpr const char* kBoxVariablePrefix = "KOLTA_BOX_";

constexpr int kBoxExitClosed = 254;
constexpr int kBoxExitNotShown = 255;
constexpr std::chrono::milliseconds kBoxWaitLook{20};

// In the box's process, which leads a process group of its own: the group goes (SDL may
// have started a process of its own for the box), then the process.
void end_box_group(int) {
    if (getpgrp() == getpid()) kill(0, SIGKILL);
    _exit(kBoxExitNotShown);
}

const char* box_variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

[[noreturn]] void serve_box(pid_t game) {
    // The game's end ends the box: the system signals it when the game's process is gone,
    // also when it was killed; a game gone before that was set is seen here.
    struct sigaction action {};
    action.sa_handler = end_box_group;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != game || getpgrp() != getpid()) end_box_group(0);

    std::vector<std::string> texts;
    std::vector<SDL_MessageBoxButtonData> buttons;
    const std::string lines = box_variable(kBoxButtonsVariable);
    std::size_t start = 0;
    while (start < lines.size()) {
        const std::size_t end = std::min(lines.find('\n', start), lines.size());
        const std::string line = lines.substr(start, end - start);
        start = end + 1;
        const std::size_t first = line.find(','), second = line.find(',', first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;
        SDL_MessageBoxButtonData button{};
        button.buttonid = std::atoi(line.substr(0, first).c_str());
        const std::string button_flags = line.substr(first + 1, second - first - 1);
        button.flags = static_cast<Uint32>(std::strtoul(button_flags.c_str(), nullptr, 10));
        texts.push_back(line.substr(second + 1));
        buttons.push_back(button);
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) buttons[i].text = texts[i].c_str();
    const auto flags = static_cast<Uint32>(std::strtoul(box_variable(kBoxFlagsVariable), nullptr, 10));
    const std::string caption = box_variable(kBoxCaptionVariable), text = box_variable(kBoxTextVariable);
    if (buttons.empty()) {
        _exit(SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(), nullptr) == 0 ? 0 : kBoxExitNotShown);
    }
    SDL_MessageBoxData box{};
    box.flags = flags;
    box.title = caption.c_str();
    box.message = text.c_str();
    box.numbuttons = static_cast<int>(buttons.size());
    box.buttons = buttons.data();
    int chosen = -1;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) _exit(kBoxExitNotShown);
    _exit(chosen < 0 || chosen >= kBoxExitClosed ? kBoxExitClosed : chosen);
}

// Before the program's own start (and its static objects): a process started in box mode
// shows the box and ends.
__attribute__((constructor(101))) void enter_box_mode() {
    const char* game = std::getenv(kBoxParentVariable);
    if (game && *game) serve_box(static_cast<pid_t>(std::atol(game)));
}

// Ends the box's group and takes its status.
void end_box(pid_t box) {
    kill(-box, SIGKILL);
    kill(box, SIGKILL);
    int status = 0;
    while (waitpid(box, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

int show_box_process(const BoxRequest& request) {
    std::vector<std::string> environment;
    for (char** entry = environ; entry && *entry; ++entry) {
        if (std::strncmp(*entry, kBoxVariablePrefix, std::strlen(kBoxVariablePrefix)) != 0)
            environment.emplace_back(*entry);
    }
    std::string buttons;
    for (const BoxButton& button : request.buttons)
        buttons += std::to_string(button.id) + "," + std::to_string(button.flags) + "," + button.text + "\n";
    environment.push_back(std::string(kBoxParentVariable) + "=" + std::to_string(getpid()));
    environment.push_back(std::string(kBoxFlagsVariable) + "=" + std::to_string(request.flags));
    environment.push_back(std::string(kBoxCaptionVariable) + "=" + request.caption);
    environment.push_back(std::string(kBoxTextVariable) + "=" + request.text);
    environment.push_back(std::string(kBoxButtonsVariable) + "=" + buttons);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    char name[] = "message box";
    char* argv[] = {name, nullptr};

    // A group of its own, with the signals as a new program has them, and no descriptor
    // of the game's (the lock, the window's connection) but the standard ones.
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_t actions;
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t none, defaults;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigemptyset(&defaults);
    for (const int signal_number : {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGCHLD}) sigaddset(&defaults, signal_number);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t box = -1;
    const int failed = posix_spawn(&box, "/proc/self/exe", &actions, &attributes, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (failed != 0) return kBoxNotShown;

    for (;;) {
        int status = 0;
        const pid_t ended = waitpid(box, &status, WNOHANG);
        if (ended == box) {
            if (!WIFEXITED(status)) return kBoxNotShown;
            const int code = WEXITSTATUS(status);
            return code == kBoxExitNotShown ? kBoxNotShown : code == kBoxExitClosed ? kBoxClosed : code;
        }
        if (ended < 0 && errno != EINTR) return kBoxNotShown;
        // A termination signal closes the box: the game takes the close up.
        if (TerminationWatch::signal_seen()) {
            end_box(box);
            return kBoxNotShown;
        }
        std::this_thread::sleep_for(kBoxWaitLook);
    }
}

}  // namespace platform
