#include "kolta/fw/gui/controls/basic_button.h"

#include "framework/fw_app_base.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/fw/sound_facade.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw {

namespace {

constexpr int kPointerCursor = 0;
constexpr int kHandCursor = 1;
const std::string kStatePlaceholder = "%state%";

int application_cursor() {
    Fw::FwAppBase* app = fw_app();
    return app ? app->GetCursor() : kPointerCursor;
}

void set_application_cursor(int number) {
    if (Fw::FwAppBase* app = fw_app()) app->SetCursor(number);
}

std::string replace_all(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

struct BasicButton::Impl {
    std::function<void()> on_click;
    std::function<void(bool)> on_activation;
    bool selected = false;
    bool active = false;
    std::shared_ptr<Fw::MemoryImage> input_mask;
    std::string sound_template;
    std::function<void(const std::string&)> sound_handler;
    bool manages_hand_cursor = false;
    bool hand_cursor_shown = false;
};

BasicButton::BasicButton() : impl_(std::make_unique<Impl>()) { set_hand_cursor(true); }

BasicButton::BasicButton(Control& parent, const std::string& path)
    : Control(parent, path, lang_property_manager_id), impl_(std::make_unique<Impl>()) {
    configure(path);
    set_hand_cursor(true);
}

BasicButton::~BasicButton() {
    if (impl_->manages_hand_cursor && impl_->hand_cursor_shown) set_application_cursor(kPointerCursor);
}

void BasicButton::configure(const std::string& path) {
    Skin* s = skin();
    if (!s || path.empty()) return;
    impl_->input_mask = make_input_mask(s->find_image(path + "/input_mask"));
    if (s->value_exist(path + "/sound", "path")) impl_->sound_template = s->resource_path(path + "/sound");
}

BasicButton::State BasicButton::get_state() const {
    if (!is_enabled()) return disabled;
    if (impl_->selected) return selected;
    if (impl_->active) return active;
    return normal;
}

std::string BasicButton::state_name(int state) {
    switch (state) {
    case normal: return "normal";
    case active: return "active";
    case selected: return "selected";
    case disabled: return "disabled";
    default: return std::string();
    }
}

bool BasicButton::is_selected() const { return impl_->selected; }
bool BasicButton::is_active() const { return impl_->active; }

void BasicButton::set_selected(bool selected) {
    if (selected == impl_->selected) return;
    impl_->selected = selected;
    if (selected) {
        on_selected();
        on_click();
    } else {
        on_deselected();
    }
}

void BasicButton::cancel_selection() {
    if (!impl_->selected) return;
    impl_->selected = false;
    on_deselected();
}

void BasicButton::set_on_click(std::function<void()> callback) { impl_->on_click = std::move(callback); }
void BasicButton::set_on_activation(std::function<void(bool)> callback) {
    impl_->on_activation = std::move(callback);
}
void BasicButton::set_sound(const std::string& sound_template) { impl_->sound_template = sound_template; }
const std::string& BasicButton::get_sound() const { return impl_->sound_template; }
void BasicButton::set_sound_handler(std::function<void(const std::string&)> handler) {
    impl_->sound_handler = std::move(handler);
}

void BasicButton::set_input_mask(std::shared_ptr<Fw::MemoryImage> mask) {
    if (mask) {
        clear_hand_cursor();
        impl_->manages_hand_cursor = true;
    } else {
        set_hand_cursor(true);
    }
    impl_->input_mask = std::move(mask);
}

void BasicButton::use_hand_cursor() {
    clear_hand_cursor();
    impl_->manages_hand_cursor = true;
}

void BasicButton::use_widget_cursor() {
    set_hand_cursor(true);
    impl_->manages_hand_cursor = false;
}

bool BasicButton::inside(const math::Point2<int>& point) const {
    if (!Control::inside(point)) return false;
    const auto& mask = impl_->input_mask;
    if (!mask) return true;
    const math::Point2<int> origin = get_absolute_position();
    const int x = point.x - origin.x;
    const int y = point.y - origin.y;
    if (x < 0 || y < 0 || x >= mask->GetWidth() || y >= mask->GetHeight()) return false;
    return mask->get_pixel(x, y).mAlpha != 0;
}

std::shared_ptr<Control> BasicButton::get_tooltip() const {
    return impl_->active ? Control::get_tooltip() : nullptr;
}

VotingResult BasicButton::catch_event(const events::Event& event) {
    return dynamic_cast<const events::CursorEvent*>(&event) != nullptr;
}

HandlingResult BasicButton::process_event(const events::Event& event) {
    const bool taken = event.processed_by() != nullptr;
    if (const auto* move = dynamic_cast<const PositionEvent*>(&event)) {
        const bool over = inside(move->get_position()) && !taken;
        if (over) {
            if (!impl_->active) {
                impl_->active = true;
                on_activated();
            }
        } else if (impl_->active) {
            impl_->active = false;
            on_deactivated();
        }
        if (impl_->manages_hand_cursor) {
            if (over) {
                if (!(impl_->hand_cursor_shown && application_cursor() == kHandCursor)) show_hand_cursor(true);
            } else if (impl_->hand_cursor_shown) {
                show_hand_cursor(false);
            }
        }
        return over;
    }
    if (const auto* press = dynamic_cast<const SelectPressEvent*>(&event)) {
        if (taken || !inside(press->get_position())) return false;
        impl_->selected = !impl_->selected;
        if (impl_->selected) {
            on_selected();
        } else {
            on_deselected();
        }
        return true;
    }
    if (const auto* release = dynamic_cast<const SelectReleaseEvent*>(&event)) {
        if (!impl_->selected) return false;
        on_deselected();
        impl_->selected = false;
        // Last: the click may destroy the button.
        if (inside(release->get_position())) on_click();
        return true;
    }
    return false;
}

void BasicButton::show_hand_cursor(bool hand) {
    set_application_cursor(hand ? kHandCursor : kPointerCursor);
    impl_->hand_cursor_shown = hand;
}

void BasicButton::on_visibility_changed() {
    Control::on_visibility_changed();
    if (!is_visible() && impl_->hand_cursor_shown) show_hand_cursor(false);
}

void BasicButton::on_enabled_changed() {
    Control::on_enabled_changed();
    if (is_enabled()) return;
    if (impl_->active) {
        impl_->active = false;
        on_deactivated();
    }
    if (impl_->hand_cursor_shown) show_hand_cursor(false);
}

void BasicButton::on_selected() { play_event_sound("selected"); }
void BasicButton::on_deselected() { play_event_sound("deselected"); }

void BasicButton::on_activated() {
    play_event_sound("activated");
    if (impl_->on_activation) impl_->on_activation(true);
}

void BasicButton::on_deactivated() {
    play_event_sound("deactivated");
    if (impl_->on_activation) impl_->on_activation(false);
}

void BasicButton::on_click() {
    if (impl_->on_click) impl_->on_click();
}

void BasicButton::play_event_sound(const std::string& event_name) {
    if (impl_->sound_template.empty()) {
        if (impl_->sound_handler) impl_->sound_handler(event_name);
        return;
    }
    const std::string name = replace_all(impl_->sound_template, kStatePlaceholder, event_name);
    if (impl_->sound_handler) {
        impl_->sound_handler(name);
    } else {
        play_sound(name, false, true);
    }
}

std::shared_ptr<Fw::MemoryImage> make_input_mask(const std::shared_ptr<Fw::Image>& image) {
    return memory_image_copy(image.get());
}

}  // namespace kolta::fw
