#pragma once
// The built game in a test's process: the scripted platform its application is built on
// (the fakes stand before the application, which they outlive), and a fixture with a
// fresh home folder, the game's data paks and its configuration file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

#include <pugixml.hpp>

#include "framework/paks/pak_interface.h"
#include "framework/sound/audio_library.h"
#include "fw_game/gui/base_game_screen.h"
#include "fw_game/gui/game_screen_system.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/lw_engine/game/game_session.h"
#include "fw_game/lw_engine/game/next_scene_preparer.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/variants/quillmere3_game.h"
#include "kolta/config/app_config.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/patches/installed_patches.h"
#include "kolta/log.h"
#include "kolta/log_channels.h"
#include "kolta/screens/screen_system.h"
#include "platform/fakes.h"
#include "platform/sound/sound_device.h"
#include "platform/win_messages.h"
#include "verdane/game/app/verdane_app.h"
#include "verdane/game/startup/game_main.h"
#include "verdane/registrations.h"
#include "verdane/screens/menus/new_user_screen.h"

namespace verdane_game_fakes {

// The whole file; empty when it cannot be read.
inline std::string read_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// One of the game's own XML files, by its path under data/xml.
inline std::string game_file(const std::string& name) {
    return read_file(std::string(KOLTA_TEST_DATA_DIR) + "/../../data/xml/" + name);
}

// The file the process's log is written to: an entry is written first, so that the log
// has opened its file, which is then found among the process's open files. Empty when it
// is not found. The process's log moves to a file of its own first (the process id in its
// name): every process of the suite starts by emptying the one log it shares, which would cut
// what a test running beside it reads.
inline std::filesystem::path open_log_file() {
    namespace fs = std::filesystem;
    kolta::LogFileBuf& log = kolta::default_log_stream()->buffer();
    const std::string own = kolta::log_file_name() + "." + std::to_string(::getpid());
    log.set_file((fs::current_path() / own).string(), kolta::mode::out | kolta::mode::trunc);
    kolta::channels::information().stream() << "A test reads the log from here\n";
    const std::string name = own;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd", error)) {
        const fs::path target = fs::read_symlink(entry.path(), error);
        if (!error && target.filename() == name) return target;
    }
    return {};
}

// The file's text from the offset on; empty when it cannot be read.
inline std::string read_log_from(const std::filesystem::path& file, std::uintmax_t offset) {
    std::ifstream in(file, std::ios::binary);
    in.seekg(std::streamoff(offset));
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

struct ScriptedPlatform {
    platform_test::FakeClock clock;
    platform_test::FakeWindowSystem windows{clock};
    platform_test::MemorySettingsStore store;
};

class GameFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        saved_folder_ = fs::current_path();
        // A short home: the system's font configuration leaks when its paths grow long.
        std::string pattern = (fs::temp_directory_path() / "vd_game_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        home_ = pattern;
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"}) {
            if (const char* value = std::getenv(name)) saved_env_.emplace_back(name, value);
            else saved_env_.emplace_back(name, std::nullopt);
            setenv(name, home_.c_str(), 1);
        }
        game_folder_ = fs::path(KOLTA_BUILD_DIR) / "game";
        ASSERT_TRUE(fs::exists(game_folder_ / "xml.pak")) << "the game's data paks are built with the game";
        // As the game's program does before it makes the application.
        kolta::verdane::register_libraries();
        kolta::fw::set_app_dt_default(0.01f);
        // The application mounts the XML data from its own folder, which is the test's.
        ASSERT_TRUE(GlobalPakInterface().MountPak((game_folder_ / "xml.pak").string()));
    }
    void TearDown() override {
        namespace fs = std::filesystem;
        // The game's data and patches leave the process for the tests that follow.
        GlobalPakInterface().UnmountAll();
        kolta::fw::patches::clear_installed_patches_for_tests();
        std::error_code error;
        if (!config_.empty()) fs::remove(config_, error);
        fs::current_path(saved_folder_);
        for (const auto& [name, value] : saved_env_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
        fs::remove_all(home_, error);
    }
    // The game's shipped configuration with the given "node/@attribute" values, written where
    // the application reads it (config_path). The shipped file holds only a few keys; a game
    // started in the folder before writes all of them.
    void write_configuration(const std::string& config_path,
                             const std::vector<std::pair<std::string, std::string>>& values) {
        namespace fs = std::filesystem;
        pugi::xml_document document;
        const auto loaded = document.load_file((game_folder_ / "config" / "config.cfg.xml").c_str());
        ASSERT_TRUE(loaded) << loaded.description();
        pugi::xml_node root = document.child("root");
        ASSERT_TRUE(root);
        for (const auto& [path, value] : values) {
            const auto at = path.find("/@");
            ASSERT_NE(at, std::string::npos) << path;
            const std::string node_name = path.substr(0, at), attribute_name = path.substr(at + 2);
            pugi::xml_node node = root.child(node_name.c_str());
            if (!node) node = root.append_child(node_name.c_str());
            pugi::xml_attribute attribute = node.attribute(attribute_name.c_str());
            if (!attribute) attribute = node.append_attribute(attribute_name.c_str());
            attribute.set_value(value.c_str());
        }
        config_ = config_path;
        fs::create_directories(fs::path(config_).parent_path());
        ASSERT_TRUE(document.save_file(config_.c_str()));
    }

    std::filesystem::path saved_folder_, home_, game_folder_, config_;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_env_;
};

