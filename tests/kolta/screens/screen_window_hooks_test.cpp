#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kolta/screens/screen_system.h"

namespace {

using kolta::screens::Screen;
using kolta::screens::ScreenSystem;

class WindowScreen : public Screen {
public:
    WindowScreen(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void on_window_created() override { log_.push_back(name_); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

TEST(ScreenWindowHooks, EveryScreenOnTheStackHearsOfANewWindowBottomFirst) {
    std::vector<std::string> log;
    ScreenSystem system;
    system.window_created();
    EXPECT_TRUE(log.empty());

    system.push(std::make_shared<WindowScreen>(log, "menu"));
    system.push_over(std::make_shared<WindowScreen>(log, "dialog"));
    // Queued screens are not on the stack yet.
    system.window_created();
    EXPECT_TRUE(log.empty());

    system.calculate();
    system.window_created();
    EXPECT_EQ(log, (std::vector<std::string>{"menu", "dialog"}));
}

TEST(ScreenWindowHooks, TheBaseIgnoresWindowMessages) {
    ScreenSystem system;
    system.window_message(0x0100, 'A', 0);
    EXPECT_TRUE(system.is_empty());
    EXPECT_TRUE(system.is_idle());
}

}  // namespace
