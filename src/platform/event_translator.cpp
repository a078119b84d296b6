#include "platform/event_translator.h"

#include "platform/text.h"
#include "platform/virtual_keys.h"

namespace platform {

std::uint64_t EventTranslator::mouse_key_flags() const {
    std::uint64_t flags = 0;
    if (left_) flags |= MK_LBUTTON;
    if (right_) flags |= MK_RBUTTON;
    if (middle_) flags |= MK_MBUTTON;
    if (shift_) flags |= MK_SHIFT;
    if (control_) flags |= MK_CONTROL;
    return flags;
}

void EventTranslator::translate(const RawEvent& e, std::vector<Message>& out) {
    auto push = [&](std::uint32_t message, std::uint64_t wparam, std::int64_t lparam) {
        out.push_back(Message{e.window, message, wparam, lparam});
    };
    using K = RawEvent::Kind;
    switch (e.kind) {
        case K::Quit:
            out.push_back(Message{main_window_, WM_CLOSE, 0, 0});
            break;
        case K::Close: push(WM_CLOSE, 0, 0); break;
        case K::FocusGained: push(WM_ACTIVATEAPP, 1, 0); break;
        case K::FocusLost:
            // Keys held when the focus goes never see their release.
            shift_ = control_ = alt_ = false;
            push(WM_ACTIVATEAPP, 0, 0);
            break;
        case K::Minimized: push(WM_SIZE, SIZE_MINIMIZED, 0); break;
        case K::Maximized: push(WM_SIZE, SIZE_MAXIMIZED, make_lparam(e.x, e.y)); break;
        case K::Restored: push(WM_SIZE, SIZE_RESTORED, make_lparam(e.x, e.y)); break;
        case K::Resized: push(WM_SIZE, SIZE_RESTORED, make_lparam(e.x, e.y)); break;
        case K::Moved: push(WM_MOVE, 0, make_lparam(e.x, e.y)); break;
        case K::Exposed: push(WM_PAINT, 0, 0); break;
        case K::MouseLeave: push(WM_MOUSELEAVE, 0, 0); break;
        case K::KeyDown: {
            int vk = virtual_key_from_scancode(e.scancode);
            if (vk == 0) break;
            if (vk == VK_SHIFT) shift_ = true;
            if (vk == VK_CONTROL) control_ = true;
            if (vk == VK_MENU) alt_ = true;
            bool system = alt_ || vk == VK_F10;
            std::int64_t lparam = 1 | (static_cast<std::int64_t>(e.scancode & 0xFF) << 16);
            if (alt_) lparam |= 1LL << 29;
            if (e.repeat) lparam |= 1LL << 30;
            push(system ? WM_SYSKEYDOWN : WM_KEYDOWN, static_cast<std::uint64_t>(vk), lparam);
            // Characters that typed text does not carry but the original translation made.
            int ch = 0;
            if (vk == VK_RETURN) ch = '\r';
            else if (vk == VK_BACK) ch = 8;
            else if (vk == VK_TAB) ch = 9;
            else if (vk == VK_ESCAPE) ch = 27;
            else if (vk >= 'A' && vk <= 'Z' && (control_ || alt_)) ch = control_ && !alt_ ? vk - 'A' + 1 : vk - 'A' + 'a';
            else if (vk >= '0' && vk <= '9' && alt_ && !control_) ch = vk;
            if (ch != 0) push(alt_ && !control_ ? WM_SYSCHAR : WM_CHAR, static_cast<std::uint64_t>(ch), lparam);
            break;
        }
        case K::KeyUp: {
            int vk = virtual_key_from_scancode(e.scancode);
            if (vk == 0) break;
            bool system = alt_ || vk == VK_F10;
            std::int64_t lparam = 1 | (static_cast<std::int64_t>(e.scancode & 0xFF) << 16) | (1LL << 30) | (1LL << 31);
            if (vk == VK_SHIFT) shift_ = false;
            if (vk == VK_CONTROL) control_ = false;
            if (vk == VK_MENU) alt_ = false;
            push(system ? WM_SYSKEYUP : WM_KEYUP, static_cast<std::uint64_t>(vk), lparam);
            break;
        }
        case K::Text: {
            // Control and Alt combinations were answered from the key itself.
            if (control_ || alt_) break;
            std::u16string units = wide_to_utf16(utf8_to_wide(e.text));
            for (char16_t unit : units) push(WM_CHAR, unit, 1);
            break;
        }
        case K::MouseMotion:
            last_x_ = e.x;
            last_y_ = e.y;
            push(WM_MOUSEMOVE, mouse_key_flags(), make_lparam(e.x, e.y));
            break;
        case K::ButtonDown: {
            last_x_ = e.x;
            last_y_ = e.y;
            // Every second click of a run is a double click, as with double-click windows.
            bool dbl = e.clicks >= 2 && e.clicks % 2 == 0;
            std::uint32_t message = 0;
            if (e.button == 1) { left_ = true; message = dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN; }
            else if (e.button == 3) { right_ = true; message = dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN; }
            else if (e.button == 2) { middle_ = true; message = dbl ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN; }
            if (message != 0) push(message, mouse_key_flags(), make_lparam(e.x, e.y));
            break;
        }
        case K::ButtonUp: {
            last_x_ = e.x;
            last_y_ = e.y;
            std::uint32_t message = 0;
            if (e.button == 1) { left_ = false; message = WM_LBUTTONUP; }
            else if (e.button == 3) { right_ = false; message = WM_RBUTTONUP; }
            else if (e.button == 2) { middle_ = false; message = WM_MBUTTONUP; }
            if (message != 0) push(message, mouse_key_flags(), make_lparam(e.x, e.y));
            break;
        }
        case K::Wheel: {
            if (e.wheel == 0) break;
            std::uint64_t delta = static_cast<std::uint16_t>(static_cast<std::int16_t>(e.wheel * WHEEL_DELTA));
            push(WM_MOUSEWHEEL, (delta << 16) | mouse_key_flags(), make_lparam(last_x_, last_y_));
            break;
        }
    }
}

}  // namespace platform
