#pragma once
// The map of the country: one button per location's town, in the order of the location
// list, each with its four state images ("normal_image", "active_image",
// "selected_image", "disabled_image" under "root/global_map/town_" + location, loaded
// from "data/game/global_map/"). A click on an opened town makes that location current,
// enters its town and pushes the town screen; the town hands the start of a farm day
// back through start_day, which pushes the game screen over the town (a first day of a
// game with the tutorial on shows the first-ridge tutorial there). When the map is
// on top again it releases what it opened and, after a load, rebuilds the player's place
// from the game's place flags. Escape opens the game menu; the button "Back to town"
// ("root/global_map/to_town", shown while the current location's town is open, and
// built only with the language's layout loaded) walks back into the town the player came
// from. Scripts reach the map through
// the Lua global "g_global_map". Main thread only.
//
// Under the buttons lies the country's animation ("data/game/global_map/a3d/
// global_map.a3d") and over every opened town a marker animation ("active.a3d", or
// "active_quest.a3d" while someone in the town has a quest). Each town button has the
// town's name as its tooltip. Once the game has the mark "have_global_shop" the global
// shop's fixed button and a balloon (one of the numbered balloon places, drawn anew at
// every town visit and shown when the map is on top again) open the global shop. The
// "global_map" properties list scripted buttons ("root/gloabl_map_screen/action_buttons",
// "buttons"), each shown while its conditions hold and running its actions on a click;
// their tooltips may name each location's money as "%money_<location>%". The map plays
// its ambient list, shows the money of every location and any trophy just earned.
//
// The map's pictures and animations are its resource group "global_map": what the map
// loads while it is built or on the stack is recorded there, the farm loading screen
// shows while the group loads before the map is first shown, and the group's unload is
// queued when the map leaves the stack. The pictures stay with the controls that hold
// them: an unload frees only what nothing holds any more.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "verdane/scripting/script_faces.h"
#include "verdane/screens/base/vd_basic_screen.h"

namespace kolta::fw {
class FwPropertyHolder;
class ImagePushButton;
class PropertyControlHolder;
}  // namespace kolta::fw
namespace kolta::fw::a3d {
class AnimationRender;
}

namespace kolta::verdane {

class AmbientAudioPlayer;
class Farm;
class Game;
class GlobalMapActionButton;
class GlobalShopButton;
class ScreenHost;
class TownScreen;
class VDStringButton;
class VDUniversalSpotButton;

inline constexpr const char* kGlobalMapScreenName = "global_map_screen";
// The resource group of the map's pictures and animations.
inline constexpr const char* kGlobalMapGroup = "global_map";
// With the game's mark "tutorial_enabled", the first farm day shows this tutorial step
// once over the game screen, aimed at the centre of the farm's first ridge.
inline constexpr const char* kFirstDayTutorial = "first_ridge";
// With this mark the map shows the global shop's button and balloon.
inline constexpr const char* kGlobalShopMark = "have_global_shop";
inline constexpr const char* kGlobalMapBackground = "data/game/global_map/a3d/global_map.a3d";
inline constexpr const char* kGlobalMapMarker = "data/game/global_map/a3d/active.a3d";
inline constexpr const char* kGlobalMapQuestMarker = "data/game/global_map/a3d/active_quest.a3d";

class GlobalMapScreen : public VDBasicScreen, public GlobalMapScreenScript {
public:
    struct LocData {
        std::string location;
        std::shared_ptr<fw::ImagePushButton> button;
        std::shared_ptr<fw::PropertyControlHolder> holder;
    };

    // The towns of the game's location list.
    explicit GlobalMapScreen(std::shared_ptr<ScreenHost> host);
    // The towns of these locations, in this order.
    GlobalMapScreen(std::shared_ptr<ScreenHost> host, const std::vector<std::string>& locations);
    ~GlobalMapScreen() override;

