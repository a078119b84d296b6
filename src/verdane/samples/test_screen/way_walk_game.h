#pragma once
// The game the test screen runs on the game screen: a way network along the strip below
// the panels, read from "config/way_network.xml", and a walker that goes from point to
// point along the ways of fewest links, turning to face its way. It is attached through
// the session, so the game screen system pushes its game screen, and its renderables sit
// in the game screen's layer below the interface.
#include <memory>
#include <string>

#include "fw_game/gui/design_subject_ways_control.h"
#include "fw_game/gui/subject_points.h"
#include "fw_game/gui/subject_walker.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"

namespace kolta::fw_game::gui {
class GameScreenSystem;
}

namespace kolta::verdane {

inline constexpr const char* kWayNetworkFile = "config/way_network.xml";
inline constexpr const char* kWayNetworkManagerId = "verdane_way_network";
inline constexpr const char* kWayNetworkPath = "root/ways/strip";
inline constexpr float kWalkerSpeed = 120.0f;

class WayWalkGame : public fw_game::logic::BaseGame {
public:
    WayWalkGame(const std::string& path, const std::string& manager_id);
    ~WayWalkGame() override;

    fw_game::gui::SubjectPointsHolder& network() { return *network_; }
    int link_count() const;
    // Where the walker stands and where it heads; empty names when the network has fewer
    // than two linked points.
    const std::string& walker_point() const;
    const std::string& walker_target() const;
    // Moves the walker on by the time; called by its renderable as the layer updates.
    void walk(float seconds);
    // Arrivals at a target so far.
    int arrivals() const;

    struct Walker {
        std::string point;
        std::string target;
        // The point the walker heads for on its way; empty while it stands.
        std::string next;
        float x = 0, y = 0;
        // way_direction of the segment walked.
        int direction = 3;
        int arrivals = 0;
    };
    const Walker& walker() const { return *walker_; }

    // Design mode: the editor of the network laid over the screen (it writes the network's
    // properties); null until opened.
    fw_game::gui::DesignSubjectWaysControl* open_ways_editor(fw::Control& screen);
    fw_game::gui::DesignSubjectWaysControl* ways_editor() const { return ways_editor_.get(); }
    // The figure that walks the network.
    const fw_game::gui::SubjectWalker& subject_walker() const { return *subject_walker_; }

private:
    void mirror();

    std::shared_ptr<fw_game::gui::SubjectPointsHolder> network_;
    std::shared_ptr<Walker> walker_;
    std::unique_ptr<fw_game::gui::SubjectWalker> subject_walker_;
    std::unique_ptr<fw_game::gui::DesignSubjectWaysControl> ways_editor_;
};

// The session's named resources below "data": fonts, pictures and 3-D animations (the
// cursors among them) and sounds, with the current language's folder beside it.
std::shared_ptr<fw_game::GameResources> make_way_walk_resources();
// Sets the sample animated cursor through the session; logs it once. False (with a
// warning) when the session's resources lack it and another cursor stands instead.
bool set_way_walk_cursor(fw_game::gui::GameScreenSystem& system);

// Reads the network (read-only), gives the session its resources, attaches the game with
// its game screen, puts the network and the walker into the screen's lower layer and sets
// the animated cursor; logs what it started. False (with a warning) when the network file
// does not read.
bool start_way_walk_game(fw_game::gui::GameScreenSystem& system);

}  // namespace kolta::verdane
