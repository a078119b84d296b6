// The application's start-up with its display device: no Direct3D is a start-up failure,
// frames reach the window, and a full-screen mode no device fits falls back to a window.
#include <gtest/gtest.h>

#include <memory>

#include "d3d/d3d.h"
#include "d3d/device.h"
#include "d3d/fakes.h"
#include "d3d/soft_device.h"
#include "framework/fakes.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/widgets/widget.h"
#include "framework/widgets/widget_manager.h"
#include "framework/render/d3d_interface.h"
#include "framework/render/d3d_screen_image.h"
#include "framework/widgets/black_widgets_fader_effect.h"
#include "platform/window_system.h"

namespace fw_test {
using kolta::g::d3d::fake::use_software_direct3d;
}  // namespace fw_test

namespace fw_test {
namespace {

TEST(D3DStartUp, NoSystemObjectIsAStartUpFailure) {
    kolta::g::d3d::set_direct3d_create([](kolta::g::d3d::UINT) { return std::shared_ptr<kolta::g::d3d::dev::Api>(); });
    {
        TestApp app;
        app.Init();
        EXPECT_TRUE(app.IsShutDown());
        EXPECT_FALSE(app.IsInitialised());
        ASSERT_EQ(app.windows.boxes.size(), 1u);
        EXPECT_EQ(app.windows.boxes[0], "You need 3D Acceleration: This application requires 3D Acceleration to run.");
    }
    use_software_direct3d();
}

TEST(D3DStartUp, FramesReachTheWindowAndTheScreenImageIsTheWidgetManagers) {
    use_software_direct3d();
    TestApp app;
    app.Init();
    ASSERT_TRUE(app.IsInitialised());
    Fw::D3DInterface* d3d = app.GetD3DInterface();
    ASSERT_TRUE(d3d->HasDevice());
    EXPECT_EQ(d3d->GetLogicalWidth(), app.GetWidth());
    EXPECT_TRUE(Fw::Graphics(d3d->GetScreenImage()).mIsDrawingScreen);
    const int before = app.windows.presents;
    app.Redraw();
    EXPECT_EQ(app.windows.presents, before + 1);
    EXPECT_EQ(app.GetRedrawCount(), 1);
}

}  // namespace
}  // namespace fw_test

namespace fw_test {
namespace {

TEST(D3DStartUp, AFullScreenModeThatNoDeviceFitsFallsBackToAWindow) {
    // The adapter lists no 640 x 480 mode: only a window can have that size.
    auto api = std::make_shared<kolta::g::d3d::fake::FakeApi>();
    kolta::g::d3d::fake::FakeAdapter adapter;
    adapter.desktop = {1024, 768, 60, kolta::g::d3d::D3DFMT_X8R8G8B8};
    adapter.modes = {{1024, 768, 60, kolta::g::d3d::D3DFMT_X8R8G8B8}};
    api->adapters = {adapter};
    kolta::g::d3d::set_direct3d_create([api](kolta::g::d3d::UINT) { return api; });
    {
        TestApp app;
        app.windowed_ = false;
        app.Init();
        EXPECT_FALSE(app.IsShutDown());
        EXPECT_TRUE(app.IsInitialised());
        EXPECT_TRUE(app.IsActuallyWindowed());
        EXPECT_TRUE(app.windows.boxes.empty());
        EXPECT_EQ(app.windows.created.size(), 2u);
        EXPECT_TRUE(app.GetD3DInterface()->HasDevice());
    }
    use_software_direct3d();
}

}  // namespace
}  // namespace fw_test

