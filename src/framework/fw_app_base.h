#pragma once
// The one application object of the process: owns the main window and its input,
// the widget manager, the resource manager, the display device, sound and music, and
// runs the main loop in Start until Shutdown. Everything runs on the main thread
// except the cursor thread, which only moves the drawn cursor.
//
// The platform is reached through the clock, window system and settings store set
// before Init; tests set scripted ones, the game leaves the defaults (the steady
// clock, SDL, the file-backed settings store).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/app_host.h"
#include "framework/demo_file.h"
#include "framework/widgets/widget_container.h"
#include "framework/widgets/widget_listeners.h"
#include "kolta/fps_counter.h"
#include "kolta/fw_helpers/buffer.h"
#include "platform/win_messages.h"

namespace platform {
class Clock;
class WindowSystem;
class SettingsStore;
class InstanceLock;
class ReplayHomes;
class SoundDevice;
struct Rect;
}  // namespace platform

namespace kolta::fw {
class ResourceManager;
}

namespace Fw {

class WidgetManager;
class ResourceManager;
class D3DInterface;
class AppImageList;
class SoundManager;
class MusicInterface;
class Image;
class BaseCursorDrawer;
class WindowPointer;
class Graphics;
class Dialog;
class MemoryImage;
class D3dScreenImage;
class SysFont;

// Thrown where the process must end (a second instance, a refused command line, an
// unreadable demo); the program's entry point returns the code. Unwinding, rather
// than exiting on the spot, lets every owner clean up.
struct ProcessExit {
    int code = 0;
};

// The exit code of a start refused because another instance of the product runs.
inline constexpr int kSecondInstanceExitCode = 3;

enum UpdateState {
    UPDATESTATE_MESSAGES = 0,
    UPDATESTATE_PROCESS_1 = 1,
    UPDATESTATE_PROCESS_2 = 2,
    UPDATESTATE_FINISHED = 3,
};

// Sets the text of the whole process command line ("program" args...); the entry
// point calls it with its arguments, each quoted when it holds a blank.
void SetProcessCommandLine(int argc, const char* const* argv);
std::string GetProcessCommandLine();
// The product version that the executable declares (there are no version resources
// here); GetProductVersion answers it.
void SetModuleProductVersion(const std::string& version);

// A window procedure: (window, message, first parameter, second parameter) -> answer.
using WindowProcedure = std::int64_t (*)(platform::WindowHandle, std::uint32_t, std::uint64_t, std::int64_t);

class FwAppBase : public ButtonListener, public DialogListener, public AppHost {
public:
    FwAppBase();
    ~FwAppBase() override;
    FwAppBase(const FwAppBase&) = delete;
    FwAppBase& operator=(const FwAppBase&) = delete;

    // Platform set-up; call before Init. The objects are not owned.
    void SetClock(platform::Clock* clock);
    void SetWindowSystem(platform::WindowSystem* windows);
    void SetSettingsStore(platform::SettingsStore* store);
    // Replaces the sound manager that Init would make.
    void SetSoundManager(std::unique_ptr<SoundManager> sound);
    // The sound device Init's sound manager opens (default: the process's SDL2 audio
    // device); tests hand in a silent one.
    void SetSoundDeviceOpener(std::function<std::shared_ptr<platform::SoundDevice>()> open) {
        sound_device_opener_ = std::move(open);
    }

