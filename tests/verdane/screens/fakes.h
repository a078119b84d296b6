#pragma once
// The harness of the farm screens' tests: a real farm screen system over a framework
// application of 1024 x 768 with 10 ms frames, the common and language property databases
// and the skin written by the test, the farm's resources in memory (a box font for every
// text), the usage events the screens post, every frame's picture on demand, the crt
// random numbers seeded by the test, and a fake host standing for the application and
// session, with a fake game.
//
// Use: derive a fixture from screens_test::FarmScreenTest (an own SetUp calls its first),
// write the layout with use_layout(common, lang, texts) before building screens, build a
// screen with host(), push it through system(), then frame(), run(seconds), key(code),
// click(x, y), picture() and posted(). Pictures are drawn in memory: what is drawn from a
// render target (the fades' pictures) stays empty, so a fade is read from its effect.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/fw_app_base.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/widgets/widget_manager.h"
#include "kolta/crt_rand.h"
#include "kolta/fw/dialogs/button_with_spots.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/web_statistics.h"
#include "kolta/screens/screen_system.h"
#include "verdane/farm/fakes.h"
#include "verdane/game/app/cursor_manager.h"
#include "verdane/game/app/farm_screen_system.h"
#include "verdane/game/app/shutdown_callbacks.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/widgets/fakes.h"

namespace screens_test {

using kolta::verdane::FarmScreenSystem;

// The tutorial as the screens ask it.
class FakeTutorial : public kolta::verdane::TutorialQueries {
public:
    bool dialog_running() const override { return dialog; }
    bool has_queued_tutorials() const override { return queued; }
    bool dialog = false;
    bool queued = false;
};

// The application and session as far as the screens see them.
class FakeScreenHost : public kolta::verdane::ScreenHost {
public:
    kolta::screens::ScreenSystem* screen_system() override { return system; }
    int width() const override { return 1024; }
    int height() const override { return 768; }
    bool focus_lost() const override { return lost; }
    void set_focus_lost(bool value) override { lost = value; }
    int add_shutdown_callback(std::function<void()> callback) override { return callbacks.add(std::move(callback)); }
    void remove_shutdown_callback(int id) override { callbacks.remove(id); }
    kolta::verdane::Game* game() override { return running; }
    void leave_farm() override {
        ++farm_leaves;
        ScreenHost::leave_farm();
    }
    std::shared_ptr<kolta::verdane::VDResourceManager> resources() override { return manager; }
    const kolta::verdane::TutorialQueries& tutorial() override { return tutorials; }
    void play_music_list(const std::string& path) override { music.push_back(path); }
    std::shared_ptr<kolta::verdane::Vegetation> take_pending_upgrade() override { return std::move(upgrade); }
    std::vector<kolta::verdane::SkillUpNote> take_skill_up_notes() override { return std::move(skill_notes); }
    kolta::verdane::CharacterSkills* skills() override { return character_skills; }
    bool leaving() const override { return leave; }
    void set_leaving(bool value) override { leave = value; }
    int pending_game_slot() const override { return pending_slot; }
    bool save_game() override {
        ++saves;
        return save_result;
    }
    void set_saved_before_leaving(bool saved) override { saved_before_leaving = saved; }
    void return_to_main_menu() override { ++main_menu_returns; }
    void show_saved_message() override { ++saved_messages; }
    kolta::verdane::SavedGames* saved_games() override { return store; }
    void set_pending_game_slot(int entry) override {
        kolta::verdane::post_screen_statistics("load_game&slot=" + std::to_string(entry));
        pending_slot = entry;
    }
    void set_pending_challenge_slot(const std::string& challenge, int entry) override {
        kolta::verdane::post_screen_statistics("load_challenge&slot=" + std::to_string(entry));
        pending_challenge = challenge;
        pending_slot = entry;
    }
    bool windowed() const override { return window; }
    void set_music_volume(float volume) override { music_volume = volume; }
    void set_sound_volume(float volume) override { sound_volume = volume; }
    bool music_playing() const override { return playing; }
    void apply_user_options() override { ++applies; }
    void store_user_options() override { ++stores; }
    kolta::verdane::User* user() override { return player; }
    kolta::verdane::TutorialStarter* tutorial_starter() override { return tutorial_steps; }
    std::vector<kolta::verdane::TrophyRoomEntry> trophy_room_entries() override {
        return profile_trophies ? ScreenHost::trophy_room_entries() : trophies;
    }
    // The application's shut-down: the callbacks run.
    void shut_down() { callbacks.run(); }

