#include "verdane/editor/bugs_property_value_selecter.h"

#include "framework/fw_app_base.h"
#include "framework/widgets/widget_manager.h"
#include "kolta/fw/gui/screens/basic_screen.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/screens/screen_system.h"
#include "resources/app.h"
#include "verdane/editor/bug_select_control.h"

namespace kolta::verdane {

BugsPropertyValueSelecter::BugsPropertyValueSelecter(std::string name) : name_(std::move(name)) {}

BugsPropertyValueSelecter::~BugsPropertyValueSelecter() {
    if (editor_ || screen_) close_editor();
}

void BugsPropertyValueSelecter::open_editor(const char* value) {
    editor_ = std::make_shared<BugSelectControl>(value ? value : "", name_);
    fw::App* app = fw::studio_app();
    screens::ScreenSystem* system = app ? app->screen_system() : nullptr;
    screen_ = std::make_shared<fw::BasicScreen>(system, std::string());
    screen_->control().add_child(*editor_);
    system_ = system;
    if (system) system->push(screen_);
    Fw::FwAppBase* base = Fw::GetApp();
    const int width = base ? base->GetWidth() : 1024, height = base ? base->GetHeight() : 768;
    screen_->control().set_position({0, 0});
    screen_->control().set_dimensions({width, height});
    editor_->set_position({0, 0});
    editor_->set_dimensions({width, height});
    if (!base) return;
    if (Fw::WidgetManager* widgets = base->GetWidgetManager()) widgets->SetFocus(editor_->get_widget());
    saved_custom_cursors_ = base->custom_cursors_;
    base->SetCursor(0);
    base->SetCustomCursorsEnabled(false);
}

void BugsPropertyValueSelecter::close_editor() {
    // A push still queued is taken back by a pop queued after it; a screen that another
    // came over stays.
    if (screen_ && system_ && (!screen_->is_pushed() || screen_->is_top())) system_->pop(screen_.get());
    system_ = nullptr;
    if (Fw::FwAppBase* base = Fw::GetApp()) base->SetCustomCursorsEnabled(saved_custom_cursors_);
    if (editor_) editor_->detach();
    editor_.reset();
    screen_.reset();
}

bool BugsPropertyValueSelecter::is_accepted() const { return editor_ && editor_->is_applied(); }

const char* BugsPropertyValueSelecter::value() const { return editor_ ? editor_->value_text().c_str() : ""; }

bool BugsPropertyValueSelecter::is_closed() const { return !editor_ || editor_->is_cancelled(); }

std::shared_ptr<BugsPropertyValueSelecter> make_bugs_property_value_selecter(const std::string& name) {
    return std::make_shared<BugsPropertyValueSelecter>(name);
}

}  // namespace kolta::verdane
