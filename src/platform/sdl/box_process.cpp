#include "platform/sdl/box_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "platform/sdl/box_window.h"
#include "platform/termination_watch.h"

extern char** environ;

namespace platform {

namespace {

// argv[1] of a box's process; argv[2] is the game's process id.
constexpr const char* kBoxArgument = "--message-box";
// The box reads its request on its standard input and writes its answer here.
constexpr int kAnswerDescriptor = 3;
constexpr const char* kAnswerPrefix = "box answer ";
constexpr int kRequestWaitMilliseconds = 10000;
constexpr int kBoxWaitLookMilliseconds = 20;

std::atomic<bool> g_serving{false};
std::mutex g_give_up_lock;
std::function<bool()> g_give_up;

bool box_given_up() {
    std::function<bool()> give_up;
    {
        std::lock_guard<std::mutex> guard(g_give_up_lock);
        give_up = g_give_up;
    }
    return give_up && give_up();
}
std::atomic<void (*)(const std::string&, const std::string&)> g_log{nullptr};

// In the box's process, which leads a process group of its own: the group goes, then the
// process.
void end_box_group(int) {
    if (getpgrp() == getpid()) kill(0, SIGKILL);
    _exit(2);
}

void write_answer(const BoxAnswer& answer) {
    char line[64];
    const int length = std::snprintf(line, sizeof line, "%s%d %d\n", kAnswerPrefix, answer.choice, answer.cut ? 1 : 0);
    if (length > 0) (void)!write(kAnswerDescriptor, line, static_cast<std::size_t>(length));
}

// The request from standard input: whole, or false when it does not come in time or
// does not read.
bool read_request(BoxRequest& request) {
    std::string bytes;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRequestWaitMilliseconds);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd entry{STDIN_FILENO, POLLIN, 0};
        const int ready = poll(&entry, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        char block[16384];
        const ssize_t got = read(STDIN_FILENO, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        bytes.append(block, static_cast<std::size_t>(got));
        const BoxDecoded decoded = decode_box_request(bytes, request);
        if (decoded != BoxDecoded::partial) return decoded == BoxDecoded::whole;
    }
}

[[noreturn]] void serve_box(pid_t game) {
    struct sigaction action {};
    action.sa_handler = end_box_group;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);
    // Only a box the game started: a group of its own, the game its parent.
    if (getppid() != game || getpgrp() != getpid()) _exit(2);
    BoxRequest request;
    BoxAnswer answer{kBoxNotShown, false};
    if (read_request(request)) answer = run_box_window(request, STDIN_FILENO);
    write_answer(answer);
    // Nothing of the program's own clean-up: it never started.
    _exit(0);
}

// A pipe whose ends lie above the standard descriptors and the answer's, closed on exec.
bool make_pipe(int ends[2]) {
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    for (int i = 0; i < 2; ++i) {
        if (ends[i] > kAnswerDescriptor) continue;
        const int moved = fcntl(ends[i], F_DUPFD_CLOEXEC, kAnswerDescriptor + 1);
        close(ends[i]);
        ends[i] = moved;
    }
    if (ends[0] >= 0 && ends[1] >= 0) return true;
    if (ends[0] >= 0) close(ends[0]);
    if (ends[1] >= 0) close(ends[1]);
    return false;
}

// Writes what the pipe takes now of bytes from done on; false when its reader is gone.
// SIGPIPE is held back in this thread meanwhile, and one the write raised is taken.
bool write_some(int fd, const std::string& bytes, std::size_t& done) {
    sigset_t pipe_signal, kept, pending;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_signal, &kept);
    sigpending(&pending);
    const bool was_pending = sigismember(&pending, SIGPIPE);
    bool open = true;
    while (done < bytes.size()) {
        const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote > 0) {
            done += static_cast<std::size_t>(wrote);
            continue;
        }
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0 && errno == EPIPE) {
            open = false;
            if (!was_pending) {
                const timespec none{};
                sigtimedwait(&pipe_signal, nullptr, &none);
            }
        }
        break;
    }
    pthread_sigmask(SIG_SETMASK, &kept, nullptr);
    return open;
}

// Ends the box's group and takes its status.
void end_box(pid_t box) {
    kill(-box, SIGKILL);
    kill(box, SIGKILL);
    int status = 0;
    while (waitpid(box, &status, 0) < 0 && errno == EINTR) {
    }
}

