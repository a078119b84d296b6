#include "platform/sdl/box_process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Last: its macros (None, Status) would meet the names above.
#ifdef KOLTA_TEST_X11
#include <X11/Xlib.h>
#endif

namespace {

// Sets or clears an environment variable for the scope.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* found = std::getenv(name)) kept_ = found;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (kept_) {
            setenv(name_, kept_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> kept_;
};

// The box runs in this very program started anew with the box argument: with no display to
// show it on, that process says so and ends, and nothing of it is left to reap.
TEST(BoxProcess, WithoutADisplayTheBoxProcessSaysSoAndEnds) {
    const ScopedVariable x("DISPLAY", nullptr);
    const ScopedVariable wayland("WAYLAND_DISPLAY", nullptr);
    const ScopedVariable driver("SDL_VIDEODRIVER", "dummy");
    platform::BoxRequest request;
    request.caption = "Saved game";
    request.text = "The saved game cannot be loaded.";
    EXPECT_EQ(platform::show_box_process(request), platform::kBoxNotShown);
    request.buttons = {{1, "Yes", 0}, {0, "No", 0}};
    EXPECT_EQ(platform::show_box_process(request), platform::kBoxNotShown);
    int status = 0;
    EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

// An X server of its own with none of the window system's core fonts but the built-in
// ones, as a display without the font packages has: the boxes draw with the fonts they have.
class BareXServer {
public:
    BareXServer() {
        if (!std::filesystem::exists("/usr/bin/Xvfb")) return;
        int ends[2];
        if (pipe(ends) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ends[0]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDERR_FILENO);
            const std::string fd = std::to_string(ends[1]);
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-fp", "built-ins", "-nolisten", "tcp",
                  "-screen", "0", "1024x768x24", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ends[1]);
        std::string number;
        pollfd entry{ends[0], POLLIN, 0};
        char c = 0;
        while (poll(&entry, 1, 20000) > 0 && read(ends[0], &c, 1) == 1 && c != '\n') number += c;
        close(ends[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~BareXServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    BareXServer(const BareXServer&) = delete;
    BareXServer& operator=(const BareXServer&) = delete;
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// The processes the process started (from any of its threads).
std::vector<pid_t> children_of(pid_t parent) {
    std::vector<pid_t> found;
    std::error_code ignored;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(parent) + "/task", ignored)) {
        std::ifstream in(task.path() / "children");
        for (pid_t child = 0; in >> child;) found.push_back(child);
    }
    return found;
}

// Gone, or a zombie nobody reaped yet.
bool ended(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = stat.rfind(')');
    return close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] == 'Z';
}

template <typename Condition>
bool within(std::chrono::milliseconds time, Condition condition) {
    const auto end = std::chrono::steady_clock::now() + time;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::string g_log_file;
void log_to_file(const std::string& caption, const std::string& text) {
    std::ofstream(g_log_file, std::ios::app) << caption << ": " << text;
}

// A game of its own: a thread of it shows the box, and its answer goes to the pipe.
pid_t start_game(const std::string& display, const platform::BoxRequest& request, int answer) {
    const pid_t game = fork();
    if (game == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        platform::set_box_process_log(&log_to_file);
        int choice = 0;
        std::thread shower([&] { choice = platform::show_box_process(request); });
        shower.join();
        (void)!write(answer, &choice, sizeof choice);
        _exit(0);
    }
    return game;
}

// The one box the game shows, once it is up; -1 when none came.
pid_t box_of(pid_t game) {
    pid_t box = -1;
    within(std::chrono::seconds(20), [&] {
        const std::vector<pid_t> boxes = children_of(game);
        if (!boxes.empty()) box = boxes.front();
        return box > 0;
    });
    return box;
}

struct BoxProcessOnX : ::testing::Test {
    BareXServer server;
    void SetUp() override {
        if (server.display().empty()) GTEST_SKIP() << "no Xvfb to show boxes on";
    }
};

// Texts a box never showed before (thousands of lines, a text past the environment's
// bounds, hundreds of buttons, broken UTF-8) all give a box that stays up until answered;
// a text shown cut is written whole to the log.
TEST_F(BoxProcessOnX, OddTextsAllShowABoxAndATextShownCutIsLoggedWhole) {
    std::string lines;
    for (int i = 0; i < 3000; ++i) lines += "line " + std::to_string(i) + "\n";
    std::vector<platform::BoxButton> many;
    for (int i = 0; i < 200; ++i) many.push_back({i, "Button " + std::to_string(i), 0});
    struct Case {
        const char* name;
        platform::BoxRequest request;
        bool cut;
    };
    const Case cases[] = {
        {"3,000 lines", {platform::kBoxError, "Lines", lines, {}}, true},
        {"a text of 200 KiB", {platform::kBoxWarning, "Large", std::string(200 * 1024, 'x'), {}}, true},
        {"200 buttons", {platform::kBoxInformation, "Buttons", "Choose.", many}, false},
        {"broken UTF-8 and controls", {0, "\xff\x01", "\xc3\x28 \x07 \xe2\x82", {}}, false},
        {"nothing", {0, "", "", {}}, false},
    };
    for (const Case& c : cases) {
        g_log_file = (std::filesystem::current_path() / "box.log").string();
        std::filesystem::remove(g_log_file);
        int answer[2];
        ASSERT_EQ(pipe(answer), 0);
        const pid_t game = start_game(server.display(), c.request, answer[1]);
        close(answer[1]);
        const pid_t box = box_of(game);
        ASSERT_GT(box, 0) << c.name;
        // Shown: the box stays up, where one that cannot show ends at once.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        EXPECT_FALSE(ended(box)) << c.name << ": the box is not up";
        // An interrupt is the window's close.
        kill(box, SIGINT);
        int choice = 99;
        pollfd entry{answer[0], POLLIN, 0};
        ASSERT_GT(poll(&entry, 1, 20000), 0) << c.name;
        ASSERT_EQ(read(answer[0], &choice, sizeof choice), static_cast<ssize_t>(sizeof choice));
        close(answer[0]);
        waitpid(game, nullptr, 0);
        EXPECT_EQ(choice, platform::kBoxClosed) << c.name;
        std::ifstream in(g_log_file);
        const std::string logged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (c.cut) {
            EXPECT_EQ(logged, c.request.caption + ": " + c.request.text) << c.name;
        } else {
            EXPECT_EQ(logged, "") << c.name;
        }
    }
}

// The box ends with the game's process, whichever thread showed it and however the game
// ended: here it is killed while the box waits.
TEST_F(BoxProcessOnX, TheBoxEndsWithTheGamesProcess) {
    int answer[2];
    ASSERT_EQ(pipe(answer), 0);
    const pid_t game = start_game(server.display(), {platform::kBoxError, "Verdane 2", "Still running?", {}}, answer[1]);
    close(answer[1]);
    close(answer[0]);
    const pid_t box = box_of(game);
    ASSERT_GT(box, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    ASSERT_FALSE(ended(box)) << "the box is not up";
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
    EXPECT_TRUE(within(std::chrono::seconds(3), [&] { return ended(box); })) << "the box outlived the game";
}

// A give-up check that turns true (the game's window asked to close) closes the box, as a
// termination signal does: the game goes on to take its close up.
TEST_F(BoxProcessOnX, AGiveUpThatTurnsTrueClosesTheBox) {
    int answer[2];
    ASSERT_EQ(pipe(answer), 0);
    const pid_t game = fork();
    if (game == 0) {
        setenv("DISPLAY", server.display().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        const auto shown = std::chrono::steady_clock::now();
        // The window is closed a second and a half after the box came up.
        platform::set_box_give_up(
            [shown] { return std::chrono::steady_clock::now() - shown > std::chrono::milliseconds(1500); });
        const int choice = platform::show_box_process({platform::kBoxError, "Saved game", "Cannot be loaded.", {}});
        (void)!write(answer[1], &choice, sizeof choice);
        _exit(0);
    }
    close(answer[1]);
    const pid_t box = box_of(game);
    ASSERT_GT(box, 0);
    int choice = 99;
    pollfd entry{answer[0], POLLIN, 0};
    ASSERT_GT(poll(&entry, 1, 20000), 0) << "the box outlived the give-up";
    ASSERT_EQ(read(answer[0], &choice, sizeof choice), static_cast<ssize_t>(sizeof choice));
    close(answer[0]);
    waitpid(game, nullptr, 0);
    EXPECT_EQ(choice, platform::kBoxNotShown);
    EXPECT_TRUE(within(std::chrono::seconds(3), [&] { return ended(box); })) << "the box stayed";
}

#ifdef KOLTA_TEST_X11
// The box keeps the window it first shows until it is answered: a window made anew under
// the same title would lose a close sent to the first one, and the game would wait on.
TEST_F(BoxProcessOnX, TheBoxKeepsTheWindowItFirstShows) {
    Display* display = XOpenDisplay(server.display().c_str());
    ASSERT_TRUE(display);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    int answer[2];
    ASSERT_EQ(pipe(answer), 0);
    const pid_t game = start_game(server.display(), {platform::kBoxError, "Saved game", "The file is damaged.", {}}, answer[1]);
    close(answer[1]);
    const pid_t box = box_of(game);
    ASSERT_GT(box, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_FALSE(ended(box)) << "the box is not up";
    int made = 0, gone = 0;
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        made += event.type == CreateNotify ? 1 : 0;
        gone += event.type == DestroyNotify ? 1 : 0;
    }
    EXPECT_GT(made, 0);
    EXPECT_EQ(gone, 0) << "a window of the box went while it was up";
    kill(box, SIGINT);
    int choice = 99;
    pollfd entry{answer[0], POLLIN, 0};
    EXPECT_GT(poll(&entry, 1, 20000), 0);
    EXPECT_EQ(read(answer[0], &choice, sizeof choice), static_cast<ssize_t>(sizeof choice));
    close(answer[0]);
    waitpid(game, nullptr, 0);
    EXPECT_EQ(choice, platform::kBoxClosed);
    XCloseDisplay(display);
}
#endif

}  // namespace
