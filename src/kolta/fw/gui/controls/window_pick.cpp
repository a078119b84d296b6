#include "kolta/fw/gui/controls/window_pick.h"

#include "framework/fw_app_base.h"
#include "framework/widgets/widget_manager.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/controls/control_impl.h"

namespace kolta::fw {

void WindowPick::begin(Control* control) {
    end();
    Fw::FwAppBase* app = Fw::GetApp();
    if (!app) return;
    control_ = control;
    if (Fw::WidgetManager* widgets = control_ ? app->GetWidgetManager() : nullptr) {
        widgets->AddWidget(control_->get_widget());
        widgets->SetFocus(control_->get_widget());
    }
    saved_custom_cursors_ = app->custom_cursors_;
    running_ = true;
    app->SetCursor(0);
    app->SetCustomCursorsEnabled(false);
}

void WindowPick::end() {
    if (!running_) return;
    running_ = false;
    Fw::FwAppBase* app = Fw::GetApp();
    if (!app) return;
    if (Fw::WidgetManager* widgets = control_ ? app->GetWidgetManager() : nullptr)
        if (widgets->HasWidget(control_->get_widget())) widgets->RemoveWidget(control_->get_widget());
    control_ = nullptr;
    app->SetCustomCursorsEnabled(saved_custom_cursors_);
}

}  // namespace kolta::fw
