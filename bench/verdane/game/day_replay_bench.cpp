// The recorded first farm day of a new game (the demo kept with the tests) played back
// with "-play" at full speed on the scripted platform, in a fresh home folder, beside the
// same number of frames of an empty screen: the framework's bare loop on the same platform,
// its window and software device made the same way, the quickest of ten runs. ms_a_frame
// and anchor_ms_a_frame are each one's milliseconds an update frame; x_anchor, the game's
// time over the bare loop's; frames, the update frames the replay ran.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "framework/fw_app_base.h"
#include "framework/paks/pak_interface.h"
#include "kolta/config/app_config.h"
#include "platform/fakes.h"
#include "verdane/game/fakes.h"
#include "verdane/game/startup/game_main.h"
#include "verdane/registrations.h"

namespace {

namespace fs = std::filesystem;

// The framework's application with nothing on its screen.
class BareApp : public verdane_game_fakes::ScriptedPlatform, public Fw::FwAppBase {
public:
    BareApp() {
        SetClock(&clock);
        SetWindowSystem(&windows);
        SetSettingsStore(&store);
        product_name_ = "DayReplayBare" + std::to_string(::getpid());
        command_line_parsed_ = true;
    }
    bool ChangeDirHook() override { return true; }
};

// A fresh home folder for one run, the XDG folders pointed into it.
class FreshHome {
public:
    FreshHome() {
        std::string pattern = (fs::temp_directory_path() / "vd_replay_XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"}) setenv(name, path_.c_str(), 1);
    }
    ~FreshHome() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Plays the demo through; the updates the game ran.
int replay(const fs::path& game_folder, const fs::path& kept_demo) {
    FreshHome home;
    const fs::path demo = home.path() / "day_1.dmo";
    std::error_code error;
    fs::copy_file(kept_demo, demo, error);
    if (error) return 0;
    auto owned = std::make_unique<verdane_game_fakes::DemoApp>(game_folder, "-play", demo);
    verdane_game_fakes::DemoApp* app = owned.get();
    int updates = 0;
    bool closing = false;
    // The playback's end ends the run; a frame after it, should one come, closes the window.
    app->on_frame = [&] {
        if (closing) return;
        updates = app->GetUpdateCount();
        if (app->IsPlayingDemo()) return;
        closing = true;
        app->post(platform::WM_CLOSE);
    };
    kolta::verdane::RunHooks hooks;
    hooks.run = [app](kolta::verdane::App&) { app->Start(); };
    kolta::verdane::run_game(std::move(owned), hooks);
    return updates;
}

void BM_RecordedDayReplay(benchmark::State& state) {
    const fs::path game_folder = fs::path(KOLTA_BUILD_DIR) / "game";
    const fs::path kept_demo = fs::path(KOLTA_TEST_DATA_DIR) / "verdane" / "day_demo" / "day_1.dmo";
    if (!fs::exists(kept_demo) || !fs::exists(game_folder / "xml.pak")) {
        state.SkipWithError("no kept demo or no built game data");
        return;
    }
    const fs::path work = fs::current_path();
    kolta::verdane::register_libraries();
    kolta::fw::set_app_dt_default(0.01f);
    if (!GlobalPakInterface().MountPak((game_folder / "xml.pak").string())) {
        state.SkipWithError("the game's xml.pak does not mount");
        return;
    }
    const auto now = [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); };
    int updates = 0;
    double played = 0;
    for (auto _ : state) {
        const double start = now();
        updates = replay(game_folder, kept_demo);
        played = now() - start;
        state.SetIterationTime(played);
    }
    // The anchor: the bare loop's quickest of ten runs of as many updates, which a busy
    // machine slows less often than it slows one run.
    double bare = 0;
    for (int repeat = 0; repeat < 10 && updates > 0; ++repeat) {
        // Made, run and taken down in a home of its own, as the replay is.
        const double start = now();
        {
            FreshHome home;
            BareApp app;
            app.Init();
            // An update a frame, as the replay's loop runs them; a loop that stops updating
            // still ends.
            for (int frame = 0; app.GetUpdateCount() < updates && frame < 4 * updates; ++frame) app.UpdateApp();
        }
        const double took = now() - start;
        if (repeat == 0 || took < bare) bare = took;
    }
    GlobalPakInterface().UnmountAll();
    fs::current_path(work);
    state.counters["frames"] = updates;
    state.counters["ms_a_frame"] = updates > 0 ? played * 1000.0 / updates : 0;
    state.counters["anchor_ms_a_frame"] = updates > 0 ? bare * 1000.0 / updates : 0;
    state.counters["x_anchor"] = bare > 0 ? played / bare : 0;
}
BENCHMARK(BM_RecordedDayReplay)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

}  // namespace
