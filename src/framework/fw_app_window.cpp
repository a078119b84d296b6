// The main window of the application object: creation with its device fall-backs,
// the window procedure and the deferred-message queue, focus, mouse tracking and
// cursors, popups and the single-instance rule.
#include <cctype>
#include <cstdio>

#include "framework/render/app_image_list.h"
#include "framework/render/d3d_interface.h"
#include "framework/render/d3d_screen_image.h"
#include "framework/fw_app_base.h"
#include "kolta/fw_helpers/rand.h"
#include "framework/widgets/widget_manager.h"
#include "kolta/exception.h"
#include "kolta/log_channels.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "platform/threads.h"
#include "platform/virtual_keys.h"
#include "platform/window_system.h"

namespace Fw {

namespace {

constexpr int kFrameTimerId = 100;

// Keys, characters and mouse buttons and moves of the player.
bool IsPlayerInput(std::uint32_t message) {
    using namespace platform;
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR ||
           (message >= WM_MOUSEMOVE && message <= WM_MBUTTONUP);
}

bool is_queued_message(std::uint32_t message) {
    using namespace platform;
    switch (message) {
        case WM_MOVE: case WM_CLOSE: case WM_SYSCOLORCHANGE: case WM_DISPLAYCHANGE: case WM_KEYDOWN:
        case WM_KEYUP: case WM_CHAR: case WM_SYSKEYDOWN: case WM_SYSKEYUP: case WM_TIMER:
        case WM_MOUSEWHEEL: case WM_MOUSEHOVER: case WM_MOUSELEAVE: case WM_SIZE: case WM_ACTIVATEAPP:
            return true;
        default:
            return message >= WM_MOUSEMOVE && message <= WM_MBUTTONUP;
    }
}

}  // namespace

void FwAppBase::CreateMainWindow() {
    if (!window_system_) return;
    if (main_window_ != 0) {
        window_system_->destroy_window(main_window_);
        main_window_ = 0;
    }
    window_system_->screen_size(screen_width_, screen_height_);

    if (window_width_override_ > 0) {
        width_ = window_width_override_;
        height_ = window_height_override_;
        window_width_override_ = 0;
        window_height_override_ = 0;
    }
    content_offset_x_ = 0;
    content_offset_y_ = 0;
    if (centring_ && content_width_ > 0 && content_height_ > 0) {
        window_width_override_ = width_;
        window_height_override_ = height_;
        content_offset_x_ = (width_ - content_width_) / 2;
        content_offset_y_ = (height_ - content_height_) / 2;
        width_ = content_width_;
        height_ = content_height_;
    }

    platform::WindowDesc desc;
    desc.title = platform::wide_to_utf8(title_);
    desc.width = GetWindowWidth();
    desc.height = GetWindowHeight();
    if (playing_demo_ || windowed_) {
        platform::Rect work = window_system_->work_area();
        if (preferred_x_ != -1 && preferred_y_ != -1) {
            int x = std::max(preferred_x_, work.left + 4);
            int y = std::max(preferred_y_, work.top + 4);
            if (x + desc.width > work.right - 4) x = work.right - 4 - desc.width;
            if (y + desc.height > work.bottom - 4) y = work.bottom - 4 - desc.height;
            desc.x = x;
            desc.y = y;
        } else {
            desc.x = work.left + (work.width() - desc.width) / 2;
            desc.y = work.top + static_cast<int>((work.height() - desc.height) * 0.382);
        }
        desc.windowed = true;
        actually_windowed_ = true;
    } else {
        desc.x = 0;
        desc.y = 0;
        desc.windowed = false;
        actually_windowed_ = false;
    }
    desc.visible = loop_running_;
    main_window_ = window_system_->create_window(desc);
    if (main_window_ != 0 && !window_icon_.empty())
        window_system_->set_window_icon(main_window_, window_icon_.data(), window_icon_width_, window_icon_height_);

    d3d_->ReleaseDevice();
    bool ok = false;
    try {
        ok = main_window_ != 0 && d3d_->AttachWindow(main_window_, !actually_windowed_);
    } catch (const kolta::Exception& e) {
        // No device for this mode (none fits, or the device refused): a failure like
        // any other, so a full screen falls back to a window.
        kolta::channels::error().stream() << "device: " << e.what() << '\n';
        ok = false;
    }
    if (ok) {
        widget_manager_->SetScreenImage(d3d_->GetScreenImage());
        // A new device: every image takes it up.
        if (image_list_) image_list_->ReinitAllImages();
        window_failures_ = 0;
        refresh_rate_ = d3d_->RefreshRate();
        int device_x = (width_ - d3d_->DisplayWidth()) / 2;
        int device_y = (height_ - d3d_->DisplayHeight()) / 2;
        widget_manager_->SetMouseRects(Rect{device_x, device_y, width_, height_},
                                  Rect{content_offset_x_, content_offset_y_, width_, height_});
    } else if (!shut_down_) {
        int failures_before = window_failures_++;
        // Nested failures (inside the retry below) leave the decision to the outer call.
        if (failures_before > 0) return;
        windowed_forbidden_ = false;
        fullscreen_forbidden_ = true;
        if (!actually_windowed_) {
            SwitchScreenMode(true, true, true);
            // The retry in a window worked: carry on without complaint.
            if (window_failures_ == 0) return;
        }
        window_failures_ = 0;
        ShowSystemMessageBox("You need 3D Acceleration", "This application requires 3D Acceleration to run.", true);
        Shutdown();
        return;
    }

    if (shut_down_) return;
    active_ = true;
    minimised_by_size_ = false;
    if (minimised_) {
        if (mute_on_focus_loss_) Unmute(true);
        minimised_ = false;
        UpdateFocusState();
    }
    widget_manager_->MarkAllDirty();
    window_system_->set_timer(main_window_, kFrameTimerId, frame_period_);
    RecordDemoScreen();
}

std::int64_t FwAppBase::WindowProc(const platform::Message& m) {
    using namespace platform;
    if (screen_saver_ && ScreenSaverFilter(m)) return 0;
    switch (m.message) {
        case WM_DESTROY:
            std::fprintf(stderr, "DESTROYED HWND: %u\r\n", m.window);
            return 0;
        case WM_ENABLE:
            window_disabled_ = m.wparam == 0;
            return 0;
        case WM_QUERYOPEN:
            return IsWindowEnabled() ? DefaultWindowProc(m) : 0;
        case WM_PAINT:
            if (initialised_ && !window_hidden_ && loop_running_) {
                if (d3d_) d3d_->RepaintWindow();
                widget_manager_->MarkAllDirty();
                DrawDirtyStuff();
            }
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_SETCURSOR:
            if (!window_hidden_) ApplyCursor();
            return 1;
        case WM_ENDSESSION:
            Shutdown();
            return 0;
        case WM_NCLBUTTONDOWN:
            DefaultWindowProc(m);
            RestartTimeAccounting();
            return 0;
        case WM_SYSCHAR:
            if (SwallowsSysChar(static_cast<int>(m.wparam))) return 0;
            return DefaultWindowProc(m);
        case WM_REGISTERED_NOTIFY:
            if (m.window == main_window_) {
                HandleNotifyMessage(m.wparam, m.lparam);
                return 0;
            }
            return DefaultWindowProc(m);
        case WM_SIZE: {
            int w = signed_low_word(m.lparam), h = signed_high_word(m.lparam);
            if (m.window == main_window_ && w >= 1 && h >= 1) widget_manager_->SetMouseRects(widget_manager_->GetMouseDestRect(), Rect{0, 0, w, h});
            break;
        }
        case WM_ACTIVATEAPP:
            if (m.window == main_window_ && !playing_demo_) active_ = m.wparam != 0;
            break;
        default:
            break;
    }
    if (!is_queued_message(m.message)) return DefaultWindowProc(m);
    return QueueMessage(m) ? 0 : DefaultWindowProc(m);
}

WindowProcedure FwAppBase::SetWindowProcedure(WindowProcedure procedure) {
    WindowProcedure previous = window_procedure_;
    window_procedure_ = procedure ? procedure : &FwAppBase::MainWindowProc;
    return previous;
}

std::int64_t FwAppBase::DispatchWindowMessage(const platform::Message& m) {
    return window_procedure_(m.window, m.message, m.wparam, m.lparam);
}

void FwAppBase::SetTitle(const std::wstring& title) {
    title_ = title;
    if (window_system_ && main_window_ != 0) window_system_->set_window_title(main_window_, platform::wide_to_utf8(title));
}

bool FwAppBase::SetWindowIcon(std::vector<std::uint32_t> pixels, int width, int height) {
    if (width <= 0 || height <= 0 || pixels.size() != std::size_t(width) * std::size_t(height)) return false;
    window_icon_ = std::move(pixels);
    window_icon_width_ = width;
    window_icon_height_ = height;
    return window_system_ && main_window_ != 0 &&
           window_system_->set_window_icon(main_window_, window_icon_.data(), width, height);
}

std::int64_t FwAppBase::MainWindowProc(platform::WindowHandle window, std::uint32_t message, std::uint64_t wparam,
                                       std::int64_t lparam) {
    FwAppBase* app = FromWindow(window);
    return app ? app->WindowProc(platform::Message{window, message, wparam, lparam}) : 0;
}

// Every window of the process is made by its one application object.
FwAppBase* FwAppBase::FromWindow(platform::WindowHandle window) { return GetApp(); }

// False when the message goes on to the default procedure.
bool FwAppBase::QueueMessage(const platform::Message& m) {
    using namespace platform;
    if (popup_showing_) return false;
    int key = static_cast<int>(m.wparam);
    if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) {
        if (key == VK_CONTROL) control_held_ = true;
        if (key == VK_MENU) alt_held_ = true;
        if (key == VK_SHIFT) shift_held_ = true;
        if (KeyHook(key, control_held_, alt_held_)) return true;
    } else if (m.message == WM_KEYUP || m.message == WM_SYSKEYUP) {
        if (key == VK_CONTROL) control_held_ = false;
        if (key == VK_MENU) alt_held_ = false;
        if (key == VK_SHIFT) shift_held_ = false;
    }
    // The player's real keys steer the playback; the message is queued all the same.
    // While a playback dialog is open, the player's own mouse and keys go straight to it
    // (the replayed game hears none of them during playback).
    if (IsPlayingDemo() && demo_dialog_id_ != 0 && IsPlayerInput(m.message)) {
        HandleDeferredMessage(m);
        return true;
    }
    if (IsPlayingDemo()) {
        if (m.message == WM_CHAR) HandleDemoPlaybackChar(key);
        if (m.message == WM_KEYDOWN) DebugKeyDown(key);
    }

