#pragma once
// Until the map of locations and the town lead the player into a farm day, this screen
// stands where the town will: under the game screen, it starts a day on the current
// location's farm each time it is on top (entering the farm, beginning its day, pushing
// the game screen and advancing the game's day), and pops itself once the session is
// leaving the game, so that the main menu below ends it. Main thread only.
#include <memory>

#include "verdane/screens/vd_basic_screen.h"

namespace kolta::verdane {

class Farm;
class Game;
class ScreenHost;

inline constexpr const char* kFarmDaysScreenName = "farm_days_screen";
// The farm a new game plays first.
inline constexpr const char* kFirstLocation = "location_1";
// With the game's mark "tutorial_enabled", the first farm day shows this tutorial once on
// the game screen, aimed at the farm's first ridge.
inline constexpr const char* kFirstDayTutorial = "first_ridge";
inline constexpr const char* kTutorialEnabledMark = "tutorial_enabled";

class FarmDaysScreen : public VDBasicScreen {
public:
    explicit FarmDaysScreen(std::shared_ptr<ScreenHost> host);
    ~FarmDaysScreen() override;

    void on_focus() override;
    int days_started() const { return days_started_; }

private:
    void start_day();
    void start_first_day_tutorial(Game& game, Farm& farm);

    std::shared_ptr<ScreenHost> host_;
    int days_started_ = 0;
};

}  // namespace kolta::verdane