    virtual void ReleaseResourceManager();
    virtual bool Process(bool allow_sleep);
    virtual bool ProcessUnfixed(bool allow_sleep);
    virtual void UpdateFrames();
    virtual bool DoUpdateFrames();
    virtual void UpdateFractional(float fraction);
    virtual void CreateMainWindow();
    virtual void ApplyCursor();
    virtual void CreateResourceManager();
    virtual void RegisterResourceLoaders() {}
    virtual void CreateMusicInterface(platform::WindowHandle window);
    virtual void InitHook() {}
    virtual void ShutdownHook() {}
    virtual void PostLoopHook() {}
    virtual void WriteOptions();
    virtual void ReadOptions();
    virtual void PreWindowHook() {}
    virtual void BeginPopup();
    virtual void EndPopup();
    // flags: the icon bits of the system's box styles; 0x10 shows the error icon, any
    // other the information icon. Always 1 (OK).
    virtual int MsgBox(const std::wstring& text, const std::wstring& caption, int flags);
    virtual int MsgBox(const std::string& text, const std::string& caption, int flags);
    virtual void ShowFatalError(const std::wstring& text);
    virtual void ShowFatalError(const std::string& text);
    virtual void LogScreenSaverError(const std::string& text);
    // Queues a deleter to run at the end of the current step (see ProcessSafeDeleteList).
    virtual void SafeDelete(std::function<void()> deleter);
    template <class T>
    void SafeDelete(T* object) {
        static_assert(std::has_virtual_destructor_v<T>, "SafeDelete needs a virtual destructor");
        SafeDelete(std::function<void()>([object] { delete object; }));
    }
    virtual std::string GetProductVersion(const std::string& module_file);
    virtual void HideMainWindow();
    virtual void Shutdown();
    virtual void ParseCommandLine();
    virtual void ParseCommandLineString(const std::string& text);
    virtual void HandleCommandLineParam(const std::string& key, const std::string& value);
    virtual void HandleNotifyMessage(std::uint64_t wparam, std::int64_t lparam);
    // Tells the player that another instance runs and throws ProcessExit with
    // kSecondInstanceExitCode; does nothing in screen-saver mode.
    virtual void ExitAsSecondInstance();
    // Takes the single-instance lock of product_name for the process, before a start-up
    // writes anything (logs, the publisher file, configuration); Init then keeps this
    // lock. False when another instance holds it, unless the command line asks for
    // screen-saver mode, which never ends as a second instance.
    static bool ClaimSingleInstance(const std::string& product_name);
    // Tells the player that caption runs already: a message box, or the standard error
    // output without a display (the log files belong to the running instance).
    static void TellSecondInstance(const std::string& caption);
    virtual void Start();
    virtual void Init();
    // Before anything of the player's is read: when the command line asks for a demo's
    // playback, the run gets homes of its own (platform::set_replay_homes) for the whole
    // run, so that the replay reads and writes none of the player's files and reads back
    // what it wrote. Init calls it; an application that reads files before Init calls it
    // first. Once per application.
    void PrepareDemoMode();
    // Whether the command line asks for a demo's playback ("-play", "-playnum"; the last
    // of these and "-record" decides).
    static bool CommandLineAsksForPlayback();
    // The demo file a playback reads, as Init and the command line will name it.
    std::string DemoFileToPlay() const;
    // The application's data folder below the data home ("/<registry key's folders>/<product>"),
    // and the folder below it that holds all of the player's files of the application
    // (the registry key's folders, or the product): a recording keeps those as they stood.
    std::string ProductDataFolder() const;
    std::string PlayerFilesFolder() const;
    // The player's files a recording leaves out (a path below the data home): the demos, a
    // killed write's or a damaged read's leftovers, the sounds' cache and screenshots.
    static bool LeftOutOfDemo(const std::string& path);
    // True where the player-files rule keeps a file as it is: the run replays a demo and
    // the path lies outside the replay's own homes.
    bool KeepsPlayerFile(const std::string& path) const;
    virtual bool ChangeDirHook() { return false; }
    virtual void SwitchScreenMode(bool windowed, bool is_3d, bool force);
    virtual void SwitchScreenMode(bool windowed);
    virtual void SwitchScreenMode();
    virtual void SetMusicVolume(double volume);
    virtual void SetSfxVolume(double volume);
    virtual void Mute(bool automatic);
    virtual void Unmute(bool automatic);

    // Services of the application object (fw_app_services.cpp).
    // Dialogs by id; the application owns every dialog added until it is killed.
    virtual Dialog* CreateDialog(int id, bool modal, const std::wstring& header, const std::wstring& lines,
                                 const std::wstring& footer, int button_mode);
    Dialog* DoDialog(int id, bool modal, const std::wstring& header, const std::wstring& lines,
                     const std::wstring& footer, int button_mode);
    void AddDialog(int id, Dialog* dialog);
    void AddDialog(Dialog* dialog);
    Dialog* GetDialog(int id) const;
    int GetDialogCount() const { return static_cast<int>(dialogs_.size()); }
    // False when no dialog has the id.
    bool KillDialog(int id, bool remove_widget, bool delete_dialog) override;
    bool RemoveDialog(int id);
    bool RemoveDialog(Dialog* dialog);
    virtual void ModalOpen() {}
    virtual void ModalClose() {}
    void DialogButtonPress(int dialog_id, int button_id) override;
    void DialogButtonDepress(int dialog_id, int button_id) override;

    // Opens a web page (http, https or mailto only) in the user's browser.
    bool OpenURL(const std::string& url, bool shut_down_when_done = false);
    void URLOpenFailed();
    void URLOpenSucceeded();
    bool IsURLOpen() const { return url_opened_; }
    const std::string& GetOpenedURL() const { return opened_url_; }

    // The drawing area is not 4:3.
    bool IsWideScreen() const;

    // Plays a loaded sound id once (released when done); nothing for an empty id.
    void PlaySample(int id);
    void PlaySample(int id, int pan);
    bool IsMuted() const { return mute_count_ > 0; }
    int GetAutoMuteCount() const { return auto_mute_count_; }
    double GetMasterVolume() const;
    void SetMasterVolume(double volume);

    // The clipboard's text (windows-1251 here, converted at the system's boundary); a
    // demo records what was pasted and a playback pastes it again.
    void CopyToClipboard(const std::string& text) override;
    std::string GetClipboard() override;

