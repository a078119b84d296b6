#include "resources/visual_holders_manager.h"

#include "framework/fw_app_base.h"
#include "framework/widgets/widget.h"
#include "framework/widgets/widget_manager.h"

namespace kolta::fw {

namespace {
FwVisualHoldersManager* gInstance = nullptr;
}

FwVisualHoldersManager::FwVisualHoldersManager() : overlay_(std::make_unique<Fw::Widget>()) {}

FwVisualHoldersManager::~FwVisualHoldersManager() {
    hide();
    if (gInstance == this) gInstance = nullptr;
}

bool FwVisualHoldersManager::is_shown() const { return overlay_->GetParent() != nullptr; }

void FwVisualHoldersManager::show() {
    Fw::FwAppBase* app = Fw::GetApp();
    if (!app || !app->GetWidgetManager()) return;
    overlay_->Resize(0, 0, app->GetWidth(), app->GetHeight());
    Fw::WidgetManager* widgets = app->GetWidgetManager();
    if (!widgets->HasWidget(overlay_.get())) widgets->AddWidget(overlay_.get());
    widgets->BringToFront(overlay_.get());
}

void FwVisualHoldersManager::hide() {
    if (Fw::WidgetContainer* parent = overlay_->GetParent()) parent->RemoveWidget(overlay_.get());
}

FwVisualHoldersManager* FwVisualHoldersManager::instance() { return gInstance; }
void FwVisualHoldersManager::set_instance(FwVisualHoldersManager* manager) { gInstance = manager; }

}  // namespace kolta::fw
