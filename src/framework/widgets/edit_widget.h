#pragma once
// The stock single-line text field: a wide text with a cursor, a selection, horizontal
// scrolling, limits by character count and by pixel width, an optional password
// character, clipboard cut, copy and paste, one level of undo, word selection by double
// click and by Ctrl with the arrow keys, and a blinking cursor. Keys and characters
// arrive while it has the focus, which it takes on a mouse-down.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/widgets/widget.h"
#include "framework/widgets/widget_listeners.h"

namespace Fw {

class Font;
class Graphics;

class EditWidget : public Widget {
public:
    enum {
        COLOR_BKG = 0,
        COLOR_OUTLINE = 1,
        COLOR_TEXT = 2,
        COLOR_HILITE = 3,
        COLOR_HILITE_TEXT = 4,
        NUM_COLORS = 5,
    };

    // A further font the text must fit in; a width of -1 or less uses the maximum pixels.
    struct WidthCheck {
        std::shared_ptr<Font> mFont;
        int32_t mWidth = -1;
    };

    EditWidget(int32_t id, EditListener* listener);
    ~EditWidget() override;

    void Update() override;
    void Draw(Graphics* g) override;
    using Widget::Resize;
    void Resize(int32_t x, int32_t y, int32_t width, int32_t height) override;
    using Widget::MarkDirty;
    // Marks fully while the background is not opaque.
    void MarkDirty() override;
    bool WantsFocus() const override { return true; }
    void GotFocus() override;
    void LostFocus() override;
    void KeyChar(wchar_t ch) override;
    void KeyDown(int32_t key) override;
    void MouseEnter() override;
    void MouseLeave() override;
    using Widget::MouseDown;
    using Widget::MouseUp;
    void MouseDown(int32_t x, int32_t y, int32_t button, int32_t click_count) override;
    void MouseUp(int32_t x, int32_t y, int32_t button, int32_t click_count) override;
    void MouseDrag(int32_t x, int32_t y) override;

    // The editing engine: a virtual-key code (0 for a character) and a character (0 for a key).
    virtual void ProcessKey(int32_t key, wchar_t ch);
    // Selects the word around the cursor.
    virtual void HiliteWord();
    // Empties the width checks, then checks width_check_font against the maximum pixels.
    virtual void SetFont(std::shared_ptr<Font> font, std::shared_ptr<Font> width_check_font = nullptr);
    // Selects all of the new text with the cursor at its end.
    virtual void SetText(const std::wstring& text, bool leave_position = true);
    // Letters, digits, '_' and the Cyrillic letters U+0410 to U+044F.
    virtual bool IsPartOfWord(wchar_t ch);
    // The cursor index nearest to (x, y) in widget coordinates.
    virtual int32_t GetCharAt(int32_t x, int32_t y);
    // Scrolls so that the cursor is visible, by 10 characters a step with big_jump.
    virtual void FocusCursor(bool big_jump);

    void AddWidthCheckFont(std::shared_ptr<Font> font, int32_t width = -1);
    // The text as drawn: the password character once per character, or the text itself.
    const std::wstring& GetDisplayString();

    int32_t mId;
    std::wstring mString;
    std::wstring mPasswordDisplayString;
    std::shared_ptr<Font> mFont;
    std::vector<WidthCheck> mWidthCheckList;
    EditListener* mEditListener;
    bool mShowingCursor = false;
    bool mDrawSelOverride = false;
    bool mHadDoubleClick = false;
    int32_t mCursorPos = 0;
    // The other end of the selection; -1 none.
    int32_t mHilitePos = -1;
    int32_t mBlinkAcc = 0;
    int32_t mBlinkDelay = 40;
    // Index of the first visible character.
    int32_t mLeftPos = 0;
    // -1: no limit.
    int32_t mMaxChars = -1;
    // 0 or less: no limit.
    int32_t mMaxPixels = -1;
    wchar_t mPasswordChar = 0;
    std::wstring mUndoString;
    int32_t mUndoCursor = 0;
    int32_t mUndoHilitePos = 0;
    // Where the last one-character edit happened: typing in a row is one undo step.
    int32_t mLastModifyIdx = 0;

private:
    bool HasSelection() const { return mHilitePos != -1 && mHilitePos != mCursorPos; }
    // Deletes the selection and puts the cursor at its lower end.
    void DeleteSelection();
    // Whether ch may enter the text as far as the font is concerned: one it draws as itself.
    bool CharHasWidth(wchar_t ch);
    // The width of the shown text's characters [from, to) where they stand in the text.
    int32_t SpanWidth(int32_t from, int32_t to);
    // The end of the characters drawn from mLeftPos on: up to the field's right edge and one more.
    int32_t VisibleEnd();
    void EnforceMaxPixels();
    void PasteClipboard();
    void CopySelection(bool cut);
    void ClampPositions();

    // The first half of a surrogate pair, until its second half comes; 0 none.
    wchar_t mPendingHighSurrogate = 0;
};

}  // namespace Fw
