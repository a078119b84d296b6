#include "framework/widgets/edit_widget.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "framework/fonts/font.h"
#include "framework/images/graphics.h"
#include "framework/widgets/stock_widgets_internal.h"
#include "framework/widgets/widget_manager.h"
#include "platform/text.h"
#include "platform/virtual_keys.h"

namespace Fw {

namespace {

const int32_t kEditColors[EditWidget::NUM_COLORS][3] = {
    {255, 255, 255}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {255, 255, 255},
};

constexpr wchar_t kCopy = 3;
constexpr wchar_t kPaste = 22;
constexpr wchar_t kCut = 24;
constexpr wchar_t kUndo = 26;

int32_t Length(const std::wstring& text) { return static_cast<int32_t>(text.size()); }

// The length of the longest start of text the font draws within limit pixels. Widths only
// grow with the text, so it is found by halving: a long paste is measured a few times, not
// once for each character cut off.
int32_t FittingLength(Font& font, const std::wstring& text, int32_t limit) {
    if (font.StringWidth(text) <= limit) return Length(text);
    int32_t low = 0;
    int32_t high = Length(text) - 1;
    while (low < high) {
        const int32_t middle = low + (high - low + 1) / 2;
        if (font.StringWidth(text.substr(0, middle)) <= limit) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return low;
}

}  // namespace

EditWidget::EditWidget(int32_t id, EditListener* listener) : mId(id), mEditListener(listener) {
    SetColors(kEditColors, NUM_COLORS);
}

EditWidget::~EditWidget() = default;

const std::wstring& EditWidget::GetDisplayString() {
    if (mPasswordChar == 0) return mString;
    if (mPasswordDisplayString.size() != mString.size())
        mPasswordDisplayString.assign(mString.size(), mPasswordChar);
    // The cache may hold another password character after a change of it.
    if (!mPasswordDisplayString.empty() && mPasswordDisplayString[0] != mPasswordChar)
        mPasswordDisplayString.assign(mString.size(), mPasswordChar);
    return mPasswordDisplayString;
}

// Measured from the character before from on, and that character taken off again: the
// same as the text up to to less the text up to from, without measuring the text before.
// What a key or a frame measures is then what the field shows, not the whole text.
int32_t EditWidget::SpanWidth(int32_t from, int32_t to) {
    const std::wstring& display = GetDisplayString();
    from = std::clamp(from, 0, Length(display));
    to = std::clamp(to, 0, Length(display));
    if (!mFont || to <= from) return 0;
    if (from == 0) return mFont->StringWidth(display.substr(0, to));
    return mFont->StringWidth(display.substr(from - 1, to - from + 1)) - mFont->CharWidth(display[from - 1]);
}

int32_t EditWidget::VisibleEnd() {
    const std::wstring& display = GetDisplayString();
    const int32_t length = Length(display);
    if (!mFont) return length;
    const int32_t start = std::clamp(mLeftPos, 0, length);
    int32_t x = 0;
    for (int32_t i = start; i < length; ++i) {
        x += i == start ? mFont->CharWidth(display[i]) : mFont->CharWidthAfter(display[i], display[i - 1]);
        if (x > mWidth) return std::min(length, i + 2);
    }
    return length;
}

void EditWidget::SetFont(std::shared_ptr<Font> font, std::shared_ptr<Font> width_check_font) {
    mFont = std::move(font);
    mWidthCheckList.clear();
    if (width_check_font) AddWidthCheckFont(std::move(width_check_font), -1);
}

void EditWidget::AddWidthCheckFont(std::shared_ptr<Font> font, int32_t width) {
    mWidthCheckList.push_back(WidthCheck{std::move(font), width});
}

void EditWidget::SetText(const std::wstring& text, bool leave_position) {
    mString = text;
    mCursorPos = Length(mString);
    mHilitePos = 0;
    if (leave_position) {
        mLeftPos = 0;
    } else {
        FocusCursor(true);
    }
    MarkDirty();
}

bool EditWidget::IsPartOfWord(wchar_t ch) {
    return (ch >= L'A' && ch <= L'Z') || (ch >= L'a' && ch <= L'z') || (ch >= L'0' && ch <= L'9') ||
           ch == L'_' || (ch >= 0x0410 && ch <= 0x044F);
}

// Control characters and halves of a surrogate pair are never text; before the widget has
// a font every other character counts as drawn. With a font, only a character it draws as
// that character: what the field keeps is what it shows.
bool EditWidget::CharHasWidth(wchar_t ch) {
    const auto code = static_cast<std::uint32_t>(ch);
    if (ch < 32 || (code >= 0xD800 && code <= 0xDFFF)) return false;
    return !mFont || mFont->DrawsAsItself(ch);
}

void EditWidget::MarkDirty() {
    if (GetColor(COLOR_BKG).mAlpha != 255) {
        MarkDirtyFull();
    } else {
        Widget::MarkDirty();
    }
}

void EditWidget::Resize(int32_t x, int32_t y, int32_t width, int32_t height) {
    Widget::Resize(x, y, width, height);
    FocusCursor(false);
}

void EditWidget::FocusCursor(bool big_jump) {
    const int32_t step = big_jump ? 10 : 1;
    if (mCursorPos < mLeftPos) {
        // Back by whole steps until the cursor is shown.
        const int32_t steps = (mLeftPos - mCursorPos + step - 1) / step;
        mLeftPos = std::max(0, mLeftPos - steps * step);
        MarkDirty();
    }
    if (!mFont || mWidth < 9) return;
    const int32_t last = Length(GetDisplayString()) - 1;
    const auto left_after = [&](int32_t steps) { return std::min(mLeftPos + steps * step, last); };
    const auto too_wide = [&](int32_t left) { return SpanWidth(left, mCursorPos) >= mWidth - 8; };
    if (mLeftPos >= last || !too_wide(mLeftPos)) return;
    // The first shown character moves on by whole steps (the last one stops at the last
    // character) until the text up to the cursor fits. Prefix widths only grow, so the
    // step that ends it is found by halving: the text from the shown start to the cursor is
    // measured a few times per key, not once per step.
    int32_t low = 1;
    int32_t high = (last - mLeftPos + step - 1) / step;
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (too_wide(left_after(middle))) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    mLeftPos = left_after(low);
    MarkDirty();
}

int32_t EditWidget::GetCharAt(int32_t x, int32_t y) {
    const std::wstring& display = GetDisplayString();
    int32_t result = 0;
    int32_t lo = 0;
    for (int32_t i = mLeftPos; i < Length(display); ++i) {
        const int32_t hi = mFont ? mFont->StringWidth(display.substr(mLeftPos, i - mLeftPos + 1)) : 0;
        const int32_t threshold = (lo + hi) / 2 + 5;
        // Widths only grow: once a midpoint lies right of x, so do all that follow.
        if (mFont && x < threshold) break;
        if (x >= threshold) result = i + 1;
        lo = hi;
    }
    return result;
}

void EditWidget::HiliteWord() {
    const std::wstring& display = GetDisplayString();
    const int32_t length = Length(display);
    if (mCursorPos >= length) return;
    mHilitePos = mCursorPos;
    while (mHilitePos > 0 && IsPartOfWord(display[mHilitePos - 1])) --mHilitePos;
    while (mCursorPos < length - 1 && IsPartOfWord(display[mCursorPos + 1])) ++mCursorPos;
    if (mCursorPos < length) ++mCursorPos;
}

void EditWidget::DeleteSelection() {
    const int32_t low = std::min(mCursorPos, mHilitePos), high = std::max(mCursorPos, mHilitePos);
    mString.erase(low, high - low);
    mCursorPos = low;
    mHilitePos = -1;
}

void EditWidget::CopySelection(bool cut) {
    const std::wstring& display = GetDisplayString();
    const int32_t low = std::min(mCursorPos, mHilitePos), high = std::max(mCursorPos, mHilitePos);
    // A password field hands out its password characters, never the text.
    const std::string narrow = platform::wide_to_ansi(display.substr(low, high - low));
    if (AppHost* host = HostOf(this)) host->CopyToClipboard(narrow);
    if (cut) DeleteSelection();
}

void EditWidget::PasteClipboard() {
    AppHost* host = HostOf(this);
    const std::wstring clip = platform::ansi_to_wide(host != nullptr ? host->GetClipboard() : std::string());
    std::wstring taken;
    for (wchar_t ch : clip) {
        // One line only.
        if (ch == L'\r' || ch == L'\n') break;
        if (CharHasWidth(ch) && (mEditListener == nullptr || mEditListener->AllowChar(mId, ch))) taken += ch;
    }
    if (HasSelection()) DeleteSelection();
    mString.insert(mCursorPos, taken);
    mCursorPos += Length(taken);
    mHilitePos = -1;
}

void EditWidget::EnforceMaxPixels() {
    if (mMaxPixels <= 0 && mWidthCheckList.empty()) return;
    if (mWidthCheckList.empty()) {
        if (!mFont) return;
        mString.resize(FittingLength(*mFont, mString, mMaxPixels));
        return;
    }
    for (const WidthCheck& check : mWidthCheckList) {
        if (!check.mFont) continue;
        const int32_t limit = check.mWidth > 0 ? check.mWidth : mMaxPixels;
        if (limit <= 0) continue;
        mString.resize(FittingLength(*check.mFont, mString, limit));
    }
}

// The selection's ends stay inside a text that a limit shortened.
void EditWidget::ClampPositions() {
    const int32_t length = Length(mString);
    mCursorPos = std::clamp(mCursorPos, 0, length);
    if (mHilitePos != -1) mHilitePos = std::clamp(mHilitePos, 0, length);
    mLeftPos = std::clamp(mLeftPos, 0, length);
}

void EditWidget::ProcessKey(int32_t key, wchar_t ch) {
    if (ch == 8) return;
    if (key == platform::VK_SHIFT || key == platform::VK_CONTROL) return;

    const bool shift = mWidgetManager != nullptr && mWidgetManager->IsKeyDown(platform::VK_SHIFT);
    const bool ctrl = mWidgetManager != nullptr && mWidgetManager->IsKeyDown(platform::VK_CONTROL);
    bool drop_highlight = !shift;
    bool modified = false;
    // Taken before Shift anchors a selection, so that a refused change restores exactly.
    const int32_t old_hilite = mHilitePos;
    if (shift && mHilitePos == -1) mHilitePos = mCursorPos;

    const std::wstring old_string = mString;
    const int32_t old_cursor = mCursorPos;
    const int32_t old_left = mLeftPos;
    const bool selection = HasSelection();
    const int32_t length = Length(mString);

    if (ch == kCopy || ch == kCut) {
        if (selection) {
            CopySelection(ch == kCut);
            if (ch == kCut) {
                modified = true;
            } else {
                drop_highlight = false;
            }
        }
    } else if (ch == kPaste) {
        PasteClipboard();
        modified = true;
    } else if (ch == kUndo) {
        mLastModifyIdx = -1;
        std::swap(mString, mUndoString);
        std::swap(mCursorPos, mUndoCursor);
        std::swap(mHilitePos, mUndoHilitePos);
        drop_highlight = false;
    } else if (key == platform::VK_BACK) {
        if (!mString.empty()) {
            if (selection) {
                DeleteSelection();
                modified = true;
            } else {
                if (mCursorPos > 0) mString.erase(mCursorPos - 1, 1);
                --mCursorPos;
                mHilitePos = -1;
                // Backspaces in a row are one undo step.
                if (old_cursor != mLastModifyIdx + 1) modified = true;
                mLastModifyIdx = old_cursor - 2;
            }
        }
    } else if (key == platform::VK_RETURN) {
        if (mEditListener != nullptr) mEditListener->EditWidgetText(mId, mString);
    } else if (key == platform::VK_END) {
        mCursorPos = length;
    } else if (key == platform::VK_HOME) {
        mCursorPos = 0;
    } else if (key == platform::VK_LEFT) {
        const std::wstring& display = GetDisplayString();
        if (ctrl) {
            while (mCursorPos > 0 && !IsPartOfWord(display[mCursorPos - 1])) --mCursorPos;
            while (mCursorPos > 0 && IsPartOfWord(display[mCursorPos - 1])) --mCursorPos;
        } else if (shift || mHilitePos == -1) {
            mCursorPos = old_cursor - 1;
        } else {
            mCursorPos = std::min(mCursorPos, mHilitePos);
        }
    } else if (key == platform::VK_RIGHT) {
        const std::wstring& display = GetDisplayString();
        if (ctrl) {
            while (mCursorPos < length - 1 && IsPartOfWord(display[mCursorPos + 1])) ++mCursorPos;
            while (mCursorPos < length - 1 && !IsPartOfWord(display[mCursorPos + 1])) ++mCursorPos;
        }
        if (shift || mHilitePos == -1) {
            ++mCursorPos;
        } else if (mCursorPos < mHilitePos) {
            mCursorPos = mHilitePos;
        }
    } else if (key == platform::VK_DELETE) {
        if (!mString.empty()) {
            if (selection) {
                DeleteSelection();
                modified = true;
            } else {
                if (mCursorPos < length) mString.erase(mCursorPos, 1);
                if (mCursorPos != mLastModifyIdx) modified = true;
                mLastModifyIdx = mCursorPos;
            }
        }
    } else if (ch != 0 && CharHasWidth(ch) && (mEditListener == nullptr || mEditListener->AllowChar(mId, ch))) {
        if (selection) {
            DeleteSelection();
            modified = true;
        } else {
            if (mCursorPos != mLastModifyIdx + 1) modified = true;
            mLastModifyIdx = mCursorPos;
        }
        mString.insert(mString.begin() + mCursorPos, ch);
        ++mCursorPos;
        mHilitePos = -1;
        FocusCursor(false);
    } else {
        drop_highlight = false;
    }

    if (mMaxChars != -1 && Length(mString) > mMaxChars) mString.resize(std::max(0, mMaxChars));
    EnforceMaxPixels();
    ClampPositions();
    if (mCursorPos != old_cursor) {
        mBlinkAcc = 0;
        mShowingCursor = true;
    }
    FocusCursor(true);
    if (drop_highlight || mHilitePos == mCursorPos) mHilitePos = -1;

    if (mEditListener != nullptr && !mEditListener->AllowText(mId, mString)) {
        mString = old_string;
        mCursorPos = old_cursor;
        mHilitePos = old_hilite;
        // The scroll position goes back too, so it stays inside the restored text.
        mLeftPos = old_left;
    } else if (modified) {
        mUndoString = old_string;
        mUndoCursor = old_cursor;
        mUndoHilitePos = old_hilite;
    }
    MarkDirty();
}

void EditWidget::KeyDown(int32_t key) {
    // The letters A to Y arrive as characters only.
    if ((key < 'A' || key >= 'Z') && (mEditListener == nullptr || mEditListener->AllowKey(mId, key)))
        ProcessKey(key, 0);
    Widget::KeyDown(key);
}

// A character beyond 16 bits comes as the two halves of a surrogate pair: the first waits
// for the second, and the pair is taken as its one character, or not at all. A half
// without its partner is dropped.
void EditWidget::KeyChar(wchar_t ch) {
    const auto unit = static_cast<std::uint32_t>(ch);
    const auto high = static_cast<std::uint32_t>(std::exchange(mPendingHighSurrogate, 0));
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        mPendingHighSurrogate = ch;
        return;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        if (high == 0) return;
        ch = static_cast<wchar_t>(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
    }
    ProcessKey(0, ch);
}

void EditWidget::MouseDown(int32_t x, int32_t y, int32_t button, int32_t click_count) {
    mHilitePos = -1;
    mCursorPos = GetCharAt(x, y);
    if (click_count > 1) {
        mHadDoubleClick = true;
        HiliteWord();
    }
    MarkDirty();
    FocusCursor(false);
}

void EditWidget::MouseUp(int32_t x, int32_t y, int32_t button, int32_t click_count) {
    if (mHilitePos == mCursorPos) mHilitePos = -1;
    if (mHadDoubleClick) {
        mHilitePos = -1;
        mCursorPos = GetCharAt(x, y);
        mHadDoubleClick = false;
        HiliteWord();
    }
    MarkDirty();
}

void EditWidget::MouseDrag(int32_t x, int32_t y) {
    if (mHilitePos == -1) mHilitePos = mCursorPos;
    mCursorPos = GetCharAt(x, y);
    MarkDirty();
    FocusCursor(false);
}

void EditWidget::MouseEnter() { SetAppCursor(this, 3); }

void EditWidget::MouseLeave() { SetAppCursor(this, 0); }

// The system caret of a Tablet PC has no stand-in here: the tablet switch stays off.
void EditWidget::GotFocus() {
    Widget::GotFocus();
    mShowingCursor = true;
    mBlinkAcc = 0;
    MarkDirty();
}

void EditWidget::LostFocus() {
    Widget::LostFocus();
    mShowingCursor = false;
    MarkDirty();
}

void EditWidget::Update() {
    Widget::Update();
    if (!mHasFocus) return;
    if (++mBlinkAcc > mBlinkDelay) {
        MarkDirty();
        mBlinkAcc = 0;
        mShowingCursor = !mShowingCursor;
    }
}

void EditWidget::Draw(Graphics* g) {
    if (!mFont) mFont = MakeStockFont(10, 0);
    g->SetColor(GetColor(COLOR_BKG));
    g->FillRect(0, 0, mWidth, mHeight);

    // Only what the field shows: the characters up to its right edge, and one more.
    const std::wstring& display = GetDisplayString();
    const int32_t left = std::min(mLeftPos, Length(display));
    const int32_t end = VisibleEnd();
    const std::wstring visible = display.substr(left, std::max(0, end - left));
    const bool focused = mHasFocus || mDrawSelOverride;
    const int32_t font_height = mFont->GetHeight();
    const int32_t text_y = (mHeight - font_height) / 2 + mFont->GetAscent();

    {
        Graphics text(*g);
        text.SetFont(mFont);
        text.IntersectClip(4, 0, mWidth - 8, mHeight);
        text.SetColor(GetColor(COLOR_TEXT));
        text.DrawString(visible, 4, text_y);
    }
    {
        Graphics marked(*g);
        marked.SetFont(mFont);
        // Where a position lies from the first character shown; one outside what is shown
        // lies beyond the edge it is clamped to.
        const auto offset = [&](int32_t position) {
            if (position < left) return -mWidth - 8;
            if (position > end) return mWidth + 8;
            return SpanWidth(left, position);
        };
        int32_t cursor_x = offset(mCursorPos);
        int32_t hilite_x = cursor_x + 2;
        if (mHilitePos != -1 && mHilitePos != mCursorPos) hilite_x = offset(mHilitePos);
        if (!mShowingCursor) cursor_x += 2;
        const int32_t right = std::max(0, mWidth - 8);
        cursor_x = std::clamp(cursor_x, 0, right);
        hilite_x = std::clamp(hilite_x, 0, right);
        marked.IntersectClip(4 + std::min(cursor_x, hilite_x), (mHeight - font_height) / 2,
                             std::abs(hilite_x - cursor_x), font_height);
        if (focused) {
            marked.SetColor(GetColor(COLOR_HILITE));
            marked.FillRect(0, 0, mWidth, mHeight);
        }
        marked.SetColor(GetColor(focused ? COLOR_HILITE_TEXT : COLOR_TEXT));
        marked.DrawString(visible, 4, text_y);
    }
    g->SetColor(GetColor(COLOR_OUTLINE));
    g->DrawRect(0, 0, mWidth - 1, mHeight - 1);
}

}  // namespace Fw