BoxAnswer read_answer(int fd) {
    std::string text;
    char block[256];
    for (;;) {
        const ssize_t got = read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || text.size() > 4096) break;
        text.append(block, static_cast<std::size_t>(got));
    }
    BoxAnswer answer{kBoxNotShown, false};
    const std::size_t at = text.find(kAnswerPrefix);
    int choice = 0, cut = 0;
    if (at != std::string::npos && std::sscanf(text.c_str() + at + std::strlen(kAnswerPrefix), "%d %d", &choice, &cut) == 2)
        answer = {choice, cut != 0};
    return answer;
}

void log_whole_text(const BoxRequest& request) {
    if (auto* log = g_log.load()) {
        log(request.caption, request.text);
    } else {
        std::fprintf(stderr, "[message box] %s: %s\n", request.caption.c_str(), request.text.c_str());
    }
}

}  // namespace

bool serve_box_mode(int argc, char** argv, int& code) {
    if (argc < 2 || !argv[1] || std::strcmp(argv[1], kBoxArgument) != 0) {
        g_serving = true;
        return false;
    }
    code = 2;
    if (argc < 3) return true;
    char* end = nullptr;
    const long game = std::strtol(argv[2], &end, 10);
    if (!end || *end != '\0' || game <= 1) return true;
    serve_box(static_cast<pid_t>(game));
}

void set_box_process_log(void (*log)(const std::string& caption, const std::string& text)) { g_log = log; }

void set_box_give_up(std::function<bool()> give_up) {
    std::lock_guard<std::mutex> guard(g_give_up_lock);
    g_give_up = std::move(give_up);
}

int show_box_process(const BoxRequest& request) {
    if (!g_serving) return kBoxNotShown;
    int request_pipe[2], answer_pipe[2];
    if (!make_pipe(request_pipe)) return kBoxNotShown;
    if (!make_pipe(answer_pipe)) {
        close(request_pipe[0]);
        close(request_pipe[1]);
        return kBoxNotShown;
    }
    char name[] = "message box";
    std::string argument = kBoxArgument, game = std::to_string(getpid());
    char* argv[] = {name, argument.data(), game.data(), nullptr};

    // A group of its own, with the signals as a new program has them, and no descriptor
    // of the game's (the lock, the window's connection) but the standard ones and the pipes.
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
    posix_spawn_file_actions_adddup2(&actions, request_pipe[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, answer_pipe[1], kAnswerDescriptor);
    posix_spawn_file_actions_addclosefrom_np(&actions, kAnswerDescriptor + 1);
    pid_t box = -1;
    const int failed = posix_spawn(&box, "/proc/self/exe", &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(request_pipe[0]);
    close(answer_pipe[1]);
    const int to_box = request_pipe[1], from_box = answer_pipe[0];
    if (failed != 0) {
        close(to_box);
        close(from_box);
        return kBoxNotShown;
    }
    fcntl(to_box, F_SETFL, fcntl(to_box, F_GETFL) | O_NONBLOCK);

    // The request goes as the box takes it; the pipe stays open while the box is up.
    const std::string bytes = encode_box_request(request);
    std::size_t sent = 0;
    bool box_reads = true;
    BoxAnswer answer{kBoxNotShown, false};
    for (;;) {
        if (box_reads && sent < bytes.size()) {
            pollfd entry{to_box, POLLOUT, 0};
            if (poll(&entry, 1, kBoxWaitLookMilliseconds) > 0) box_reads = write_some(to_box, bytes, sent);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(kBoxWaitLookMilliseconds));
        }
        int status = 0;
        const pid_t ended = waitpid(box, &status, WNOHANG);
        if (ended == box) {
            answer = read_answer(from_box);
            break;
        }
        if (ended < 0 && errno != EINTR) break;
        // A termination signal or the game window's close closes the box: the game takes the
        // close up.
        if (TerminationWatch::signal_seen() || box_given_up()) {
            end_box(box);
            break;
        }
    }
    close(to_box);
    close(from_box);
    if (answer.choice != kBoxNotShown && (answer.cut || box_text_cut_for_sending(request))) log_whole_text(request);
    return answer.choice;
}

}  // namespace platform
