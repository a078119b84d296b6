#include "resources/visual_holders_manager.h"

#include <algorithm>

#include "framework/fw_app_base.h"
#include "framework/images/graphics.h"
#include "framework/widgets/widget.h"
#include "framework/widgets/widget_manager.h"
#include "kolta/log.h"
#include "kolta/log_channels.h"
#include "platform/virtual_keys.h"
#include "platform/window_system.h"
#include "properties/property_wnd.h"

namespace kolta::fw {

namespace {

FwVisualHoldersManager* gInstance = nullptr;

class OverlayWidget : public Fw::Widget {
public:
    explicit OverlayWidget(FwVisualHoldersManager& manager) : manager_(manager) { mWantsFocus = true; }

    void Draw(Fw::Graphics* g) override {
        if (g) manager_.draw(*g);
    }
    void MouseMove(int32_t x, int32_t y) override { manager_.mouse_move(x, y); }
    void MouseDrag(int32_t x, int32_t y) override { manager_.mouse_drag(x, y); }
    void MouseWheel(int32_t delta) override { manager_.mouse_wheel(delta); }
    void MouseDown(int32_t x, int32_t y, int32_t button, int32_t) override { manager_.mouse_down(x, y, button); }
    void MouseUp(int32_t x, int32_t y, int32_t button, int32_t) override { manager_.mouse_up(x, y, button); }
    void KeyDown(int32_t key) override { manager_.key_down(key); }
    void KeyUp(int32_t key) override { manager_.key_up(key); }
    void KeyChar(wchar_t ch) override { manager_.key_char(static_cast<int>(ch)); }

private:
    FwVisualHoldersManager& manager_;
};

math::Point2<int> plus(math::Point2<int> a, math::Point2<int> b) { return {a.x + b.x, a.y + b.y}; }
math::Point2<int> minus(math::Point2<int> a, math::Point2<int> b) { return {a.x - b.x, a.y - b.y}; }
bool is_zero(math::Point2<int> p) { return p.x == 0 && p.y == 0; }

constexpr int kCtrlZ = 26;

}  // namespace

FwVisualHoldersManager::FwVisualHoldersManager() : overlay_(std::make_unique<OverlayWidget>(*this)) {}

// The application may be going away too: only the overlay leaves, the cursor stays.
FwVisualHoldersManager::~FwVisualHoldersManager() {
    if (Fw::WidgetContainer* parent = overlay_->GetParent()) parent->RemoveWidget(overlay_.get());
    if (gInstance == this) set_instance(nullptr);
}

bool FwVisualHoldersManager::registered(const RectanglePropertyHolderBase* holder) const {
    std::lock_guard lock(holders_lock_);
    return std::find(holders_.begin(), holders_.end(), holder) != holders_.end();
}

void FwVisualHoldersManager::forget(const RectanglePropertyHolderBase* holder) {
    std::lock_guard lock(holders_lock_);
    if (hovered_ == holder) hovered_ = nullptr;
    if (grabbed_ == holder) grabbed_ = nullptr;
    for (std::vector<MoveRecord>* list : {&undo_, &redo_}) {
        for (MoveRecord& record : *list) {
            std::erase(record.holders, holder);
        }
        std::erase_if(*list, [](const MoveRecord& record) { return record.holders.empty(); });
    }
    listeners_.erase(holder);
}

void FwVisualHoldersManager::add(RectanglePropertyHolderBase* holder) {
    if (!holder) return;
    std::lock_guard lock(holders_lock_);
    remove(holder);
    holders_.push_back(holder);
}

void FwVisualHoldersManager::remove(RectanglePropertyHolderBase* holder) {
    std::lock_guard lock(holders_lock_);
    if (!registered(holder)) return;
    forget(holder);
    std::erase(holders_, holder);
}

void FwVisualHoldersManager::add_listener(RectanglePropertyHolderBase* holder,
                                          std::shared_ptr<FwVisualHoldersEventListener> listener) {
    if (!listener) return;
    listener->ctrl_held = ctrl_held_;
    listeners_.emplace(holder, std::move(listener));
}

void FwVisualHoldersManager::remove_listener(const RectanglePropertyHolderBase* holder,
                                             const FwVisualHoldersEventListener* listener) {
    auto [first, last] = listeners_.equal_range(holder);
    while (first != last) {
        if (!listener || first->second.get() == listener) {
            first = listeners_.erase(first);
        } else {
            ++first;
        }
    }
}

bool FwVisualHoldersManager::held(int key) const {
    if (key_state_) return key_state_(key);
    Fw::FwAppBase* app = Fw::GetApp();
    Fw::WidgetManager* widgets = app ? app->GetWidgetManager() : nullptr;
    return widgets && widgets->IsKeyDown(key);
}

std::vector<RectanglePropertyHolderBase*> FwVisualHoldersManager::selected_holders() const {
    std::vector<RectanglePropertyHolderBase*> selected;
    const PropertySets* sets = property_wnd().selected_properties();
    if (!sets) return selected;
    std::lock_guard lock(holders_lock_);
    for (properties::Properties* set : *sets) {
        for (RectanglePropertyHolderBase* holder : holders_) {
            if (set && holder->properties() == set) selected.push_back(holder);
        }
    }
    return selected;
}

RectanglePropertyHolderBase* FwVisualHoldersManager::hit_test(int x, int y) const {
    std::lock_guard lock(holders_lock_);
    for (RectanglePropertyHolderBase* holder : holders_) {
        if (!holder->is_visible()) continue;
        const math::Point2<int> at = holder->screen_position();
        const math::Dimensions2<int> size = holder->dimensions();
        if (x >= at.x && x < at.x + size.width && y >= at.y && y < at.y + size.height) return holder;
    }
    return nullptr;
}

template <class Call>
void FwVisualHoldersManager::tell(const std::vector<RectanglePropertyHolderBase*>& holders, Call call) {
    for (RectanglePropertyHolderBase* holder : holders) {
        // A listener may add or remove listeners while it is told.
        std::vector<std::shared_ptr<FwVisualHoldersEventListener>> told;
        auto [first, last] = listeners_.equal_range(holder);
        for (; first != last; ++first) told.push_back(first->second);
        for (const auto& listener : told) call(*listener, holder);
    }
}

void FwVisualHoldersManager::activate() {
    if (active_) return;
    Fw::FwAppBase* app = Fw::GetApp();
    Fw::WidgetManager* widgets = app ? app->GetWidgetManager() : nullptr;
    if (widgets) {
        overlay_->Resize(0, 0, app->GetWidth(), app->GetHeight());
        if (!widgets->HasWidget(overlay_.get())) widgets->AddWidget(overlay_.get());
        widgets->BringToFront(overlay_.get());
    }
    active_ = true;
    if (widgets) widgets->SetFocus(overlay_.get());
    tell(selected_holders(), [](FwVisualHoldersEventListener& l, RectanglePropertyHolderBase* h) { l.on_selected(h); });
    if (app) {
        saved_cursor_ = app->GetCursor();
        app->SetCursor(0);
    }
}

void FwVisualHoldersManager::deactivate() {
    if (!active_) return;
    if (Fw::WidgetContainer* parent = overlay_->GetParent()) parent->RemoveWidget(overlay_.get());
    active_ = false;
    if (Fw::FwAppBase* app = Fw::GetApp()) app->SetCursor(saved_cursor_);
    tell(selected_holders(), [](FwVisualHoldersEventListener& l, RectanglePropertyHolderBase* h) { l.on_deselected(h); });
    undo_.clear();
    redo_.clear();
}

void FwVisualHoldersManager::move_by(RectanglePropertyHolderBase* holder, math::Point2<int> offset) {
    holder->set_position(plus(holder->position(), offset));
}

void FwVisualHoldersManager::mouse_move(int x, int y) {
    std::lock_guard lock(holders_lock_);
    last_mouse_ = {x, y};
    hovered_ = hit_test(x, y);
}

void FwVisualHoldersManager::mouse_wheel(int delta) {
    std::lock_guard lock(holders_lock_);
    std::vector<RectanglePropertyHolderBase*> under;
    for (RectanglePropertyHolderBase* holder : holders_) {
        if (!holder->is_visible()) continue;
        const math::Point2<int> at = holder->screen_position();
        const math::Dimensions2<int> size = holder->dimensions();
        const bool inside = last_mouse_.x >= at.x && last_mouse_.x < at.x + size.width && last_mouse_.y >= at.y &&
                            last_mouse_.y < at.y + size.height;
        if (inside) under.push_back(holder);
    }
    if (!under.empty() && delta > 0) {
        RectanglePropertyHolderBase* last = under.back();
        std::erase(holders_, last);
        holders_.insert(holders_.begin(), last);
    } else if (!under.empty() && delta < 0) {
        RectanglePropertyHolderBase* first = under.front();
        std::erase(holders_, first);
        holders_.push_back(first);
    }
    hovered_ = hit_test(last_mouse_.x, last_mouse_.y);
}

void FwVisualHoldersManager::mouse_down(int x, int y, int button) {
    std::lock_guard lock(holders_lock_);
    if (button == 0) {
        if (pending_) return;
        last_drag_ = {x, y};
        if (!held(platform::VK_SHIFT)) grabbed_ = hit_test(x, y);
        if (grabbed_) pending_ = MoveRecord{{grabbed_}, {0, 0}, {x, y}};
        return;
    }
    if (button != 1) return;
    tell(selected_holders(), [](FwVisualHoldersEventListener& l, RectanglePropertyHolderBase* h) { l.on_deselected(h); });
    PropertyWnd& window = property_wnd();
    if (RectanglePropertyHolderBase* hit = hit_test(x, y)) {
        const PropertySets sets{hit->properties()};
        const bool adding = held(platform::VK_CONTROL);
        channels::information().stream() << "Design overlay: " << (adding ? "added " : "selected ") << hit->path() << '\n';
        if (adding) {
            window.add_to_selection(sets);
        } else {
            window.select(sets);
            Fw::Point origin = overlay_->GetAbsolutePosition();
            Fw::FwAppBase* app = Fw::GetApp();
            int window_x = 0, window_y = 0;
            if (app && app->GetWindowSystem() && app->GetMainWindow()) {
                app->GetWindowSystem()->window_position(app->GetMainWindow(), window_x, window_y);
            }
            window.show_context_menu(sets, x + origin.mX + window_x, y + origin.mY + window_y);
        }
    } else {
        window.clear_selection();
    }
    tell(selected_holders(), [](FwVisualHoldersEventListener& l, RectanglePropertyHolderBase* h) { l.on_selected(h); });
}

void FwVisualHoldersManager::step_selection(math::Point2<int> step) {
    if (is_zero(step) || grabbed_) return;
    const std::vector<RectanglePropertyHolderBase*> selected = selected_holders();
    if (selected.empty()) return;
    if (!pending_) pending_ = MoveRecord{selected, {0, 0}, {0, 0}};
    for (RectanglePropertyHolderBase* holder : selected) move_by(holder, step);
    pending_->offset = plus(pending_->offset, step);
}

void FwVisualHoldersManager::mouse_drag(int x, int y) {
    std::lock_guard lock(holders_lock_);
    const bool shift = held(platform::VK_SHIFT);
    if (grabbed_ && !shift) {
        move_by(grabbed_, minus({x, y}, last_drag_));
        last_drag_ = {x, y};
    } else if (shift) {
        const math::Point2<int> step = minus({x, y}, last_drag_);
        last_drag_ = {x, y};
        step_selection(step);
    }
}

void FwVisualHoldersManager::mouse_up(int x, int y, int button) {
    std::lock_guard lock(holders_lock_);
    if (button != 0) return;
    if (pending_ && grabbed_) {
        pending_->offset = minus({x, y}, pending_->start);
        finish_pending();
    }
    grabbed_ = nullptr;
}

void FwVisualHoldersManager::finish_pending() {
    if (!is_zero(pending_->offset)) {
        undo_.push_back(std::move(*pending_));
        redo_.clear();
    }
    pending_.reset();
}

void FwVisualHoldersManager::align_selection(int key) {
    const std::vector<RectanglePropertyHolderBase*> selected = selected_holders();
    if (selected.empty()) return;
    RectanglePropertyHolderBase* first = selected.front();
    const math::Point2<int> at = first->position();
    const math::Dimensions2<int> size = first->dimensions();
    for (RectanglePropertyHolderBase* holder : selected) {
        math::Point2<int> position = holder->position();
        const math::Dimensions2<int> own = holder->dimensions();
        if (key == platform::VK_LEFT) position.x = at.x;
        if (key == platform::VK_RIGHT) position.x = at.x + size.width - own.width;
        if (key == platform::VK_UP) position.y = at.y;
        if (key == platform::VK_DOWN) position.y = at.y + size.height - own.height;
        holder->set_position(position);
    }
    // The record's offset stays (0, 0): an alignment alone never reaches the undo list.
    if (!pending_) pending_ = MoveRecord{selected, {0, 0}, {0, 0}};
}

void FwVisualHoldersManager::key_down(int key) {
    if (key == platform::VK_CONTROL) {
        ctrl_held_ = true;
        for (auto& [holder, listener] : listeners_) listener->ctrl_held = true;
    }
    const bool shift = held(platform::VK_SHIFT);
    for (auto& [holder, listener] : listeners_) listener->shift_held = shift;
    math::Point2<int> step{0, 0};
    const bool arrow = key >= platform::VK_LEFT && key <= platform::VK_DOWN;
    if (arrow && ctrl_held_ && !grabbed_) {
        align_selection(key);
    } else if (arrow && shift) {
        if (key == platform::VK_LEFT) step = {-1, 0};
        if (key == platform::VK_RIGHT) step = {1, 0};
        if (key == platform::VK_UP) step = {0, -1};
        if (key == platform::VK_DOWN) step = {0, 1};
    }
    if (shift) step_selection(step);
    tell(selected_holders(), [key](FwVisualHoldersEventListener& l, RectanglePropertyHolderBase* h) { l.on_key_down(h, key); });
}

void FwVisualHoldersManager::key_up(int key) {
    if (!grabbed_ && pending_) finish_pending();
    if (key == platform::VK_CONTROL) {
        ctrl_held_ = false;
        for (auto& [holder, listener] : listeners_) listener->ctrl_held = false;
    }
}

void FwVisualHoldersManager::replay(std::vector<MoveRecord>& from, std::vector<MoveRecord>& to, int sign) {
    if (from.empty()) return;
    MoveRecord record = std::move(from.back());
    from.pop_back();
    for (RectanglePropertyHolderBase* holder : record.holders) {
        if (registered(holder)) move_by(holder, {sign * record.offset.x, sign * record.offset.y});
    }
    to.push_back(std::move(record));
}

void FwVisualHoldersManager::key_char(int character) {
    if (character == kCtrlZ) {
        if (held(platform::VK_SHIFT)) {
            replay(redo_, undo_, 1);
        } else {
            replay(undo_, redo_, -1);
        }
    }
    tell(selected_holders(),
         [character](FwVisualHoldersEventListener& l, RectanglePropertyHolderBase* h) { l.on_key_char(h, character); });
}

void FwVisualHoldersManager::draw(Fw::Graphics& g) {
    std::lock_guard lock(holders_lock_);
    const Fw::Color before = g.GetColor();
    const auto outline = [&g](RectanglePropertyHolderBase* holder, const Fw::Color& fill, const Fw::Color& line) {
        const math::Point2<int> at = holder->screen_position();
        const math::Dimensions2<int> size = holder->dimensions();
        g.SetColor(fill);
        g.FillRect(at.x, at.y, size.width - 1, size.height - 1);
        g.SetColor(line);
        g.DrawRect(at.x, at.y, size.width - 1, size.height - 1);
    };
    for (RectanglePropertyHolderBase* holder : selected_holders()) {
        outline(holder, Fw::Color(155, 155, 255, 25), Fw::Color(0, 0, 255));
    }
    if (grabbed_) {
        outline(grabbed_, Fw::Color(255, 255, 155, 25), Fw::Color(255, 0, 0));
    } else if (hovered_) {
        outline(hovered_, Fw::Color(255, 255, 255, 25), Fw::Color(255, 0, 0));
    }
    g.SetColor(before);
}

FwVisualHoldersManager* FwVisualHoldersManager::instance() { return gInstance; }

void FwVisualHoldersManager::set_instance(FwVisualHoldersManager* manager) {
    gInstance = manager;
    set_rectangle_holder_registry(manager);
}

bool FwVisualHoldersManager::is_active() { return gInstance && gInstance->active_; }

}  // namespace kolta::fw