    kolta::screens::ScreenSystem* system = nullptr;
    kolta::verdane::Game* running = nullptr;
    std::shared_ptr<kolta::verdane::VDResourceManager> manager;
    kolta::verdane::ShutdownCallbacks callbacks;
    bool lost = false;
    int farm_leaves = 0;
    FakeTutorial tutorials;
    std::vector<std::string> music;
    std::shared_ptr<kolta::verdane::Vegetation> upgrade;
    std::vector<kolta::verdane::SkillUpNote> skill_notes;
    kolta::verdane::CharacterSkills* character_skills = nullptr;
    bool leave = false;
    int pending_slot = -1;
    std::string pending_challenge;
    int saves = 0;
    bool save_result = true;
    bool saved_before_leaving = false;
    int main_menu_returns = 0;
    int saved_messages = 0;
    kolta::verdane::SavedGames* store = nullptr;
    bool window = true;
    float music_volume = -1.0f;
    float sound_volume = -1.0f;
    bool playing = true;
    int applies = 0;
    int stores = 0;
    kolta::verdane::User* player = nullptr;
    kolta::verdane::TutorialStarter* tutorial_steps = nullptr;
    std::vector<kolta::verdane::TrophyRoomEntry> trophies;
    // Set: the trophies come from the player's profile, as in the running game.
    bool profile_trophies = false;
};

// The framework application of the frames: its size, frame period and widget manager.
class HarnessApp : public Fw::FwAppBase {
public:
    HarnessApp() {
        width_ = 1024;
        height_ = 768;
        frame_period_ = 10;
        current_frame_length_ = 10;
    }
};

class FarmScreenTest : public ::testing::Test {
protected:
    static constexpr float kFrameSeconds = 0.01f;

    void SetUp() override {
        scratch_ = std::make_unique<gui_test::Scratch>("screens");
        app_ = std::make_unique<HarnessApp>();
        resources.font = std::make_shared<gui_test::BoxFont>();
        manager_ = resources.manager();
        cursors_ = std::make_unique<kolta::verdane::CursorManager>(cursor_host_, *manager_);
        kolta::verdane::SystemCursorPort port;
        port.mouse_position = [](int& x, int& y) {
            x = 0;
            y = 0;
            return false;
        };
        port.client_size = [](int& w, int& h) {
            w = 1024;
            h = 768;
            return true;
        };
        port.show_cursor = [](bool) {};
        port.property_window_active = [] { return false; };
        system_ = std::make_unique<FarmScreenSystem>(nullptr, *cursors_, port, app_->GetWidgetManager());
        host_ = std::make_shared<FakeScreenHost>();
        host_->system = system_.get();
        host_->manager = manager_;
        kolta::verdane::set_screen_statistics(&statistics_);
        statistics_.set_enabled(true);
        kept_screen_ = kolta::fw::screen_dimensions();
        kolta::fw::set_screen_dimensions(1024, 768);
        seed(1);
        use_layout("<root/>", "<root/>", "<root/>");
    }
    // Here rather than in TearDown: the screens a fixture keeps go first, while the
    // application and its widget manager still live.
    ~FarmScreenTest() override {
        if (system_) system_->clear();
        system_.reset();
        host_.reset();
        game_.reset();
        layout_skins_.reset();
        databases_.reset();
        kolta::verdane::set_screen_statistics(nullptr);
        cursors_.reset();
        manager_.reset();
        app_.reset();
        scratch_.reset();
        kolta::fw::set_screen_dimensions(kept_screen_.width, kept_screen_.height);
    }