    bool drop = false;
    if (!deferred_messages_.empty()) {
        std::uint32_t last = deferred_messages_.back().message;
        if (last == WM_CLOSE) drop = true;
        if (m.message == WM_TIMER && last == WM_TIMER) drop = true;
    }
    if (m.message == WM_SYSCOLORCHANGE || m.message == WM_DISPLAYCHANGE) {
        for (const Message& queued : deferred_messages_) {
            if (queued.message == WM_SYSCOLORCHANGE || queued.message == WM_DISPLAYCHANGE) drop = true;
        }
    }
    if (!drop) deferred_messages_.push_back(m);

    if (m.message == WM_SIZE) minimised_by_size_ = m.wparam == SIZE_MINIMIZED;
    if (m.message == WM_SYSKEYDOWN && key == VK_F4) return false;
    if (m.message == WM_CLOSE) CloseRequest();
    return true;
}

std::int64_t FwAppBase::DefaultWindowProc(const platform::Message& m) {
    // Alt+F4 closes the window, as the system's default handling does.
    if (m.message == platform::WM_SYSKEYDOWN && m.wparam == static_cast<std::uint64_t>(platform::VK_F4) &&
        window_system_) {
        window_system_->post_message(platform::Message{m.window, platform::WM_CLOSE, 0, 0});
    }
    return 0;
}

