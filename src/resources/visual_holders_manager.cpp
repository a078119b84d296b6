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

void FwVisualHoldersManager::add_listener(const RectanglePropertyHolderBase* holder,
                                          std::shared_ptr<FwVisualHoldersEventListener> listener) {
    listeners_[holder] = std::move(listener);
}

void FwVisualHoldersManager::remove_listener(const RectanglePropertyHolderBase* holder) {
    listeners_.erase(holder);
    if (selected_ == holder) selected_ = nullptr;
}

FwVisualHoldersEventListener* FwVisualHoldersManager::selected_listener() const {
    const auto found = listeners_.find(selected_);
    return selected_ && found != listeners_.end() ? found->second.get() : nullptr;
}

void FwVisualHoldersManager::select(const RectanglePropertyHolderBase* holder) {
    if (holder == selected_) return;
    deselect();
    selected_ = holder;
    if (FwVisualHoldersEventListener* listener = selected_listener()) listener->on_selected();
}

void FwVisualHoldersManager::deselect() {
    FwVisualHoldersEventListener* listener = selected_listener();
    selected_ = nullptr;
    if (listener) listener->on_deselected();
}

namespace {
constexpr int kControlKey = 0x11;
}

void FwVisualHoldersManager::key_down(int key, bool shift_held) {
    if (key == kControlKey) ctrl_held_ = true;
    if (FwVisualHoldersEventListener* listener = selected_listener()) {
        listener->ctrl_held = ctrl_held_;
        listener->shift_held = shift_held;
        listener->on_key_down(key);
    }
}

void FwVisualHoldersManager::key_up(int key) {
    if (key == kControlKey) ctrl_held_ = false;
}

void FwVisualHoldersManager::char_typed(int character, bool shift_held) {
    if (FwVisualHoldersEventListener* listener = selected_listener()) {
        listener->ctrl_held = ctrl_held_;
        listener->shift_held = shift_held;
        listener->on_char(character);
    }
}

FwVisualHoldersManager* FwVisualHoldersManager::instance() { return gInstance; }
void FwVisualHoldersManager::set_instance(FwVisualHoldersManager* manager) { gInstance = manager; }

}  // namespace kolta::fw
