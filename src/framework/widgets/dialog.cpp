#include "framework/widgets/dialog.h"

#include <algorithm>

#include "framework/fonts/font.h"
#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "framework/widgets/button_widget.h"
#include "framework/widgets/stock_widgets_internal.h"
#include "framework/widgets/widget_manager.h"

namespace Fw {

namespace {

const int32_t kDialogColors[Dialog::NUM_COLORS][3] = {
    {255, 255, 255}, {255, 255, 0}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {80, 80, 80}, {255, 255, 255},
};

// lo wins over hi when the room is too small for both.
int32_t Limit(int32_t value, int32_t lo, int32_t hi) { return std::max(lo, std::min(value, hi)); }

}  // namespace

Dialog::Dialog(std::shared_ptr<Image> component_image, std::shared_ptr<Image> button_component_image,
               int32_t dialog_id, bool is_modal, const std::wstring& header, const std::wstring& lines,
               const std::wstring& footer, int32_t button_mode)
    : mComponentImage(std::move(component_image)),
      mDialogHeader(header),
      mDialogFooter(footer),
      mDialogLines(lines),
      mButtonMode(button_mode),
      mId(dialog_id),
      mIsModal(is_modal) {
    AppHost* host = GetAppHost();
    mDialogListener = host != nullptr ? host->GetDialogListener() : nullptr;
    mHasTransparencies = true;
    mHasAlpha = true;
    if (button_component_image) mButtonHeight = button_component_image->GetHeight();

    auto make_button = [&](int32_t id, const std::wstring& label) {
        auto* button = new DialogButton(button_component_image, id, this);
        button->mLabel = label;
        return button;
    };
    if (mButtonMode == BUTTONS_YES_NO) {
        mYesButton = make_button(kYesButtonId, L"YES");
        mNoButton = make_button(kNoButtonId, L"NO");
    } else if (mButtonMode == BUTTONS_OK_CANCEL) {
        mYesButton = make_button(kYesButtonId, L"OK");
        mNoButton = make_button(kNoButtonId, L"CANCEL");
    } else if (mButtonMode == BUTTONS_FOOTER) {
        mYesButton = make_button(kYesButtonId, mDialogFooter);
    }

    SetColors(kDialogColors, NUM_COLORS);
    // Button labels on the plain bevel are black; only this dialog's table changes, the
    // defaults stay as they are for every later dialog.
    if (!button_component_image) {
        SetColor(COLOR_BUTTON_TEXT, Color(0, 0, 0));
        SetColor(COLOR_BUTTON_TEXT_HILITE, Color(0, 0, 0));
    }
}

Dialog::~Dialog() {
    mVitality.reset();
    for (DialogButton* button : {mYesButton, mNoButton}) {
        if (button == nullptr) continue;
        if (button->mParent != nullptr) button->mParent->RemoveWidget(button);
        delete button;
    }
}

void Dialog::AddedToManager(WidgetManager* manager) {
    Widget::AddedToManager(manager);
    if (mYesButton != nullptr) manager->AddWidget(mYesButton);
    if (mNoButton != nullptr) manager->AddWidget(mNoButton);
}

void Dialog::RemovedFromManager(WidgetManager* manager) {
    Widget::RemovedFromManager(manager);
    if (mYesButton != nullptr) manager->RemoveWidget(mYesButton);
    if (mNoButton != nullptr) manager->RemoveWidget(mNoButton);
}

void Dialog::Resize(int32_t x, int32_t y, int32_t width, int32_t height) {
    Widget::Resize(x, y, width, height);
    const Insets& bg = mBackgroundInsets;
    const Insets& content = mContentInsets;
    const int32_t top = mY + mHeight - content.mBottom - bg.mBottom - mButtonHeight;
    if (mYesButton != nullptr && mNoButton != nullptr) {
        const int32_t w = (mWidth - 2 * mButtonSidePadding - content.mRight - bg.mRight - bg.mLeft - content.mLeft -
                           mButtonHorzSpacing) /
                          2;
        const int32_t yes_x = mX + bg.mLeft + content.mLeft + mButtonSidePadding;
        mYesButton->Resize(yes_x, top, w, mButtonHeight);
        mNoButton->Resize(yes_x + mButtonHorzSpacing + w, top, w, mButtonHeight);
    } else if (mYesButton != nullptr) {
        mYesButton->Resize(mX + bg.mLeft + content.mLeft, top,
                           mWidth - content.mRight - bg.mRight - bg.mLeft - content.mLeft, mButtonHeight);
    }
}

void Dialog::SetColor(int32_t index, const Color& color) {
    Widget::SetColor(index, color);
    for (DialogButton* button : {mYesButton, mNoButton}) {
        if (button == nullptr) continue;
        if (index == COLOR_BUTTON_TEXT) button->SetColor(ButtonWidget::COLOR_LABEL, color);
        if (index == COLOR_BUTTON_TEXT_HILITE) button->SetColor(ButtonWidget::COLOR_LABEL_HILITE, color);
    }
}

void Dialog::ZOrderChanged() {
    if (mWidgetManager == nullptr) return;
    if (mYesButton != nullptr) mWidgetManager->MoveInFront(mYesButton, this);
    if (mNoButton != nullptr) mWidgetManager->MoveInFront(mNoButton, this);
}

void Dialog::SetButtonFont(std::shared_ptr<Font> font) {
    if (mYesButton != nullptr) mYesButton->SetFont(font);
    if (mNoButton != nullptr) mNoButton->SetFont(font);
}

void Dialog::SetHeaderFont(std::shared_ptr<Font> font) { mHeaderFont = std::move(font); }

void Dialog::SetLinesFont(std::shared_ptr<Font> font) { mLinesFont = std::move(font); }

void Dialog::EnsureFonts() {
    if (!mHeaderFont) mHeaderFont = MakeStockFont(14, 0);
    if (!mLinesFont) mLinesFont = MakeStockFont(12, 0);
}

int32_t Dialog::GetPreferredHeight(int32_t width) {
    EnsureFonts();
    const Insets& bg = mBackgroundInsets;
    const Insets& content = mContentInsets;
    int32_t height = content.mBottom + content.mTop + bg.mBottom + bg.mTop;
    bool seen = false;
    if (!mDialogHeader.empty()) {
        height += mHeaderFont->GetHeight() - mHeaderFont->GetAscentPadding();
        seen = true;
    }
    if (!mDialogLines.empty()) {
        if (seen) height += mSpaceAfterHeader;
        Graphics measure(nullptr);
        measure.SetFont(mLinesFont);
        height += GetWordWrappedHeight(&measure, width - content.mRight - content.mLeft - bg.mRight - bg.mLeft - 4,
                                       mDialogLines, mLinesFont->GetLineSpacing() + mLineSpacingOffset);
        seen = true;
    }
    if (!mDialogFooter.empty() && mButtonMode != BUTTONS_FOOTER) {
        if (seen) height += 8;
        height += mHeaderFont->GetLineSpacing();
        seen = true;
    }
    if (mYesButton != nullptr) {
        if (seen) height += 8;
        height += mButtonHeight + 8;
    }
    return height;
}

void Dialog::Draw(Graphics* g) {
    EnsureFonts();
    const Insets& bg = mBackgroundInsets;
    const Insets& content = mContentInsets;
    const Rect background{bg.mLeft, bg.mTop, mWidth - bg.mLeft - bg.mRight, mHeight - bg.mTop - bg.mBottom};
    if (mComponentImage) {
        g->DrawImageNineSlice(background, mComponentImage.get());
    } else {
        g->SetColor(GetColor(COLOR_OUTLINE, Color(255, 255, 255)));
        g->DrawRect(12, 12, mWidth - 25, mHeight - 25);
        g->SetColor(GetColor(COLOR_BKG, Color(80, 80, 80)));
        g->FillRect(13, 13, mWidth - 26, mHeight - 26);
        g->SetColor(Color(0, 0, 0, 128));
        g->FillRect(mWidth - 12, 24, 12, mHeight - 36);
        g->FillRect(24, mHeight - 12, mWidth - 24, 12);
    }

    int32_t y = content.mTop + bg.mTop;
    if (!mDialogHeader.empty()) {
        y += mHeaderFont->GetAscent() - mHeaderFont->GetAscentPadding();
        g->SetFont(mHeaderFont);
        g->SetColor(GetColor(COLOR_HEADER));
        WriteCenteredLine(g, y, mDialogHeader);
        y += mHeaderFont->GetHeight() - mHeaderFont->GetAscent() + mSpaceAfterHeader;
    }

    g->SetFont(mLinesFont);
    g->SetColor(GetColor(COLOR_LINES));
    const Rect lines{bg.mLeft + content.mLeft + 2, y,
                     mWidth - content.mRight - bg.mLeft - content.mLeft - bg.mRight - 4, 0};
    y += WriteWordWrapped(g, lines, mDialogLines, mLinesFont->GetLineSpacing() + mLineSpacingOffset, mTextAlign);

    if (!mDialogFooter.empty() && mButtonMode != BUTTONS_FOOTER) {
        y += mHeaderFont->GetLineSpacing() + 8;
        g->SetFont(mHeaderFont);
        g->SetColor(GetColor(COLOR_FOOTER));
        WriteCenteredLine(g, y, mDialogFooter);
    }
}

void Dialog::MouseDown(int32_t x, int32_t y, int32_t button, int32_t click_count) {
    if (click_count != 1) return;
    SetAppCursor(this, 2);
    mDragging = true;
    mDragMouseX = x;
    mDragMouseY = y;
}

void Dialog::MouseDrag(int32_t x, int32_t y) {
    if (!mDragging || mWidgetManager == nullptr) return;
    const int32_t wanted_x = mX + x - mDragMouseX;
    const int32_t wanted_y = mY + y - mDragMouseY;
    // At most 8 pixels may leave the screen on each side.
    const int32_t new_x = Limit(wanted_x, -8, mWidgetManager->mWidth - mWidth + 8);
    const int32_t new_y = Limit(wanted_y, -8, mWidgetManager->mHeight - mHeight + 8);
    mDragMouseX = Limit(mDragMouseX + wanted_x - new_x, 8, mWidth - 9);
    mDragMouseY = Limit(mDragMouseY + wanted_y - new_y, 8, mHeight - 9);
    Move(new_x, new_y);
}

void Dialog::MouseUp(int32_t x, int32_t y, int32_t button, int32_t click_count) {
    if (!mDragging) return;
    SetAppCursor(this, 0);
    mDragging = false;
}

void Dialog::ButtonPress(int id) {
    if (id != kYesButtonId && id != kNoButtonId) return;
    if (mDialogListener != nullptr) mDialogListener->DialogButtonPress(mId, id);
}

void Dialog::ButtonDepress(int id) {
    if (id != kYesButtonId && id != kNoButtonId) return;
    mResult = id;
    if (mDialogListener != nullptr) mDialogListener->DialogButtonDepress(mId, id);
}

int32_t Dialog::WaitForResult(bool kill) {
    AppHost* host = HostOf(this);
    if (host == nullptr) return mResult;
    const std::weak_ptr<int> alive = mVitality;
    const int32_t id = mId;
    bool updated = false;
    while (host->UpdateAppStep(updated)) {
        // The step may have killed and deleted the dialog.
        if (alive.expired()) return kNoResult;
        if (mWidgetManager == nullptr || mResult != kNoResult) break;
    }
    if (alive.expired()) return kNoResult;
    const int32_t result = mResult;
    if (kill) host->KillDialog(id, true, true);
    return result;
}

}  // namespace Fw
