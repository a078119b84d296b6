// Demo recording and playback of the application object: the demo mode's preparation
// (the player's files a recording keeps, the homes a replay runs on and starts from), the
// demo file, the records written at every recording point, the player that feeds them back
// before the updates they belong to, the playback keys, fast-forward and suspension.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/crash/crash_upload.h"
#include "framework/demo_dialogs.h"
#include "framework/demo_files.h"
#include "framework/fw_app_base.h"
#include "framework/http/http_transfer.h"
#include "framework/sound/sound_manager.h"
#include "framework/widgets/widget_manager.h"
#include "kolta/config/config_value.h"
#include "kolta/crt_rand.h"
#include "kolta/fw_helpers/path_helpers.h"
#include "kolta/fw_helpers/rand.h"
#include "kolta/log_channels.h"
#include "kolta/player_files.h"
#include "platform/file_io.h"
#include "platform/clock.h"
#include "platform/crash/crash_text.h"
#include "platform/paths.h"
#include "platform/replay_homes.h"
#include "platform/settings_store.h"
#include "platform/virtual_keys.h"
#include "platform/window_system.h"

namespace Fw {

// The demo state as the file streams, the configuration values and the HTTP transfers see it.
class FwAppBase::DemoLinks final : public kolta::fw::DemoFileSource,
                                   public kolta::fw::DemoConfigValues,
                                   public TransferDemo {
public:
    explicit DemoLinks(FwAppBase& app) : app_(app) {
        kolta::fw::SetDemoFileSource(this);
        kolta::fw::set_demo_config_values(this);
        SetTransferDemo(this);
        // A replay runs on homes of its own; a file of the player's outside them (or every
        // one, when the homes could not be made) stays as it is.
        kolta::set_player_files_kept([this](const std::string& path) { return app_.KeepsPlayerFile(path); });
    }
    ~DemoLinks() override {
        kolta::set_player_files_kept(nullptr);
        if (kolta::fw::GetDemoFileSource() == this) kolta::fw::SetDemoFileSource(nullptr);
        if (kolta::fw::demo_config_values() == this) kolta::fw::set_demo_config_values(nullptr);
        if (GetTransferDemo() == this) SetTransferDemo(nullptr);
    }
    bool IsRecordingDemo() override { return app_.IsRecordingDemo(); }
    bool IsPlayingDemo() override { return app_.IsPlayingDemo(); }
    std::vector<char>* GetDemoFileBuffer() override { return app_.GetDemoFileBuffer({}); }
    bool is_recording() const override { return app_.IsRecordingDemo(); }
    bool is_playing() const override { return app_.IsPlayingDemo(); }
    void record(const std::string& path, const std::string& text) override { app_.demo_config_values_[path] = text; }
    std::optional<std::string> recorded(const std::string& path) const override {
        auto it = app_.demo_config_values_.find(path);
        if (it == app_.demo_config_values_.end()) return std::nullopt;
        return it->second;
    }
    Buffer* BeginDemoCommand(int command) override {
        return app_.StartDemoRecord(command) ? &app_.demo_buffer_ : nullptr;
    }
    Buffer* PeekDemoCommand(int command) override {
        if (!app_.IsPlayingDemo() || !app_.ReadDemoHeader() || app_.demo_header_needed_) return nullptr;
        if (app_.demo_pending_kind_ != 0 || app_.demo_pending_command_ != command) return nullptr;
        return &app_.demo_buffer_;
    }
    void ConsumeDemoCommand() override { app_.demo_header_needed_ = true; }

private:
    FwAppBase& app_;
};

void FwAppBase::DemoLinksDeleter::operator()(DemoLinks* links) const { delete links; }

void FwAppBase::ConnectDemoState() { demo_links_.reset(new DemoLinks(*this)); }

void FwAppBase::PrepareDemoMode() {
    if (demo_mode_prepared_) return;
    demo_mode_prepared_ = true;
    const bool playback = command_line_parsed_ ? playing_demo_.load() : CommandLineAsksForPlayback();
    if (playback) {
        BeginReplayRun();
        StartReplayAsItsRecordingStarted();
    } else if (!command_line_parsed_ || recording_demo_) {
        // Every run records unless it replays: the player's files as they stand now go
        // into its demo, before the run reads or writes any of them.
        KeepPlayerFilesForDemo();
    }
}

std::string FwAppBase::ProductDataFolder() const {
    if (registry_key_.empty()) return "/" + product_name_;
    return "/" + platform::to_slashes(StripTrailingSeparator(registry_key_)) + "/" + product_name_;
}

std::string FwAppBase::PlayerFilesFolder() const {
    if (registry_key_.empty()) return product_name_;
    return platform::to_slashes(StripTrailingSeparator(registry_key_));
}

bool FwAppBase::LeftOutOfDemo(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto ends_with = [&](const char* tail) {
        const std::size_t length = std::strlen(tail);
        return name.size() >= length && name.compare(name.size() - length, length, tail) == 0;
    };
    // The demos themselves, what a killed write or a damaged read left, what is made again
    // when missing (the sounds' cache) and the screenshots: none of it is read as the game
    // plays.
    return ends_with(".dmo") || ends_with(".tmp") || ends_with(".bad") || name == "cached" || name == "_screenshots";
}

void FwAppBase::KeepPlayerFilesForDemo() {
    std::vector<std::string> left_out;
    demo_player_files_ =
        platform::read_home_files(platform::player_data_home(), PlayerFilesFolder(), &LeftOutOfDemo, left_out);
    for (const std::string& path : left_out)
        demo_start_lines_.emplace_back(true, "Demo: " + path + " is left out of the recording (too large or "
                                                           "unreadable); a replay of it starts without that file");
}

void FwAppBase::StartReplayAsItsRecordingStarted() {
    // Without homes of its own the replay writes nothing: nothing to start from either.
    if (!replay_homes_ && !replay_in_player_folders_) return;
    const std::string file = DemoFileToPlay();
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    DemoFileData demo;
    std::string error;
    // A demo that does not read is refused (and said so) when it is read for playing.
    if (!in || !DecodeDemoFile(bytes.data(), bytes.size(), product_version_, demo, error)) return;
    std::string problem;
    const std::vector<platform::HomeFile> files = DemoPlayerFiles(demo.files, problem);
    if (!problem.empty())
        demo_start_lines_.emplace_back(true, "Demo: the recorded player's file " + problem +
                                                 "; the replay starts without it");
    // A demo of a first start (or of an older program) kept none: the homes start empty.
    if (files.empty()) return;
    if (!platform::fill_home_files(platform::user_data_home(), files, problem))
        demo_start_lines_.emplace_back(true, "Demo: the replay's homes do not take what its recording started from (" +
                                                 problem + "); it may part from its recording");
    demo_start_lines_.emplace_back(false, "Demo: the replay starts from the player's files as its recording found "
                                          "them (" + std::to_string(files.size()) + " files and folders)");
}

void FwAppBase::BeginReplayRun() {
    replay_run_ = true;
    if (replay_in_player_folders_ || replay_homes_) return;
    auto homes = std::make_unique<platform::ReplayHomes>();
    if (homes->open(product_name_)) replay_homes_ = std::move(homes);
}

bool FwAppBase::KeepsPlayerFile(const std::string& path) const {
    if (!replay_run_ || replay_in_player_folders_) return false;
    std::string absolute = platform::to_slashes(path);
    if (absolute.empty() || absolute[0] != '/') absolute = platform::current_directory() + "/" + absolute;
    return !platform::in_replay_homes(absolute);
}

namespace {

std::string previous_demo_name(const std::string& path) {
    std::filesystem::path p(path);
    return (p.parent_path() / ("prev_" + p.filename().string())).string();
}

int button_click_count(std::uint32_t message) {
    using namespace platform;
    switch (message) {
        case WM_LBUTTONDOWN: case WM_LBUTTONUP: return 1;
        case WM_LBUTTONDBLCLK: return 2;
        case WM_RBUTTONDOWN: case WM_RBUTTONUP: return -1;
        case WM_RBUTTONDBLCLK: return -2;
        case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK: return 3;
        default: return 0;
    }
}

bool is_button_down(std::uint32_t message) {
    using namespace platform;
    return message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDOWN ||
           message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDOWN || message == WM_MBUTTONDBLCLK;
}

}  // namespace

bool FwAppBase::ReadDemoFile(std::string& error) {
    // A refused demo stays as it is, damaged or not: a playback renames nothing of the
    // player's. The box may go unseen (no display, a player who closes it): the log keeps it.
    const auto refuse = [&] {
        kolta::channels::error().stream() << "Demo: " << demo_file_name_ << " is not played (" << error
                                          << "); the file stays as it is\n";
        return false;
    };
    std::ifstream in(demo_file_name_, std::ios::binary);
    if (!in) {
        error = "Demo file not found: " + demo_file_name_;
        return refuse();
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    DemoFileData demo;
    if (!DecodeDemoFile(bytes.data(), bytes.size(), product_version_, demo, error)) {
        // The seed is taken before the product version is compared, as the file is read.
        if (bytes.size() >= 12 && error.rfind("This demo file", 0) == 0) {
            demo_seed_ = bytes[8] | bytes[9] << 8 | bytes[10] << 16 | static_cast<std::uint32_t>(bytes[11]) << 24;
            SeedRand(demo_seed_);
            kolta::crt_srand(demo_seed_);
        }
        return refuse();
    }
    demo_seed_ = demo.seed;
    SeedRand(demo_seed_);
    kolta::crt_srand(demo_seed_);
    demo_markers_ = std::move(demo.markers);
    demo_files_ = std::move(demo.files);
    demo_config_values_ = std::move(demo.config_values);
    demo_total_updates_ = demo.update_count;
    demo_buffer_.Clear();
    demo_buffer_.SetData(demo.input.data(), static_cast<int>(demo.input.size()));
    demo_buffer_.RewindRead();
    demo_last_update_ = 0;
    demo_header_needed_ = true;
    demo_file_number_ = 0;
    return true;
}

void FwAppBase::WriteDemoFile() {
    if (!recording_demo_) return;
    DemoFileData demo;
    demo.seed = demo_seed_;
    demo.product_version = product_version_;
    demo.markers = demo_markers_;
    demo.files = demo_files_;
    // What the run started from, so that its replay starts there too.
    KeepDemoPlayerFiles(demo_player_files_, demo.files);
    demo.config_values = demo_config_values_;
    demo.update_count = update_count_;
    if (const std::uint8_t* data = demo_buffer_.Data()) demo.input.assign(data, data + demo_buffer_.ByteLength());
    const std::vector<std::uint8_t> bytes = EncodeDemoFile(demo);
    // The last recording becomes "prev_" only once the new one is whole on the disk: with
    // the disk full both earlier recordings stay readable.
    (void)kolta::write_player_file(demo_file_name_, std::string(bytes.begin(), bytes.end()), [&] {
        if (platform::file_exists(demo_file_name_)) platform::rename_file(demo_file_name_, previous_demo_name(demo_file_name_));
    });
}

namespace {

// Where the crash hook keeps the demo; set before the hook is.
std::string& CrashDemoPath() {
    static std::string path;
    return path;
}

void CloseDemoOfCrashedApp() {
    if (FwAppBase* app = GetApp()) app->CloseDemoAtCrash();
}

}  // namespace

void FwAppBase::ArmCrashReport(const std::string& folder) {
    CrashDemoPath() = (std::filesystem::path(folder) / kCrashDemoName).string();
    if (!platform::arm_crash_text(folder, product_name_, product_version_)) return;
    platform::set_crash_fullscreen(!windowed_);
    platform::set_crash_hook(&CloseDemoOfCrashedApp);
}

void FwAppBase::CloseDemoAtCrash() {
    if (IsRecordingDemo()) {
        StartDemoRecord(DEMO_FILLER);
        WriteDemoFile();
        std::error_code ec;
        std::filesystem::copy_file(demo_file_name_, CrashDemoPath(), std::filesystem::copy_options::overwrite_existing,
                                   ec);
    }
    recording_demo_ = false;
    playing_demo_ = false;
}

void FwAppBase::WriteDemoTimeHeader() { WriteDemoHeader(demo_buffer_, demo_last_update_, update_count_); }

bool FwAppBase::StartDemoRecord(int command) {
    if (!IsRecordingDemo()) return false;
    WriteDemoTimeHeader();
    demo_buffer_.WriteBits(0, 1);
    demo_buffer_.WriteBits(static_cast<std::uint32_t>(command), 5);
    return true;
}

void FwAppBase::RecordDemoMouse(int x, int y) {
    if (!IsRecordingDemo()) return;
    const int dx = x - demo_mouse_x_, dy = y - demo_mouse_y_;
    if (dx == 0 && dy == 0) return;
    // A relative move holds 6 signed bits: -32..31 (a move of 32 either way is absolute).
    if (dx > -32 && dx < 32 && dy > -32 && dy < 32) {
        WriteDemoTimeHeader();
        demo_buffer_.WriteBits(1, 1);
        demo_buffer_.WriteBits(0, 1);
        demo_buffer_.WriteBits(static_cast<std::uint32_t>(dx), 6);
        demo_buffer_.WriteBits(static_cast<std::uint32_t>(dy), 6);
    } else if (StartDemoRecord(DEMO_MOUSE_POSITION)) {
        demo_buffer_.WriteBits(static_cast<std::uint32_t>(x), 12);
        demo_buffer_.WriteBits(static_cast<std::uint32_t>(y), 12);
    }
    demo_mouse_x_ = x;
    demo_mouse_y_ = y;
}

void FwAppBase::RecordDemoMessage(const platform::Message& m) {
    using namespace platform;
    if (!IsRecordingDemo() || shut_down_) return;
    const bool own_window = m.window == main_window_ || m.window == 0;
    const int key = static_cast<int>(m.wparam);
    switch (m.message) {
        case WM_SIZE:
            if (StartDemoRecord(DEMO_MINIMISE)) demo_buffer_.WriteByte(m.wparam == SIZE_MINIMIZED ? 1 : 0);
            return;
        case WM_CLOSE:
            if (own_window) StartDemoRecord(DEMO_CLOSE);
            return;
        case WM_ACTIVATEAPP:
            if (m.window == main_window_ && StartDemoRecord(DEMO_ACTIVATE)) demo_buffer_.WriteBits(m.wparam != 0, 1);
            return;
        case WM_KEYDOWN: case WM_SYSKEYDOWN:
            if (StartDemoRecord(DEMO_KEY_DOWN)) demo_buffer_.WriteBits(static_cast<std::uint32_t>(key), 8);
            return;
        case WM_KEYUP: case WM_SYSKEYUP:
            if (StartDemoRecord(DEMO_KEY_UP)) demo_buffer_.WriteBits(static_cast<std::uint32_t>(key), 8);
            return;
        case WM_CHAR:
            if (StartDemoRecord(DEMO_CHAR)) {
                demo_buffer_.WriteBits(1, 1);
                demo_buffer_.WriteBits(static_cast<std::uint32_t>(m.wparam), 16);
            }
            return;
        case WM_MOUSEWHEEL:
            if (StartDemoRecord(DEMO_MOUSE_WHEEL)) {
                const int notches = static_cast<std::int16_t>((m.wparam >> 16) & 0xFFFF) / WHEEL_DELTA;
                demo_buffer_.WriteBits(static_cast<std::uint32_t>(notches), 8);
            }
            return;
        case WM_MOUSEHOVER:
            if (own_window) {
                int x = signed_low_word(m.lparam), y = signed_high_word(m.lparam);
                widget_manager_->RemapMouse(x, y);
                if (StartDemoRecord(DEMO_MOUSE_HOVER)) {
                    demo_buffer_.WriteBits(static_cast<std::uint32_t>(x), 12);
                    demo_buffer_.WriteBits(static_cast<std::uint32_t>(y), 12);
                }
            }
            return;
        case WM_MOUSELEAVE:
            if (own_window) StartDemoRecord(DEMO_MOUSE_LEAVE);
            return;
        default:
            break;
    }
    if (m.message < WM_MOUSEMOVE || m.message > WM_MBUTTONUP) return;
    int x = signed_low_word(m.lparam), y = signed_high_word(m.lparam);
    widget_manager_->RemapMouse(x, y);
    RecordDemoMouse(x, y);
    const int count = button_click_count(m.message);
    if (count == 0) return;
    if (is_button_down(m.message) && StartDemoRecord(DEMO_PRESS_SHOWN)) {
        const int shown = widget_manager_->mShownBeforeInput;
        const int behind = shown < 0 ? 255 : std::clamp(widget_manager_->mUpdateCnt - shown, 0, 254);
        demo_buffer_.WriteBits(static_cast<std::uint32_t>(behind), 8);
    }
    WriteDemoTimeHeader();
    demo_buffer_.WriteBits(1, 1);
    demo_buffer_.WriteBits(1, 1);
    demo_buffer_.WriteBits(is_button_down(m.message) ? 1 : 0, 1);
    demo_buffer_.WriteBits(static_cast<std::uint32_t>(count), 3);
}

void FwAppBase::RecordDemoScreen() {
    if (!StartDemoRecord(DEMO_SCREEN)) return;
    demo_buffer_.WriteByte(actually_windowed_ ? 1 : 0);
    demo_buffer_.WriteByte(refresh_rate_);
    demo_buffer_.WriteLong(window_width_override_);
    demo_buffer_.WriteLong(window_height_override_);
    demo_buffer_.WriteLong(width_);
    demo_buffer_.WriteLong(height_);
    demo_buffer_.WriteLong(content_offset_x_);
    demo_buffer_.WriteLong(content_offset_y_);
    demo_buffer_.WriteByte(centring_ ? 1 : 0);
}

bool FwAppBase::ReadDemoHeader() {
    if (demo_header_needed_) {
        if (demo_buffer_.AtEnd()) return false;
        demo_header_position_ = demo_buffer_.ReadPosition();
        demo_last_update_ += demo_buffer_.ReadBits(4, false);
        demo_pending_kind_ = demo_buffer_.ReadBits(1, false);
        demo_pending_command_ = demo_buffer_.ReadBits(demo_pending_kind_ ? 1 : 5, false);
        demo_header_needed_ = false;
    }
    // A record left behind (the game skipped an update) is due at once rather than never.
    return update_count_ >= demo_last_update_;
}

bool FwAppBase::TakeDemoRecord(int command) {
    ReadDemoHeader();
    if (demo_header_needed_ || demo_pending_kind_ != 0 || demo_pending_command_ != command) return false;
    demo_header_needed_ = true;
    return true;
}

void FwAppBase::EndDemoPlayback() {
    kolta::channels::information().stream() << "Demo: playback ended after " << update_count_
                                             << " updates; the replay's run ends with it\n";
    // The game must not play on believing in saves, slots and scores the replay made in
    // homes that end with the run: the run ends while it still plays, so that its last
    // writes (the options, the registry's) stay in those homes or take the recorded
    // outcome.
    Shutdown();
    playing_demo_ = false;
    demo_fast_forward_to_end_ = false;
    demo_jump_target_ = -1;
}

void FwAppBase::RefuseDemoRecord(const std::string& what) {
    kolta::channels::error().stream() << "Demo: the record of update " << demo_last_update_ << " in "
                                      << demo_file_name_ << " cannot be replayed (" << what
                                      << "): the demo is damaged there, and the replay ends\n";
    run_exit_code_ = 1;
    Shutdown();
    playing_demo_ = false;
    demo_fast_forward_to_end_ = false;
    demo_jump_target_ = -1;
}

void FwAppBase::ProcessDemo() {
    if (!IsPlayingDemo()) return;
    if (demo_header_needed_ && demo_buffer_.AtEnd()) {
        // Once the update of the last record has run too, as it did in the recording (an
        // input without records ends at once).
        if (update_count_ > demo_last_update_ || demo_buffer_.ReadPosition() == 0) EndDemoPlayback();
        return;
    }
    while (!shut_down_ && IsPlayingDemo() && update_count_ >= demo_last_update_ &&
           !(demo_header_needed_ && demo_buffer_.AtEnd())) {
        if (!ReadDemoHeader()) break;
        demo_header_needed_ = true;
        ApplyDemoRecord();
    }
}

void FwAppBase::MoveDemoPointer() {
    mouse_x_ = demo_mouse_x_;
    mouse_y_ = demo_mouse_y_;
    SetCursorSource(demo_mouse_x_, demo_mouse_y_);
    widget_manager_->MouseMove(demo_mouse_x_, demo_mouse_y_);
}

void FwAppBase::ApplyDemoRecord() {
    Buffer& in = demo_buffer_;
    if (demo_pending_kind_ == 1) {
        if (demo_pending_command_ == 0) {
            demo_mouse_x_ += in.ReadBits(6, true);
            demo_mouse_y_ += in.ReadBits(6, true);
            MoveDemoPointer();
        } else {
            const bool down = in.ReadBits(1, false) != 0;
            const int count = in.ReadBits(3, true);
            if (count == 0 || count < -2) return RefuseDemoRecord("a click count of " + std::to_string(count));
            // A live button message moves the pointer to where it is pressed before the
            // press (HandleMouseMessage); its replay does the same, or a widget that answers
            // the move (a button lit under the pointer) meets the press in another state.
            MoveDemoPointer();
            if (down) {
                if (!demo_press_shown_) widget_manager_->mShownBeforeInput = widget_manager_->mUpdateCnt - 2;
                demo_press_shown_ = false;
                widget_manager_->MouseDown(demo_mouse_x_, demo_mouse_y_, count);
            } else {
                widget_manager_->MouseUp(demo_mouse_x_, demo_mouse_y_, count);
            }
        }
        return;
    }
    switch (demo_pending_command_) {
        case DEMO_MOUSE_POSITION:
            demo_mouse_x_ = in.ReadBits(12, false);
            demo_mouse_y_ = in.ReadBits(12, false);
            MoveDemoPointer();
            break;
        case DEMO_ACTIVATE:
            active_ = in.ReadBits(1, false) != 0;
            UpdateFocusState();
            if (active_ && !actually_windowed_) widget_manager_->MarkAllDirty();
            if (url_opened_ && !active_) URLOpenSucceeded();
            break;
        case DEMO_MINIMISE: {
            const int minimised = in.ReadByte();
            if (minimised > 1) return RefuseDemoRecord("a minimised state of " + std::to_string(minimised));
            if (SetMinimisedState(minimised != 0, true)) UpdateFocusState();
            break;
        }
        case DEMO_KEY_DOWN: {
            const int key = in.ReadBits(8, false);
            if (key == platform::VK_RETURN && widget_manager_->IsKeyDown(platform::VK_CONTROL) &&
                widget_manager_->IsKeyDown(platform::VK_MENU)) {
                centring_ = !centring_;
                SwitchScreenMode();
            }
            widget_manager_->KeyDown(key);
            break;
        }
        case DEMO_KEY_UP:
            widget_manager_->KeyUp(in.ReadBits(8, false));
            break;
        case DEMO_CHAR: {
            const bool wide = in.ReadBits(1, false) != 0;
            widget_manager_->KeyChar(static_cast<wchar_t>(in.ReadBits(wide ? 16 : 8, false)));
            break;
        }
        case DEMO_CLOSE:
            Shutdown();
            break;
        case DEMO_MOUSE_ENTER:
            mouse_inside_ = true;
            ApplyCursor();
            break;
        case DEMO_MOUSE_EXIT:
            widget_manager_->MouseExit(demo_mouse_x_, demo_mouse_y_);
            mouse_inside_ = false;
            ApplyCursor();
            break;
        case DEMO_MOUSE_WHEEL:
            widget_manager_->MouseWheel(in.ReadBits(8, true));
            break;
        case DEMO_SCREEN:
            if (!ReadDemoScreen())
                return RefuseDemoRecord("a screen of " + std::to_string(demo_screen_.width) + " x " +
                                        std::to_string(demo_screen_.height));
            break;
        case DEMO_MOUSE_HOVER: {
            const int x = in.ReadBits(12, false), y = in.ReadBits(12, false);
            widget_manager_->MouseHover(x, y);
            break;
        }
        case DEMO_MOUSE_LEAVE:
            widget_manager_->MouseHoverLeave();
            break;
        case DEMO_FRAME_LENGTH: {
            const std::int32_t length = in.ReadLong();
            if (length < 0 || length > kDemoLongestFrame)
                return RefuseDemoRecord("a frame of " + std::to_string(length) + " ms");
            current_frame_length_ = length;
            break;
        }
        case DEMO_PRESS_SHOWN: {
            const int behind = in.ReadBits(8, false);
            widget_manager_->mShownBeforeInput = behind == 255 ? -1 : widget_manager_->mUpdateCnt - behind;
            demo_press_shown_ = true;
            break;
        }
        // Records that their operations consume; met here only when the game went its own
        // way, so their bodies are skipped to keep the stream in step.
        case DEMO_REGISTRY_READ:
            if (in.ReadBits(1, false)) {
                in.ReadLong();
                SkipDemoBytes(in, in.ReadLong());
            }
            break;
        case DEMO_REGISTRY_WRITE:
            in.ReadBits(1, false);
            break;
        case DEMO_HTTP_RESULT:
            in.ReadLong();
            in.ReadByte();
            in.ReadString();
            break;
        case DEMO_SYNC_DATA:
            SkipDemoBytes(in, in.ReadLong());
            break;
        case DEMO_FRAME:
        case DEMO_FILLER:
            break;
        default:
            return RefuseDemoRecord("a command " + std::to_string(demo_pending_command_) + ", which none is");
    }
}

bool FwAppBase::ReadDemoScreen() {
    Buffer& in = demo_buffer_;
    const int windowed = in.ReadByte();
    demo_screen_.windowed = windowed != 0;
    demo_screen_.refresh_rate = in.ReadByte();
    demo_screen_.override_width = in.ReadLong();
    demo_screen_.override_height = in.ReadLong();
    demo_screen_.width = in.ReadLong();
    demo_screen_.height = in.ReadLong();
    demo_screen_.offset_x = in.ReadLong();
    demo_screen_.offset_y = in.ReadLong();
    const int centring = in.ReadByte();
    demo_screen_.centring = centring != 0;
    const auto size = [](std::int32_t value, std::int32_t least) { return value >= least && value <= kDemoLargestScreen; };
    const auto offset = [](std::int32_t value) { return value >= -kDemoLargestScreen && value <= kDemoLargestScreen; };
    return windowed <= 1 && centring <= 1 && size(demo_screen_.override_width, 0) &&
           size(demo_screen_.override_height, 0) && size(demo_screen_.width, 0) && size(demo_screen_.height, 0) &&
           offset(demo_screen_.offset_x) && offset(demo_screen_.offset_y);
}

void FwAppBase::SetDemoSuspended(bool suspended) {
    if (suspended == demo_suspended_) return;
    RestartTimeAccounting();
    demo_suspended_ = suspended;
    if (suspended) {
        SaveRandState();
    } else {
        RestoreRandState();
        update_count_ = demo_last_update_;
    }
}

void FwAppBase::SyncDemoBuffer(Buffer& buffer) {
    if (StartDemoRecord(DEMO_SYNC_DATA)) {
        const int length = buffer.ByteLength();
        demo_buffer_.WriteLong(length);
        if (length > 0) demo_buffer_.WriteBytes(buffer.Data(), length);
    } else if (IsPlayingDemo() && TakeDemoRecord(DEMO_SYNC_DATA)) {
        const std::int32_t length = demo_buffer_.ReadLong();
        // The length comes from the file: never more than the stream still holds.
        std::vector<std::uint8_t> bytes(
            static_cast<std::size_t>(std::clamp<std::int32_t>(length, 0, DemoBytesLeft(demo_buffer_))));
        if (!bytes.empty()) demo_buffer_.ReadBytes(bytes.data(), static_cast<int>(bytes.size()));
        buffer.Clear();
        buffer.SetData(bytes.data(), static_cast<int>(bytes.size()));
    }
}

void FwAppBase::SyncDemoString(std::string& text) {
    Buffer buffer;
    buffer.WriteString(text);
    SyncDemoBuffer(buffer);
    buffer.RewindRead();
    text = buffer.ReadString();
}

std::vector<char>* FwAppBase::GetDemoFileBuffer(const std::string&) {
    const std::string key = "any_file" + std::to_string(demo_file_number_++);
    if (IsRecordingDemo()) {
        auto& block = demo_files_[key];
        block.clear();
        return &block;
    }
    if (!IsPlayingDemo()) return nullptr;
    auto it = demo_files_.find(key);
    return it == demo_files_.end() ? nullptr : &it->second;
}

void FwAppBase::OpenDemoDialog(Dialog* dialog) {
    demo_dialog_saved_pause_ = paused_;
    paused_ = true;
    RestartTimeAccounting();
    demo_dialog_id_ = dialog->mId;
    AddDialog(dialog);
}

void FwAppBase::CloseDemoDialog() {
    if (demo_dialog_id_ == 0) return;
    KillDialog(demo_dialog_id_, true, true);
    demo_dialog_id_ = 0;
    paused_ = demo_dialog_saved_pause_;
    RestartTimeAccounting();
}

void FwAppBase::OpenDemoJumpDialog() {
    if (demo_dialog_id_ != 0) return;
    // The field starts with the stored time, read directly under the application's key.
    std::string stored;
    if (settings_store_ && !registry_key_.empty()) {
        if (auto value = settings_store_->read("SOFTWARE\\" + registry_key_, "DemoJumpTime")) {
            stored = value->data.substr(0, value->data.find('\0'));
        }
    }
    OpenDemoDialog(new DemoJumpDialog(
        stored, [this](const std::string& text) { JumpToDemoTime(text); }, [this] { CloseDemoDialog(); }));
}

void FwAppBase::JumpToDemoTime(const std::string& text) {
    // Written directly: the playback replays the game's registry writes instead of making them.
    if (settings_store_ && !registry_key_.empty()) {
        settings_store_->write("SOFTWARE\\" + registry_key_, "DemoJumpTime",
                               platform::SettingValue{platform::REG_SZ, text + '\0'});
    }
    demo_jump_target_ = DemoJumpTargetForTime(demo_total_updates_, ParseDemoJumpTime(text), frame_period_);
    kolta::channels::information().stream() << "Demo: Jump To Time " << text << " -> update " << demo_jump_target_
                                             << '\n';
}

void FwAppBase::OpenDemoMarkerDialog() {
    if (demo_dialog_id_ != 0) return;
    std::vector<DemoMarkerListDialog::Entry> entries;
    for (const auto& marker : demo_markers_) {
        if (marker.update > update_count_)
            entries.push_back({FormatDemoMarker(marker, demo_total_updates_, frame_period_), marker.update});
    }
    kolta::channels::information().stream() << "Demo: Marker List of " << entries.size() << " markers ahead\n";
    OpenDemoDialog(new DemoMarkerListDialog(
        std::move(entries),
        [this](std::int32_t update) {
            if (update <= update_count_) return;
            demo_jump_target_ = update;
            kolta::channels::information().stream() << "Demo: jump to marker at update " << update << '\n';
        },
        [this] { CloseDemoDialog(); }));
}

bool FwAppBase::HandleDemoPlaybackChar(int ch) {
    auto log = [](const std::string& text) { kolta::channels::information().stream() << "Demo: " << text << '\n'; };
    switch (ch) {
        case '+': update_speed_ *= 1.5; break;
        case '-': update_speed_ /= 1.5; break;
        case '=': update_speed_ = 1.0; break;
        case 'p': case 'P':
            paused_ = !paused_;
            RestartTimeAccounting();
            log(paused_ ? "paused" : "resumed");
            return true;
        case 'n': case 'N':
            demo_jump_target_ = update_count_ + 1;
            demo_draw_one_frame_ = true;
            return true;
        case 'm': case 'M':
            demo_fast_forward_to_end_ = true;
            log("fast-forward to the end");
            return true;
        case 'j': case 'J':
            OpenDemoJumpDialog();
            return true;
        case 'l': case 'L':
            OpenDemoMarkerDialog();
            return true;
        case 's': case 'S':
            demo_sound_key_used_ = true;
            if (music_volume_ != 0.0) {
                demo_saved_music_volume_ = music_volume_;
                SetMusicVolume(0.0);
            } else {
                SetMusicVolume(demo_saved_music_volume_);
            }
            if (sfx_volume_ != 0.0) {
                demo_saved_sfx_volume_ = sfx_volume_;
                SetSfxVolume(0.0);
            } else {
                SetSfxVolume(demo_saved_sfx_volume_);
            }
            return true;
        default: {
            const int target = DemoJumpTargetForDigit(static_cast<char>(ch), demo_total_updates_, frame_period_);
            if (target < 0 || ch < '0' || ch > '9') return false;
            demo_jump_target_ = target;
            log("jump to update " + std::to_string(target));
            return true;
        }
    }
    log("update speed " + std::to_string(update_speed_));
    return true;
}

bool FwAppBase::FastForwardDemo() {
    const bool wanted = IsPlayingDemo() && (update_count_ < demo_jump_target_ || demo_fast_forward_to_end_);
    if (!wanted) {
        if (demo_fast_forward_muted_) {
            demo_fast_forward_muted_ = false;
            if (sound_manager_) sound_manager_->StopAllSounds();
            Unmute(true);
        }
        return false;
    }
    if (!demo_fast_forward_muted_ && !demo_draw_one_frame_) {
        Mute(true);
        demo_fast_forward_muted_ = true;
    }
    for (;;) {
        pending_time_ = 0.0;
        last_time_ = clock_->ticks();
        const bool ran = DoUpdateFrames();
        if (ran) {
            ProcessSafeDeleteList();
            UpdateFractional(1.0f);
            ProcessSafeDeleteList();
        }
        const bool still = IsPlayingDemo() && (update_count_ < demo_jump_target_ || demo_fast_forward_to_end_);
        if (ran && still && !shut_down_ && static_cast<std::uint32_t>(clock_->ticks() - demo_last_fast_draw_) < 1000 &&
            !demo_draw_one_frame_) {
            continue;
        }
        demo_draw_one_frame_ = false;
        demo_last_fast_draw_ = clock_->ticks();
        DrawDirtyStuff();
        return true;
    }
}

}  // namespace Fw