    // The property databases and the skin, each text a whole "<root>...</root>": the
    // databases hold the layout, texts the skin's texts (as "root/button/ok/@label"),
    // skin the skin's values and common_skin those shared by every language (the frames'
    // edges).
    void use_layout(const std::string& common, const std::string& lang, const std::string& texts,
                    const std::string& skin = std::string(), const std::string& common_skin = std::string()) {
        layout_skins_.reset();
        databases_.reset();
        databases_ = std::make_unique<gui_test::PropertyDatabases>(*scratch_, common, lang);
        layout_skins_ = std::make_unique<gui_test::Skins>(*scratch_, skin, texts, common_skin);
    }
    void seed(unsigned value) { kolta::crt_srand(value); }
    // One more property database (a location's) from its text, after use_layout.
    void add_database(const std::string& id, const std::string& xml) {
        databases_->selecter().register_property_manager(id, scratch_->write(id + ".xml", xml));
    }

    gui_test::PropertyDatabases& databases() { return *databases_; }
    gui_test::Scratch& scratch() { return *scratch_; }
    FakeScreenHost& fake_host() { return *host_; }
    std::shared_ptr<kolta::verdane::ScreenHost> host() { return host_; }
    FarmScreenSystem& system() { return *system_; }
    Fw::WidgetManager& widgets() { return *app_->GetWidgetManager(); }
    // A running game, made on first use and handed to the host.
    farm_fakes::FakeGame& game() {
        if (!game_) {
            game_ = std::make_unique<farm_fakes::FakeGame>();
            host_->running = game_.get();
        }
        return *game_;
    }

    // One 10 ms frame: the screen commands and screens, then the widgets.
    void frame() {
        system_->calculate();
        widgets().UpdateFrame();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    void run(float seconds) { frames(static_cast<int>(std::lround(seconds / kFrameSeconds))); }
    void key(int code) {
        widgets().KeyDown(code);
        widgets().KeyUp(code);
    }
    void press(int x, int y) {
        widgets().MouseMove(x, y);
        widgets().MouseDown(x, y, 1);
    }
    void release(int x, int y) { widgets().MouseUp(x, y, 1); }
    void click(int x, int y) {
        press(x, y);
        release(x, y);
    }
    // A spot button without pictures has no size: it gets the size and takes clicks over
    // its whole rectangle.
    static void make_clickable(kolta::fw_game::gui::ButtonWithSpots& button, int width, int height) {
        button.set_dimensions({width, height});
        button.set_use_rect_for_input(true);
    }
    // The window as drawn now, over black.
    std::unique_ptr<Fw::MemoryImage> picture() {
        auto image = std::make_unique<Fw::MemoryImage>();
        image->Create(1024, 768);
        Fw::Graphics g(image.get());
        widgets().DrawWidgetsTo(&g);
        return image;
    }
    static std::uint32_t pixel(Fw::MemoryImage& image, int x, int y) {
        return image.GetBits()[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.GetWidth()) +
                               static_cast<std::size_t>(x)];
    }
    // The usage events posted since the test began, without the session prefix.
    std::vector<std::string> posted() const {
        std::vector<std::string> texts;
        for (const auto& line : statistics_.queue()) {
            const auto at = line.find("value=");
            texts.push_back(at == std::string::npos ? line : line.substr(at + 6));
        }
        return texts;
    }
    std::string top_name() const {
        const auto top = system_->top();
        return top ? top->name() : std::string();
    }

    // Pictures, animations and the font the screens find, by resource name.
    widgets_test::Resources resources;

private:
    struct CursorHost : kolta::verdane::CursorHost {
        int number = 0;
        int framework_cursor() const override { return number; }
        void set_framework_cursor(int n) override { number = n; }
        bool left_button_down() const override { return false; }
        void push_group(const std::string&) override {}
        void pop_group() override {}
        void unload_group(const std::string&) override {}
    };

    std::unique_ptr<gui_test::Scratch> scratch_;
    std::unique_ptr<HarnessApp> app_;
    std::shared_ptr<kolta::verdane::VDResourceManager> manager_;
    CursorHost cursor_host_;
    std::unique_ptr<kolta::verdane::CursorManager> cursors_;
    std::unique_ptr<FarmScreenSystem> system_;
    std::shared_ptr<FakeScreenHost> host_;
    std::unique_ptr<farm_fakes::FakeGame> game_;
    std::unique_ptr<gui_test::PropertyDatabases> databases_;
    std::unique_ptr<gui_test::Skins> layout_skins_;
    kolta::fw::WebStatistics statistics_;
    kolta::math::Dimensions2<int> kept_screen_;
};

}  // namespace screens_test
