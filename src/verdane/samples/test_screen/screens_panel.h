#pragma once
// The test screen's panel of GUI screens: a screen stack of its own on which two sample
// screens built from skin paths take turns. Each opens from black and closes to black
// through its screen-effect control, shows its background, a caption and a picture from
// the skins, posts heat-map points and starts a particle emitter where it is clicked,
// and closes after a few seconds or at a click; the second one names a resource group,
// so a loading screen waits for it first. The panel shows the root controls of the
// screens on its stack, bottom first.
#include <memory>
#include <string>
#include <vector>

#include "verdane/samples/test_screen/test_screen.h"

namespace kolta::screens {
class ScreenSystem;
}

namespace kolta::verdane {

class ScreensPanel final : public TestPanel {
public:
    static constexpr const char* kMeadow = "root/sample_meadow";
    static constexpr const char* kPond = "root/sample_pond";
    // Seconds a sample screen stays open when nobody clicks.
    static constexpr float kShowSeconds = 4.0f;

    // Needs both skins.
    ScreensPanel();
    ~ScreensPanel() override;

    // Steps the stack by the time since the previous update; a stack that is about to
    // be empty gets the next sample screen.
    void Update() override;
    void step(float seconds);

    kolta::screens::ScreenSystem& stack();
    // Whether the panel and the widgets that hold it are visible.
    bool shown() const;
    // Sample screens pushed so far.
    int screens_pushed() const { return pushed_; }

protected:
    void DrawContent(Fw::Graphics* g) override {}

private:
    class Stack;
    friend class Stack;

    void push_next();
    void show_stack();

    std::unique_ptr<Stack> stack_;
    std::vector<Fw::Widget*> shown_;
    int pushed_ = 0;
    double last_update_ = -1;
};

}  // namespace kolta::verdane