// The game's application on the scripted platform, in the test's process: it runs in the
// game's folder, and on_frame is called after every frame of the loop, which a run that goes
// wrong ends after max_frames.
class TestApp : public ScriptedPlatform, public kolta::verdane::App {
public:
    explicit TestApp(const std::filesystem::path& game_folder) {
        // The application moved into the program's folder; the game's data lie in its own.
        std::filesystem::current_path(game_folder);
        SetClock(&clock);
        SetWindowSystem(&windows);
        SetSettingsStore(&store);
        command_line_parsed_ = true;
        set_config_name("verdane_app_" + std::to_string(::getpid()));
    }
    bool ChangeDirHook() override { return true; }
    // on_shutdown sees the game as it stands when it begins to end, before the screens go.
    void ShutdownHook() override {
        if (on_shutdown) on_shutdown();
        kolta::verdane::App::ShutdownHook();
    }
    void UpdateFrames() override {
        kolta::verdane::App::UpdateFrames();
        if (IsShutDown() || !game_screen_system()) return;
        ++frames;
        post_due_hand_messages();
        if (on_frame) on_frame();
        // A run that goes wrong still ends.
        if (frames > max_frames) post(platform::WM_CLOSE);
    }
    void post(uint32_t message, uint64_t wparam = 0, int64_t lparam = 0) {
        windows.post_message(platform::Message{GetMainWindow(), message, wparam, lparam});
    }
    // The pointer as a person's hand moves it: the move now (or once the gesture before it is
    // done), the press after the game has updated and drawn the hover twice, the release a few
    // frames later, then some frames before the hand is free again.
    void hand_click(int x, int y) {
        const auto at = platform::make_lparam(x, y);
        const int start = hand_schedule(0, platform::WM_MOUSEMOVE, 0, at);
        hand_schedule(start + kHoverFrames, platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, at);
        hand_schedule(start + kHoverFrames + kHeldFrames, platform::WM_LBUTTONUP, 0, at);
        hand_free_frame_ = start + kHoverFrames + kHeldFrames + kAfterFrames;
    }
    // A move only, after what the hand does already.
    void hand_move(int x, int y) {
        const int start = hand_schedule(0, platform::WM_MOUSEMOVE, 0, platform::make_lparam(x, y));
        hand_free_frame_ = std::max(hand_free_frame_, start + kHoverFrames);
    }
    // Whether a gesture is under way: the helpers that click wait for it.
    bool hand_busy() const { return !hand_.empty() || frames < hand_free_frame_; }
    // The frames a gesture takes from its move to a free hand.
    static constexpr int kHoverFrames = 3, kHeldFrames = 3, kAfterFrames = 3;
    kolta::screens::ScreenSystem* screens() { return screen_system(); }
    kolta::fw_game::logic::BaseGameSession* screens_session() {
        auto* system = game_screen_system();
        return system ? system->session().get() : nullptr;
    }
    std::string top_name() {
        auto* system = screens();
        const auto top = system ? system->top() : nullptr;
        return top ? top->name() : std::string();
    }

