#pragma once
// The test screen's page of farm widgets: cells of farm controls and spots read from the
// game's layout data ("root/farm_widgets_page" and the pictures of
// sample_farm_widgets.h). Each cell is a FarmWidgetsCell: a test panel whose root
// control carries the cell's controls, which the control tree updates and draws, and
// whose own spots the cell advances and draws. AddFarmWidgetsPage begins the page and
// adds the cells in order: a further cell is one class and one line there.
#include <memory>
#include <string>

#include "verdane/samples/test_screen/test_screen.h"

namespace kolta::fw {
class Control;
}

namespace kolta::verdane {

class BlinkControl;
class ChangeCapacityCountControl;
class DrawStarsControl;
class FarmTooltip;
class ProgressSpot;
class ScreenBackGroundControl;
class VDResourceManager;
class VDUniversalSpotButton;

class FarmWidgetsCell : public TestPanel {
public:
    static constexpr float kFrameSeconds = 0.01f;

    // Without resources the farm's shared resource manager loads pictures and fonts.
    FarmWidgetsCell(std::wstring title, std::shared_ptr<VDResourceManager> resources);
    ~FarmWidgetsCell() override;

    fw::Control& root() { return *root_; }
    const std::shared_ptr<VDResourceManager>& resources() const { return resources_; }
    // Advances the cell's own pieces by a frame.
    void Update() override;

protected:
    virtual void Advance(float seconds) {}
    // Draws in cell coordinates over the title; the root control draws itself after.
    virtual void DrawCell(Fw::Graphics* g) {}
    void DrawContent(Fw::Graphics* g) override;
    // A line of text in the resources' default font, its top at y.
    void DrawText(Fw::Graphics* g, int x, int y, const std::wstring& text, const Fw::Color& colour);

private:
    std::wstring title_;
    std::shared_ptr<VDResourceManager> resources_;
    std::unique_ptr<fw::Control> root_;
};

// A 3-D animated button whose label is written into its animation's texture, and a
// check button; each logs its clicks.
class FarmButtonsCell final : public FarmWidgetsCell {
public:
    static constexpr const char* kA3dButtonPath = "root/farm_widgets_page/a3d_button";
    static constexpr const char* kCheckButtonPath = "root/farm_widgets_page/check_button";

    explicit FarmButtonsCell(std::shared_ptr<VDResourceManager> resources = nullptr);
    ~FarmButtonsCell() override;

    VDUniversalSpotButton& a3d_button() { return *a3d_button_; }
    VDUniversalSpotButton& check_button() { return *check_button_; }
    int clicks() const { return clicks_; }

private:
    std::unique_ptr<VDUniversalSpotButton> a3d_button_;
    std::unique_ptr<VDUniversalSpotButton> check_button_;
    int clicks_ = 0;
};

// A level-up progress bar filling round and round, a price that blinks every three
// seconds and a circle of stars.
class FarmSpotsCell final : public FarmWidgetsCell {
public:
    static constexpr const char* kProgressName = "farm_widgets_page";
    static constexpr const char* kBlinkPath = "root/farm_widgets_page/blink";
    static constexpr float kFillSeconds = 4.0f, kBlinkEvery = 3.0f;

    explicit FarmSpotsCell(std::shared_ptr<VDResourceManager> resources = nullptr);
    ~FarmSpotsCell() override;

    ProgressSpot& progress() { return *progress_; }
    BlinkControl& blink() { return *blink_; }
    DrawStarsControl& stars() { return *stars_; }

protected:
    void Advance(float seconds) override;
    void DrawCell(Fw::Graphics* g) override;

private:
    std::unique_ptr<ProgressSpot> progress_;
    std::unique_ptr<BlinkControl> blink_;
    std::unique_ptr<fw::Control> stars_frame_;
    std::unique_ptr<DrawStarsControl> stars_;
    float clock_ = 0.0f;
};

// A framed panel with leaves along its sides and a tooltip, and a storage's count panel
// whose buy button counts up to its capacity; the count panel fades out and comes back
// every few seconds, in its other look each time.
class FarmFramesCell final : public FarmWidgetsCell {
public:
    static constexpr const char* kPanelPath = "root/farm_widgets_page/panel";
    static constexpr const char* kTooltipPath = "root/farm_widgets_page";
    static constexpr const char* kCountPath = "root/farm_widgets_page/count";
    static constexpr int kCapacity = 10;
    static constexpr float kHideEvery = 4.0f;

    explicit FarmFramesCell(std::shared_ptr<VDResourceManager> resources = nullptr);
    ~FarmFramesCell() override;

    ScreenBackGroundControl& frame() { return *frame_; }
    const std::shared_ptr<FarmTooltip>& tooltip() const { return tooltip_; }
    ChangeCapacityCountControl& count() { return *count_; }
    int stored() const { return stored_; }

protected:
    void Advance(float seconds) override;

private:
    void show_count();

    std::unique_ptr<ScreenBackGroundControl> frame_;
    std::shared_ptr<FarmTooltip> tooltip_;
    std::unique_ptr<ChangeCapacityCountControl> count_;
    int stored_ = 3;
    float clock_ = 0.0f;
};

// Begins a page of the screen and adds the farm-widget cells; false when the screen has
// no page left.
bool AddFarmWidgetsPage(TestScreen& screen, std::shared_ptr<VDResourceManager> resources = nullptr);

}  // namespace kolta::verdane
