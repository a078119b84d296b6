#pragma once
// A widget: a container with visibility, enabling, focus, a colour table, mouse insets
// and the input handlers that stock widgets and the GUI framework override.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/images/color.h"
#include "framework/widgets/widget_container.h"

namespace Fw {

class Image;

class Widget : public WidgetContainer {
public:
    Widget() = default;
    ~Widget() override;

    void Update() override;

    virtual void ZOrderChanged() {}
    virtual void SetVisible(bool visible);
    // Rows of {red, green, blue, alpha} / {red, green, blue}.
    virtual void SetColors(const int32_t colors[][4], int32_t count);
    virtual void SetColors(const int32_t colors[][3], int32_t count);
    virtual void SetColor(int32_t index, const Color& color);
    virtual Color GetColor(int32_t index, const Color& default_color) const;
    virtual Color GetColor(int32_t index) const;
    virtual void SetDisabled(bool disabled);
    virtual void ShowHandCursor(bool show);
    virtual void Resize(const Rect& rect);
    virtual void Resize(int32_t x, int32_t y, int32_t width, int32_t height);
    virtual void Move(int32_t x, int32_t y);
    virtual bool WantsFocus() const { return mWantsFocus; }
    virtual void DrawOverlay(Graphics* g, int32_t priority) { DrawOverlay(g); }
    virtual void DrawOverlay(Graphics* g) {}
    virtual void GotFocus() { mHasFocus = true; }
    virtual void LostFocus() { mHasFocus = false; }
    virtual void KeyChar(wchar_t ch) {}
    virtual void KeyDown(int32_t key);
    virtual void KeyUp(int32_t key) {}
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    virtual void MouseMove(int32_t x, int32_t y) {}
    // button: 0 left, 1 right, 2 middle; click count 1 or 2.
    virtual void MouseDown(int32_t x, int32_t y, int32_t button, int32_t click_count) {}
    // Click code: 1 left, 2 left double, -1 right, -2 right double, 3 middle.
    virtual void MouseDown(int32_t x, int32_t y, int32_t click_code);
    virtual void MouseUp(int32_t x, int32_t y, int32_t button, int32_t click_count) {}
    virtual void MouseUp(int32_t x, int32_t y, int32_t click_code);
    virtual void MouseUp(int32_t x, int32_t y) {}
    virtual void MouseDrag(int32_t x, int32_t y) {}
    virtual void MouseWheel(int32_t delta) {}
    virtual bool IsPointVisible(int32_t x, int32_t y) { return true; }
    // Text centred across the widget with its baseline at y; returns the area it covers.
    virtual Rect WriteCenteredLine(Graphics* g, int32_t y, const std::wstring& text, const Color& color,
                                   const Color& shadow_color, const Point& shadow_offset);
    virtual Rect WriteCenteredLine(Graphics* g, int32_t y, const std::wstring& text);
    // The context's text writers with colour codes on for the one call.
    virtual int32_t WriteString(Graphics* g, const std::wstring& text, int32_t x, int32_t y,
                                int32_t width = -1, int32_t justification = -1, bool draw = true,
                                int32_t offset = 0, int32_t length = -1);
    virtual int32_t WriteWordWrapped(Graphics* g, const Rect& rect, const std::wstring& text,
                                     int32_t line_spacing = -1, int32_t justification = -1);
    virtual int32_t GetWordWrappedHeight(Graphics* g, int32_t width, const std::wstring& text,
                                         int32_t line_spacing = -1);
    virtual int32_t GetNumDigits(int32_t number) const;
    // Draws number with digits cut from a strip of ten equal cells (0 to 9).
    virtual void WriteNumberFromStrip(Graphics* g, int32_t number, int32_t x, int32_t y, Image* strip,
                                      int32_t spacing);
    // (x, y) in the parent's coordinates.
    virtual bool Contains(int32_t x, int32_t y) const;
    virtual Rect GetInsetRect() const;
    virtual void Activate() {}
    virtual void Deactivate() {}

    void ActivateTree();
    void DeactivateTree();

    // Mouse insets shrink the rectangle that hit testing uses.
    void SetMouseInsets(int32_t left, int32_t top, int32_t right, int32_t bottom) {
        mMouseInsetLeft = left;
        mMouseInsetTop = top;
        mMouseInsetRight = right;
        mMouseInsetBottom = bottom;
    }

    bool mVisible = true;
    bool mMouseVisible = true;
    bool mDisabled = false;
    bool mHasFocus = false;
    bool mIsDown = false;
    bool mIsOver = false;
    bool mHasTransparencies = false;
    std::vector<Color> mColors;
    int32_t mMouseInsetLeft = 0, mMouseInsetTop = 0, mMouseInsetRight = 0, mMouseInsetBottom = 0;
    bool mDoFinger = false;  // show the hand cursor while over it
    bool mWantsFocus = false;
    Widget* mTabPrev = nullptr;
    Widget* mTabNext = nullptr;
    bool mActivated = false;
};

}  // namespace Fw
