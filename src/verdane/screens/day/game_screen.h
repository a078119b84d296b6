#pragma once
// The farm day: the screen on which the player works the current farm of the current
// location. The farm attaches its field, HUD panels and weather to the screen's root
// control; the screen adds an input handler (the space bar asks for the pause) and an
// updater control that runs the day while the screen is on top: the place's ambient
// sounds, the HUD's menu request, the farm, pending plant upgrades and skill-up notes,
// and at the day's end the continue-day panel. Escape opens the game menu. While the
// screen is on top the design-mode editor offers the farm's ridge, obstacle and
// capacity-building rectangles, and the day stands still while the editor is open. Main
// thread only.
#include <list>
#include <memory>
#include <set>
#include <string>

#include "kolta/fw/gui/controls/control.h"
#include "verdane/hud/skill_up_control.h"
#include "verdane/screens/base/push_screen_effects.h"
#include "verdane/screens/day/continue_day_screen.h"
#include "verdane/screens/base/vd_basic_screen.h"

namespace kolta::verdane {

class AmbientAudioPlayer;
class Farm;
class Game;
class GameMenuScreen;
class ScreenHost;
class UpgradeVegetationScreen;

inline constexpr const char* kGameScreenName = "game_screen";
inline constexpr const char* kGameScreenLayout = "root/game_screen";
inline constexpr const char* kGameMusicList = "data/music/game_list.txt";
inline constexpr const char* kFullFarmCounter = "no_lose_vegetations_on_full_farm";

class GameScreen : public VDBasicScreen {
public:
    static constexpr float kEffectTime = 0.2f;
    static constexpr int kSpaceKey = 32;
    // The HUD's item stat panel while the farm day shows.
    static constexpr int kStatPanelMode = 2;

    // Takes every key press; one that no other control processed asks for the pause
    // when it is the space bar.
    class InputHandler : public fw::Control {
    public:
        InputHandler(fw::Control& parent, ScreenHost& host);
        fw::VotingResult catch_event(const fw::events::Event& event) override;
        fw::HandlingResult process_event(const fw::events::Event& event) override;

    private:
        ScreenHost& host_;
    };

    // Runs the screen's per-frame logic.
    class Updater : public fw::Control {
    public:
        Updater(fw::Control& parent, GameScreen& screen);
        void on_update(float seconds) override;

    private:
        GameScreen& screen_;
    };

    // The note of a skill that grew: the HUD's framed sheet with the skill's progress.
    using SkillUpControl = verdane::SkillUpControl;

    // The running game and its current farm are taken here; the pause asked for before
    // the screen existed comes back once it has drawn.
    explicit GameScreen(std::shared_ptr<ScreenHost> host);
    ~GameScreen() override;

    void open_game_menu();

    // Hooks of the screen stack.
    void on_popped() override;
    void on_activate() override;
    void on_focus() override;
    void on_unfocus() override;
    void on_resources_ready() override;
    void collect_resource_groups(std::set<std::string>& groups) override;
    void on_escape() override { open_game_menu(); }
    void draw(Fw::Graphics* g) override;
    fw::ScreenEffect* make_open_effect() override { return &effect_; }

    // One frame of the day (the updater's).
    void update_frame(float seconds);

    Farm* farm() const { return farm_; }
    bool day_ended() const { return day_ended_; }
    bool drawn() const { return drawn_; }
    const std::shared_ptr<ContinueDayScreen>& continue_day_screen() const { return continue_day_screen_; }
    const std::shared_ptr<GameMenuScreen>& game_menu_screen() const { return game_menu_screen_; }
    const std::shared_ptr<UpgradeVegetationScreen>& upgrade_screen() const { return upgrade_screen_; }
    const std::list<std::shared_ptr<SkillUpControl>>& skill_up_notes() const { return skill_up_notes_; }
    AmbientAudioPlayer* ambient() const { return ambient_.get(); }

private:
    void check_pause();
    void update_skill_up_notes(float seconds);
    void offer_bug_tip();
    void end_day();
    void count_full_farm_day();
    void release_kept_screens();
    // The day's counts as they are now; the summary is the difference to the day's start.
    struct DayCounts {
        int day = 0;
        int stored = 0;   // fruit in the storage
        int planted = 0;  // ridges with a plant
        int dried = 0;    // plants dried up so far
        int dried_back = 0;  // plants dried back to a lesser kind so far
        int money = 0;
        int experience = 0;
    };
    DayCounts day_counts() const;

    std::shared_ptr<ScreenHost> host_;
    Game* game_ = nullptr;
    Farm* farm_ = nullptr;
    bool pause_pending_ = false;
    bool day_ended_ = false;
    std::shared_ptr<ContinueDayScreen> continue_day_screen_;
    std::shared_ptr<UpgradeVegetationScreen> upgrade_screen_;
    std::shared_ptr<GameMenuScreen> game_menu_screen_;
    std::list<std::shared_ptr<SkillUpControl>> skill_up_notes_;
    std::unique_ptr<InputHandler> input_handler_;
    FaderPushScreenEffect effect_;
    std::unique_ptr<Updater> updater_;
    bool drawn_ = false;
    DayCounts day_start_;
    // On top, the screen offers the farm's rectangles to the design-mode editor.
    bool offering_rectangles_ = false;
    std::unique_ptr<AmbientAudioPlayer> ambient_;
};

}  // namespace kolta::verdane