bool FwAppBase::QuitRequested() {
    if (shut_down_) return false;
    // During start-up the signal waits until the window can take it.
    if (platform::termination_signal_held()) return true;
    for (const platform::Message& m : deferred_messages_) {
        if (m.message == platform::WM_CLOSE && (m.window == main_window_ || m.window == 0)) return true;
    }
    return window_system_ && window_system_->close_requested(main_window_);
}

bool FwAppBase::ProcessDeferredMessages(bool just_one) {
    while (!deferred_messages_.empty()) {
        platform::Message m = deferred_messages_.front();
        deferred_messages_.pop_front();
        RecordDemoMessage(m);
        if (!IsPlayingDemo()) HandleDeferredMessage(m);
        if (m.message == platform::WM_CLOSE && (m.window == main_window_ || m.window == 0) && !HoldCloseRequest()) {
            close_from_window_ = true;
            Shutdown();
        }
        if (just_one) break;
    }
    return !deferred_messages_.empty();
}

void FwAppBase::HandleDeferredMessage(const platform::Message& m) {
    using namespace platform;
    // What the widgets may answer by changing their looks (the frame timer ticks only).
    if (m.message != WM_TIMER) input_since_draw_ = true;
    if (m.message == WM_LBUTTONDOWN && !press_awaits_frame_) {
        press_awaits_frame_ = true;
        press_read_at_ = clock_->ticks();
    }
    int key = static_cast<int>(m.wparam);
    switch (m.message) {
        case WM_MOVE:
            if (m.window == main_window_ && actually_windowed_ && !window_system_->is_minimized(main_window_)) {
                window_system_->window_position(main_window_, preferred_x_, preferred_y_);
            }
            break;
        case WM_SIZE:
            if (m.window == main_window_ && !shut_down_) {
                SetMinimisedState(m.wparam == SIZE_MINIMIZED, mute_on_focus_loss_);
                UpdateFocusState();
                if (m.wparam == SIZE_MAXIMIZED) SwitchScreenMode(false);
            }
            break;
        case WM_SYSCOLORCHANGE:
        case WM_DISPLAYCHANGE:
            widget_manager_->SystemColorsChangedAll();
            widget_manager_->MarkAllDirty();
            break;
        case WM_ACTIVATEAPP:
            if (m.window == main_window_ && !window_hidden_ && !shut_down_) {
                UpdateFocusState();
                if (active_ && !actually_windowed_) widget_manager_->MarkAllDirty();
                if (url_opened_ && !active_) URLOpenSucceeded();
            }
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (m.message == WM_SYSKEYDOWN && key == VK_RETURN && !fullscreen_forbidden_ && !windowed_forbidden_) {
                SwitchScreenMode(!windowed_);
                ClearKeysDown();
                break;
            }
            if (widget_manager_->IsKeyDown(VK_CONTROL) && widget_manager_->IsKeyDown(VK_MENU)) {
                if (key == VK_RETURN && !demo_suspended_) {
                    centring_ = !centring_;
                    SwitchScreenMode();
                } else if (key == 'D') {
                    debug_keys_ = !debug_keys_;
                    if (StartDemoRecord(DEMO_FILLER)) {
                        WriteDemoFile();
                        kolta::channels::information().stream() << "Demo: written to " << demo_file_name_ << '\n';
                    }
                }
            }
            if (debug_keys_ && DebugKeyDown(key)) break;
            widget_manager_->KeyDown(key);
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            widget_manager_->KeyUp(key);
            break;
        case WM_CHAR:
            widget_manager_->KeyChar(static_cast<wchar_t>(m.wparam));
            break;
        case WM_TIMER:
            if (loop_running_ && !window_hidden_) HandleTimer();
            break;
        case WM_MOUSEWHEEL:
            widget_manager_->MouseWheel(static_cast<std::int16_t>((m.wparam >> 16) & 0xFFFF) / WHEEL_DELTA);
            break;
        case WM_MOUSEHOVER: {
            int x = signed_low_word(m.lparam), y = signed_high_word(m.lparam);
            widget_manager_->RemapMouse(x, y);
            widget_manager_->MouseHover(x, y);
            break;
        }
        case WM_MOUSELEAVE:
            widget_manager_->MouseHoverLeave();
            break;
        default:
            if (m.message >= WM_MOUSEMOVE && m.message <= WM_MBUTTONUP) HandleMouseMessage(m);
            break;
    }
}