    // Developer tools (fw_app_debug.cpp).
    // The text with the crash block appended: product, version, time loaded, screen mode
    // and the primary thread.
    std::string GetCrashInfo(const std::string& text) const;
    // Publishes the crash block for the crash report when a second has passed or the
    // screen mode changed since the last time (the crash path itself formats nothing).
    void RefreshCrashInfo();
    // The screen drawn into a numbered "image<N>.png" under "_screenshots" in the
    // application-data folder; the file's path, or "" when it could not be written.
    std::string TakeScreenshot();
    // The file a screenshot in the folder would be written to: one past the highest
    // "image<N>.png" there.
    static std::string NextScreenshotPath(const std::string& folder);
    // Every registered image (full picture and a thumbnail) and "imagelist.html" into
    // "_dump" under the application-data folder; the page's path, or "" on failure.
    std::string DumpImages();
    // The texture-memory report (F8), as the message box shows it.
    std::string VideoStatsText();
    bool IsDebugKeysOn() const { return debug_keys_; }
    bool IsDebugOverlayOn() const { return debug_overlay_; }
    int GetDebugOverlayMode() const { return debug_overlay_mode_; }
    // The rate of the application's ticks, counted by the derived application.
    kolta::FpsCounter& GetFpsCounter() { return fps_counter_; }
    // The overlay's last frame rate (frames drawn per second).
    int GetOverlayFps() const { return overlay_fps_; }

    // Every registered image, under the device's lock: re-attached after a new device,
    // derived data released before one is made, purged of software copies.
    void RestoreImages();
    void ReleaseImageData();
    void PurgeImages();
    void ReleaseImageTexture(MemoryImage* image);
    void ReleaseAllTextures();
    D3dScreenImage* GetScreenImage() const;

    // The whole file (through the mounted paks when there are any) into the buffer.
    bool ReadBufferFromFile(const std::string& file_name, Buffer& buffer);
    std::shared_ptr<Image> GetSharedImage(const std::string& path, const std::string& variant = {}) override;
    virtual void GotFocus() {}
    virtual void LostFocus() {}
    virtual bool SwallowsSysChar(int ch);
    // Developer keys (fw_app_debug.cpp), live after Ctrl+Alt+D and always while a demo
    // plays: F3 the overlay (Shift: its next mode), F5 wireframe drawing, F8 the video
    // report, F10 frame step (Ctrl: quarter speed, Shift: run on), F11 a screenshot
    // (Shift: every image into an HTML page). True when the key was consumed.
    virtual bool DebugKeyDown(int key);
    virtual bool KeyHook(int key, bool control, bool alt) { return false; }
    virtual void CloseRequest() {}
    // A closing main window shuts the application down unless this answers true (the
    // game then ends by itself, after what it shows first).
    virtual bool HoldCloseRequest() { return false; }
    // A close of the main window (or a quit, a termination signal included, also one held
    // back during start-up) waits to be handled while the loop is held up, by a long
    // script for instance; false once the application is shutting down. Looks at the
    // window system's queue, which it pumps.
    bool QuitRequested();
    virtual bool DrawDirtyStuff();
    virtual void Redraw();
    // Draws the pointer the program draws itself (the device's cursor drawer) with its hot
    // spot at (x, y): into the frame, or into the window system's pointer picture.
    virtual void DrawOwnPointer(Graphics& g, int x, int y);
    // What DrawOwnPointer draws now, as a number that differs whenever its picture may; 0
    // when that cannot be told (the picture is then drawn anew each time).
    // An override of DrawOwnPointer that draws more overrides this as well.
    virtual std::uint64_t OwnPointerKey();
    // Whether the program's pointer is shown by the window system as its pointer picture
    // (where it offers one, but for a demo's playback) instead of drawn into the frames;
    // decided anew before each draw.
    bool PointerShownAsPicture() const { return pointer_in_picture_; }
    // The picture last given to the window system (null before the first).
    const WindowPointer* GetWindowPointer() const { return window_pointer_.get(); }
    virtual void RunMainLoop();
    bool UpdateAppStep(bool& updated) override;
    virtual bool UpdateApp();
    virtual bool IsWindowEnabled() { return !window_disabled_; }

    // The window procedure: answers what must be answered at once and queues the rest.
    std::int64_t WindowProc(const platform::Message& message);
    // The main window's procedure, which the message pump hands every message; at first
    // MainWindowProc. Installing one answers the procedure it replaces.
    WindowProcedure SetWindowProcedure(WindowProcedure procedure);
    WindowProcedure GetWindowProcedure() const { return window_procedure_; }
    std::int64_t DispatchWindowMessage(const platform::Message& message);
    // The framework's own procedure: the message goes to the window's application.
    static std::int64_t MainWindowProc(platform::WindowHandle window, std::uint32_t message, std::uint64_t wparam,
                                       std::int64_t lparam);
    // The application object that a window belongs to (the window's user data).
    static FwAppBase* FromWindow(platform::WindowHandle window);
    // Handles queued messages from the front: one, or all; true when some remain.
    bool ProcessDeferredMessages(bool just_one);
    void UpdateFocusState();
    void ProcessSafeDeleteList();
    // Restarts the loop's time accounting: nothing owed, counted from now.
    void RestartTimeAccounting();

