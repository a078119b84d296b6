#include "framework/demo_dialogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/fakes.h"
#include "framework/widgets/button_widget.h"
#include "framework/widgets/edit_widget.h"
#include "framework/widgets/widget_manager.h"
#include "platform/virtual_keys.h"

namespace {

// The dialogs driven through a widget manager as the player's input reaches them.
struct DemoDialogs : ::testing::Test {
    fw_test::FakeHost host;
    Fw::WidgetManager manager{&host};
    std::vector<std::string> said;

    DemoDialogs() { manager.SetMouseRects(Fw::Rect{0, 0, 1024, 768}, Fw::Rect{0, 0, 1024, 768}); }

    template <class D>
    void open(D& dialog) {
        dialog.Resize(200, 150, 420, dialog.GetPreferredHeight(420));
        manager.AddWidget(&dialog);
        manager.AddBaseModal(&dialog);
    }
    void close(Fw::Dialog& dialog) {
        manager.RemoveBaseModal(&dialog);
        manager.RemoveWidget(&dialog);
    }
    void click(const Fw::Widget& widget, int x, int y, int count = 1) {
        manager.MouseMove(widget.mX + x, widget.mY + y);
        manager.MouseDown(widget.mX + x, widget.mY + y, count);
        manager.MouseUp(widget.mX + x, widget.mY + y, count);
    }
    std::unique_ptr<Fw::DemoJumpDialog> jump_dialog(const std::string& stored) {
        return std::make_unique<Fw::DemoJumpDialog>(
            stored, [this](const std::string& text) { said.push_back("ok " + text); },
            [this] { said.push_back("closed"); });
    }
};

TEST_F(DemoDialogs, TheJumpFieldStartsSelectedAndOkOrEnterAnswersWithItsText) {
    auto dialog = jump_dialog("1:30");
    open(*dialog);
    Fw::EditWidget& edit = dialog->edit();
    EXPECT_EQ(edit.mId, Fw::DemoJumpDialog::kEditId);
    EXPECT_EQ(edit.mString, L"1:30");
    EXPECT_EQ(edit.mHilitePos, 0);
    EXPECT_EQ(edit.mCursorPos, 4);
    // The field lies inside the dialog, above its buttons.
    EXPECT_GT(edit.mY, dialog->mY);
    EXPECT_LT(edit.mY + edit.mHeight, dialog->mYesButton->mY);
    for (wchar_t ch : std::wstring(L"0:2:5")) manager.KeyChar(ch);
    EXPECT_EQ(edit.mString, L"0:2:5");
    click(*dialog->mYesButton, 5, 5);
    EXPECT_EQ(said, (std::vector<std::string>{"ok 0:2:5", "closed"}));

    said.clear();
    manager.KeyDown(platform::VK_RETURN);
    EXPECT_EQ(said, (std::vector<std::string>{"ok 0:2:5", "closed"}));
    close(*dialog);
}

TEST_F(DemoDialogs, CancelClosesWithoutAnAnswer) {
    auto dialog = jump_dialog("");
    open(*dialog);
    EXPECT_EQ(dialog->edit().mString, L"");
    click(*dialog->mNoButton, 5, 5);
    EXPECT_EQ(said, (std::vector<std::string>{"closed"}));
    close(*dialog);
}

TEST_F(DemoDialogs, ADoubleClickOnAMarkerChoosesItsUpdate) {
    std::vector<Fw::DemoMarkerListDialog::Entry> entries = {
        {"barn (00:01:40)", 50000}, {"a much longer marker name to widen the list (00:00:10)", 59000}};
    Fw::DemoMarkerListDialog dialog(
        entries, [this](int update) { said.push_back("jump " + std::to_string(update)); },
        [this] { said.push_back("closed"); });
    open(dialog);
    Fw::DemoMarkerList& list = dialog.list();
    EXPECT_EQ(list.Rows().size(), 2u);
    EXPECT_GE(list.mWidth, std::min(list.Extent(), 420));
    EXPECT_LT(list.mY + list.mHeight, dialog.mYesButton->mY);
    const int row_height = list.RowHeight();
    // A single click selects; below the rows nothing happens.
    click(list, 5, row_height + 2);
    EXPECT_EQ(list.Selected(), 1);
    EXPECT_TRUE(said.empty());
    EXPECT_EQ(list.RowAt(2 * row_height + 1), -1);
    click(list, 5, row_height + 2, 2);
    EXPECT_EQ(said, (std::vector<std::string>{"jump 59000", "closed"}));

    said.clear();
    click(*dialog.mYesButton, 5, 5);
    EXPECT_EQ(said, (std::vector<std::string>{"closed"}));
    close(dialog);
}

}  // namespace
