// The engine showcase as a player meets it, in this process: the game's application on the
// scripted window system with "debug/@play_samples" set, whose test screen stands over the
// way-walk game. Its pages turn by the window's page keys, as docs/showcase.md says, so every
// page, the farm widgets' among them, can be reached.
#include "verdane/game/app/verdane_app.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fw_game/gui/game_screen_system.h"
#include "platform/virtual_keys.h"
#include "platform/win_messages.h"
#include "verdane/game/fakes.h"
#include "verdane/samples/test_screen/panels_screen.h"
#include "verdane/samples/test_screen/test_screen.h"

namespace {

using verdane_game_fakes::PlayedApp;

class ShowcasePagesTest : public verdane_game_fakes::GameFolderTest {
protected:
    void TearDown() override {
        app_.reset();
        GameFolderTest::TearDown();
    }
    std::unique_ptr<PlayedApp> app_;
};

TEST_F(ShowcasePagesTest, ThePageKeysTurnTheTestScreensPages) {
    app_ = std::make_unique<PlayedApp>(game_folder_, "showcase_pages");
    PlayedApp& app = *app_;
    ASSERT_NO_FATAL_FAILURE(write_configuration(app.app_config_path(), {{"debug/@play_samples", "1"}}));
    app.Init();
    ASSERT_TRUE(app.IsInitialised());
    kolta::verdane::TestScreen* screen = app.test_screen();
    ASSERT_TRUE(screen);
    const int pages = screen->PageCount();
    ASSERT_GE(pages, 2);

    // Once the panels' screen is on top (the logos gone): Page Down once per
    // page (round to the first), then Page Up; each page as it stands a few frames later.
    const std::vector<int> keys = [&] {
        std::vector<int> pressed(size_t(pages), platform::VK_NEXT);
        pressed.push_back(platform::VK_PRIOR);
        return pressed;
    }();
    std::vector<int> seen;
    int frame = 0, since = 0, top_frames = 0;
    size_t next = 0;
    bool ready = false;
    const auto panels_on_top = [&] {
        auto* system = app.game_screen_system();
        return system && std::dynamic_pointer_cast<kolta::verdane::PanelsScreen>(system->top()) != nullptr;
    };
    app.on_frame = [&] {
        ++frame;
        if (frame > 5000) app.post(platform::WM_CLOSE);
        // The start-up's screens (the logos among them) come and go first: the panels' screen
        // stays on top for a second before the first key.
        if (!ready) {
            top_frames = panels_on_top() ? top_frames + 1 : 0;
            ready = top_frames >= 100;
            return;
        }
        if (++since < 20) return;
        since = 0;
        if (next > 0) seen.push_back(panels_on_top() ? screen->Page() : -1);
        if (next == keys.size()) {
            app.post(platform::WM_CLOSE);
            ++next;
            return;
        }
        if (next > keys.size()) return;
        app.post(platform::WM_KEYDOWN, uint64_t(keys[next]));
        app.post(platform::WM_KEYUP, uint64_t(keys[next]));
        ++next;
    };
    app.Start();
    ASSERT_TRUE(ready) << "the panels' screen never came on top";
    std::vector<int> expected;
    for (int page = 1; page <= pages; ++page) expected.push_back(page % pages);
    expected.push_back(pages - 1);
    EXPECT_EQ(seen, expected) << "Page Down turns to the next page, round to the first; Page Up back";
}

}  // namespace