    void SetCursor(int number) override;
    int GetCursor() const { return cursor_number_; }
    // Loading screens run in loading mode: switching it restarts the frame timing and
    // saves (on) or restores (off) the random generator, so a load takes no game time
    // and draws no game random numbers.
    void set_loading_mode(bool loading);
    bool is_loading_mode() const { return loading_mode_; }
    void SetCustomCursorsEnabled(bool enabled);
    void SetCursorImage(int number, std::shared_ptr<Image> image);
    // A drawer for cursor number 0 to 12, drawn by the device in place of the number's image.
    void SetCursorDrawer(int number, std::shared_ptr<BaseCursorDrawer> drawer);
    const std::shared_ptr<BaseCursorDrawer>& GetCursorDrawer(int number) const;
    bool IsKeyDown(int key) const;
    void ClearKeysDown();
    int GetWindowWidth() const override;
    int GetWindowHeight() const override;

    // The settings store under "SOFTWARE\" and the registry key; a value name with
    // "\" names a sub-key. All fail when the registry key is empty.
    // later: the store may finish the write on a thread of its own (a start's marker).
    bool RegistryWrite(const std::string& name, std::uint32_t type, const void* data, std::uint32_t length,
                       bool later = false);
    bool RegistryRead(const std::string& name, std::uint32_t& type, void* data, std::uint32_t& length);
    bool RegistryWriteString(const std::string& name, const std::string& text) override;
    bool RegistryWriteInteger(const std::string& name, std::uint32_t value, bool later = false);
    bool RegistryReadInteger(const std::string& name, std::uint32_t& value);

    WidgetManager* GetWidgetManager() const { return widget_manager_.get(); }
    ResourceManager* GetResourceManager() const { return resource_manager_.get(); }
    kolta::fw::ResourceManager* GetStudioResourceManager() const { return studio_resource_manager_; }
    D3DInterface* GetD3DInterface() const override { return d3d_.get(); }
    AppImageList* GetImageList() const override { return image_list_.get(); }
    SoundManager* GetSoundManager() const override { return sound_manager_.get(); }
    MusicInterface* GetMusicInterface() const { return music_interface_.get(); }
    platform::WindowSystem* GetWindowSystem() const override { return window_system_; }
    platform::Clock& GetClock() const override { return *clock_; }
    platform::WindowHandle GetMainWindow() const { return main_window_; }
    int GetWidth() const override { return width_; }
    int GetHeight() const override { return height_; }
    int GetCurrentFrameLength() const { return current_frame_length_; }
    int GetUpdateCount() const override { return update_count_; }
    int GetFramePeriod() const override { return frame_period_; }
    // A change that nothing marked shows within this time: the loop looks at a still screen,
    // or one it draws only where marked, whole again this often, and a dimming dialog's
    // covered screen is drawn again as often.
    static constexpr std::uint32_t kLookAgainMs = 250;
    std::uint32_t LookAgainMs() const override { return kLookAgainMs; }
    bool IsWireframe() const override { return wireframe_; }
    bool GetImageLoadDefault() const override { return image_load_default_; }
    int TakeDrawsSinceFrameEnd() override { return std::exchange(draws_since_frame_end_, 0); }
    bool IsMainThread() const { return std::this_thread::get_id() == main_thread_; }
    bool IsShutDown() const { return shut_down_; }
    bool IsInitialised() const { return initialised_; }
    bool IsLoopRunning() const { return loop_running_; }
    bool HasFocus() const { return has_focus_; }
    bool IsAppActive() const override { return active_; }
    DialogListener* GetDialogListener() override { return this; }
    bool IsMinimised() const override { return minimised_; }
    bool IsMouseInside() const { return mouse_inside_; }
    bool IsActuallyWindowed() const { return actually_windowed_; }
    UpdateState GetUpdateState() const { return update_state_; }
    double GetPendingTime() const { return pending_time_; }
    int GetSleepCount() const { return sleep_count_; }
    // What the process should end with: 0, or 1 after a replay that could not go on.
    int RunExitCode() const { return run_exit_code_; }
    int GetDrawCount() const { return draw_count_; }
    int GetRedrawCount() const { return redraw_count_; }
    std::size_t GetDeferredMessageCount() const { return deferred_messages_.size(); }
    int GetMouseX() const { return mouse_x_; }
    int GetMouseY() const { return mouse_y_; }
    double GetMusicVolume() const { return music_volume_; }
    double GetSfxVolume() const { return sfx_volume_; }
    int GetMuteCount() const { return mute_count_; }
    // The largest per-frame video decoding time seen, in milliseconds (the statistics show it).
    int GetVideoDecodePeak() const { return video_decode_peak_; }
    const std::string& GetDemoFileName() const { return demo_file_name_; }
    // Recording or playing, and not suspended.
    bool IsRecordingDemo() const { return recording_demo_ && !demo_suspended_; }
    bool IsPlayingDemo() const { return playing_demo_ && !demo_suspended_; }
    bool IsDemoSuspended() const { return demo_suspended_; }

