#include "verdane/samples/test_screen/widgets_panel.h"

#include <cstdio>

#include "framework/fonts/sys_font.h"
#include "framework/images/graphics.h"
#include "framework/widgets/black_widgets_fader_effect.h"
#include "framework/widgets/button_widget.h"
#include "framework/widgets/dialog.h"
#include "framework/widgets/edit_widget.h"
#include "framework/widgets/slider.h"
#include "framework/widgets/widget_manager.h"
#include "kolta/fw/gui/controls/edit_controls.h"
#include "kolta/log_channels.h"
#include "platform/text.h"

namespace kolta::verdane {

WidgetsPanel::WidgetsPanel(const WidgetsPanelImages& images)
    : press_(std::make_unique<Fw::ButtonWidget>(kPressId, this)),
      slider_(std::make_unique<Fw::Slider>(images.slider_track, images.slider_thumb, kSliderId, this)),
      edit_(std::make_unique<Fw::EditWidget>(kEditId, this)),
      ask_(std::make_unique<Fw::ButtonWidget>(kAskId, this)),
      font_(std::make_shared<Fw::SysFont>("Arial", 10, 0, false, false, false, 96)) {
    press_->mLabel = L"Press me";
    press_->Resize(16, 16, 128, 24);
    slider_->Resize(16, 56, 200, 20);
    slider_->SetValue(0.5);
    edit_->Resize(16, 92, 200, 22);
    edit_->mMaxChars = 24;
    edit_->SetText(L"farm name", true);
    ask_->mLabel = L"Ask a question";
    ask_->Resize(16, 128, 128, 24);
    for (Fw::Widget* child : {static_cast<Fw::Widget*>(press_.get()), static_cast<Fw::Widget*>(slider_.get()),
                              static_cast<Fw::Widget*>(edit_.get()), static_cast<Fw::Widget*>(ask_.get())})
        AddWidget(child);
    name_box_ = std::make_unique<kolta::fw::EditBox>(this);
    name_box_->Resize(16, 188, 200, 22);
    name_box_->set_max_chars(24);
    name_box_->set_char_filter([](wchar_t ch) { return !(ch >= L'0' && ch <= L'9'); });
    name_box_->set_on_submit([this](const std::wstring& text) {
        Report("name \"" + platform::wide_to_utf8(text) + "\" entered", L"Name: " + text);
    });
    volume_bar_ = std::make_unique<kolta::fw::Slidebar>(this, images.slider_track, images.slider_thumb);
    volume_bar_->Resize(16, 214, 200, 20);
    volume_bar_->set_percent(80);
    volume_bar_->set_on_change([this](float percent) {
        Report("volume at " + std::to_string(int(percent)) + "%", L"Volume " + std::to_wstring(int(percent)) + L"%");
    });
    status_ = L"Click, drag, type or ask";
    channels::information().stream() << "Widgets panel: a button, a slider" << (images.slider_track ? "" : " without images")
                                      << ", an edit field, a YES/NO question, a name box without digits and a volume bar\n";
}

WidgetsPanel::~WidgetsPanel() {
    CloseDialog();
    RemoveAllWidgets();
}

void WidgetsPanel::Report(const std::string& line, const std::wstring& status) {
    channels::information().stream() << "Widgets panel: " << line << '\n';
    status_ = status;
    MarkDirty();
}

void WidgetsPanel::ButtonDepress(int id) {
    if (id == kPressId) {
        Report("button " + std::to_string(id) + " clicked", L"The button was clicked");
    } else if (id == kAskId && !dialog_) {
        OpenDialog();
    }
}

void WidgetsPanel::SliderValueChanged(int id, double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    Report(std::string("slider at ") + text, L"Slider at " + platform::ansi_to_wide(text));
}

void WidgetsPanel::EditWidgetText(int id, const std::wstring& text) {
    Report("text \"" + platform::wide_to_utf8(text) + "\" entered", L"Entered: " + text);
}

void WidgetsPanel::OpenDialog() {
    Fw::WidgetManager* manager = GetManager();
    if (manager == nullptr) return;
    dialog_ = std::make_unique<Fw::Dialog>(nullptr, nullptr, kDialogId, true, L"A question",
                                           L"Shall the farm open its gates at dawn?", L"", Fw::Dialog::BUTTONS_YES_NO);
    dialog_->mDialogListener = this;
    const int width = 360;
    const int height = dialog_->GetPreferredHeight(width);
    dialog_->Resize((manager->mWidth - width) / 2, (manager->mHeight - height) / 2, width, height);
    manager->AddWidget(dialog_.get());
    manager->AddBaseModal(dialog_.get());
    manager->SetWidgetsFader(dialog_.get(), std::make_shared<Fw::BlackWidgetsFaderEffect>());
    Report("dialog " + std::to_string(kDialogId) + " opened", L"Waiting for an answer");
}

void WidgetsPanel::DialogButtonDepress(int dialog_id, int button_id) {
    const bool yes = button_id == Fw::Dialog::kYesButtonId;
    Report("dialog " + std::to_string(dialog_id) + " answered " + (yes ? "YES" : "NO") + " (button " +
               std::to_string(button_id) + ")",
           yes ? L"The answer was YES" : L"The answer was NO");
    close_dialog_ = true;
}

void WidgetsPanel::CloseDialog() {
    close_dialog_ = false;
    if (!dialog_) return;
    if (Fw::WidgetManager* manager = dialog_->GetManager()) {
        manager->SetWidgetsFader(nullptr, nullptr);
        manager->RemoveBaseModal(dialog_.get());
        manager->RemoveWidget(dialog_.get());
    }
    dialog_.reset();
}

void WidgetsPanel::Update() {
    TestPanel::Update();
    if (close_dialog_) CloseDialog();
}

void WidgetsPanel::DrawContent(Fw::Graphics* g) {
    g->SetFont(font_);
    g->SetColor(Fw::Color(230, 230, 230));
    g->DrawString(status_, 16, 180);
}

}  // namespace kolta::verdane