void FwAppBase::HandleMouseMessage(const platform::Message& m) {
    using namespace platform;
    if (window_hidden_) return;
    int x = signed_low_word(m.lparam), y = signed_high_word(m.lparam);
    widget_manager_->RemapMouse(x, y);
    mouse_x_ = x;
    mouse_y_ = y;
    SetCursorSource(x, y);
    widget_manager_->MouseMove(x, y);
    if (!mouse_inside_) {
        StartDemoRecord(DEMO_MOUSE_ENTER);
        mouse_inside_ = true;
        ApplyCursor();
    }
    int held = widget_manager_->GetDownButtons();
    auto capture = [&](int count) {
        window_system_->set_mouse_capture(true);
        widget_manager_->MouseDown(x, y, count);
    };
    switch (m.message) {
        case WM_LBUTTONDOWN: capture(1); break;
        case WM_LBUTTONDBLCLK: capture(2); break;
        case WM_RBUTTONDOWN: capture(-1); break;
        case WM_RBUTTONDBLCLK: capture(-2); break;
        case WM_MBUTTONDOWN: capture(3); break;
        case WM_LBUTTONUP:
            if (held < 2) window_system_->set_mouse_capture(false);
            widget_manager_->MouseUp(x, y, 1);
            break;
        case WM_RBUTTONUP:
            if ((held & ~WidgetManager::kRightButton) == 0) window_system_->set_mouse_capture(false);
            widget_manager_->MouseUp(x, y, -1);
            break;
        case WM_MBUTTONUP:
            if ((held & ~WidgetManager::kMiddleButton) == 0) window_system_->set_mouse_capture(false);
            widget_manager_->MouseUp(x, y, 3);
            break;
        default:
            break;
    }
}

