#pragma once
// The framework's message box: a draggable top-level widget with a header, word-wrapped
// lines, a footer and up to two dialog buttons, drawn from a component image or as a dark
// panel with a drop shadow. The buttons are top-level widgets of the manager beside the
// dialog, kept directly in front of it; the dialog owns them. Button presses go to the
// dialog listener (the application's unless another is set), and the button released on
// becomes the result, which a caller can wait for while the application keeps running.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/widgets/widget.h"
#include "framework/widgets/widget_listeners.h"

namespace Fw {

class DialogButton;
class Font;
class Graphics;
class Image;

struct Insets {
    int32_t mLeft = 0;
    int32_t mTop = 0;
    int32_t mRight = 0;
    int32_t mBottom = 0;
};

class Dialog : public Widget, public ButtonListener {
public:
    enum ButtonMode {
        BUTTONS_NONE = 0,
        BUTTONS_YES_NO = 1,
        BUTTONS_OK_CANCEL = 2,
        // One button labelled with the footer; the footer is then not drawn as text.
        BUTTONS_FOOTER = 3,
    };
    enum {
        COLOR_HEADER = 0,
        COLOR_LINES = 1,
        COLOR_FOOTER = 2,
        COLOR_BUTTON_TEXT = 3,
        COLOR_BUTTON_TEXT_HILITE = 4,
        COLOR_BKG = 5,
        COLOR_OUTLINE = 6,
        NUM_COLORS = 7,
    };
    static constexpr int32_t kYesButtonId = 1000;
    static constexpr int32_t kNoButtonId = 1001;
    // The result while no button was released on.
    static constexpr int32_t kNoResult = 2147483647;

    Dialog(std::shared_ptr<Image> component_image, std::shared_ptr<Image> button_component_image,
           int32_t dialog_id, bool is_modal, const std::wstring& header, const std::wstring& lines,
           const std::wstring& footer, int32_t button_mode);
    ~Dialog() override;

    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    using Widget::Resize;
    void Resize(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void SetColor(int32_t index, const Color& color) override;
    void ZOrderChanged() override;
    void Draw(Graphics* g) override;
    using Widget::MouseDown;
    using Widget::MouseUp;
    void MouseDown(int32_t x, int32_t y, int32_t button, int32_t click_count) override;
    void MouseUp(int32_t x, int32_t y, int32_t button, int32_t click_count) override;
    void MouseDrag(int32_t x, int32_t y) override;
    using ButtonListener::ButtonPress;
    void ButtonPress(int id) override;
    void ButtonDepress(int id) override;

    virtual void SetButtonFont(std::shared_ptr<Font> font);
    virtual void SetHeaderFont(std::shared_ptr<Font> font);
    virtual void SetLinesFont(std::shared_ptr<Font> font);
    virtual int32_t GetPreferredHeight(int32_t width);
    virtual bool IsModal() const { return mIsModal; }
    // Runs the application's steps until a button is released on or the dialog leaves
    // its manager; with kill, then has the application remove it. The result, or
    // kNoResult when the dialog went away without a button (also when it was deleted
    // during the wait: it is not touched again then).
    virtual int32_t WaitForResult(bool kill = true);

    DialogListener* mDialogListener;
    std::shared_ptr<Image> mComponentImage;
    DialogButton* mYesButton = nullptr;
    DialogButton* mNoButton = nullptr;
    std::wstring mDialogHeader;
    std::wstring mDialogFooter;
    std::wstring mDialogLines;
    int32_t mButtonMode;
    std::shared_ptr<Font> mHeaderFont;
    std::shared_ptr<Font> mLinesFont;
    int32_t mTextAlign = 0;
    int32_t mLineSpacingOffset = 0;
    int32_t mButtonHeight = 24;
    // Where the background lies inside the widget, and the content inside the background.
    Insets mBackgroundInsets;
    Insets mContentInsets{24, 24, 24, 24};
    int32_t mSpaceAfterHeader = 10;
    bool mDragging = false;
    int32_t mDragMouseX = 0;
    int32_t mDragMouseY = 0;
    int32_t mId;
    bool mIsModal;
    int32_t mResult = kNoResult;
    int32_t mButtonHorzSpacing = 8;
    int32_t mButtonSidePadding = 0;

private:
    void EnsureFonts();
    // Gone with the dialog: a wait that outlives it knows not to touch it.
    std::shared_ptr<int> mVitality = std::make_shared<int>(0);
};

}  // namespace Fw