    // Demo recording and playback (fw_app_demo.cpp).
    // Opens and checks the demo file for playback; false with the player's error text.
    bool ReadDemoFile(std::string& error);
    // Writes the demo file when recording (the previous one kept as "prev_" + name);
    // failures are ignored.
    void WriteDemoFile();
    // After a crash the crash handlers leave a report in folder for the next start
    // (platform/crash/crash_text.h); the demo being recorded is closed and kept beside it.
    void ArmCrashReport(const std::string& folder);
    // The crash handlers' last words: a recorded demo gets its closing record, is written
    // as usual and kept as "crash.dmo" in the armed folder; recording and playback end.
    void CloseDemoAtCrash();
    // Writes the update delta of a new record, with fillers for gaps above 15 updates.
    void WriteDemoTimeHeader();
    // Reads the next record header when one is needed; true when the pending record
    // belongs to the current update.
    bool ReadDemoHeader();
    // Feeds the recorded records of the current update to the game.
    void ProcessDemo();
    void SetDemoSuspended(bool suspended);
    // Recording: stores the data in the demo; playing: replaces it with the recorded data.
    void SyncDemoBuffer(Buffer& buffer);
    void SyncDemoString(std::string& text);
    // The block of the next file read through the demo-aware streams, or null.
    std::vector<char>* GetDemoFileBuffer(const std::string& file_name);
    // A playback control character; true when it was one.
    bool HandleDemoPlaybackChar(int ch);
    // The "J" and "L" dialogs: each opens over the paused playback unless one is open
    // already, and never waits; the player's real input goes to it until it closes.
    void OpenDemoJumpDialog();
    void OpenDemoMarkerDialog();
    // The id of the open playback dialog, or 0.
    int GetDemoDialogId() const { return demo_dialog_id_; }
    // The "Jump To Time" answer: stored as "DemoJumpTime", then the jump target.
    void JumpToDemoTime(const std::string& text);
    const Buffer& GetDemoBuffer() const { return demo_buffer_; }
    int GetDemoTotalUpdates() const { return demo_total_updates_; }
    int GetDemoJumpTarget() const { return demo_jump_target_; }
    int GetDemoLastUpdate() const { return demo_last_update_; }
    bool IsPaused() const { return paused_; }
    bool IsScreenSaverMode() const { return screen_saver_; }
    const std::string& GetChangeDir() const { return change_dir_; }
    const std::string& GetRegistryKey() const { return registry_key_; }
    const std::string& GetProductName() const { return product_name_; }
    // The main window's title, now and for every main window made later.
    void SetTitle(const std::wstring& title);
    const std::wstring& GetTitle() const { return title_; }
    // The main window's icon (0xAARRGGBB rows, top first), kept for every main window
    // made later, as a window class's icon is; false when none could be shown.
    bool SetWindowIcon(std::vector<std::uint32_t> pixels, int width, int height);

