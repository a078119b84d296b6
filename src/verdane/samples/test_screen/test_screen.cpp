#include "verdane/samples/test_screen/test_screen.h"

#include <algorithm>
#include <cmath>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "framework/transform.h"
#include "kolta/log_channels.h"
#include "platform/virtual_keys.h"

namespace kolta::verdane {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Images unscaled, with alpha, additive and stretched.
class ImagePanel final : public TestPanel {
public:
    explicit ImagePanel(const TestScreenImages& images) : mImages(images) {}

protected:
    void DrawContent(Fw::Graphics* g) override {
        if (Fw::Image* checker = mImages.checker.get()) {
            g->DrawImage(checker, 16, 16);
            g->DrawImageStretched(checker, 208, 16, 96, 96);
        }
        if (Fw::Image* sun = mImages.sun.get()) {
            g->DrawImage(sun, 96, 16);
            g->SetDrawMode(1);  // additive
            g->DrawImage(sun, 16, 128);
            g->SetDrawMode(0);
        }
        if (Fw::Image* checker = mImages.checker.get()) {
            // Tinted half-transparent through the colour.
            g->SetColorizeImages(true);
            g->SetColor(Fw::Color(255, 255, 255, 128));
            g->DrawImage(checker, 208, 144);
            g->SetColorizeImages(false);
        }
    }

private:
    TestScreenImages mImages;
};

// Opaque and half-transparent fills, and an outline.
class FillPanel final : public TestPanel {
protected:
    void DrawContent(Fw::Graphics* g) override {
        g->SetColor(Fw::Color(200, 40, 40));
        g->FillRect(16, 16, 96, 64);
        g->SetColor(Fw::Color(40, 40, 200));
        g->FillRect(128, 16, 96, 64);
        g->SetColor(Fw::Color(40, 200, 40, 128));
        g->FillRect(64, 48, 128, 64);
        g->SetColor(Fw::Color(120, 40, 160));
        g->FillRect(240, 16, 64, 64);
        g->SetColor(Fw::Color(255, 255, 255));
        g->DrawRect(16, 128, 288, 96);
    }
};

// Straight, steep, diagonal and smooth lines, and a fan.
class LinePanel final : public TestPanel {
protected:
    void DrawContent(Fw::Graphics* g) override {
        g->SetColor(Fw::Color(255, 255, 0));
        g->DrawLine(16, 40, 304, 40);
        g->SetColor(Fw::Color(0, 255, 255));
        g->DrawLine(40, 60, 40, 224);
        g->SetColor(Fw::Color(255, 0, 255));
        g->DrawLine(60, 60, 220, 220);
        g->SetColor(Fw::Color(255, 255, 255));
        g->DrawSmoothLine(100, 60, 300, 120);
        g->SetColor(Fw::Color(255, 160, 0));
        for (int i = 0; i <= 8; ++i) {
            double a = kPi * i / 16.0;
            g->DrawLine(240, 224, 240 + int(std::lround(70 * std::cos(a))), 224 - int(std::lround(70 * std::sin(a))));
        }
    }
};

// Rotated and matrix-transformed images.
class TransformPanel final : public TestPanel {
public:
    explicit TransformPanel(const TestScreenImages& images) : mImages(images) {}

protected:
    void DrawContent(Fw::Graphics* g) override {
        if (Fw::Image* arrow = mImages.arrow.get()) {
            // Quarter and eighth turns about the arrow's centre.
            g->DrawImageRotated(arrow, 24.0f, 40.0f, kPi / 2, 32.0f, 16.0f);
            g->DrawImageRotated(arrow, 24.0f, 150.0f, kPi / 4, 32.0f, 16.0f);
            Fw::Transform transform;
            transform.Scale(2.0f, 1.5f);
            transform.RotateDeg(30.0f);
            g->DrawImageWithTransformF(arrow, transform, 210.0f, 120.0f);
        }
        if (Fw::Image* checker = mImages.checker.get())
            g->DrawImageRotated(checker, 110.0f, 60.0f, kPi / 6, 32.0f, 32.0f);
    }

private:
    TestScreenImages mImages;
};

}  // namespace

void TestPanel::Draw(Fw::Graphics* g) {
    g->SetColor(Fw::Color(kBackground));
    g->FillRect(0, 0, mWidth, mHeight);
    g->SetColor(Fw::Color(kFrame));
    g->DrawRect(0, 0, mWidth - 1, mHeight - 1);
    DrawContent(g);
}

TestScreen::TestScreen() { Resize(0, 0, kWidth, kHeight); }

TestScreen::~TestScreen() {
    for (auto& panel : mPanels)
        RemoveWidget(panel.get());
}

Fw::Rect TestScreen::CellRect(int index) {
    const int gap_x = (kWidth - kColumns * kCellWidth) / (kColumns + 1);
    const int gap_y = (kHeight - kRows * kCellHeight) / (kRows + 1);
    const int cell = index % (kColumns * kRows);
    const int column = cell % kColumns, row = cell / kColumns;
    return Fw::Rect{gap_x + column * (kCellWidth + gap_x), gap_y + row * (kCellHeight + gap_y), kCellWidth,
                    kCellHeight};
}

bool TestScreen::AddPanel(std::unique_ptr<Fw::Widget> panel) {
    if (!panel || mNextCell >= kPerPage * kPages)
        return false;
    panel->Resize(CellRect(mNextCell));
    panel->SetVisible(mNextCell / kPerPage == mPage);
    AddWidget(panel.get());
    mPanels.push_back(std::move(panel));
    mCells.push_back(mNextCell++);
    return true;
}

bool TestScreen::StartPage() {
    if (mNextCell % kPerPage == 0) return mNextCell < kPerPage * kPages;
    const int next = (mNextCell / kPerPage + 1) * kPerPage;
    if (next >= kPerPage * kPages) return false;
    mNextCell = next;
    return true;
}

int TestScreen::PageCount() const { return std::max(1, (mNextCell + kPerPage - 1) / kPerPage); }

int TestScreen::PageOf(const Fw::Widget* panel) const {
    for (size_t i = 0; i < mPanels.size(); ++i)
        if (mPanels[i].get() == panel) return mCells[i] / kPerPage;
    return -1;
}

void TestScreen::ShowPage(int page) {
    const int pages = PageCount();
    mPage = (page % pages + pages) % pages;
    for (size_t i = 0; i < mPanels.size(); ++i)
        mPanels[i]->SetVisible(mCells[i] / kPerPage == mPage);
    MarkDirty();
    kolta::channels::information().stream() << "Test screen: page " << mPage + 1 << " of " << PageCount() << '\n';
}

void TestScreen::KeyDown(int32_t key) {
    if (key == platform::VK_NEXT || key == platform::VK_PRIOR) {
        ShowPage(mPage + (key == platform::VK_NEXT ? 1 : -1));
        return;
    }
    Widget::KeyDown(key);
}

void TestScreen::Draw(Fw::Graphics* g) {
    g->SetColor(Fw::Color(kBackground));
    g->FillRect(0, 0, mWidth, mHeight);
}

std::unique_ptr<TestScreen> MakeTestScreen(const TestScreenImages& images) {
    auto screen = std::make_unique<TestScreen>();
    screen->AddPanel(std::make_unique<ImagePanel>(images));
    screen->AddPanel(std::make_unique<FillPanel>());
    screen->AddPanel(std::make_unique<LinePanel>());
    screen->AddPanel(std::make_unique<TransformPanel>(images));
    return screen;
}

}  // namespace kolta::verdane
