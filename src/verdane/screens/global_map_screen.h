#pragma once
// The map of the country: one button per location's town, in the order of the location
// list, each with its four state images ("normal_image", "active_image",
// "selected_image", "disabled_image" under "root/global_map/town_" + location, loaded
// from "data/game/global_map/"). A click on an opened town makes that location current,
// enters its town and pushes the town screen; the town hands the start of a farm day
// back through start_day, which pushes the game screen over the town (a first day of a
// game with the tutorial on shows the first-ridge tutorial there). When the map is
// on top again it releases what it opened and, after a load, rebuilds the player's place
// from the game's place flags. Escape opens the game menu. Scripts reach the map through
// the Lua global "g_global_map". Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "verdane/scripting/script_faces.h"
#include "verdane/screens/vd_basic_screen.h"

namespace kolta::fw {
class ImagePushButton;
class PropertyControlHolder;
}  // namespace kolta::fw

namespace kolta::verdane {

class Farm;
class Game;
class ScreenHost;
class TownScreen;

inline constexpr const char* kGlobalMapScreenName = "global_map_screen";
// With the game's mark "tutorial_enabled", the first farm day shows this tutorial step
// once over the game screen, aimed at the centre of the farm's first ridge.
inline constexpr const char* kFirstDayTutorial = "first_ridge";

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
    void on_escape() override;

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

    const std::vector<LocData>& locations() const { return locations_; }
    const std::shared_ptr<TownScreen>& town_screen() const { return town_screen_; }
    const std::shared_ptr<screens::Screen>& game_screen() const { return game_screen_; }

private:
    void build_town_button(const std::string& location);
    void start_first_day_tutorial(Farm& farm);
    void push_town_screen();

    std::shared_ptr<ScreenHost> host_;
    std::vector<LocData> locations_;
    std::shared_ptr<screens::Screen> game_screen_;
    std::shared_ptr<TownScreen> town_screen_;
    std::shared_ptr<screens::Screen> game_menu_screen_;
    // The loaded state images by their property's text.
    std::vector<std::shared_ptr<void>> images_;
};

}  // namespace kolta::verdane