    // Settings that the derived application and the Parts above change.
    std::string registry_key_;
    std::string product_name_ = "Product";
    std::wstring title_ = L"FwApp";
    std::string exe_folder_;
    std::string product_version_;
    int width_ = 640;
    int height_ = 480;
    int content_width_ = 0;
    int content_height_ = 0;
    bool centring_ = false;
    int window_width_override_ = 0;
    int window_height_override_ = 0;
    int content_offset_x_ = 0;
    int content_offset_y_ = 0;
    int screen_width_ = 0;
    int screen_height_ = 0;
    int colour_depth_ = 32;
    bool windowed_ = true;
    int preferred_x_ = -1;
    int preferred_y_ = -1;
    int frame_period_ = 10;
    bool variable_step_ = true;
    double update_speed_ = 1.0;
    int refresh_rate_ = 100;
    bool wait_for_vsync_ = false;
    bool allow_sleep_ = true;
    double music_volume_ = 0.85;
    double sfx_volume_ = 0.85;
    bool mute_on_focus_loss_ = true;
    bool debug_keys_ = false;
    bool custom_cursors_ = false;
    bool image_load_default_ = true;
    int frame_step_mode_ = 0;
    bool paused_ = false;
    // Shared images drop their software pixel copy right after loading.
    bool purge_bits_ = false;
    // Drawing passes since the last frame end (the frame end reads and resets it).
    int draws_since_frame_end_ = 0;
    // Triangle draws use wireframe fill while set (a debug key).
    bool wireframe_ = false;
    // No sound device and silent music.
    bool no_sound_ = false;
    // Music and ".mp3" sounds through FMOD instead of BASS.
    bool use_fmod_ = false;
    // Controls outline themselves while set (a debug key).
    bool debug_draw_ = false;

protected:
    // The F3 overlay at the bottom right of the screen image (DrawDirtyStuff).
    void DrawDebugOverlay();
    void UpdatePendingTime();
    // Pauses the playback and adds the dialog (the application owns it from here).
    void OpenDemoDialog(Dialog* dialog);
    // Removes the open playback dialog and puts the pause back as it was.
    void CloseDemoDialog();
    // In screen-saver mode, runs before the window procedure: input ends the screen
    // saver. True when the filter answered the message itself.
    bool ScreenSaverFilter(const platform::Message& message);
    // A system message box; headless, its text also goes to the log.
    void ShowSystemMessageBox(const std::string& caption, const std::string& text, bool error);
    void HandleDeferredMessage(const platform::Message& message);
    void HandleMouseMessage(const platform::Message& message);
    // Stores the minimised state; a change mutes or unmutes (automatically) when asked.
    // True when it changed.
    bool SetMinimisedState(bool minimised, bool mute);
    void HandleTimer();
    std::int64_t DefaultWindowProc(const platform::Message& message);
    bool QueueMessage(const platform::Message& message);
    // Starts a command record (header, kind, command) when recording; the caller writes
    // the body when this answers true.
    bool StartDemoRecord(int command);
    void RecordDemoMouse(int x, int y);
    void RecordDemoMessage(const platform::Message& message);
    void RecordDemoScreen();
    // Playing: the pending record when it is the given command (its body follows in the
    // stream); false, leaving the stream alone, when another record is pending.
    bool TakeDemoRecord(int command);
    void ApplyDemoRecord();
    // The mouse position of record given to the application and its widgets, as a live
    // mouse message gives its own.
    void MoveDemoPointer();
    // Reads the screen record's body; false when its values cannot come from a recording
    // (demo_screen_ then holds them, but nothing may use them).
    bool ReadDemoScreen();
    // The input is played to its end: the replay's run ends with it (what it "saved"
    // lies in its own homes, which go with it).
    void EndDemoPlayback();
    // The pending record holds what no recording writes (what: the value, for the log): the
    // demo is damaged from there on, and the replay ends with a failed run, where it would
    // have waited for a frame of weeks or played a game minimised for good.
    void RefuseDemoRecord(const std::string& what);
    // Registers the demo state with the file streams and the configuration values.
    void ConnectDemoState();
    // The run replays a demo: from here on it runs on homes of its own.
    void BeginReplayRun();
    // A recording keeps the player's files as the run finds them (demo_player_files_), to be
    // written into its demo; a replay's own homes start as those its demo kept.
    void KeepPlayerFilesForDemo();
    void StartReplayAsItsRecordingStarted();
    // The player's folder of demos.
    std::string DemoFolder() const;
    // The fast-forward of a playback jump; true when it handled this step.
    bool FastForwardDemo();
    void StartCursorThread();
    void CursorThreadMain();
    // Where the cursor thread should put the cursor; wakes it.
    void SetCursorSource(int x, int y);
    void WakeCursorThread();
    void ApplyRegistryDword(const char* name, const std::function<void(std::uint32_t)>& apply);

    platform::Clock* clock_;
    platform::WindowSystem* window_system_ = nullptr;
    std::unique_ptr<platform::WindowSystem> own_window_system_;
    platform::SettingsStore* settings_store_ = nullptr;
    std::unique_ptr<platform::SettingsStore> own_settings_store_;
    std::unique_ptr<platform::InstanceLock> instance_lock_;

    std::unique_ptr<WidgetManager> widget_manager_;
    std::unique_ptr<ResourceManager> resource_manager_;
    kolta::fw::ResourceManager* studio_resource_manager_ = nullptr;
    std::unique_ptr<D3DInterface> d3d_;
    std::unique_ptr<AppImageList> image_list_;
    std::unique_ptr<SoundManager> sound_manager_;
    std::unique_ptr<MusicInterface> music_interface_;
    std::function<std::shared_ptr<platform::SoundDevice>()> sound_device_opener_;
    std::shared_ptr<Image> cursor_images_[13];
    std::shared_ptr<BaseCursorDrawer> cursor_drawers_[13];

    platform::WindowHandle main_window_ = 0;
    std::vector<std::uint32_t> window_icon_;
    int window_icon_width_ = 0, window_icon_height_ = 0;
    WindowProcedure window_procedure_ = &FwAppBase::MainWindowProc;
    std::list<platform::Message> deferred_messages_;

    struct SafeDeleteEntry {
        int depth;
        std::function<void()> deleter;
    };
    std::list<SafeDeleteEntry> safe_delete_list_;

    std::thread::id main_thread_;
    std::thread::id primary_thread_;
    std::thread cursor_thread_;
    std::atomic<bool> cursor_thread_running_{false};
    std::atomic<bool> cursor_thread_stop_{false};
    std::atomic<int> cursor_source_x_{0};
    std::atomic<int> cursor_source_y_{0};
    struct CursorWake;
    std::unique_ptr<CursorWake> cursor_wake_;