void FwAppBase::HandleTimer() {
    std::uint32_t now = clock_->ticks();
    if (static_cast<std::uint32_t>(now - last_timer_tick_) > 500) ticks_resumed_ = now;
    last_timer_tick_ = now;
    // The browser took over when the game lost the focus; no change for long means it failed.
    if (url_opened_ && static_cast<std::uint32_t>(now - ticks_resumed_) > 5000) {
        const std::uint32_t since_open = now - url_open_time_;
        if (since_open > 8000 && !active_) {
            URLOpenSucceeded();
        } else if (since_open > 12000 && active_) {
            URLOpenFailed();
        }
    }

    int x = 0, y = 0;
    bool inside = window_system_->window_under_cursor() == main_window_ && main_window_ != 0 &&
                  window_system_->cursor_position(main_window_, x, y) && x >= 0 && y >= 0 &&
                  x < d3d_->DisplayWidth() && y < d3d_->DisplayHeight();
    if (inside != mouse_inside_) {
        if (!shut_down_) StartDemoRecord(inside ? DEMO_MOUSE_ENTER : DEMO_MOUSE_EXIT);
        if (!inside) widget_manager_->MouseExit(mouse_x_, mouse_y_);
        mouse_inside_ = inside;
        ApplyCursor();
    }
}

bool FwAppBase::ScreenSaverFilter(const platform::Message& m) {
    using namespace platform;
    if (screen_saver_ended_ || m.window != main_window_) return false;
    bool end = false;
    switch (m.message) {
        case WM_ACTIVATE:
        case WM_ACTIVATEAPP:
        case WM_NCACTIVATE:
            end = m.wparam == 0;
            break;
        case WM_CLOSE: case WM_KEYDOWN: case WM_SYSKEYDOWN:
        case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
            end = true;
            break;
        case WM_MOUSEMOVE: {
            int x = signed_low_word(m.lparam), y = signed_high_word(m.lparam);
            if (!screen_saver_has_position_) {
                screen_saver_has_position_ = true;
            } else if (x != screen_saver_x_ || y != screen_saver_y_) {
                ++screen_saver_moves_;
            }
            screen_saver_x_ = x;
            screen_saver_y_ = y;
            if (screen_saver_moves_ <= 3) return true;
            end = true;
            break;
        }
        default:
            break;
    }
    if (!end) return false;
    screen_saver_ended_ = true;
    if (window_system_) window_system_->post_message(Message{main_window_, WM_CLOSE, 0, 0});
    return false;
}

bool FwAppBase::SetMinimisedState(bool minimised, bool mute) {
    if (minimised == minimised_) return false;
    minimised_ = minimised;
    if (!mute) return true;
    if (minimised) {
        Mute(true);
    } else {
        Unmute(true);
        widget_manager_->MarkAllDirty();
    }
    return true;
}

void FwAppBase::UpdateFocusState() {
    bool focus = active_ && !minimised_;
    if (focus == has_focus_) return;
    has_focus_ = focus;
    if (focus) {
        if (mute_on_focus_loss_) Unmute(true);
        widget_manager_->GotFocus();
        GotFocus();
    } else {
        if (mute_on_focus_loss_) Mute(true);
        widget_manager_->LostFocus();
        LostFocus();
        if (window_system_) window_system_->set_mouse_capture(false);
        widget_manager_->ReleaseMouseCapture();
    }
}