    int frames = 0;
    int max_frames = 20000;
    std::function<void()> on_frame;
    std::function<void()> on_shutdown;

private:
    struct HandMessage {
        int frame;
        uint32_t message;
        uint64_t wparam;
        int64_t lparam;
    };
    // Schedules a message for `frame` (0: as soon as the hand is free); returns its frame.
    int hand_schedule(int frame, uint32_t message, uint64_t wparam, int64_t lparam) {
        if (frame == 0) frame = std::max(frames, hand_free_frame_);
        if (frame <= frames) {
            post(message, wparam, lparam);
        } else {
            hand_.push_back({frame, message, wparam, lparam});
        }
        return frame;
    }
    void post_due_hand_messages() {
        while (!hand_.empty() && hand_.front().frame <= frames) {
            post(hand_.front().message, hand_.front().wparam, hand_.front().lparam);
            hand_.pop_front();
        }
    }
    std::deque<HandMessage> hand_;
    int hand_free_frame_ = 0;
};

// The game's application with a demo on its command line, as a player starts it:
// "-record" records the run into the demo file, written when the application goes, and
// "-play" plays the file back (the real input is ignored, the window still closes).
class DemoApp : public TestApp {
public:
    DemoApp(const std::filesystem::path& game_folder, const std::string& mode, const std::filesystem::path& demo)
        : TestApp(game_folder) {
        const std::string file = "-demofile=" + demo.string();
        const char* argv[] = {"verdane", mode.c_str(), file.c_str()};
        Fw::SetProcessCommandLine(3, argv);
        command_line_parsed_ = false;
    }
    ~DemoApp() override { Fw::SetProcessCommandLine(0, nullptr); }
    // A player's replay runs on homes of its own that go with it; a test that plays in a
    // fresh home of its own and checks what the replay writes there lets it write there.
    void replay_in_this_home() { replay_in_player_folders_ = true; }
    // The recorded input is played to its end.
    bool played_to_the_end() const { return demo_header_needed_ && demo_buffer_.AtEnd(); }
};

// Runs the application from its start to its end as the program's main does; its exit code.
template <typename Application>
int run_to_the_end(std::unique_ptr<Application> owned) {
    TestApp* app = owned.get();
    kolta::verdane::RunHooks hooks;
    hooks.run = [app](kolta::verdane::App&) { app->Start(); };
    return kolta::verdane::run_game(std::move(owned), hooks);
}

// The game's application opened on the start level of the engine's sample scenario, in the
// test's process, watched frame by frame. The run is the same every time: the scripted
// clock moves one frame period per frame, and before each frame the application waits (on
// the wall clock, up to a generous cap) until the game's worker threads are done, so that
// their work always lands in the same frame. name: its configuration file's.
class PlayedApp : public ScriptedPlatform, public kolta::verdane::App {
public:
    PlayedApp(const std::filesystem::path& game_folder, const std::string& name) {
        SetClock(&clock);
        SetWindowSystem(&windows);
        SetSettingsStore(&store);
        // Sounds and music play on the scripted clock: a track that ended on the wall clock
        // would start the next one's fade in another frame from run to run, and a fading
        // screen is not at rest, which sets how long the frames are.
        const auto silent = [this] {
            return std::shared_ptr<platform::SoundDevice>(platform::create_silent_sound_device(clock));
        };
        SetSoundDeviceOpener(silent);
        Fw::SetAudioLibraryDeviceOpener(silent);
        command_line_parsed_ = true;
        // A game started beside the test holds the game's single-instance lock.
        product_name_ = std::string(kolta::verdane::kProductName) + "Played" + std::to_string(::getpid());
        set_config_name(name + "_" + std::to_string(::getpid()));
        // The application moved into the program's folder; the game's data lie in its own.
        std::filesystem::current_path(game_folder);
    }
    ~PlayedApp() override { Fw::SetAudioLibraryDeviceOpener({}); }
    bool ChangeDirHook() override { return true; }
    bool UpdateApp() override {
        settle();
        return kolta::verdane::App::UpdateApp();
    }
    void UpdateFrames() override {
        kolta::verdane::App::UpdateFrames();
        // The shut-down's last frame has no screens left.
        if (on_frame && !IsShutDown() && game_screen_system()) on_frame();
    }
    bool can_close() override {
        const bool closes = kolta::verdane::App::can_close();
        if (on_close) on_close(closes);
        return closes;
    }
    // What the test subscribed goes before the session does.
    void ShutdownHook() override {
        watch.reset();
        kolta::verdane::App::ShutdownHook();
    }

