#pragma once
// The starter of the game's tutorial screens: it shows a named tutorial step as a
// TutorialScreen pushed over the current screen, at most once per player (the step's
// name joins the player's marks, which a new game with the tutorial box checked clears)
// and one at a time (no second step while the one it showed is still on the stack). A
// player who chose to play without the tutorial (the game lacks the mark
// "tutorial_enabled") gets the mark but no screen, so the step stays away for good.
//
// The starter keeps the point each step is aimed at (the thing it explains, in window
// pixels, as the screen's target offset); a step without one shows where its own settings
// put it. The session owns one starter and the screens reach it through their host.
// Main thread only.
#include <map>
#include <memory>
#include <string>

#include "kolta/math/point2.h"

namespace kolta::verdane {

class ScreenHost;
class TutorialScreen;

inline constexpr const char* kTutorialEnabledMark = "tutorial_enabled";

class TutorialStarter {
public:
    explicit TutorialStarter(std::shared_ptr<ScreenHost> host);
    ~TutorialStarter();

    // Aims the step at the point the next time it starts.
    void set_target(const std::string& name, const math::Point2<int>& point);
    // False, doing nothing, without a player, when the player has the step's mark already,
    // or while the step shown last is still on the stack. Otherwise the mark is added
    // and, with the tutorial enabled in the running game, the step is queued over the top
    // screen; true.
    bool start(const std::string& name);
    // The step shown last while it is on the stack (or queued for it); null otherwise.
    std::shared_ptr<TutorialScreen> current();

private:
    std::shared_ptr<ScreenHost> host_;
    std::map<std::string, math::Point2<int>> targets_;
    std::shared_ptr<TutorialScreen> screen_;
};

}  // namespace kolta::verdane
