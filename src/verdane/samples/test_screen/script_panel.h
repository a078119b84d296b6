#pragma once
// The test screen's panel that a Lua script drives: a box control that the script's
// "drive_test_control" function moves, shows and hides through the script's control
// handle, called once per update with the frame time. Without scripting or without the
// function the box stands still; a failing call is reported once and not repeated.
#include <memory>

#include "verdane/samples/test_screen/test_screen.h"

namespace kolta::fw {
class Control;
}

namespace kolta::verdane {

class ScriptPanel final : public TestPanel {
public:
    static constexpr const char* kDriverFunction = "drive_test_control";
    static constexpr int kBoxWidth = 48, kBoxHeight = 32;

    ScriptPanel();
    ~ScriptPanel() override;

    // Drives the box by the application's update step.
    void Update() override;
    // Calls the script's function once with the handle and the time step.
    void drive(float seconds);

    kolta::fw::Control& box() { return *box_; }
    // The script took the box at the last update.
    bool driven() const { return driven_; }

protected:
    void DrawContent(Fw::Graphics* g) override {}

private:
    std::unique_ptr<kolta::fw::Control> root_;
    std::unique_ptr<kolta::fw::Control> box_;
    bool driven_ = false;
    bool failed_ = false;
    bool reported_missing_ = false;
};

}  // namespace kolta::verdane
