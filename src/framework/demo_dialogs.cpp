#include "framework/demo_dialogs.h"

#include <algorithm>
#include <utility>

#include "framework/fonts/font.h"
#include "framework/fonts/sys_font.h"
#include "framework/images/graphics.h"
#include "framework/widgets/edit_widget.h"
#include "framework/widgets/widget_manager.h"
#include "platform/system_font.h"
#include "platform/text.h"

namespace Fw {

namespace {

// The list box fills the dialog's field area less this on each side.
constexpr int32_t kListMargin = 10;
constexpr int kVisibleRows = 8;

// Where a dialog's field goes: inside its background and content insets, above the buttons.
struct FieldArea {
    int32_t left, width, bottom;

    explicit FieldArea(const Dialog& dialog) {
        const Insets& bg = dialog.mBackgroundInsets;
        const Insets& content = dialog.mContentInsets;
        left = dialog.mX + bg.mLeft + content.mLeft;
        width = dialog.mWidth - bg.mLeft - content.mLeft - bg.mRight - content.mRight;
        bottom = dialog.mY + dialog.mHeight - content.mBottom - bg.mBottom - dialog.mButtonHeight - DemoFieldDialog::kFieldGap;
    }
};

}  // namespace

std::shared_ptr<Font> MakeDemoDialogFont() {
    return std::make_shared<SysFont>("Tahoma", 8, 0, false, false, false, platform::kScreenDpi);
}

DemoFieldDialog::~DemoFieldDialog() {
    if (mField && mField->mParent != nullptr) mField->mParent->RemoveWidget(mField.get());
}

void DemoFieldDialog::AddedToManager(WidgetManager* manager) {
    Dialog::AddedToManager(manager);
    manager->AddWidget(mField.get());
}

void DemoFieldDialog::RemovedFromManager(WidgetManager* manager) {
    Dialog::RemovedFromManager(manager);
    manager->RemoveWidget(mField.get());
}

void DemoFieldDialog::PlaceEditField(Widget& field) {
    const FieldArea area(*this);
    field.Resize(area.left, area.bottom - kEditFieldHeight, area.width, kEditFieldHeight);
}

void DemoFieldDialog::ZOrderChanged() {
    Dialog::ZOrderChanged();
    if (mWidgetManager != nullptr) mWidgetManager->MoveInFront(mField.get(), this);
}

DemoJumpDialog::DemoJumpDialog(const std::string& stored, std::function<void(const std::string&)> on_ok,
                               std::function<void()> on_close)
    : DemoFieldDialog(nullptr, nullptr, kDialogId, true, L"Jump To Time", L"Time before the end (h:m:s)", L"",
                      BUTTONS_OK_CANCEL),
      mOnOk(std::move(on_ok)),
      mOnClose(std::move(on_close)) {
    // The answer belongs to the player's tool, not to the replayed game's buttons.
    mDialogListener = nullptr;
    auto edit = std::make_unique<EditWidget>(kEditId, this);
    mEdit = edit.get();
    SetField(std::move(edit));
    mEdit->SetFont(MakeDemoDialogFont());
    mEdit->SetText(platform::ansi_to_wide(stored));
}

int32_t DemoJumpDialog::GetPreferredHeight(int32_t width) {
    return Dialog::GetPreferredHeight(width) + kEditFieldHeight + kFieldGap;
}

void DemoJumpDialog::AddedToManager(WidgetManager* manager) {
    DemoFieldDialog::AddedToManager(manager);
    manager->SetFocus(mEdit);
}

void DemoJumpDialog::Resize(int32_t x, int32_t y, int32_t width, int32_t height) {
    Dialog::Resize(x, y, width, height);
    PlaceEditField(*mEdit);
}

void DemoJumpDialog::ButtonDepress(int id) {
    if (id != kYesButtonId && id != kNoButtonId) return;
    Dialog::ButtonDepress(id);
    if (id == kYesButtonId && mOnOk) mOnOk(platform::wide_to_ansi(mEdit->mString));
    if (mOnClose) mOnClose();
}

void DemoJumpDialog::EditWidgetText(int, const std::wstring&) { ButtonDepress(kYesButtonId); }

DemoMarkerList::DemoMarkerList(std::vector<std::string> rows, std::function<void(int row)> on_choose)
    : mRows(std::move(rows)), mOnChoose(std::move(on_choose)), mFont(MakeDemoDialogFont()) {}

int DemoMarkerList::RowHeight() const { return std::max(mFont->GetHeight(), 1) + 2; }

int DemoMarkerList::RowAt(int32_t y) const {
    if (y < 0) return -1;
    const int row = y / RowHeight();
    return row < static_cast<int>(mRows.size()) ? row : -1;
}

int DemoMarkerList::Extent() const {
    int widest = 0;
    for (const std::string& row : mRows) widest = std::max(widest, mFont->StringWidth(platform::ansi_to_wide(row)));
    return widest + 4;
}

void DemoMarkerList::Draw(Graphics* g) {
    g->SetColor(Color(255, 255, 255));
    g->FillRect(0, 0, mWidth, mHeight);
    g->SetColor(Color(0, 0, 0));
    g->DrawRect(0, 0, mWidth, mHeight);
    g->SetFont(mFont);
    const int height = RowHeight();
    for (int row = 0; row < static_cast<int>(mRows.size()) && row * height < mHeight; ++row) {
        if (row == mSelected) {
            g->SetColor(Color(0, 84, 166));
            g->FillRect(1, row * height + 1, mWidth - 2, height);
        }
        g->SetColor(row == mSelected ? Color(255, 255, 255) : Color(0, 0, 0));
        g->DrawString(platform::ansi_to_wide(mRows[static_cast<std::size_t>(row)]), 2,
                      row * height + 1 + mFont->GetAscent());
    }
}

void DemoMarkerList::MouseDown(int32_t x, int32_t y, int32_t button, int32_t click_count) {
    const int row = RowAt(y);
    if (row < 0) return;
    mSelected = row;
    MarkDirty();
    if (click_count == 2 && mOnChoose) mOnChoose(row);
}

DemoMarkerListDialog::DemoMarkerListDialog(std::vector<Entry> entries, std::function<void(int32_t update)> on_choose,
                                           std::function<void()> on_close)
    : DemoFieldDialog(nullptr, nullptr, kDialogId, true, L"Marker List", L"", L"CLOSE", BUTTONS_FOOTER),
      mEntries(std::move(entries)),
      mOnClose(std::move(on_close)) {
    mDialogListener = nullptr;
    std::vector<std::string> rows;
    rows.reserve(mEntries.size());
    for (const Entry& entry : mEntries) rows.push_back(entry.text);
    auto list = std::make_unique<DemoMarkerList>(std::move(rows), [this, on_choose = std::move(on_choose)](int row) {
        if (on_choose) on_choose(mEntries[static_cast<std::size_t>(row)].update);
        if (mOnClose) mOnClose();
    });
    mList = list.get();
    SetField(std::move(list));
}

int32_t DemoMarkerListDialog::GetPreferredHeight(int32_t width) {
    const int rows = std::clamp(static_cast<int>(mEntries.size()), 1, kVisibleRows);
    return Dialog::GetPreferredHeight(width) + rows * mList->RowHeight() + 2 * kListMargin + kFieldGap;
}

void DemoMarkerListDialog::Resize(int32_t x, int32_t y, int32_t width, int32_t height) {
    Dialog::Resize(x, y, width, height);
    const FieldArea area(*this);
    const int rows = std::clamp(static_cast<int>(mEntries.size()), 1, kVisibleRows);
    const int list_height = rows * mList->RowHeight();
    // At least as wide as the widest entry, as far as the dialog allows.
    const int list_width = std::min(std::max(area.width - 2 * kListMargin, mList->Extent()), area.width);
    mList->Resize(area.left + (area.width - list_width) / 2, area.bottom - kListMargin - list_height, list_width,
                  list_height);
}

void DemoMarkerListDialog::ButtonDepress(int id) {
    if (id != kYesButtonId) return;
    Dialog::ButtonDepress(id);
    if (mOnClose) mOnClose();
}

}  // namespace Fw
