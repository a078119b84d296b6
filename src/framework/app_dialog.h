#pragma once
// What the application object's dialog bookkeeping needs of a framework dialog: its id,
// its result (starts at -1), its width, whether it is modal, its preferred height for a
// width, and the widget that the widget manager shows. The framework dialog implements
// it; tests use a small double.
namespace Fw {

class Widget;

class AppDialog {
public:
    virtual ~AppDialog() = default;
    virtual int GetDialogId() const = 0;
    virtual int GetDialogResult() const = 0;
    virtual void SetDialogResult(int result) = 0;
    virtual int GetDialogWidth() const = 0;
    virtual bool IsModal() const = 0;
    virtual int GetPreferredHeight(int width) = 0;
    virtual Widget* GetDialogWidget() = 0;
};

// Button 1000 of a dialog is its "yes" and 1001 its "no": the application hears them as
// 2000 + dialog id and 3000 + dialog id; other buttons give -1 (not passed on).
inline int DialogButtonToAppButton(int dialog_id, int button_id) {
    if (button_id == 1000) return 2000 + dialog_id;
    if (button_id == 1001) return 3000 + dialog_id;
    return -1;
}

}  // namespace Fw
