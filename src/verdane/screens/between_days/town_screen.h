#pragma once
// The town of the current location, the place between farm days. From the town the
// player walks to the global map (its button or the exit area of the town picture),
// opens the farm shop, or talks to a character that holds quests. The screen drives the
// location's between-days flow: once the farm shop asks for a day it calls its start-day
// function (the map pushes the game screen over the town); when it is on top again after
// the day it calls its day-done function and sends the player to the bouquets screen
// when the farm has something to sell, else to the farm shop. While the player idles in
// the town during the first 14 days, the tutorial "go_to_farm_tutor" reminds of the farm
// shop every 10 seconds. Scripts reach the screen through the Lua global
// "g_town_screen". The farm shop, the bouquets screen and the quest choice are built by
// the makers registered with set_town_screen_openers. The town's pictures are its
// resource group "town_" + location: the farm loading screen shows while it loads, and
// the town's buttons are built once it is in. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "verdane/scripting/script_faces.h"
#include "verdane/screens/base/vd_basic_screen.h"

namespace Fw {
class Graphics;
}
namespace kolta::fw {
class Control;
class PropertyControlHolder;
}  // namespace kolta::fw
namespace kolta::fw::properties_quests {
class PropertiesBaseQuest;
}

namespace kolta::verdane {

class AmbientAudioPlayer;
class Game;
class QuestHolderControl;
class ScreenHost;
class SimpleTown;
class VisualObject;
class Town;
class VDA3DButtonSpot;
class VDStringButton;
class VDUniversalSpotButton;

inline constexpr const char* kTownScreenName = "town_screen";
inline constexpr const char* kGoToFarmTutorial = "go_to_farm_tutor";
// After this day the go-to-farm reminder stays quiet.
inline constexpr int kGoToFarmReminderLastDay = 14;

// The screens the town opens that are built elsewhere; an empty maker opens nothing.
struct TownScreenOpeners {
    // The farm shop, with the function it calls to start the day.
    std::function<std::shared_ptr<screens::Screen>(std::shared_ptr<ScreenHost> host, std::function<void()> start_day)>
        farm_shop;
    // Whether the player left that farm shop for the town (the day's decision is then
    // dropped once).
    std::function<bool(const screens::Screen& farm_shop)> left_to_town;
    // The bouquets screen of the game's current farm.
    std::function<std::shared_ptr<screens::Screen>(std::shared_ptr<ScreenHost> host)> bouquets;
    // The choice among a character's quests; the choice is carried out by that screen.
    std::function<std::shared_ptr<screens::Screen>(std::shared_ptr<ScreenHost> host,
                                                   std::vector<fw::properties_quests::PropertiesBaseQuest*> quests,
                                                   const std::string& location)>
        select_quest;
};
// Draws the objects in ascending order of their cached depth keys, equal keys in the order
// given (a stable sort); the order is left in the vector.
void draw_in_depth_order(std::vector<VisualObject*>& objects, Fw::Graphics& g);

// Replaces the makers; each screen module fills in its own and keeps the others, so
// read them with town_screen_openers() first.
void set_town_screen_openers(TownScreenOpeners openers);
const TownScreenOpeners& town_screen_openers();

class TownScreen : public VDBasicScreen, public TownScreenScript {
public:
    TownScreen(std::shared_ptr<ScreenHost> host, std::function<void()> start_day, std::function<void()> day_done);
    ~TownScreen() override;

    // The global map's marks after a load.
    void skip_next_refresh() { skip_next_refresh_ = true; }
    void check_day_end(bool check) { day_end_check_ = check; }
    // The farm shop's start-day callback.
    void request_start_day();

    // The town's group has loaded: its buttons are built, then its first refresh (the one
    // a change of location skips); the groups of the farm shop and the farm day are asked
    // for in the background.
    void on_resources_ready() override;
    // Off the stack: the buttons go, and the unloads of the town's group, the farm shop's
    // ("shop_" + location) and the farm day's (the location) are queued.
    void on_popped() override;
    void on_focus() override;
    void on_calculate() override;
    void on_escape() override;

    void go_to_global_map();
    void go_to_farm_shop();
    void go_to_bouquets();
    void refresh();
    // A click on the character of that name.
    void on_quest_holder_click(const std::string& name);
    // Whether the farm has anything to put into bouquets.
    bool can_make_bouquets() const;

    // How a character's quests stand towards the town's tasks.
    enum class QuestTask { ready, unfinished, none };
    // The quest a click on a character takes up: a lone quest at once, else the first
    // whose task can be completed now or that belongs to no task; -1 when every quest
    // waits on an unfinished task (the player chooses) or there is none.
    static int holder_quest_choice(const std::vector<QuestTask>& quests);

