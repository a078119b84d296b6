#pragma once
// The test screen's panel of stock widgets: a push button, a slider, an edit field and a
// button that asks a question in a modal YES/NO dialog over the darkened screen; below them
// the game's own thin forms of the two, a name box that refuses digits and a volume bar.
// Every report goes to the information channel, the dialog's answer with its button id.
#include <memory>
#include <string>

#include "framework/widgets/widget_listeners.h"
#include "verdane/samples/test_screen/test_screen.h"

namespace Fw {
class ButtonWidget;
class Dialog;
class EditWidget;
class Font;
class Slider;
}  // namespace Fw

namespace kolta::fw {
class EditBox;
class Slidebar;
}  // namespace kolta::fw

namespace kolta::verdane {

struct WidgetsPanelImages {
    std::shared_ptr<Fw::Image> slider_track;
    std::shared_ptr<Fw::Image> slider_thumb;
};

class WidgetsPanel final : public TestPanel,
                           public Fw::ButtonListener,
                           public Fw::SliderListener,
                           public Fw::EditListener,
                           public Fw::DialogListener {
public:
    enum { kPressId = 1, kSliderId = 2, kEditId = 3, kAskId = 4 };
    static constexpr int kDialogId = 7;

    explicit WidgetsPanel(const WidgetsPanelImages& images);
    ~WidgetsPanel() override;

    void Update() override;

    using Fw::ButtonListener::ButtonPress;
    void ButtonDepress(int id) override;
    void SliderValueChanged(int id, double value) override;
    void EditWidgetText(int id, const std::wstring& text) override;
    void DialogButtonDepress(int dialog_id, int button_id) override;

    Fw::ButtonWidget* press_button() const { return press_.get(); }
    Fw::ButtonWidget* ask_button() const { return ask_.get(); }
    Fw::Slider* slider() const { return slider_.get(); }
    Fw::EditWidget* edit() const { return edit_.get(); }
    kolta::fw::EditBox* name_box() const { return name_box_.get(); }
    kolta::fw::Slidebar* volume_bar() const { return volume_bar_.get(); }
    // The open question, or null.
    Fw::Dialog* dialog() const { return dialog_.get(); }
    // What the panel last heard, as it shows it.
    const std::wstring& status() const { return status_; }

protected:
    void DrawContent(Fw::Graphics* g) override;

private:
    void OpenDialog();
    void CloseDialog();
    void Report(const std::string& line, const std::wstring& status);

    std::unique_ptr<Fw::ButtonWidget> press_;
    std::unique_ptr<Fw::Slider> slider_;
    std::unique_ptr<Fw::EditWidget> edit_;
    std::unique_ptr<Fw::ButtonWidget> ask_;
    std::unique_ptr<kolta::fw::EditBox> name_box_;
    std::unique_ptr<kolta::fw::Slidebar> volume_bar_;
    std::unique_ptr<Fw::Dialog> dialog_;
    // Closed on the next update: its button is still in its release when it answers.
    bool close_dialog_ = false;
    std::shared_ptr<Fw::Font> font_;
    std::wstring status_;
};

}  // namespace kolta::verdane
