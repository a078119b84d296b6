#pragma once
// The game's test screen: a container of panels, each drawing one kind of drawing
// through the drawing context (images, fills, lines, transformed images, ...), laid out
// in a grid of cells in the order they are added, a page of cells at a time; a group of
// panels may begin a page of its own. Page Down shows the next page, Page Up the one
// before (the screen that shows the panels hands them these keys); hidden panels keep
// being updated. It draws onto whatever screen
// image the application's widget manager draws on.
#include <memory>
#include <vector>

#include "framework/images/geometry.h"
#include "framework/widgets/widget.h"

namespace Fw {
class Graphics;
class Image;
}  // namespace Fw

namespace kolta::verdane {

// One cell of the test screen: a framed background, then its own drawing.
class TestPanel : public Fw::Widget {
public:
    static constexpr uint32_t kBackground = 0xFF203040u;
    static constexpr uint32_t kFrame = 0xFFC8C8C8u;

    void Draw(Fw::Graphics* g) override;

protected:
    // Panel coordinates: (0, 0) is the panel's top-left corner.
    virtual void DrawContent(Fw::Graphics* g) = 0;
};

class TestScreen : public Fw::Widget {
public:
    static constexpr int kWidth = 1024, kHeight = 768;
    static constexpr int kColumns = 3, kRows = 3, kPages = 3;
    static constexpr int kCellWidth = 320, kCellHeight = 240;
    static constexpr uint32_t kBackground = 0xFF101820u;

    TestScreen();
    ~TestScreen() override;

    // Puts the panel (a TestPanel or any other widget) into the next free cell and keeps
    // it; false (and the panel is dropped) when every cell of every page is taken.
    bool AddPanel(std::unique_ptr<Fw::Widget> panel);
    // The next panel goes into the first cell of the next page (nothing when the current
    // page is still empty); false when no page is left.
    bool StartPage();
    int PanelCount() const { return int(mPanels.size()); }
    // The screen rectangle of cell index (row by row); index counts on across pages.
    static Fw::Rect CellRect(int index);
    int PageCount() const;
    int Page() const { return mPage; }
    // The page that shows the panel; -1 when it is not one of this screen's.
    int PageOf(const Fw::Widget* panel) const;
    // Shows the panels of the page (taken modulo the page count, -1 the last) and hides the others.
    void ShowPage(int page);

    void Draw(Fw::Graphics* g) override;
    void KeyDown(int32_t key) override;

private:
    static constexpr int kPerPage = kColumns * kRows;

    std::vector<std::unique_ptr<Fw::Widget>> mPanels;
    // The cell of each panel, in the order of mPanels.
    std::vector<int> mCells;
    int mNextCell = 0;
    int mPage = 0;
};

// The sample pictures the panels draw (see sample_images.h); a missing one is skipped.
struct TestScreenImages {
    std::shared_ptr<Fw::Image> checker;
    std::shared_ptr<Fw::Image> sun;
    std::shared_ptr<Fw::Image> arrow;
};

// The screen with its panels, one line per panel; the application adds its own.
std::unique_ptr<TestScreen> MakeTestScreen(const TestScreenImages& images);

}  // namespace kolta::verdane