    bool actually_windowed_ = true;
    bool shut_down_ = false;
    bool stop_stepping_ = false;
    bool loop_running_ = false;
    bool initialised_ = false;
    bool command_line_parsed_ = false;
    bool options_read_ = false;
    bool cursor_thread_started_ = false;
    UpdateState update_state_ = UPDATESTATE_MESSAGES;
    int step_depth_ = 0;
    int update_count_ = 0;
    int updates_since_finished_ = 0;
    double pending_time_ = 0.0;
    std::uint32_t last_time_ = 0;
    bool updated_since_draw_ = false;
    bool nothing_drawn_last_ = false;
    bool drawing_ = false;
    bool cursor_changed_ = false;
    // Still screens: input handed to the game, the cursor position last drawn, whether the
    // frames presented since still_since_ all came out as the one before them, and the
    // last draw of the widgets. A still screen is drawn whole again every kLookAgainMs.
    static constexpr std::uint32_t kStillAfterMs = 250;
    bool FrameMayHaveChanged();
    // A screen whose whole frames change only where its marks said, for kStillAfterMs, is
    // drawn only where they say (a few controls), the rest of the frame left as it is; a
    // whole frame every kLookAgainMs checks that it still changes only there. The marks'
    // areas since the last whole frame, whether that holds, and since when.
    bool frame_after_input_ = false;
    ScreenDamage damage_since_whole_;
    static constexpr std::size_t kMostDamageSinceWhole = 64;
    // A part larger than a quarter of the screen is drawn as a whole frame.
    static constexpr std::int64_t kLargestPartShare = 4;
    bool accounted_ = false;
    std::uint32_t accounted_since_ = 0;
    std::uint32_t last_whole_draw_ = 0;
    void AddDamageSinceWhole(const ScreenDamage& damage);
    void AccountWholeFrame(std::uint32_t now);
    bool DrawsPart(std::uint32_t now, const ScreenDamage& damage);
    // Waits up to the milliseconds for a window message (the window system's wait), or,
    // where it cannot wait for one, sleeps them.
    void WaitForMessages(int milliseconds);
    // A screen at rest: still for a while (its frames came out the same), no input since its
    // last draw and no sound or music fading (their fades step once per update). The loop
    // updates it at half the display's rate; anything that moves moves at the full rate.
    bool AtRest(std::uint32_t now) const;
    // A window on a display is sent no more frames than the display shows: a draw waits
    // until the display's period has passed since the last one began.
    int DrawPeriod() const;
    int DrawWait(std::uint32_t now) const;
    std::uint32_t last_draw_start_ = 0;
    // A left press read, until the first frame that changed after it is presented: then
    // the log tells when (a measurement of how long a press takes to show).
    bool press_awaits_frame_ = false;
    std::uint32_t press_read_at_ = 0;
    void NoteFrameAfterPress(std::uint32_t now);
    // The update whose frame the screen shows (presented, or found unchanged), and as the
    // messages were last read: what input read now could have met (WidgetManager::
    // mShownBeforeInput). -1 before the first frame.
    int shown_update_ = -1;
    int shown_at_last_read_ = -1;
    void NoteShownUpdate();
    // The pointer picture is drawn anew at this pace (its animation's), and at once when
    // the cursor changed.
    static constexpr std::uint32_t kPointerPictureMs = 33;
    void RefreshPointerPicture(std::uint32_t now);
    std::unique_ptr<WindowPointer> window_pointer_;
    std::uint32_t pointer_drawn_at_ = 0;
    bool pointer_in_picture_ = false;
    bool input_since_draw_ = true;
    int drawn_cursor_x_ = 0, drawn_cursor_y_ = 0;
    bool still_ = false;
    std::uint32_t still_since_ = 0;
    std::uint32_t last_walk_time_ = 0;
    std::uint32_t last_draw_time_ = 0;
    std::uint32_t last_draw_end_ = 0;
    std::uint32_t construction_ticks_ = 0;
    std::uint32_t loop_start_ticks_ = 0;
    int current_frame_length_ = 10;
    int sleep_count_ = 0;
    // Counted by the main thread, read by the cursor thread ("has a frame been drawn yet").
    std::atomic<int> draw_count_{0};
    int redraw_count_ = 0;
    int draw_time_total_ = 0;
    int last_present_time_ = 0;

    // Window and input state.
    bool active_ = true;
    bool minimised_ = false;
    bool minimised_by_size_ = false;
    bool has_focus_ = true;
    bool mouse_inside_ = false;
    bool window_disabled_ = false;
    bool popup_showing_ = false;
    bool window_hidden_ = false;
    bool control_held_ = false;
    bool alt_held_ = false;
    // The real Shift key, also during playback (it skips drawing there).
    bool shift_held_ = false;
    bool fullscreen_forbidden_ = false;
    bool windowed_forbidden_ = false;
    int window_failures_ = 0;
    int cursor_number_ = 0;
    bool system_cursor_in_use_ = true;
    bool loading_mode_ = false;
    int mouse_x_ = 0, mouse_y_ = 0;
    std::uint32_t last_timer_tick_ = 0;
    std::uint32_t ticks_resumed_ = 0;
    bool close_from_window_ = false;