    // Script face: the large quest holder, if there is one.
    bool large_quest_holder() override { return large_holder_ != nullptr; }
    bool large_quest_full_showed() const override;
    bool large_quest_on_top_screen() const override;
    math::Point2<int> large_quest_holder_position() const override;
    math::Dimensions2<int> large_quest_holder_dimensions() const override;

    // The town picture, then the characters and the town's decorations in depth order.
    void draw(Fw::Graphics* g) override;
    // A small holder for every character the town's quests name now, in the town's order.
    void sync_quest_holders();
    // The town's quests run once more and register their holders anew.
    void update_quests();
    // The one character with something to say stands in front as the large holder.
    void update_large_quest_holder();
    const std::vector<std::shared_ptr<QuestHolderControl>>& quest_holders() const { return holders_; }
    const std::shared_ptr<QuestHolderControl>& large_holder() const { return large_holder_; }
    const std::shared_ptr<QuestHolderControl>& talker() const { return talker_; }

    bool day_started() const { return day_started_; }
    bool day_end_check_pending() const { return day_end_check_; }
    float reminder_timer() const { return reminder_timer_; }
    // A press anywhere in the town restarts the reminder's wait.
    void restart_reminder();
    void update_reminder(float seconds);
    const std::shared_ptr<screens::Screen>& farm_shop_screen() const { return farm_shop_screen_; }
    const std::shared_ptr<screens::Screen>& select_quest_screen() const { return select_quest_screen_; }
    // The buttons, null while the town's group loads and once the town left the stack.
    VDUniversalSpotButton* farm_shop_button() const { return farm_shop_button_.get(); }
    // Plays on the farm-shop button while it is enabled and no large holder stands.
    VDA3DButtonSpot* farm_shop_active_spot() const { return farm_shop_active_.get(); }
    VDStringButton* to_global_map_button() const { return to_global_map_button_.get(); }
    fw::Control& exit_area() const { return *exit_area_; }
    AmbientAudioPlayer* ambient_player() const { return ambient_player_.get(); }

private:
    class InputHandler;

    std::string town_group() const;
    void build_buttons();
    void release_buttons();
    void decide_day_end();
    // The quest dialog on top shows a page with an animation that wants nothing drawn
    // under it.
    bool dialog_covers_town() const;
    void push_bouquets();
    bool farm_enabled() const;
    QuestTask quest_task(fw::properties_quests::PropertiesBaseQuest& quest) const;
    bool task_ready() const;

    std::shared_ptr<ScreenHost> host_;
    Game* game_ = nullptr;
    // The game owns its towns and may go first when the application shuts down.
    SimpleTown* town() const { return town_.lock().get(); }
    std::weak_ptr<SimpleTown> town_;
    std::string location_;
    std::function<void()> start_day_;
    std::function<void()> day_done_;
    bool day_started_ = false;
    bool start_day_requested_ = false;
    bool day_end_check_ = false;
    bool skip_next_refresh_ = false;
    float reminder_period_ = 10.0f;
    float reminder_timer_ = 10.0f;
    std::shared_ptr<fw::Control> exit_area_;
    std::shared_ptr<fw::PropertyControlHolder> exit_area_holder_;
    std::shared_ptr<InputHandler> input_handler_;
    std::shared_ptr<VDStringButton> to_global_map_button_;
    std::shared_ptr<VDUniversalSpotButton> farm_shop_button_;
    std::shared_ptr<VDA3DButtonSpot> farm_shop_active_;
    std::shared_ptr<screens::Screen> farm_shop_screen_;
    std::shared_ptr<screens::Screen> select_quest_screen_;
    std::shared_ptr<screens::Screen> game_menu_screen_;
    std::vector<std::shared_ptr<QuestHolderControl>> holders_;
    std::shared_ptr<QuestHolderControl> large_holder_;
    std::shared_ptr<QuestHolderControl> talker_;
    std::shared_ptr<QuestHolderControl> replaced_;
    // Holders dropped while an event may still be on its way through them; released on
    // the next update.
    std::vector<std::shared_ptr<QuestHolderControl>> retired_;
    bool deferred_large_holder_ = false;
    float frame_seconds_ = 0.0f;
    // Hidden while a quest dialog's page shows an animation that nothing is drawn under.
    bool hidden_under_dialog_ = false;
    // The town's sounds; never stopped here, they end with the screen.
    std::unique_ptr<AmbientAudioPlayer> ambient_player_;
};

}  // namespace kolta::verdane
