#include "framework/widgets/widget.h"

#include <algorithm>
#include <cstdlib>

#include "framework/fonts/font.h"
#include "framework/app_host.h"
#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "framework/widgets/widget_manager.h"
#include "platform/virtual_keys.h"

namespace Fw {

Widget::~Widget() { mColors.clear(); }

void Widget::Update() {
    ActivateTree();
    WidgetContainer::Update();
}

void Widget::SetVisible(bool visible) {
    if (mVisible == visible) return;
    mVisible = visible;
    if (visible) {
        MarkDirty();
    } else {
        MarkDirtyFull();
    }
    if (mWidgetManager != nullptr) mWidgetManager->RehupMouse();
}

void Widget::SetColors(const int32_t colors[][4], int32_t count) {
    mColors.clear();
    for (int32_t i = 0; i < count; ++i)
        SetColor(i, Color(colors[i][0], colors[i][1], colors[i][2], colors[i][3]));
    MarkDirty();
}

void Widget::SetColors(const int32_t colors[][3], int32_t count) {
    mColors.clear();
    for (int32_t i = 0; i < count; ++i) SetColor(i, Color(colors[i][0], colors[i][1], colors[i][2], 255));
    MarkDirty();
}

void Widget::SetColor(int32_t index, const Color& color) {
    if (index < 0) return;
    if (static_cast<size_t>(index) >= mColors.size()) mColors.resize(index + 1, Color(0, 0, 0, 255));
    mColors[index] = color;
    MarkDirty();
}

Color Widget::GetColor(int32_t index, const Color& default_color) const {
    if (index < 0 || static_cast<size_t>(index) >= mColors.size()) return default_color;
    return mColors[index];
}

Color Widget::GetColor(int32_t index) const { return GetColor(index, Color(0, 0, 0, 255)); }

void Widget::SetDisabled(bool disabled) {
    if (mDisabled == disabled) return;
    mDisabled = disabled;
    if (disabled && mWidgetManager != nullptr) mWidgetManager->DisableWidget(this);
    MarkDirty();
    if (!disabled && mWidgetManager != nullptr &&
        Contains(mWidgetManager->mLastMouseX, mWidgetManager->mLastMouseY)) {
        mWidgetManager->MousePosition(mWidgetManager->mLastMouseX, mWidgetManager->mLastMouseY);
    }
}

void Widget::ShowHandCursor(bool show) {
    if (mWidgetManager != nullptr && mWidgetManager->mApp != nullptr) mWidgetManager->mApp->SetCursor(show ? 1 : 0);
}

void Widget::Resize(const Rect& rect) { Resize(rect.mX, rect.mY, rect.mWidth, rect.mHeight); }

void Widget::Resize(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (mX == x && mY == y && mWidth == width && mHeight == height) return;
    MarkDirtyFull();
    mX = x;
    mY = y;
    mWidth = width;
    mHeight = height;
    MarkDirty();
    if (mWidgetManager != nullptr) mWidgetManager->RehupMouse();
}

void Widget::Move(int32_t x, int32_t y) { Resize(x, y, mWidth, mHeight); }

void Widget::KeyDown(int32_t key) {
    if (key != platform::VK_TAB || mWidgetManager == nullptr) return;
    Widget* target = mWidgetManager->IsKeyDown(platform::VK_SHIFT) ? mTabPrev : mTabNext;
    if (target != nullptr) mWidgetManager->SetFocus(target);
}

namespace {

void TranslateClickCode(int32_t code, int32_t& button, int32_t& count) {
    if (code == 3) {
        button = 2;
        count = 1;
    } else if (code < 0) {
        button = 1;
        count = -code;
    } else {
        button = 0;
        count = code;
    }
}

}  // namespace

void Widget::MouseDown(int32_t x, int32_t y, int32_t click_code) {
    int32_t button = 0, count = 0;
    TranslateClickCode(click_code, button, count);
    MouseDown(x, y, button, count);
}

void Widget::MouseUp(int32_t x, int32_t y, int32_t click_code) {
    MouseUp(x, y);
    int32_t button = 0, count = 0;
    TranslateClickCode(click_code, button, count);
    MouseUp(x, y, button, count);
}

Rect Widget::WriteCenteredLine(Graphics* g, int32_t y, const std::wstring& text, const Color& color,
                               const Color& shadow_color, const Point& shadow_offset) {
    const std::shared_ptr<Font>& font = g->GetFont();
    if (!font) return Rect{};
    const int32_t width = font->StringWidth(text);
    const int32_t x = (mWidth - width) / 2;
    g->SetColor(shadow_color);
    g->DrawString(text, x + shadow_offset.mX, y + shadow_offset.mY);
    g->SetColor(color);
    g->DrawString(text, x, y);
    return Rect{x + std::min(shadow_offset.mX, 0), y + std::min(shadow_offset.mY, 0) - font->GetAscent(),
                width + std::abs(shadow_offset.mX), font->GetHeight() + std::abs(shadow_offset.mY)};
}

Rect Widget::WriteCenteredLine(Graphics* g, int32_t y, const std::wstring& text) {
    const std::shared_ptr<Font>& font = g->GetFont();
    if (!font) return Rect{};
    const int32_t width = font->StringWidth(text);
    const int32_t x = (mWidth - width) / 2;
    g->DrawString(text, x, y);
    return Rect{x, y - font->GetAscent(), width, font->GetHeight()};
}

int32_t Widget::WriteString(Graphics* g, const std::wstring& text, int32_t x, int32_t y, int32_t width,
                            int32_t justification, bool draw, int32_t offset, int32_t length) {
    const bool colour_codes = g->mWriteColoredString;
    g->mWriteColoredString = true;
    const int32_t result = g->DrawColoredString(text, x, y, width, justification, draw, offset, length);
    g->mWriteColoredString = colour_codes;
    return result;
}

int32_t Widget::WriteWordWrapped(Graphics* g, const Rect& rect, const std::wstring& text,
                                 int32_t line_spacing, int32_t justification) {
    const bool colour_codes = g->mWriteColoredString;
    g->mWriteColoredString = true;
    const int32_t result = g->DrawWrappedString(rect, text, line_spacing, justification);
    g->mWriteColoredString = colour_codes;
    return result;
}

int32_t Widget::GetWordWrappedHeight(Graphics* g, int32_t width, const std::wstring& text,
                                     int32_t line_spacing) {
    return g->MeasureWrappedHeight(width, text, line_spacing);
}

int32_t Widget::GetNumDigits(int32_t number) const {
    int32_t digits = 1;
    for (int64_t power = 10; power <= number; power *= 10) ++digits;
    return digits;
}

void Widget::WriteNumberFromStrip(Graphics* g, int32_t number, int32_t x, int32_t y, Image* strip,
                                  int32_t spacing) {
    if (strip == nullptr || number < 0) return;
    int32_t cell = strip->GetWidth() / 10;
    int32_t digits = GetNumDigits(number);
    int64_t divisor = 1;
    for (int32_t i = 1; i < digits; ++i) divisor *= 10;
    int32_t offset = 0;
    for (; divisor > 0; divisor /= 10) {
        int32_t digit = static_cast<int32_t>((number / divisor) % 10);
        Graphics copy(*g);
        copy.IntersectClip(x + offset, y, cell, strip->GetHeight());
        copy.DrawImage(strip, x + offset - digit * cell, y);
        offset += cell + spacing;
    }
}

bool Widget::Contains(int32_t x, int32_t y) const { return RectContains(GetRect(), x, y); }

Rect Widget::GetInsetRect() const {
    return Rect{mX + mMouseInsetLeft, mY + mMouseInsetTop, mWidth - mMouseInsetLeft - mMouseInsetRight,
                mHeight - mMouseInsetTop - mMouseInsetBottom};
}

void Widget::ActivateTree() {
    if (!mActivated) {
        mActivated = true;
        Activate();
    }
    // An idle child is active already (see UpdateIsIdle).
    for (Widget* child : mWidgets)
        if (!child->mIdleSubtree) child->Activate();
}

void Widget::DeactivateTree() {
    // The parent's next update activates it again.
    WakeUpdates();
    if (mActivated) {
        mActivated = false;
        Deactivate();
    }
    for (Widget* child : mWidgets) child->Deactivate();
}

}  // namespace Fw