    void post(uint32_t message, uint64_t wparam = 0, int64_t lparam = 0) {
        windows.post_message(platform::Message{GetMainWindow(), message, wparam, lparam});
    }
    kolta::fw_game::lw_engine::BrevinorGameSession* session() {
        auto* system = game_screen_system();
        return system ? dynamic_cast<kolta::fw_game::lw_engine::BrevinorGameSession*>(system->session().get()) : nullptr;
    }
    kolta::fw_game::lw_engine::Quillmere3Game* game() {
        auto* owner = session();
        return owner ? dynamic_cast<kolta::fw_game::lw_engine::Quillmere3Game*>(owner->game().get()) : nullptr;
    }
    kolta::fw_game::lw_engine::BrevinorScene* scene() {
        auto* played = game();
        return played ? dynamic_cast<kolta::fw_game::lw_engine::BrevinorScene*>(played->current_scene().get()) : nullptr;
    }
    // The scene is current, its objects loaded and no scene change under way.
    bool ready() {
        auto* played = game();
        return scene() && kolta::fw_game::lw_engine::resources_idle() && !played->is_loading_scene() &&
               !played->is_changing_scene();
    }
    // The game screen is the one on top: the start's logos have gone.
    bool game_on_top() {
        auto* system = game_screen_system();
        return system && system->game_screen() && system->top().get() == system->game_screen().get();
    }

    std::function<void()> on_frame;
    std::function<void(bool)> on_close;
    std::unique_ptr<kolta::fw_game::logic::ActionSubscriptions> watch;
    int settle_timeouts = 0;

private:
    // The worker threads' state: resources loading, a scene loading behind a change and
    // the next scenes being prepared. The loading thread's end arrives as a posted action,
    // handed on here as the session's next update would.
    bool busy() {
        if (!kolta::fw_game::lw_engine::resources_idle()) return true;
        auto* played = game();
        if (!played) return false;
        if (played->is_loading_scene()) {
            session()->action_dispatcher().dispatch_posted();
            if (played->is_loading_scene()) return true;
        }
        for (const auto& [name, preparer] : played->scene_preparers())
            if (preparer->is_running() && !preparer->is_ready() && !given_up_.count(preparer.get())) return true;
        return false;
    }
    void settle() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (busy()) {
            if (std::chrono::steady_clock::now() > deadline) {
                ++settle_timeouts;
                // A preparer that never gets ready is not waited for again.
                if (auto* played = game())
                    for (const auto& [name, preparer] : played->scene_preparers()) given_up_.insert(preparer.get());
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::set<const void*> given_up_;
};

// At a first start the new user screen asks for a profile: the name is typed and Enter
// pressed, as the player's keyboard gives them. True while that is under way.
inline bool answer_new_user(TestApp& app, const std::wstring& name, bool& typed) {
    if (app.top_name() != kolta::verdane::kNewUserScreenName || !app.screens()->is_idle()) return false;
    if (typed) return true;
    for (wchar_t c : name) app.post(platform::WM_CHAR, uint64_t(c));
    app.post(platform::WM_KEYDOWN, 13);
    typed = true;
    return true;
}

// The mouse moved to a point of the window and clicked there by a person's hand: press and
// release come frames after the move and apart (TestApp::hand_click).
inline void click_at(TestApp& app, int x, int y) { app.hand_click(x, y); }

// A click in the middle of the control.
inline void click_on(TestApp& app, const kolta::fw::Control& control) {
    const auto at = control.get_absolute_position();
    const auto size = control.get_dimensions();
    click_at(app, at.x + size.width / 2, at.y + size.height / 2);
}


}  // namespace verdane_game_fakes
