#pragma once
// The demo player's "Jump To Time" and "Marker List" dialogs, opened by the player's
// "J" and "L" keys during playback. They stand outside the replayed game: their answers
// go to the functions they are made with, not to the application's dialog buttons, and
// they never wait for an answer; the application pauses the playback while one is open
// and routes the player's real input to it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/dialog.h"
#include "framework/widgets/widget_listeners.h"

namespace Fw {

class EditWidget;
class Font;

// A dialog with one field widget of its own above its buttons (the demo player's tools and
// the crash report's offer): the field joins and leaves the widget manager with the dialog
// and stays in front of it.
class DemoFieldDialog : public Dialog {
public:
    ~DemoFieldDialog() override;

    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void ZOrderChanged() override;

    // A one-line field's height, and the gap between a field and the buttons.
    static constexpr int32_t kEditFieldHeight = 22;
    static constexpr int32_t kFieldGap = 8;

protected:
    using Dialog::Dialog;
    // Takes the field; made once, in the dialog's constructor.
    void SetField(std::unique_ptr<Widget> field) { mField = std::move(field); }
    // Puts a one-line field across the dialog's content, just above its buttons.
    void PlaceEditField(Widget& field);

private:
    std::unique_ptr<Widget> mField;
};

// One edit field (id 100) with the stored time, selected, and "OK" and "CANCEL"; Enter
// in the field is "OK".
class DemoJumpDialog final : public DemoFieldDialog, public EditListener {
public:
    static constexpr int32_t kDialogId = 10001;
    static constexpr int32_t kEditId = 100;

    // on_ok gets the entered text; on_close runs after either button.
    DemoJumpDialog(const std::string& stored, std::function<void(const std::string&)> on_ok,
                   std::function<void()> on_close);

    EditWidget& edit() { return *mEdit; }

    int32_t GetPreferredHeight(int32_t width) override;
    void AddedToManager(WidgetManager* manager) override;
    using Dialog::Resize;
    void Resize(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void ButtonDepress(int id) override;
    void EditWidgetText(int id, const std::wstring& text) override;

private:
    EditWidget* mEdit;
    std::function<void(const std::string&)> mOnOk;
    std::function<void()> mOnClose;
};

// The rows of the marker list: a double click on a row chooses it.
class DemoMarkerList final : public Widget {
public:
    static constexpr int32_t kListId = 100;

    DemoMarkerList(std::vector<std::string> rows, std::function<void(int row)> on_choose);

    void Draw(Graphics* g) override;
    using Widget::MouseDown;
    void MouseDown(int32_t x, int32_t y, int32_t button, int32_t click_count) override;

    // The row at y in widget coordinates, or -1.
    int RowAt(int32_t y) const;
    int RowHeight() const;
    // The width of the widest row: the list's horizontal extent.
    int Extent() const;
    int Selected() const { return mSelected; }
    const std::vector<std::string>& Rows() const { return mRows; }

private:
    std::vector<std::string> mRows;
    std::function<void(int row)> mOnChoose;
    std::shared_ptr<Font> mFont;
    int mSelected = -1;
};

// The markers still ahead, each "name (hh:mm:ss)" with the time before the end; a double
// click jumps to one and closes; the footer button closes without a jump.
class DemoMarkerListDialog final : public DemoFieldDialog {
public:
    static constexpr int32_t kDialogId = 10002;

    struct Entry {
        std::string text;
        int32_t update = 0;
    };

    DemoMarkerListDialog(std::vector<Entry> entries, std::function<void(int32_t update)> on_choose,
                         std::function<void()> on_close);

    DemoMarkerList& list() { return *mList; }
    const std::vector<Entry>& entries() const { return mEntries; }

    int32_t GetPreferredHeight(int32_t width) override;
    using Dialog::Resize;
    void Resize(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void ButtonDepress(int id) override;

private:
    std::vector<Entry> mEntries;
    DemoMarkerList* mList = nullptr;
    std::function<void()> mOnClose;
};

// The face the playback dialogs name for their fields: "Tahoma" 8.
std::shared_ptr<Font> MakeDemoDialogFont();

}  // namespace Fw
