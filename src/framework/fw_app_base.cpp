#include "framework/fw_app_base.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "framework/fonts/sys_font.h"
#include "framework/images/memory_image.h"
#include "framework/render/app_image_list.h"
#include "framework/render/d3d_interface.h"
#include "framework/render/d3d_screen_image.h"
#include "framework/render/window_pointer.h"
#include "framework/paks/pak_interface.h"
#include "framework/resource_manager.h"
#include "framework/sound/bass_music.h"
#include "framework/sound/dsound_manager.h"
#include "framework/sound/fmod_music.h"
#include "framework/video/video_image.h"
#include "framework/sound/music_interface.h"
#include "framework/widgets/widget_manager.h"
#include "kolta/crt_rand.h"
#include "kolta/fw_helpers/path_helpers.h"
#include "kolta/fw_helpers/rand.h"
#include "kolta/log_channels.h"
#include "kolta/profiler.h"
#include "platform/clock.h"
#include "platform/file_io.h"
#include "platform/instance_lock.h"
#include "platform/later_replacements.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/replay_homes.h"
#include "platform/settings_store.h"
#include "platform/termination_watch.h"
#include "platform/text.h"
#include "platform/threads.h"
#include "platform/window_system.h"

namespace Fw {

namespace {

FwAppBase* g_app = nullptr;
std::string g_command_line;
// The lock ClaimSingleInstance took, until Init takes it over.
std::unique_ptr<platform::InstanceLock> g_claimed_instance_lock;
std::string g_product_version;

// Drawing and deferred deletion draw from the seeded generator only.
class SeededRandomSection {
public:
    SeededRandomSection() { SetRandAllowed(false); }
    ~SeededRandomSection() { SetRandAllowed(true); }
};

}  // namespace

void SetProcessCommandLine(int argc, const char* const* argv) {
    std::string line;
    for (int i = 0; i < argc; ++i) {
        std::string arg = argv[i] ? argv[i] : "";
        if (i > 0) line += ' ';
        bool quote = i == 0 || arg.empty() || arg.find(' ') != std::string::npos || arg.find('\t') != std::string::npos;
        line += quote ? "\"" + arg + "\"" : arg;
    }
    g_command_line = line;
}

std::string GetProcessCommandLine() { return g_command_line; }

bool FwAppBase::ClaimSingleInstance(const std::string& product_name) {
    auto lock = std::make_unique<platform::InstanceLock>();
    if (lock->acquire(product_name + "Mutex")) {
        g_claimed_instance_lock = std::move(lock);
        return true;
    }
    std::istringstream words(g_command_line);
    for (std::string word; words >> word;)
        if (word == "-screensaver") return true;
    return false;
}

void FwAppBase::TellSecondInstance(const std::string& caption) {
    const std::string text = caption + " is already running.";
    if (platform::show_error_box(caption, text, platform::MessageBoxButtons::ok) == platform::MessageBoxChoice::none)
        std::fprintf(stderr, "%s\n", text.c_str());
}

void SetModuleProductVersion(const std::string& version) { g_product_version = version; }

FwAppBase* GetApp() { return g_app; }

// The cursor thread sleeps until the cursor's source moves, or for a while.
struct FwAppBase::CursorWake {
    std::mutex lock;
    std::condition_variable signal;
    bool pending = false;
};

FwAppBase::FwAppBase() : clock_(&platform::system_clock()), cursor_wake_(std::make_unique<CursorWake>()) {
    g_app = this;
    SetAppHost(this);
    main_thread_ = std::this_thread::get_id();
    construction_ticks_ = clock_->ticks();
    last_draw_time_ = construction_ticks_;
    last_draw_end_ = construction_ticks_;
    std::string exe = platform::executable_path();
    // The data's folder: beside the program, or where the installation put it.
    exe_folder_ = exe.empty() ? platform::current_directory() : platform::data_directory();
    product_version_ = GetProductVersion(exe);
    demo_file_name_ = "fwapp.dmo";
    d3d_ = std::make_unique<D3DInterface>(this);
    image_list_ = std::make_unique<AppImageList>(d3d_.get());
    SetMemoryImageList(image_list_.get());
    widget_manager_ = std::make_unique<WidgetManager>(this);
    resource_manager_ = std::make_unique<ResourceManager>(this);
    ConnectDemoState();
}

FwAppBase::~FwAppBase() {
    platform::set_message_box_give_up({});
    for (auto& image : cursor_images_) image.reset();
    for (auto& drawer : cursor_drawers_) drawer.reset();
    // The overlay's images leave the image list while it lives.
    overlay_stats_image_.reset();
    overlay_mouse_image_.reset();
    overlay_font_.reset();
    Shutdown();
    while (!dialogs_.empty()) KillDialog(dialogs_.begin()->first, true, true);
    ProcessSafeDeleteList();
    widget_manager_.reset();
    resource_manager_.reset();
    ReleaseResourceManager();
    // Images that outlive the application keep their pixels but leave the list.
    if (GetMemoryImageList() == image_list_.get()) SetMemoryImageList(nullptr);
    image_list_.reset();
    d3d_.reset();
    music_interface_.reset();
    sound_manager_.reset();
    if (window_system_ && main_window_ != 0) window_system_->destroy_window(main_window_);
    main_window_ = 0;
    if (g_app == this) g_app = nullptr;
    if (GetAppHost() == this) SetAppHost(nullptr);
    WriteDemoFile();
    demo_links_.reset();
    // What the replay wrote goes with its homes; the player's are the process's again.
    replay_homes_.reset();
    instance_lock_.reset();
}

void FwAppBase::SetClock(platform::Clock* clock) {
    clock_ = clock ? clock : &platform::system_clock();
    construction_ticks_ = clock_->ticks();
    last_draw_time_ = construction_ticks_;
    last_draw_end_ = construction_ticks_;
}

void FwAppBase::SetWindowSystem(platform::WindowSystem* windows) { window_system_ = windows; }
void FwAppBase::SetSettingsStore(platform::SettingsStore* store) { settings_store_ = store; }
void FwAppBase::SetSoundManager(std::unique_ptr<SoundManager> sound) { sound_manager_ = std::move(sound); }

void FwAppBase::ReleaseResourceManager() { studio_resource_manager_ = nullptr; }
void FwAppBase::CreateResourceManager() {}

void FwAppBase::CreateMusicInterface(platform::WindowHandle window) {
    if (no_sound_) {
        music_interface_ = std::make_unique<MusicInterface>();
    } else if (use_fmod_) {
        music_interface_ = std::make_unique<FModMusicInterface>(window);
    } else {
        music_interface_ = std::make_unique<BassMusicInterface>(window);
    }
}

std::string FwAppBase::GetProductVersion(const std::string& module_file) { return g_product_version; }

std::shared_ptr<Image> FwAppBase::GetSharedImage(const std::string& path, const std::string& variant) {
    return nullptr;
}

void FwAppBase::Init() {
    primary_thread_ = std::this_thread::get_id();
    primary_thread_number_ = platform::current_thread_id();
    if (shut_down_) return;
    PrepareDemoMode();

    // Message boxes of the steps below need the window system.
    if (!window_system_) {
        own_window_system_ = platform::create_window_system(*clock_);
        window_system_ = own_window_system_.get();
    }
    // Threads may work from here, the writer of the files the start writes back among them
    // (platform/threads.h); also when the window system did not start.
    platform::window_system_started();
    // A close of the window while a message box waits for the player closes the box: the
    // close then ends the game, as it does at any other time. Only the main thread looks at
    // the window's events.
    platform::set_message_box_give_up([this] {
        return std::this_thread::get_id() == primary_thread_ && window_system_ && main_window_ != 0 &&
               window_system_->close_requested(main_window_);
    });
    if (!settings_store_) {
        own_settings_store_ = std::make_unique<platform::FileSettingsStore>();
        settings_store_ = own_settings_store_.get();
    }
    CreateResourceManager();
    RegisterResourceLoaders();
    ReadOptions();

    // The per-user data folder: the data home, the registry key's folders, the product.
    const std::string data_folder = ProductDataFolder();
    SetUserDataFolder(platform::user_data_home() + data_folder);
    // The demos are the player's, in his own data home also while a replay has its own.
    demo_folder_ = platform::player_data_home() + data_folder + "/";
    bool absolute = !demo_file_name_.empty() &&
                    (demo_file_name_[0] == '/' || (demo_file_name_.size() > 2 && demo_file_name_[1] == ':'));
    if (!absolute) demo_file_name_ = demo_folder_ + demo_file_name_;

    if (!command_line_parsed_) {
        recording_demo_ = true;
        playing_demo_ = false;
        ParseCommandLine();
    }
    if (playing_demo_) BeginReplayRun();
    if (screen_saver_) allow_second_instance_exit_ = false;

    if (!ChangeDirHook()) {
        std::error_code ec;
        std::filesystem::current_path(change_dir_.empty() ? exe_folder_ : change_dir_, ec);
    }

    if (!GlobalPakInterface().MountPak("main.pak")) {
        kolta::channels::warning().stream() << "main.pak: " << GlobalPakInterface().MountError() << '\n';
    }

    if (g_claimed_instance_lock && g_claimed_instance_lock->name() == product_name_ + "Mutex") {
        instance_lock_ = std::move(g_claimed_instance_lock);
    } else {
        instance_lock_ = std::make_unique<platform::InstanceLock>();
        if (!instance_lock_->acquire(product_name_ + "Mutex")) ExitAsSecondInstance();
    }
    if (!instance_lock_->held() && !instance_lock_->problem().empty())
        kolta::channels::warning().stream() << "Single instance: no lock file could be made ("
                                             << instance_lock_->problem() << "); a second start is not refused\n";

    std::uint32_t seed = (!IsRecordingDemo() && !IsPlayingDemo()) ? clock_->ticks() : 1;
    demo_seed_ = seed;
    SeedRand(seed);
    kolta::crt_srand(seed);

    if (playing_demo_) {
        std::string error;
        if (!ReadDemoFile(error)) {
            playing_demo_ = false;
            replay_run_ = false;
            ShowFatalError(error);
            // A demo that cannot be played is a failed run, not a clean one.
            throw ProcessExit{1};
        }
        kolta::channels::information().stream() << "Demo: playing " << demo_file_name_ << " ("
                                                  << demo_total_updates_ << " updates)\n";
        if (replay_homes_)
            kolta::channels::information().stream()
                << "Demo: the replay runs on homes of its own, " << replay_homes_->folder()
                << ", removed at its end: none of the player's files is read or written\n";
        else if (!replay_in_player_folders_)
            kolta::channels::warning().stream() << "Demo: no folder for the replay's own homes could be made; "
                                                   "what it writes of the player's files is written nowhere\n";
    } else if (IsRecordingDemo()) {
        kolta::channels::information().stream() << "Demo: recording " << demo_file_name_ << '\n';
    }
    // What the demo mode's preparation had to say came before the log was switched on.
    for (const auto& [warning, line] : demo_start_lines_)
        (warning ? kolta::channels::warning() : kolta::channels::information()).stream() << line << '\n';
    demo_start_lines_.clear();

    PreWindowHook();
    widget_manager_->SetMouseRects(Rect{0, 0, width_, height_}, Rect{0, 0, width_, height_});
    // The recorded screen comes first in a demo: the window opens as it did then.
    if (IsPlayingDemo() && TakeDemoRecord(DEMO_SCREEN)) {
        if (!ReadDemoScreen()) {
            // Never a window of the damaged size: the run ends before it opens one.
            RefuseDemoRecord("a screen of " + std::to_string(demo_screen_.width) + " x " +
                             std::to_string(demo_screen_.height));
        } else {
            windowed_ = demo_screen_.windowed;
            if (demo_screen_.refresh_rate > 0) refresh_rate_ = demo_screen_.refresh_rate;
            centring_ = demo_screen_.centring;
            if (demo_screen_.width > 0 && demo_screen_.height > 0) {
                width_ = demo_screen_.width;
                height_ = demo_screen_.height;
            }
            window_width_override_ = demo_screen_.override_width;
            window_height_override_ = demo_screen_.override_height;
        }
    }

    if (shut_down_) return;
    CreateMainWindow();
    if (shut_down_) return;

    if (!sound_manager_) {
        sound_manager_ = std::make_unique<DSoundManager>(no_sound_ ? 0 : main_window_, use_fmod_, sound_device_opener_);
    }
    SetSfxVolume(sfx_volume_);
    CreateMusicInterface(main_window_);
    SetMusicVolume(music_volume_);

    if (screen_saver_) {
        cursor_number_ = 11;
        ApplyCursor();
    }
    InitHook();
    initialised_ = true;
    // A crash before the first update still names the product.
    RefreshCrashInfo();
}

namespace {

// "-crash": a real fault, so that the crash path is tried end to end.
__attribute__((noinline)) void RaiseCrashTestFault() {
    // An unmapped address rather than null: the fault must reach the crash handler. The
    // address is read back from a volatile, so an optimiser cannot see the constant and
    // warn about (or drop) the store.
    volatile std::uintptr_t nowhere = 16;
    *reinterpret_cast<volatile int*>(nowhere) = 1;
}

}  // namespace

void FwAppBase::Start() {
    if (shut_down_) return;
    if (crash_test_requested_) {
        kolta::channels::information().stream() << "Crash test: raising a fault\n";
        RaiseCrashTestFault();
    }
    if (!cursor_thread_started_) {
        cursor_thread_started_ = true;
        StartCursorThread();
    }
    if (window_system_ && main_window_ != 0) window_system_->show_window(main_window_, true);

    last_timer_tick_ = clock_->ticks();
    loop_start_ticks_ = last_timer_tick_;
    loop_running_ = true;
    RunMainLoop();
    ProcessSafeDeleteList();
    loop_running_ = false;

    // The loop's statistics go to the debugger output, which a shipped game shows only
    // with its debug switch on.
    double seconds = static_cast<std::uint32_t>(clock_->ticks() - loop_start_ticks_) / 1000.0;
    char line[64];
    const auto report = [&line](const char* format, auto value) {
        std::snprintf(line, sizeof line, format, value);
        platform::debugger_output(line);
    };
    report("Seconds       = %g\r\n", seconds);
    report("Sleep Count   = %d\r\n", sleep_count_);
    report("Update Count  = %d\r\n", update_count_);
    const int draws = draw_count_;
    report("Draw Count    = %d\r\n", draws);
    report("Draw Time     = %d\r\n", draw_time_total_);
    report("Screen Blt    = %d\r\n", last_present_time_);
    if (draw_time_total_ + last_present_time_ > 0) {
        report("Avg FPS       = %d\r\n", draws * 1000 / (draw_time_total_ + last_present_time_));
    }
    PostLoopHook();
    WriteOptions();
}

void FwAppBase::RunMainLoop() {
    while (!shut_down_) {
        stop_stepping_ = false;
        if (!UpdateApp()) break;
    }
}

bool FwAppBase::UpdateApp() {
    // What the writer thread could not write is told here, on the main thread.
    platform::deliver_later_replacement_outcomes();
    for (;;) {
        bool updated = false;
        if (!UpdateAppStep(updated)) return false;
        if (updated) return true;
    }
}

bool FwAppBase::UpdateAppStep(bool& updated) {
    kolta::ProfileBlock block("FwAppBase::UpdateAppStep");
    updated = false;
    if (stop_stepping_) return false;
    if (update_state_ == UPDATESTATE_FINISHED) update_state_ = UPDATESTATE_MESSAGES;
    ++step_depth_;
    if (update_state_ == UPDATESTATE_MESSAGES) {
        kolta::ProfileBlock branch("FwAppBase::UpdateAppStep.UPDATESTATE_MESSAGES");
        platform::Message message;
        // Input read now came after the last reading: the player could have seen the frame
        // then on the screen (a demo's playback has the recording's).
        if (widget_manager_ && !IsPlayingDemo()) widget_manager_->mShownBeforeInput = shown_at_last_read_;
        while (!shut_down_ && window_system_ && window_system_->peek_message(message)) DispatchWindowMessage(message);
        if (IsPlayingDemo()) ProcessDemo();
        ProcessDeferredMessages(false);
        shown_at_last_read_ = shown_update_;
        if (deferred_messages_.empty()) update_state_ = UPDATESTATE_PROCESS_1;
    } else if (frame_step_mode_ == 0) {
        kolta::ProfileBlock branch("FwAppBase::UpdateAppStep.Process");
        int before = update_count_;
        Process(allow_sleep_);
        updated = update_count_ != before;
    } else if (frame_step_mode_ == 1) {
        kolta::ProfileBlock branch("FwAppBase::UpdateAppStep.DoUpdateFrames");
        frame_step_mode_ = 2;
        DoUpdateFrames();
        UpdateFractional(1.0f);
        DrawDirtyStuff();
    } else {
        kolta::ProfileBlock branch("FwAppBase::UpdateAppStep.Sleep");
        clock_->sleep(frame_period_);
        update_state_ = UPDATESTATE_FINISHED;
    }
    --step_depth_;
    return true;
}

void FwAppBase::UpdatePendingTime() {
    std::uint32_t now = clock_->ticks();
    if (last_time_ == 0) {
        last_time_ = now;
        // The first pass owes one cycle: the first frame is drawn at once, not a whole
        // refresh (or update period) after the loop starts.
        if (variable_step_) {
            pending_time_ = 1000.0 / (refresh_rate_ > 0 ? refresh_rate_ : kDefaultRefreshRate);
        } else if (update_speed_ > 0.0) {
            pending_time_ = frame_period_ / update_speed_;
        }
        return;
    }
    pending_time_ += static_cast<double>(static_cast<std::uint32_t>(now - last_time_)) * update_speed_;
    if (pending_time_ > kDemoLongestFrame) pending_time_ = kDemoLongestFrame;
    last_time_ = now;
}

void FwAppBase::RestartTimeAccounting() {
    last_time_ = clock_->ticks();
    pending_time_ = 0.0;
}

bool FwAppBase::Process(bool allow_sleep) {
    kolta::ProfileBlock block("FwAppBase::Process");
    if (variable_step_) return ProcessUnfixed(allow_sleep);
    double update_period = frame_period_ / update_speed_;
    current_frame_length_ = frame_period_;
    if (FastForwardDemo()) return true;

    // A paused step ends here, so that the next one reads the messages that resume.
    if (paused_ || update_speed_ <= 0.0) {
        ProcessSafeDeleteList();
        if (allow_sleep) clock_->sleep(frame_period_);
        update_state_ = UPDATESTATE_FINISHED;
        return true;
    }
    UpdatePendingTime();

    if (update_state_ == UPDATESTATE_PROCESS_1) {
        kolta::ProfileBlock branch("FwAppBase::Process.UPDATESTATE_PROCESS_1");
        ++updates_since_finished_;
        if (updates_since_finished_ < std::ceil(update_speed_ * 10.0) && pending_time_ >= update_period) {
            if (DoUpdateFrames()) update_state_ = UPDATESTATE_PROCESS_2;
            updated_since_draw_ = true;
            ProcessSafeDeleteList();
            return true;
        }
    } else if (update_state_ == UPDATESTATE_PROCESS_2) {
        kolta::ProfileBlock branch("FwAppBase::Process.UPDATESTATE_PROCESS_2");
        update_state_ = UPDATESTATE_FINISHED;
        ProcessSafeDeleteList();
        UpdateFractional(1.0f);
        ProcessSafeDeleteList();
        pending_time_ -= update_period;
        ProcessSafeDeleteList();
        return true;
    }

    update_state_ = UPDATESTATE_FINISHED;
    updates_since_finished_ = 0;
    const int draw_wait = updated_since_draw_ ? DrawWait(clock_->ticks()) : 0;
    if (updated_since_draw_ && draw_wait <= 0) {
        DrawDirtyStuff();
    } else {
        int wait = static_cast<int>(update_period - pending_time_);
        // A draw that waits for the display waits with the next update.
        if (updated_since_draw_) wait = std::min(wait, draw_wait);
        if (wait > 0) {
            if (!allow_sleep) return false;
            kolta::ProfileBlock branch("FwAppBase::Process.Sleep");
            ++sleep_count_;
            WaitForMessages(wait);
        }
    }
    ProcessSafeDeleteList();
    return true;
}

bool FwAppBase::ProcessUnfixed(bool allow_sleep) {
    UpdatePendingTime();
    update_state_ = UPDATESTATE_FINISHED;
    // A display that reports no refresh rate paces at the display default.
    int refresh = refresh_rate_ > 0 ? refresh_rate_ : kDefaultRefreshRate;
    double period = 1000.0 / refresh;
    // Nothing on a still screen changes from one update to the next: it is updated every
    // other refresh, which halves what it costs, until input comes or a frame changes. A
    // screen on which anything moves is updated at the display's rate.
    if (AtRest(clock_->ticks())) period *= 2.0;
    if (allow_sleep && period > pending_time_) {
        kolta::ProfileBlock branch("FwAppBase::ProcessUnfixed.Sleep");
        // Waits out the rest of the refresh: nothing is due before, and waking every
        // millisecond to find nothing due cost a screen at rest more than all of its work.
        // The clock counts whole milliseconds, so the update is due at the first whole one
        // past the period: waiting that long at once spares a wake a millisecond short of
        // it. Input ends the wait: the loop reads it, and a screen it moves is at rest no more.
        WaitForMessages(std::max(1, static_cast<int>(std::ceil(period - pending_time_))));
        return true;
    }
    kolta::ProfileBlock branch("FwAppBase::ProcessUnfixed");
    if (!IsPlayingDemo()) current_frame_length_ = static_cast<int>(pending_time_);
    if (StartDemoRecord(DEMO_FRAME_LENGTH)) demo_buffer_.WriteLong(current_frame_length_);
    pending_time_ -= current_frame_length_;
    if (!paused_ && current_frame_length_ > 0 && DoUpdateFrames()) {
        if (!shut_down_ && !(IsPlayingDemo() && shift_held_)) DrawDirtyStuff();
    }
    ProcessSafeDeleteList();
    return true;
}

void FwAppBase::WaitForMessages(int milliseconds) {
    if (window_system_ && window_system_->wait_message(milliseconds)) return;
    // A window system that cannot wait (headless) learns of a termination signal only when
    // the loop pumps again: the wait goes in slices that a signal cuts short, or a long one
    // would leave the signal unanswered until the termination watch ends the run without
    // its clean-up.
    constexpr int kSlice = 20;
    while (milliseconds > 0 && !platform::TerminationWatch::signal_seen()) {
        const int slice = std::min(milliseconds, kSlice);
        clock_->sleep(slice);
        milliseconds -= slice;
    }
}

bool FwAppBase::DoUpdateFrames() {
    // Every record of this update is fed to the game before the update runs.
    if (IsPlayingDemo() && ReadDemoHeader()) return false;
    StartDemoRecord(DEMO_FRAME);
    UpdateFrames();
    return true;
}

void FwAppBase::UpdateFractional(float fraction) {
    if (!minimised_) widget_manager_->UpdateFrameF(fraction);
}

void FwAppBase::UpdateFrames() {
    kolta::ProfileBlock block("UpdateFrames()");
    ++update_count_;
    if (!minimised_) widget_manager_->UpdateFrame();
    if (music_interface_) music_interface_->Update();
    if (sound_manager_) sound_manager_->Update();
    video_decode_peak_ = std::max(video_decode_peak_, TakeVideoDecodeTime());
    RefreshCrashInfo();
}

bool FwAppBase::FrameMayHaveChanged() {
    const bool marked = widget_manager_->TakeMarked();
    const bool input = input_since_draw_;
    input_since_draw_ = false;
    const int cursor_x = d3d_ ? d3d_->CursorX() : 0, cursor_y = d3d_ ? d3d_->CursorY() : 0;
    // A pointer the window system shows changes no frame by moving.
    const bool cursor_moved = !pointer_in_picture_ && (cursor_x != drawn_cursor_x_ || cursor_y != drawn_cursor_y_);
    drawn_cursor_x_ = cursor_x;
    drawn_cursor_y_ = cursor_y;
    frame_after_input_ = input || cursor_moved;
    // The statistics overlay's figures change with every frame it counts.
    if (marked || input || cursor_moved || cursor_changed_ || debug_overlay_ || IsPlayingDemo()) return true;
    // Nothing said it changed, but what moves by itself need not mark anything: a screen
    // counts as still only once the device found its frames the same for a while, and
    // even then it is drawn now and then, so that such a change shows within that time.
    const std::uint32_t now = clock_->ticks();
    return !still_ || static_cast<std::uint32_t>(now - still_since_) < kStillAfterMs ||
           static_cast<std::uint32_t>(now - last_walk_time_) >= kLookAgainMs;
}

void FwAppBase::AddDamageSinceWhole(const ScreenDamage& damage) {
    if (damage_since_whole_.all) return;
    if (damage.all || damage_since_whole_.rects.size() + damage.rects.size() > kMostDamageSinceWhole) {
        damage_since_whole_.all = true;
        damage_since_whole_.rects.clear();
        return;
    }
    damage_since_whole_.rects.insert(damage_since_whole_.rects.end(), damage.rects.begin(), damage.rects.end());
}

namespace {

bool Contains(const Rect& outer, const Rect& inner) {
    return inner.mX >= outer.mX && inner.mY >= outer.mY && inner.mX + inner.mWidth <= outer.mX + outer.mWidth &&
           inner.mY + inner.mHeight <= outer.mY + outer.mHeight;
}

// Whether the change lies within one of the areas, or within the rectangle around those
// it meets.
bool WithinAreas(const Rect& change, const std::vector<Rect>& areas) {
    int32_t left = change.mX, top = change.mY, right = left, bottom = top;
    bool met = false;
    for (const Rect& area : areas) {
        if (Contains(area, change)) return true;
        if (!RectsIntersect(area, change)) continue;
        left = met ? std::min(left, area.mX) : area.mX;
        top = met ? std::min(top, area.mY) : area.mY;
        right = met ? std::max(right, area.mX + area.mWidth) : area.mX + area.mWidth;
        bottom = met ? std::max(bottom, area.mY + area.mHeight) : area.mY + area.mHeight;
        met = true;
    }
    return met && Contains(Rect{left, top, right - left, bottom - top}, change);
}

}  // namespace

void FwAppBase::AccountWholeFrame(std::uint32_t now) {
    std::vector<Rect> changes;
    const bool known = d3d_ && d3d_->LastScreenChanges(changes);
    bool accounted = known && !damage_since_whole_.all;
    for (std::size_t i = 0; accounted && i < changes.size(); ++i)
        accounted = WithinAreas(changes[i], damage_since_whole_.rects);
    if (!accounted) {
        accounted_ = false;
    } else if (!accounted_) {
        accounted_ = true;
        accounted_since_ = now;
    }
    damage_since_whole_ = ScreenDamage{};
    last_whole_draw_ = now;
}

bool FwAppBase::DrawsPart(std::uint32_t now, const ScreenDamage& damage) {
    // Only once the whole frames have changed where the marks said for a while, and not
    // when a whole frame is due to see that they still do.
    if (!accounted_ || static_cast<std::uint32_t>(now - accounted_since_) < kStillAfterMs) return false;
    if (static_cast<std::uint32_t>(now - last_whole_draw_) >= kLookAgainMs) return false;
    // What input changes, the pointer drawn into the frames, the overlay: a whole frame.
    if (frame_after_input_ || cursor_changed_ || debug_overlay_ || IsPlayingDemo() || !pointer_in_picture_) return false;
    if (damage.all || !widget_manager_->CanDrawWithin()) return false;
    std::int64_t area = 0;
    for (const Rect& r : damage.rects) area += std::int64_t(r.mWidth) * r.mHeight;
    if (area * kLargestPartShare > std::int64_t(width_) * height_) return false;
    if (damage.rects.empty()) return true;
    return d3d_ && d3d_->BeginScreenPart();
}

bool FwAppBase::AtRest(std::uint32_t now) const {
    if (input_since_draw_ || cursor_changed_ || debug_overlay_ || IsPlayingDemo()) return false;
    // Only a screen whose frames have come out the same for a while: one drawn in parts
    // moves there (a pulsing mark), at the display's rate.
    if (!still_ || static_cast<std::uint32_t>(now - still_since_) < kStillAfterMs) return false;
    if (music_interface_ && music_interface_->Fading()) return false;
    return !(sound_manager_ && sound_manager_->Fading());
}

int FwAppBase::DrawPeriod() const {
    // A headless window shows nothing, and a demo's playback keeps its own pace.
    if (!window_system_ || window_system_->headless() || IsPlayingDemo()) return 0;
    int refresh = main_window_ != 0 ? window_system_->refresh_rate(main_window_) : 0;
    if (refresh <= 0) refresh = refresh_rate_ > 0 ? refresh_rate_ : kDefaultRefreshRate;
    return (1000 + refresh - 1) / refresh;
}

int FwAppBase::DrawWait(std::uint32_t now) const {
    const int period = DrawPeriod();
    if (period <= 0 || draw_count_ == 0) return 0;
    return period - static_cast<int>(static_cast<std::uint32_t>(now - last_draw_start_));
}

void FwAppBase::DrawOwnPointer(Graphics& g, int x, int y) {
    if (!d3d_) return;
    const auto& drawer = d3d_->GetCursorDrawer();
    if (drawer) {
        d3d_->AdvanceCursorDrawer();
        drawer->draw(&g, x, y);
    }
}

std::uint64_t FwAppBase::OwnPointerKey() {
    // The device's cursor drawer animates as it draws: its picture is known only once drawn.
    return d3d_ && d3d_->GetCursorDrawer() ? 0 : 1;
}

void FwAppBase::RefreshPointerPicture(std::uint32_t now) {
    const bool in_picture = d3d_ && window_system_ && window_system_->shows_pointer_pictures() && !IsPlayingDemo();
    // A headless frame is seen by nobody: an animated pointer drawn into it must not keep
    // a still screen drawing (a demo's playback draws every frame anyway).
    if (d3d_) d3d_->SetCursorAnimated(!window_system_ || !window_system_->headless() || IsPlayingDemo());
    if (in_picture != pointer_in_picture_) {
        // The frames gain or lose the pointer: the next one is drawn.
        pointer_in_picture_ = in_picture;
        if (d3d_) d3d_->SetCursorInFrames(!in_picture);
        cursor_changed_ = true;
        if (window_pointer_) window_pointer_->forget();
    }
    if (!in_picture) return;
    if (!window_pointer_) window_pointer_ = std::make_unique<WindowPointer>();
    if (!cursor_changed_ && window_pointer_->pictures_given() > 0 &&
        static_cast<std::uint32_t>(now - pointer_drawn_at_) < kPointerPictureMs)
        return;
    pointer_drawn_at_ = now;
    std::lock_guard<std::recursive_mutex> guard(d3d_->GetLock());
    window_pointer_->show(
        *window_system_, [this](Graphics& g, int x, int y) { DrawOwnPointer(g, x, y); }, OwnPointerKey());
}

bool FwAppBase::DrawDirtyStuff() {
    kolta::ProfileBlock block("FwAppBase::DrawDirtyStuff");
    SeededRandomSection seeded;
    std::uint32_t start = clock_->ticks();
    RefreshPointerPicture(start);
    ScreenDamage damage = widget_manager_->TakeDamage();
    AddDamageSinceWhole(damage);
    // A still screen is not drawn at all, nor one whose marks say that nothing changed.
    const bool may_have_changed = FrameMayHaveChanged();
    const bool part = may_have_changed && DrawsPart(start, damage);
    if (!may_have_changed || (part && damage.rects.empty())) {
        // The frame on the screen shows this update as well.
        NoteShownUpdate();
        nothing_drawn_last_ = true;
        updated_since_draw_ = false;
        return false;
    }
    if (!part) last_walk_time_ = start;
    last_draw_start_ = start;
    drawing_ = true;
    bool drawn = part ? widget_manager_->DrawScreenWithin(damage.rects) : widget_manager_->DrawScreen();
    if (debug_overlay_) DrawDebugOverlay();
    drawing_ = false;
    std::uint32_t now = clock_->ticks();
    bool end_in_future = static_cast<std::int32_t>(last_draw_end_ - now) > 0;
    if ((drawn || static_cast<std::uint32_t>(now - last_draw_time_) > 999 || cursor_changed_) && !end_in_future) {
        ++draw_count_;
        ++draws_since_frame_end_;
        nothing_drawn_last_ = false;
        draw_time_total_ += static_cast<int>(now - start);
        last_draw_time_ = now;
        Redraw();
        NoteShownUpdate();
        if (!part) AccountWholeFrame(now);
        if (!d3d_ || d3d_->LastPresentChanged()) {
            if (press_awaits_frame_) NoteFrameAfterPress(now);
            still_ = false;
        } else if (!still_) {
            still_ = true;
            still_since_ = now;
        }
        UpdatePendingTime();
        std::uint32_t after = clock_->ticks();
        last_present_time_ = static_cast<int>(after - now);
        last_draw_end_ = after;
        updated_since_draw_ = false;
        cursor_changed_ = false;
        return true;
    }
    nothing_drawn_last_ = true;
    updated_since_draw_ = false;
    return false;
}

void FwAppBase::NoteShownUpdate() {
    if (widget_manager_) shown_update_ = widget_manager_->mUpdateCnt;
}

void FwAppBase::NoteFrameAfterPress(std::uint32_t now) {
    press_awaits_frame_ = false;
    // The wall clock lets a measurement from outside find how long a press took to show.
    const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    kolta::channels::information().stream()
        << "Frame changed after a press: presented " << static_cast<std::uint32_t>(now - press_read_at_)
        << " ms after the press was read (wall clock " << wall.count() << " ms)\n";
}

void FwAppBase::Redraw() {
    kolta::ProfileBlock block("FwAppBase::Redraw");
    if (drawing_ || shut_down_) return;
    if (d3d_ && d3d_->PresentWithCursor() && ++redraw_count_ == 1) {
        // The wall clock lets a start-up measured from outside find when the window showed
        // the game.
        const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        kolta::channels::information().stream()
            << "First frame presented " << static_cast<std::uint32_t>(clock_->ticks() - construction_ticks_)
            << " ms after the application object was made (wall clock " << wall.count() << " ms)\n";
    }
}

void FwAppBase::SafeDelete(std::function<void()> deleter) {
    safe_delete_list_.push_back(SafeDeleteEntry{step_depth_, std::move(deleter)});
}

void FwAppBase::ProcessSafeDeleteList() {
    kolta::ProfileBlock block("FwAppBase::ProcessSafeDeleteList");
    SeededRandomSection seeded;
    // Take the due entries out first: a deleter may queue further objects.
    std::list<SafeDeleteEntry> due;
    for (auto it = safe_delete_list_.begin(); it != safe_delete_list_.end();) {
        auto next = std::next(it);
        if (it->depth >= step_depth_) due.splice(due.end(), safe_delete_list_, it);
        it = next;
    }
    for (auto& entry : due) entry.deleter();
}

void FwAppBase::Shutdown() {
    if (shut_down_) return;
    shut_down_ = true;
    stop_stepping_ = true;
    ShutdownHook();
    // The playback sound key silenced the game; the player's own volumes are put back so
    // that the options written at the end keep them (untouched when the key was unused).
    if (IsPlayingDemo() && demo_sound_key_used_) {
        if (music_volume_ == 0.0) SetMusicVolume(demo_saved_music_volume_);
        if (sfx_volume_ == 0.0) SetSfxVolume(demo_saved_sfx_volume_);
    }
    cursor_thread_stop_ = true;
    WakeCursorThread();
    while (cursor_thread_running_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (cursor_thread_.joinable()) cursor_thread_.join();
    if (music_interface_) music_interface_->StopAllMusic();
    if (window_system_ && main_window_ != 0) window_system_->show_window(main_window_, false);
    if (options_read_) WriteOptions();
}

void FwAppBase::StartCursorThread() {
    cursor_thread_stop_ = false;
    cursor_thread_running_ = true;
    cursor_thread_ = std::thread([this] { CursorThreadMain(); });
}

void FwAppBase::CursorThreadMain() {
    int sent_x = -1, sent_y = -1;
    while (!cursor_thread_stop_) {
        // The mouse position of record, which the main thread keeps from the input.
        int x = cursor_source_x_, y = cursor_source_y_;
        int compare_x = sent_x, compare_y = sent_y;
        if (draw_count_ > 0 && d3d_) {
            compare_x = d3d_->CursorX();
            compare_y = d3d_->CursorY();
        }
        if ((x != compare_x || y != compare_y) && d3d_) {
            d3d_->SetCursorPosition(x, y);
            sent_x = x;
            sent_y = y;
        }
        // A moved source wakes the thread at once; the device's own position is looked
        // at again now and then. Waking every 10 ms to find nothing moved cost a screen at
        // rest a good part of its time.
        std::unique_lock<std::mutex> guard(cursor_wake_->lock);
        cursor_wake_->signal.wait_for(guard, std::chrono::milliseconds(100),
                                      [this] { return cursor_wake_->pending || cursor_thread_stop_; });
        cursor_wake_->pending = false;
    }
    cursor_thread_running_ = false;
}

void FwAppBase::SetCursorSource(int x, int y) {
    cursor_source_x_ = x;
    cursor_source_y_ = y;
    WakeCursorThread();
}

void FwAppBase::WakeCursorThread() {
    {
        std::lock_guard<std::mutex> guard(cursor_wake_->lock);
        cursor_wake_->pending = true;
    }
    cursor_wake_->signal.notify_one();
}

void FwAppBase::HideMainWindow() {
    SetMusicVolume(0.0);
    if (window_system_ && main_window_ != 0) window_system_->show_window(main_window_, false);
    window_hidden_ = true;
    ApplyCursor();
}

void FwAppBase::SetMusicVolume(double volume) {
    music_volume_ = volume;
    if (music_interface_) music_interface_->SetVolume(mute_count_ > 0 ? 0.0 : volume);
}

void FwAppBase::SetSfxVolume(double volume) {
    sfx_volume_ = volume;
    if (sound_manager_) sound_manager_->SetVolume(mute_count_ > 0 ? 0.0 : volume);
}

void FwAppBase::Mute(bool automatic) {
    ++mute_count_;
    if (automatic) ++auto_mute_count_;
    if (music_interface_) music_interface_->SetVolume(0.0);
    if (sound_manager_) sound_manager_->SetVolume(0.0);
}

void FwAppBase::Unmute(bool automatic) {
    if (mute_count_ > 0) {
        --mute_count_;
        if (automatic && auto_mute_count_ > 0) --auto_mute_count_;
    }
    if (mute_count_ == 0) {
        SetMusicVolume(music_volume_);
        SetSfxVolume(sfx_volume_);
    }
}

void FwAppBase::BeginPopup() {
    if (!actually_windowed_) popup_showing_ = true;
    if (window_system_) window_system_->set_cursor(platform::SystemCursor::Arrow);
}

void FwAppBase::EndPopup() {
    if (!actually_windowed_) popup_showing_ = false;
    RestartTimeAccounting();
    ClearKeysDown();
    if (widget_manager_->GetDownButtons() != 0) {
        widget_manager_->ReleaseMouseCapture();
        if (window_system_) window_system_->set_mouse_capture(false);
    }
    ApplyCursor();
}

int FwAppBase::MsgBox(const std::wstring& text, const std::wstring& caption, int flags) {
    return MsgBox(platform::wide_to_utf8(text), platform::wide_to_utf8(caption), flags);
}

int FwAppBase::MsgBox(const std::string& text, const std::string& caption, int flags) {
    if (screen_saver_) {
        LogScreenSaverError(text);
        return 1;
    }
    BeginPopup();
    ShowSystemMessageBox(caption, text, (flags & 0xF0) == 0x10);
    EndPopup();
    return 1;
}

void FwAppBase::ShowFatalError(const std::wstring& text) { ShowFatalError(platform::wide_to_utf8(text)); }

void FwAppBase::ShowFatalError(const std::string& text) {
    if (screen_saver_) {
        LogScreenSaverError(text);
        return;
    }
    BeginPopup();
    if (!shut_down_) ShowSystemMessageBox("FATAL ERROR", text, true);
    EndPopup();
}

void FwAppBase::ShowSystemMessageBox(const std::string& caption, const std::string& text, bool error) {
    // Without a display nobody could close a box: the text goes to the log.
    if (!window_system_ || window_system_->headless()) {
        (error ? kolta::channels::error() : kolta::channels::information()).stream() << caption << ": " << text << '\n';
    }
    if (window_system_) {
        window_system_->show_message_box(caption, text,
                                         error ? platform::MessageBoxIcon::Error : platform::MessageBoxIcon::Information);
    }
}

}  // namespace Fw