void FwAppBase::ApplyCursor() {
    using platform::SystemCursor;
    if (!d3d_ || !window_system_) return;
    if (window_hidden_ || !mouse_inside_) {
        window_system_->set_cursor(SystemCursor::Arrow);
        system_cursor_in_use_ = true;
        d3d_->SetCursorDrawer(nullptr);
        return;
    }
    const int slot = cursor_number_ >= 0 && cursor_number_ <= 12 ? cursor_number_ : 0;
    const bool drawn = playing_demo_ || custom_cursors_ || cursor_number_ == 12;
    if (cursor_drawers_[slot] && drawn) {
        cursor_changed_ = true;
        d3d_->SetCursorDrawer(cursor_drawers_[slot]);
        window_system_->set_cursor(playing_demo_ ? SystemCursor::No : SystemCursor::None);
        system_cursor_in_use_ = false;
        return;
    }
    const auto& image = cursor_images_[slot];
    if (image && drawn) {
        // The device draws this cursor; a change shows in the next frame.
        cursor_changed_ = true;
        d3d_->SetCursorImage(image);
        window_system_->set_cursor(playing_demo_ ? SystemCursor::No : SystemCursor::None);
        system_cursor_in_use_ = false;
        return;
    }
    SystemCursor cursor = SystemCursor::Arrow;
    switch (cursor_number_) {
        case 1: cursor = SystemCursor::Hand; break;
        case 2: cursor = SystemCursor::Drag; break;
        case 3: cursor = SystemCursor::IBeam; break;
        case 4: cursor = SystemCursor::No; break;
        case 5: cursor = SystemCursor::SizeAll; break;
        case 6: cursor = SystemCursor::SizeNESW; break;
        case 7: cursor = SystemCursor::SizeNS; break;
        case 8: cursor = SystemCursor::SizeNWSE; break;
        case 9: cursor = SystemCursor::SizeWE; break;
        case 10: cursor = SystemCursor::Wait; break;
        case 11: case 12: cursor = SystemCursor::None; break;
        default: break;
    }
    window_system_->set_cursor(cursor);
    system_cursor_in_use_ = true;
    d3d_->SetCursorDrawer(nullptr);
}

void FwAppBase::SetCursor(int number) {
    cursor_number_ = number;
    ApplyCursor();
}

void FwAppBase::set_loading_mode(bool loading) {
    if (loading == loading_mode_) return;
    loading_mode_ = loading;
    RestartTimeAccounting();
    if (loading) {
        SaveRandState();
    } else {
        RestoreRandState();
    }
}

void FwAppBase::SetCustomCursorsEnabled(bool enabled) {
    custom_cursors_ = enabled;
    ApplyCursor();
}

void FwAppBase::SetCursorImage(int number, std::shared_ptr<Image> image) {
    if (number < 0 || number > 12) return;
    cursor_images_[number] = std::move(image);
    ApplyCursor();
}

void FwAppBase::SetCursorDrawer(int number, std::shared_ptr<BaseCursorDrawer> drawer) {
    if (number < 0 || number > 12) return;
    cursor_drawers_[number] = std::move(drawer);
    ApplyCursor();
}

const std::shared_ptr<BaseCursorDrawer>& FwAppBase::GetCursorDrawer(int number) const {
    static const std::shared_ptr<BaseCursorDrawer> none;
    return number >= 0 && number <= 12 ? cursor_drawers_[number] : none;
}

bool FwAppBase::IsKeyDown(int key) const { return widget_manager_->IsKeyDown(key); }

void FwAppBase::ClearKeysDown() {
    for (int key = 0; key < WidgetManager::kKeyCount; ++key) widget_manager_->SetKeyDown(key, false);
    control_held_ = false;
}

int FwAppBase::GetWindowWidth() const { return window_width_override_ > 0 ? window_width_override_ : width_; }
int FwAppBase::GetWindowHeight() const { return window_height_override_ > 0 ? window_height_override_ : height_; }

bool FwAppBase::SwallowsSysChar(int ch) {
    int lower = std::tolower(static_cast<unsigned char>(ch));
    return lower == '\r' || lower == 'r';
}

void FwAppBase::HandleNotifyMessage(std::uint64_t wparam, std::int64_t lparam) {
    if (wparam != 0 || !window_system_ || main_window_ == 0) return;
    window_system_->restore_window(main_window_);
}

void FwAppBase::ExitAsSecondInstance() {
    if (!allow_second_instance_exit_) return;
    // The player learns why nothing started, and the start counts as failed.
    TellSecondInstance(platform::wide_to_utf8(title_));
    throw ProcessExit{kSecondInstanceExitCode};
}

}  // namespace Fw