    // Dialogs by id, and in the order they were added.
    std::map<int, Dialog*> dialogs_;
    std::list<Dialog*> dialog_list_;
    // URL state.
    bool url_opened_ = false;
    bool url_shut_down_when_done_ = false;
    std::string opened_url_;
    std::uint32_t url_open_time_ = 0;

    // Sound state.
    int mute_count_ = 0;
    int video_decode_peak_ = 0;
    int auto_mute_count_ = 0;

    // Demo and command-line state. The flags are read from other threads (transfers, the
    // statistics' writes through the player-files rule).
    std::string demo_file_name_;
    std::atomic<bool> recording_demo_{false};
    std::atomic<bool> playing_demo_{false};
    bool screen_saver_ = false;
    bool allow_second_instance_exit_ = true;
    bool crash_test_requested_ = false;
    std::string change_dir_;
    std::atomic<bool> demo_suspended_{false};
    // The run replays a demo, from the moment that is known to its end (also once the
    // playback is over), and the homes of its own it runs on (none when they could not be
    // made, or for a test that plays a demo in a fresh home of its own and checks what it
    // writes there: replay_in_player_folders_).
    std::atomic<bool> replay_run_{false};
    std::unique_ptr<platform::ReplayHomes> replay_homes_;
    bool replay_in_player_folders_ = false;
    bool demo_mode_prepared_ = false;
    // The player's own folder of demos ("fwapp.dmo", numbered ones), also during a replay.
    std::string demo_folder_;
    Buffer demo_buffer_;
    int demo_last_update_ = 0;
    int demo_pending_kind_ = 0;
    int demo_pending_command_ = 0;
    bool demo_header_needed_ = true;
    int demo_header_position_ = 0;
    int demo_mouse_x_ = 0, demo_mouse_y_ = 0;
    // The next played press has its recorded frame (DEMO_PRESS_SHOWN).
    bool demo_press_shown_ = false;
    int demo_total_updates_ = 0;
    int demo_jump_target_ = -1;
    bool demo_fast_forward_to_end_ = false;
    bool demo_draw_one_frame_ = false;
    bool demo_fast_forward_muted_ = false;
    std::uint32_t demo_last_fast_draw_ = 0;
    bool demo_sound_key_used_ = false;
    double demo_saved_music_volume_ = 0.0;
    double demo_saved_sfx_volume_ = 0.0;
    std::uint32_t demo_seed_ = 1;
    std::vector<DemoMarker> demo_markers_;
    int demo_dialog_id_ = 0;
    bool demo_dialog_saved_pause_ = false;
    int run_exit_code_ = 0;
    std::map<std::string, std::vector<char>> demo_files_;
    std::vector<platform::HomeFile> demo_player_files_;
    // Lines of the demo mode's preparation, logged once the log is on (a warning or not).
    std::vector<std::pair<bool, std::string>> demo_start_lines_;
    int demo_file_number_ = 0;
    std::map<std::string, std::string> demo_config_values_;
    struct DemoScreenRecord {
        bool windowed = true;
        int refresh_rate = 0;
        int override_width = 0, override_height = 0, width = 0, height = 0;
        int offset_x = 0, offset_y = 0;
        bool centring = false;
    } demo_screen_;
    // Registers the demo state with the file streams and the configuration values.
    class DemoLinks;
    struct DemoLinksDeleter {
        void operator()(DemoLinks* links) const;
    };
    std::unique_ptr<DemoLinks, DemoLinksDeleter> demo_links_;

    // Developer tools.
    bool debug_overlay_ = false;
    int debug_overlay_mode_ = 0;
    bool overlay_restart_ = true;
    int overlay_frames_ = 0;
    int overlay_fps_ = 0;
    std::uint32_t overlay_measure_start_ = 0;
    int overlay_draws_ = 0;
    int overlay_triangles_max_ = 0;
    int overlay_render_states_max_ = 0;
    int overlay_draw_calls_max_ = 0;
    std::shared_ptr<SysFont> overlay_font_;
    std::unique_ptr<MemoryImage> overlay_stats_image_;
    std::unique_ptr<MemoryImage> overlay_mouse_image_;
    kolta::FpsCounter fps_counter_;
    std::uint32_t crash_info_second_ = 0xFFFFFFFF;
    bool crash_info_windowed_ = true;
    unsigned long primary_thread_number_ = 0;

    // Screen-saver filter state.
    bool screen_saver_ended_ = false;
    bool screen_saver_has_position_ = false;
    int screen_saver_moves_ = 0;
    int screen_saver_x_ = 0, screen_saver_y_ = 0;
};

// The one application object, or none.
FwAppBase* GetApp();

}  // namespace Fw