namespace fw_test {
namespace {

// The application with the framework's own widget manager, drawing through the software
// device.
class DrawingApp : public AppFakes, public Fw::FwAppBase {
public:
    DrawingApp() {
        SetClock(&clock);
        SetWindowSystem(&windows);
        SetSettingsStore(&store);
        product_name_ = unique_product("FwStill");
        command_line_parsed_ = true;
        variable_step_ = false;
    }
    bool ChangeDirHook() override { return true; }
    void set_variable_step() { variable_step_ = true; }
    kolta::g::d3d::soft::SoftDevice* soft() const {
        return dynamic_cast<kolta::g::d3d::soft::SoftDevice*>(GetD3DInterface()->GetDevice()->device());
    }
    // Runs the loop for ms of the clock.
    void run(std::uint32_t ms) {
        const std::uint32_t start = clock.now;
        while (clock.now - start < ms) ASSERT_TRUE(UpdateApp());
    }
};

// A rectangle of one colour that takes another while the cursor is over it.
class Panel : public Fw::Widget {
public:
    Panel(Fw::Color color, Fw::Color hover) : color_(color), hover_(hover) {}
    void Draw(Fw::Graphics* g) override {
        ++draws;
        g->SetColor(over_ ? hover_ : color_);
        g->FillRect(0, 0, mWidth, mHeight);
    }
    void MouseEnter() override {
        over_ = true;
        MarkDirty();
    }
    void MouseLeave() override {
        over_ = false;
        MarkDirty();
    }
    int draws = 0;
    void color_for_test(Fw::Color color) { color_ = color; }

private:
    Fw::Color color_, hover_;
    bool over_ = false;
};

TEST(StillScreen, NothingIsPresentedWhileNothingChangesAndAPointerRedrawsOnlyWhatItTouches) {
    use_software_direct3d();
    DrawingApp app;
    app.Init();
    ASSERT_TRUE(app.IsInitialised());
    ASSERT_NE(app.soft(), nullptr);
    const int height = app.GetHeight();
    Panel back(Fw::Color(20, 40, 60), Fw::Color(20, 40, 60));
    back.Resize(0, 0, app.GetWidth(), height);
    Panel button(Fw::Color(200, 50, 50), Fw::Color(250, 200, 50));
    button.Resize(100, 300, 120, 40);
    app.GetWidgetManager()->AddWidget(&back);
    app.GetWidgetManager()->AddWidget(&button);
    auto cursor = std::make_shared<Fw::MemoryImage>();
    cursor->Create(16, 16);
    cursor->FillRect(Fw::Rect{0, 0, 16, 16}, Fw::Color(255, 255, 255), 0);
    Fw::D3DInterface* d3d = app.GetD3DInterface();
    d3d->SetCursorImage(cursor);
    d3d->SetCursorPosition(40, 40);
    app.run(1000);

    // A second of a still screen: no frame presented, no row drawn, the widgets drawn
    // only now and then to see whether something changed by itself.
    int presents = app.windows.presents;
    int64_t rows = app.soft()->rows_drawn();
    int draws = back.draws;
    app.run(1000);
    EXPECT_EQ(app.windows.presents, presents);
    EXPECT_EQ(app.soft()->rows_drawn(), rows);
    EXPECT_LE(back.draws - draws, 12);
    EXPECT_GE(app.GetUpdateCount(), 190);

    // The pointer moves onto the button: the rows of the cursor where it was and where it
    // is, and of the button, which now looks hovered.
    d3d->SetCursorPosition(160, 200);
    app.GetWidgetManager()->MouseMove(160, 320);
    d3d->SetCursorPosition(160, 320);
    presents = app.windows.presents;
    rows = app.soft()->rows_drawn();
    app.run(30);
    EXPECT_EQ(app.windows.presents, presents + 1);
    const int64_t drawn = app.soft()->rows_drawn() - rows;
    // The cursor's 16 rows and the button's 40 (they overlap), the cursor's old 16, and a
    // few rows of slack each.
    EXPECT_GE(drawn, 40 + 16);
    EXPECT_LE(drawn, 40 + 16 + 16 + 12);
    EXPECT_LT(drawn, height / 4);
    EXPECT_EQ(app.windows.shown_frame[size_t(310) * size_t(app.windows.shown_width) + 110], 0xFFFAC832u);
    app.GetWidgetManager()->RemoveWidget(&button);
    app.GetWidgetManager()->RemoveWidget(&back);
}

// A pointer animation whose picture changes at every step.
class BlinkingCursor : public Fw::BaseCursorDrawer {
public:
    void update(float) override { ++steps; }
    void draw(Fw::Graphics* g, int x, int y) override {
        g->SetColor(steps % 2 ? Fw::Color(255, 255, 255) : Fw::Color(0, 0, 0));
        g->FillRect(x, y, 8, 8);
    }
    int steps = 0;
};

// Headless, nobody sees the frames: an animated pointer drawn into them does not keep a
// still screen drawing, where it would in a window that shows it.
TEST(StillScreen, AnAnimatedPointerRedrawsNoHeadlessFrame) {
    for (const bool on_display : {false, true}) {
        SCOPED_TRACE(on_display ? "on a display" : "headless");
        use_software_direct3d();
        DrawingApp app;
        app.windows.on_display = on_display;
        app.Init();
        ASSERT_TRUE(app.IsInitialised());
        Panel back(Fw::Color(20, 40, 60), Fw::Color(20, 40, 60));
        back.Resize(0, 0, app.GetWidth(), app.GetHeight());
        app.GetWidgetManager()->AddWidget(&back);
        auto cursor = std::make_shared<BlinkingCursor>();
        Fw::D3DInterface* d3d = app.GetD3DInterface();
        d3d->SetCursorDrawer(cursor);
        d3d->SetCursorInFrames(true);
        d3d->SetCursorPosition(40, 40);
        app.run(1000);
        const int presents = app.windows.presents;
        app.run(1000);
        if (on_display) {
            EXPECT_GT(app.windows.presents, presents + 10);
        } else {
            EXPECT_EQ(app.windows.presents, presents);
        }
        app.GetWidgetManager()->RemoveWidget(&back);
        d3d->SetCursorDrawer(nullptr);
    }
}

// A rectangle that takes another colour at every update while it moves.
class Blinker : public Fw::Widget {
public:
    void Update() override {
        Fw::Widget::Update();
        if (!moving) return;
        ++phase;
        MarkDirty();
    }
    void Draw(Fw::Graphics* g) override {
        g->SetColor(phase % 2 ? Fw::Color(200, 50, 50) : Fw::Color(50, 50, 200));
        g->FillRect(0, 0, mWidth, mHeight);
    }
    bool moving = false;
    int phase = 0;
};

// The updates of the loop's next ms of the clock, posting a pointer move first every
// 16 ms when move is set.
int updates_over(DrawingApp& app, std::uint32_t ms, bool move) {
    const int before = app.GetUpdateCount();
    const std::uint32_t start = app.clock.now;
    std::uint32_t next_move = start;
    while (app.clock.now - start < ms) {
        if (move && app.clock.now >= next_move) {
            const int x = 100 + int(next_move - start) / 16;
            app.windows.post_message(
                platform::Message{app.GetMainWindow(), platform::WM_MOUSEMOVE, 0, std::int64_t(200) << 16 | x});
            next_move += 16;
        }
        EXPECT_TRUE(app.UpdateApp());
    }
    return app.GetUpdateCount() - before;
}

// A variable-step loop updates a screen at rest every other refresh (nothing on it changes
// from one update to the next), and every refresh again while it moves or input comes.
TEST(StillScreen, AScreenAtRestIsUpdatedEveryOtherRefreshUntilItMovesOrInputComes) {
    use_software_direct3d();
    DrawingApp app;
    app.set_variable_step();
    app.Init();
    ASSERT_TRUE(app.IsInitialised());
    Blinker back;
    back.Resize(0, 0, app.GetWidth(), app.GetHeight());
    app.GetWidgetManager()->AddWidget(&back);
    const int refreshes = 1000 / std::max(1, 1000 / 60);
    updates_over(app, 1000, false);
    const int at_rest = updates_over(app, 1000, false);
    EXPECT_GE(at_rest, refreshes / 2 - 3);
    EXPECT_LE(at_rest, refreshes / 2 + 2);
    back.moving = true;
    EXPECT_GE(updates_over(app, 1000, false), refreshes - 4);
    back.moving = false;
    updates_over(app, 1000, false);
    EXPECT_LE(updates_over(app, 1000, false), refreshes / 2 + 2);
    EXPECT_GE(updates_over(app, 1000, true), refreshes - 4);
    app.GetWidgetManager()->RemoveWidget(&back);
}

// A rectangle that takes another colour when pressed, noting when (by the app's clock) it
// was pressed and when it was first drawn pressed.
class Presser : public Fw::Widget {
public:
    explicit Presser(const FakeClock& clock) : clock_(clock) {}
    void MouseDown(int32_t, int32_t, int32_t, int32_t) override {
        pressed = true;
        pressed_at = clock_.now;
        MarkDirty();
    }
    void Draw(Fw::Graphics* g) override {
        g->SetColor(pressed ? Fw::Color(200, 50, 50) : Fw::Color(50, 50, 200));
        g->FillRect(0, 0, mWidth, mHeight);
        if (pressed && drawn_pressed_at == 0) drawn_pressed_at = clock_.now;
    }
    bool pressed = false;
    std::uint32_t pressed_at = 0, drawn_pressed_at = 0;

private:
    const FakeClock& clock_;
};

// Input that comes while a still screen rests ends the rest at once: it is read as it
// comes, and the frame it changes is presented within one refresh.
TEST(StillScreen, APressInTheMiddleOfARestIsHandledWithinOneRefresh) {
    use_software_direct3d();
    DrawingApp app;
    app.set_variable_step();
    app.windows.on_display = true;
    app.windows.waits = true;
    app.windows.refresh = 60;
    app.Init();
    ASSERT_TRUE(app.IsInitialised());
    Presser back(app.clock);
    back.Resize(0, 0, app.GetWidth(), app.GetHeight());
    app.GetWidgetManager()->AddWidget(&back);
    app.run(1000);
    // At rest: updated every other refresh.
    const int updates = app.GetUpdateCount();
    app.run(1000);
    ASSERT_LE(app.GetUpdateCount() - updates, 32);
    ASSERT_TRUE(app.UpdateApp());
    const std::uint32_t press = app.clock.now + 3;
    app.windows.arrive(press, platform::Message{app.GetMainWindow(), platform::WM_LBUTTONDOWN, 1,
                                                std::int64_t(200) << 16 | 100});
    const int presents = app.windows.presents;
    app.run(100);
    ASSERT_TRUE(back.pressed);
    const std::uint32_t refresh = 1000 / 60 + 1;
    EXPECT_EQ(back.pressed_at, press);
    EXPECT_GT(back.drawn_pressed_at, 0u);
    EXPECT_LE(back.drawn_pressed_at - press, refresh);
    EXPECT_GT(app.windows.presents, presents);
    app.GetWidgetManager()->RemoveWidget(&back);
}

// Notes each frame it is drawn into (when, for which update) and each press with the frame
// the application says the player could have seen when the press began.
class FrameNoter : public Fw::Widget {
public:
    explicit FrameNoter(const FakeClock& clock) : clock_(clock) {}
    void Update() override {
        Fw::Widget::Update();
        if (moving) MarkDirty();
    }
    void Draw(Fw::Graphics* g) override {
        g->SetColor(Fw::Color(mWidgetManager->mUpdateCnt & 255, 60, 60));
        g->FillRect(0, 0, mWidth, mHeight);
        drawn.push_back({clock_.now, mWidgetManager->mUpdateCnt});
    }
    void MouseDown(int32_t, int32_t, int32_t, int32_t) override {
        shown = mWidgetManager->mShownBeforeInput;
        pressed_in = mWidgetManager->mUpdateCnt;
    }
    struct Drawn {
        std::uint32_t at;
        int update;
    };
    std::vector<Drawn> drawn;
    bool moving = false;
    int shown = -2, pressed_in = -2;

private:
    const FakeClock& clock_;
};

// A press carries the frame on the screen before it could begin: the update of the last
// frame presented (or found unchanged) when the application last read its messages before
// the press's own reading. On a moving screen that is the last frame drawn before the press
// came in or the one before; a still screen shows its latest update, whether or not it
// was drawn for it.
TEST(StillScreen, APressCarriesTheFrameOnTheScreenBeforeItCouldBegin) {
    use_software_direct3d();
    DrawingApp app;
    app.set_variable_step();
    app.windows.on_display = true;
    app.windows.waits = true;
    app.windows.refresh = 60;
    app.Init();
    ASSERT_TRUE(app.IsInitialised());
    FrameNoter noter(app.clock);
    noter.Resize(0, 0, app.GetWidth(), app.GetHeight());
    app.GetWidgetManager()->AddWidget(&noter);
    const auto press_at = [&](std::uint32_t delay) {
        EXPECT_TRUE(app.UpdateApp());
        const std::uint32_t at = app.clock.now + delay;
        noter.shown = -2;
        app.windows.arrive(at, platform::Message{app.GetMainWindow(), platform::WM_LBUTTONDOWN, 1,
                                                 std::int64_t(200) << 16 | 100});
        app.windows.arrive(at + 50, platform::Message{app.GetMainWindow(), platform::WM_LBUTTONUP, 0,
                                                      std::int64_t(200) << 16 | 100});
        app.run(120);
        return at;
    };
    noter.moving = true;
    app.run(500);
    for (const std::uint32_t delay : {1u, 5u, 9u, 14u}) {
        const std::uint32_t at = press_at(delay);
        std::vector<int> before;
        for (const auto& d : noter.drawn)
            if (static_cast<std::int32_t>(d.at - at) < 0) before.push_back(d.update);
        ASSERT_GE(before.size(), 2u);
        const int last = before.back(), earlier = before[before.size() - 2];
        EXPECT_TRUE(noter.shown == last || noter.shown == earlier)
            << "shown " << noter.shown << ", last drawn " << last << ", delay " << delay;
    }
    noter.moving = false;
    app.run(1500);
    press_at(7);
    EXPECT_GE(noter.shown, noter.pressed_in - 2);
    EXPECT_LE(noter.shown, noter.pressed_in);
    app.GetWidgetManager()->RemoveWidget(&noter);
}

// Whether r and the rectangle of the given corner and size share pixels.
bool touches(const platform::Rect& r, int left, int top, int width, int height) {
    return r.left < left + width && left < r.right && r.top < top + height && top < r.bottom;
}

// A small rectangle that takes another colour at every update and marks itself, as a
// pulsing mark does; or, told so, changes without a mark.
class Pulse : public Fw::Widget {
public:
    void Update() override {
        Fw::Widget::Update();
        ++phase;
        if (marks) MarkDirty();
    }
    void Draw(Fw::Graphics* g) override {
        ++draws;
        g->SetColor(color());
        g->FillRect(0, 0, mWidth, mHeight);
    }
    Fw::Color color() const { return phase % 2 ? Fw::Color(200, 50, 50) : Fw::Color(50, 50, 200); }
    bool marks = true;
    int phase = 0;
    int draws = 0;
};

// A screen whose only change is a small rectangle that marks itself costs that rectangle:
// once its whole frames have changed only there for a while, only the rectangle is walked,
// drawn and presented, at the display's rate (the mark moves as smoothly as anything else),
// the rest of the screen drawn whole only now and then to see that nothing else changes; a
// change that no mark tells of shows within that time, and the screen is drawn whole again.
TEST(WindowScreen, AScreenWhoseOnlyChangeIsASmallMarkedRectangleCostsThatRectangle) {
    use_software_direct3d();
    DrawingApp app;
    app.set_variable_step();
    app.windows.on_display = true;
    app.windows.pointer_pictures = true;
    app.windows.refresh = 60;
    app.Init();
    ASSERT_TRUE(app.IsInitialised());
    Panel back(Fw::Color(20, 40, 60), Fw::Color(20, 40, 60));
    back.Resize(0, 0, app.GetWidth(), app.GetHeight());
    Panel other(Fw::Color(90, 90, 90), Fw::Color(90, 90, 90));
    other.Resize(400, 100, 100, 100);
    Pulse pulse;
    pulse.Resize(100, 300, 40, 30);
    Fw::WidgetManager* widgets = app.GetWidgetManager();
    widgets->AddWidget(&back);
    widgets->AddWidget(&other);
    widgets->AddWidget(&pulse);
    app.run(1000);

    const int other_draws = other.draws, pulse_draws = pulse.draws, presents = app.windows.presents;
    const int64_t rows = app.soft()->rows_drawn();
    const std::size_t uploads = app.windows.uploads.size();
    app.run(1000);
    // Updated, drawn and presented at every refresh.
    const int frames = pulse.draws - pulse_draws;
    EXPECT_GE(frames, 57);
    EXPECT_LE(frames, 64);
    EXPECT_GE(app.windows.presents - presents, 57);
    // The whole screen every quarter of a second, the rectangle (and the background under
    // it) in every frame: a widget away from it is not drawn in between.
    EXPECT_LE(other.draws - other_draws, 5);
    EXPECT_GE(app.soft()->parts_drawn(), 40);
    EXPECT_LE(app.soft()->rows_drawn() - rows, int64_t(frames + 4) * 30);
    for (std::size_t i = uploads; i < app.windows.uploads.size(); ++i)
        for (const platform::Rect& r : app.windows.uploads[i])
            EXPECT_TRUE(touches(r, 100, 300, 40, 30)) << r.left << "," << r.top << " " << r.width() << "x" << r.height();
    const auto shown = [&](int x, int y) {
        return app.windows.shown_frame[std::size_t(y) * std::size_t(app.windows.shown_width) + std::size_t(x)];
    };
    const Fw::Color c = pulse.color();
    EXPECT_EQ(shown(110, 310), 0xFF000000u | std::uint32_t(c.mRed) << 16 | std::uint32_t(c.mGreen) << 8 | c.mBlue);
    EXPECT_EQ(shown(10, 10), 0xFF14283Cu);
    EXPECT_EQ(shown(450, 150), 0xFF5A5A5Au);

    // The other rectangle changes its colour without a mark: shown within a quarter of a
    // second, and the screen drawn whole from then on for a while.
    other.color_for_test(Fw::Color(0, 200, 0));
    const std::uint32_t changed = app.clock.now;
    while (shown(450, 150) != 0xFF00C800u && app.clock.now - changed < 1000) ASSERT_TRUE(app.UpdateApp());
    EXPECT_LE(app.clock.now - changed, Fw::FwAppBase::kLookAgainMs + 20);
    const int parts = app.soft()->parts_drawn();
    app.run(150);
    EXPECT_EQ(app.soft()->parts_drawn(), parts);
    widgets->RemoveWidget(&pulse);
    widgets->RemoveWidget(&other);
    widgets->RemoveWidget(&back);
}

// A change that nothing marks shows after the loop's one latency, whatever the screen does:
// keeps still (the pointer drawn into its frames), is drawn only where a mark pulses, or
// lies under a dimming dialog. Made just after the control was last drawn, it shows when
// the loop next looks at the whole screen, FwAppBase::kLookAgainMs later.
TEST(WindowScreen, AChangeNothingMarkedShowsAfterTheLoopsOneLatencyStillInPartsOrDimmed) {
    enum class Kind { still, parts, dimmed };
    for (const Kind kind : {Kind::still, Kind::parts, Kind::dimmed}) {
        SCOPED_TRACE(kind == Kind::still ? "still" : kind == Kind::parts ? "drawn in parts" : "under a dialog");
        use_software_direct3d();
        DrawingApp app;
        app.set_variable_step();
        app.windows.on_display = true;
        app.windows.pointer_pictures = kind != Kind::still;
        app.windows.refresh = 60;
        app.Init();
        ASSERT_TRUE(app.IsInitialised());
        Panel back(Fw::Color(20, 40, 60), Fw::Color(20, 40, 60));
        back.Resize(0, 0, app.GetWidth(), app.GetHeight());
        Panel other(Fw::Color(90, 90, 90), Fw::Color(90, 90, 90));
        other.Resize(400, 100, 100, 100);
        Pulse pulse;
        pulse.Resize(100, 300, 40, 30);
        Panel dialog(Fw::Color(200, 200, 200), Fw::Color(200, 200, 200));
        dialog.Resize(600, 400, 100, 50);
        Fw::WidgetManager* widgets = app.GetWidgetManager();
        widgets->AddWidget(&back);
        widgets->AddWidget(&other);
        if (kind == Kind::parts) widgets->AddWidget(&pulse);
        if (kind == Kind::dimmed) {
            widgets->AddWidget(&dialog);
            widgets->SetWidgetsFader(&dialog, std::make_shared<Fw::BlackWidgetsFaderEffect>());
        }
        app.run(1500);
        const auto shown = [&] {
            return app.windows.shown_frame[std::size_t(150) * std::size_t(app.windows.shown_width) + 450];
        };
        const std::uint32_t before = shown();
        const int drawn = other.draws;
        const std::uint32_t start = app.clock.now;
        while (other.draws == drawn && app.clock.now - start < 1000) ASSERT_TRUE(app.UpdateApp());
        ASSERT_GT(other.draws, drawn);
        other.color_for_test(Fw::Color(0, 200, 0));
        const std::uint32_t changed = app.clock.now;
        while (shown() == before && app.clock.now - changed < 1000) ASSERT_TRUE(app.UpdateApp());
        const int shown_after = int(app.clock.now - changed);
        EXPECT_GE(shown_after, int(Fw::FwAppBase::kLookAgainMs) - 2);
        // The loop looks at an update, which comes every other refresh on a screen at rest.
        EXPECT_LE(shown_after, int(Fw::FwAppBase::kLookAgainMs) + 2 * 17 + 3);
        widgets->SetWidgetsFader(nullptr, nullptr);
        for (Fw::Widget* widget : {static_cast<Fw::Widget*>(&dialog), static_cast<Fw::Widget*>(&pulse),
                                   static_cast<Fw::Widget*>(&other), static_cast<Fw::Widget*>(&back)})
            if (widgets->HasWidget(widget)) widgets->RemoveWidget(widget);
    }
}

// A window on a display: the pointer drawn into the frames, or shown as the window
// system's pointer picture. A still second presents nothing; a pointer moved onto a button
// uploads rectangles only where the cursor was and is (when drawn) and of the button.
TEST(WindowScreen, AStillSecondPresentsNothingAndAMovedPointerUploadsOnlyTheRectanglesItTouched) {
    for (const bool picture : {false, true}) {
        SCOPED_TRACE(picture ? "pointer picture" : "pointer drawn into the frames");
        use_software_direct3d();
        DrawingApp app;
        app.windows.on_display = true;
        app.windows.pointer_pictures = picture;
        app.Init();
        ASSERT_TRUE(app.IsInitialised());
        Panel back(Fw::Color(20, 40, 60), Fw::Color(20, 40, 60));
        back.Resize(0, 0, app.GetWidth(), app.GetHeight());
        Panel button(Fw::Color(200, 50, 50), Fw::Color(250, 200, 50));
        button.Resize(100, 300, 120, 40);
        app.GetWidgetManager()->AddWidget(&back);
        app.GetWidgetManager()->AddWidget(&button);
        auto cursor = std::make_shared<Fw::MemoryImage>();
        cursor->Create(16, 16);
        cursor->FillRect(Fw::Rect{0, 0, 16, 16}, Fw::Color(255, 255, 255), 0);
        Fw::D3DInterface* d3d = app.GetD3DInterface();
        d3d->SetCursorImage(cursor);
        d3d->SetCursorPosition(40, 40);
        app.run(1000);

        const int presents = app.windows.presents;
        const int pictures = app.windows.pointer_pictures_set;
        app.run(1000);
        EXPECT_EQ(app.windows.presents, presents);
        EXPECT_EQ(app.windows.pointer_pictures_set, pictures);

        const std::size_t uploads = app.windows.uploads.size();
        d3d->SetCursorPosition(160, 200);
        app.GetWidgetManager()->MouseMove(160, 320);
        d3d->SetCursorPosition(160, 320);
        app.run(30);
        ASSERT_EQ(app.windows.uploads.size(), uploads + 1);
        const auto& rects = app.windows.uploads.back();
        // The cursor image is centred on its position: its new place lies on the button.
        const struct Place {
            int left, top, width, height;
            bool changed;
        } places[] = {{32, 32, 16, 16, !picture}, {152, 312, 16, 16, !picture}, {100, 300, 120, 40, true}};
        std::int64_t uploaded = 0;
        const std::int64_t changed = (picture ? 0 : 16 * 16) + 120 * 40;
        for (const platform::Rect& r : rects) {
            uploaded += std::int64_t(r.width()) * r.height();
            bool of_a_change = false;
            for (const Place& p : places) of_a_change |= p.changed && touches(r, p.left, p.top, p.width, p.height);
            EXPECT_TRUE(of_a_change) << r.left << "," << r.top << " " << r.width() << "x" << r.height();
        }
        EXPECT_GE(uploaded, changed);
        EXPECT_LE(uploaded, changed + changed / 4 + 64 * 8);
        // The window shows the frame: the hovered button, the cursor only where drawn.
        const auto shown = [&](int x, int y) {
            return app.windows.shown_frame[std::size_t(y) * std::size_t(app.windows.shown_width) + std::size_t(x)];
        };
        EXPECT_EQ(shown(110, 310), 0xFFFAC832u);
        EXPECT_EQ(shown(160, 320), picture ? 0xFFFAC832u : 0xFFFFFFFFu);
        EXPECT_EQ(shown(40, 40), 0xFF14283Cu);
        if (picture) {
            EXPECT_EQ(app.windows.pointer_width, 16);
            EXPECT_EQ(app.windows.pointer_height, 16);
            EXPECT_EQ(app.windows.pointer_hot_x, 8);
            EXPECT_EQ(app.windows.pointer_hot_y, 8);
            // The white square as the picture's own drawing gives it: opaque, white within rounding.
            ASSERT_EQ(app.windows.pointer.size(), 16u * 16u);
            for (const std::uint32_t pixel : app.windows.pointer) EXPECT_GE(pixel, 0xFFFEFEFEu);
        } else {
            EXPECT_EQ(app.windows.pointer_pictures_set, 0);
        }
        app.GetWidgetManager()->RemoveWidget(&button);
        app.GetWidgetManager()->RemoveWidget(&back);
    }
}

// A widget that looks different at every update.
class Ticker : public Fw::Widget {
public:
    void Update() override {
        ++shade;
        MarkDirty();
    }
    void Draw(Fw::Graphics* g) override {
        g->SetColor(Fw::Color(shade & 255, 80, 80));
        g->FillRect(0, 0, mWidth, mHeight);
    }
    int shade = 0;
};

// Updated a hundred times a second, a moving window is presented at the display's pace:
// no more frames than it shows, none missed.
TEST(WindowScreen, AMovingScreenIsPresentedAtTheDisplaysPace) {
    use_software_direct3d();
    DrawingApp app;
    app.windows.on_display = true;
    app.windows.refresh = 40;
    app.Init();
    ASSERT_TRUE(app.IsInitialised());
    Ticker ticker;
    ticker.Resize(10, 10, 50, 20);
    app.GetWidgetManager()->AddWidget(&ticker);
    app.run(200);
    const int presents = app.windows.presents, updates = app.GetUpdateCount();
    app.run(1000);
    EXPECT_GE(app.GetUpdateCount() - updates, 95);
    EXPECT_LE(app.windows.presents - presents, 40);
    EXPECT_GE(app.windows.presents - presents, 30);
    app.GetWidgetManager()->RemoveWidget(&ticker);
}

}  // namespace
}  // namespace fw_test