    void on_focus() override;
    // Leaving the stack, the map queues the unload of its group.
    void on_popped() override;
    // The animations go while the map is covered; the next update loads them again.
    void on_unfocus() override;
    void on_calculate() override;
    void on_escape() override;
    // The country, then a marker over every opened town.
    void draw(Fw::Graphics* g) override;

    // Script face.
    int towns_count() override { return static_cast<int>(locations_.size()); }
    // The centre of the town button in screen coordinates; (0, 0) past the list.
    math::Point2<int> town_center_position(int index) override;

    // A click on a town's button.
    void go_to_location(const std::string& location);
    // The town's start of a farm day: enters the farm, readies its day unless the last
    // day's end did, pushes the game screen and advances the game's day.
    void start_day();
    // The town's end of the day screen.
    void release_game_screen() { game_screen_.reset(); }
    // Enables the button of every opened town and disables the others.
    void refresh_towns();
    // Makes the scripted buttons of the ";"-list anew.
    void build_action_buttons(const std::string& list);
    // Shows each scripted button while its conditions hold.
    void show_action_buttons();
    // A new balloon at a random numbered place, attached once the map is on top again.
    void new_balloon();
    void open_global_shop();
    // The centre of the current balloon in screen coordinates; (0, 0) without one.
    math::Point2<int> global_shop_button_center() const;

    const std::vector<LocData>& locations() const { return locations_; }
    const std::shared_ptr<TownScreen>& town_screen() const { return town_screen_; }
    const std::shared_ptr<screens::Screen>& game_screen() const { return game_screen_; }
    const std::shared_ptr<screens::Screen>& global_shop_screen() const { return global_shop_screen_; }
    VDUniversalSpotButton* global_shop_button() const { return global_shop_button_.get(); }
    // None without the language's layout.
    VDStringButton* to_town_button() const { return to_town_button_.get(); }
    GlobalShopButton* balloon() const { return balloons_.empty() ? nullptr : balloons_.back().get(); }
    const std::map<std::string, std::shared_ptr<GlobalMapActionButton>>& action_buttons() const {
        return action_buttons_;
    }
    fw::a3d::AnimationRender* background_animation() const { return background_animation_.get(); }
    fw::a3d::AnimationRender* marker_animation() const { return active_animation_.get(); }
    fw::a3d::AnimationRender* quest_marker_animation() const { return active_quest_animation_.get(); }
    AmbientAudioPlayer* ambient_player() const { return ambient_player_.get(); }

private:
    void build_town_button(const std::string& location);
    void start_first_day_tutorial(Farm& farm);
    void push_town_screen();
    void load_animations();
    void show_global_shop();

    std::shared_ptr<ScreenHost> host_;
    std::vector<LocData> locations_;
    std::shared_ptr<screens::Screen> game_screen_;
    std::shared_ptr<TownScreen> town_screen_;
    std::shared_ptr<screens::Screen> game_menu_screen_;
    std::shared_ptr<screens::Screen> global_shop_screen_;
    // The loaded state images by their property's text.
    std::vector<std::shared_ptr<void>> images_;
    std::shared_ptr<fw::a3d::AnimationRender> background_animation_;
    std::shared_ptr<fw::a3d::AnimationRender> active_animation_;
    std::shared_ptr<fw::a3d::AnimationRender> active_quest_animation_;
    std::shared_ptr<VDUniversalSpotButton> global_shop_button_;
    std::unique_ptr<VDStringButton> to_town_button_;
    std::vector<std::shared_ptr<GlobalShopButton>> balloons_;
    std::shared_ptr<fw::FwPropertyHolder> action_buttons_holder_;
    std::map<std::string, std::shared_ptr<GlobalMapActionButton>> action_buttons_;
    std::unique_ptr<AmbientAudioPlayer> ambient_player_;
    float dt_ = 0.0f;
    // A scripted button was clicked: its actions may have changed what the map shows.
    bool action_ran_ = false;
    // The game that asks the map where its global shop's balloon is.
    Game* source_game_ = nullptr;
};

}  // namespace kolta::verdane
