#include "platform/sdl/box_process.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>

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

// The box runs in this very program started anew in its box mode, before its own start: with
// no display to show it on, that process says so and ends, and nothing of it is left to reap.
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

}  // namespace
