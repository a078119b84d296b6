#include "verdane/samples/test_screen/way_walk_game.h"

#include <cmath>
#include <exception>
#include <limits>
#include <vector>

#include "framework/fw_app_base.h"
#include "framework/images/graphics.h"
#include "fw_game/base_renderable.h"
#include "fw_game/game_resources.h"
#include "fw_game/gui/base_game_screen.h"
#include "fw_game/gui/game_screen_system.h"
#include "fw_game/gui/subject_points.h"
#include "fw_game/render_layers.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/log_channels.h"
#include "properties/property_manager_selecter.h"
#include "resources/app.h"
#include "resources/app_paths.h"
#include "verdane/samples/pictures/sample_animations.h"

namespace kolta::verdane {

using fw_game::gui::SubjectPointPtr;

namespace {

// Draws the links and points of the network, then the walker as a square with a mark on
// the side it faces.
class WayWalkRenderable final : public fw_game::BaseRenderable {
public:
    explicit WayWalkRenderable(std::shared_ptr<WayWalkGame> game) : game_(std::move(game)) {}

    void update(float elapsed_seconds) override { game_->walk(elapsed_seconds); }

    void draw(Fw::Graphics& g) override {
        fw_game::gui::SubjectPointsHolder& network = game_->network();
        std::vector<SubjectPointPtr> points, linked;
        network.all_points(points);
        g.SetColor(Fw::Color(0xFF6080A0u));
        for (const SubjectPointPtr& point : points) {
            network.linked_points(point->get_name(), linked);
            for (const SubjectPointPtr& other : linked) {
                if (other->get_name() < point->get_name()) continue;
                g.DrawLine(point->get_position().x, point->get_position().y, other->get_position().x,
                           other->get_position().y);
            }
        }
        g.SetColor(Fw::Color(0xFFC8D8E8u));
        for (const SubjectPointPtr& point : points) {
            g.FillRect(point->get_position().x - 3, point->get_position().y - 3, 7, 7);
        }
        if (game_->walker_target().empty()) return;
        const WayWalkGame::Walker& walker = game_->walker();
        const int x = int(std::lround(walker.x)), y = int(std::lround(walker.y));
        g.SetColor(Fw::Color(0xFFF0B030u));
        g.FillRect(x - 6, y - 6, 13, 13);
        // Direction codes 0 to 7 as offsets of the facing mark.
        static constexpr int dx[] = {-1, 1, 0, 0, -1, -1, 1, 1};
        static constexpr int dy[] = {0, 0, -1, 1, -1, 1, -1, 1};
        g.SetColor(Fw::Color(0xFF802000u));
        g.FillRect(x + dx[walker.direction] * 5 - 2, y + dy[walker.direction] * 5 - 2, 5, 5);
    }

private:
    std::shared_ptr<WayWalkGame> game_;
};

}  // namespace

WayWalkGame::WayWalkGame(const std::string& path, const std::string& manager_id)
    : network_(std::make_shared<fw_game::gui::SubjectPointsHolder>(path, manager_id)),
      walker_(std::make_shared<Walker>()),
      subject_walker_(std::make_unique<fw_game::gui::SubjectWalker>(network_)) {
    subject_walker_->set_speed(kWalkerSpeed);
    std::vector<SubjectPointPtr> points, linked;
    network_->all_points(points);
    for (const SubjectPointPtr& point : points) {
        network_->linked_points(point->get_name(), linked);
        if (linked.empty()) continue;
        subject_walker_->set_target(point->get_name(), true);
        break;
    }
    // The far end of the walk: the last point in name order that a way reaches.
    const std::string& start = subject_walker_->current_point();
    for (auto it = points.rbegin(); it != points.rend() && !start.empty(); ++it) {
        if ((*it)->get_name() != start && fw_game::gui::create_subject_way(*network_, start, (*it)->get_name())) {
            subject_walker_->set_target((*it)->get_name(), false);
            break;
        }
    }
    mirror();
}

fw_game::gui::DesignSubjectWaysControl* WayWalkGame::open_ways_editor(fw::Control& screen) {
    ways_editor_ = std::make_unique<fw_game::gui::DesignSubjectWaysControl>(network_);
    screen.add_child(*ways_editor_);
    return ways_editor_.get();
}

void WayWalkGame::mirror() {
    Walker& w = *walker_;
    w.point = subject_walker_->current_point();
    w.next = subject_walker_->next_point();
    w.target = subject_walker_->target_point();
    w.x = float(subject_walker_->position().x);
    w.y = float(subject_walker_->position().y);
    if (!w.next.empty()) w.direction = subject_walker_->direction();
}

WayWalkGame::~WayWalkGame() = default;

int WayWalkGame::link_count() const {
    int count = 0;
    for (const auto& [name, others] : network_->links()) count += int(others.size());
    return count / 2;
}

const std::string& WayWalkGame::walker_point() const { return walker_->point; }
const std::string& WayWalkGame::walker_target() const { return walker_->target; }
int WayWalkGame::arrivals() const { return walker_->arrivals; }

void WayWalkGame::walk(float seconds) {
    Walker& w = *walker_;
    if (w.target.empty()) return;
    subject_walker_->update(seconds);
    mirror();
    if (!subject_walker_->is_idle()) return;
    // Arrived: back to where the walk began, and so on to and fro.
    std::vector<SubjectPointPtr> points;
    network_->all_points(points);
    std::string start;
    for (const SubjectPointPtr& point : points) {
        if (point->get_name() != w.point && fw_game::gui::create_subject_way(*network_, w.point, point->get_name())) {
            start = point->get_name();
            break;
        }
    }
    ++w.arrivals;
    kolta::channels::information().stream() << "Way walk: arrived at " << w.point << ", heading for " << start << '\n';
    w.target = start;
    if (!start.empty()) subject_walker_->set_target(start, false);
}

std::shared_ptr<fw_game::GameResources> make_way_walk_resources() {
    const std::string language = fw::current_language().empty() ? std::string("en") : fw::current_language();
    auto resources = std::make_shared<fw_game::GameResources>("data", "data_" + language, "fonts", "gui", "sounds");
    resources->fill();
    return resources;
}

bool set_way_walk_cursor(fw_game::gui::GameScreenSystem& system) {
    system.session()->action_dispatcher().dispatch(fw_game::logic::SetCursorAction(kSampleCursorName));
    const Fw::FwAppBase* app = system.app();
    const bool animated = system.cursor() == fw_game::gui::cursor_number(kSampleCursorName) &&
                          (!app || app->GetCursorDrawer(system.cursor()));
    if (animated) {
        kolta::channels::information().stream() << "Cursor: animated cursor \"" << kSampleCursorName
                                                  << "\" from cursors/" << kSampleCursorName << '\n';
    } else {
        kolta::channels::warning().stream() << "Cursor: no animation under cursors/" << kSampleCursorName
                                            << ", cursor " << system.cursor() << " instead\n";
    }
    return animated;
}

bool start_way_walk_game(fw_game::gui::GameScreenSystem& system) {
    auto* selecter = fw::PropertyManagerSelecter::instance();
    if (!selecter) return false;
    try {
        selecter->register_property_manager(kWayNetworkManagerId, kWayNetworkFile)->set_read_only();
    } catch (const std::exception& e) {
        kolta::channels::warning().stream() << "Way walk: " << kWayNetworkFile << ": " << e.what() << '\n';
        return false;
    }
    auto game = std::make_shared<WayWalkGame>(kWayNetworkPath, kWayNetworkManagerId);
    if (game->walker_target().empty()) {
        kolta::channels::warning().stream() << "Way walk: no way between two points at " << kWayNetworkPath << " in "
                                            << kWayNetworkFile << '\n';
        return false;
    }
    // Cursors and other named resources of the game come from the session's resources.
    system.session()->game_resources = make_way_walk_resources();
    system.session()->attach_game(game, true);
    if (!system.game_screen()) return false;
    system.game_screen()->render_layer(0)->add(std::make_shared<WayWalkRenderable>(game), 0);
    std::vector<SubjectPointPtr> points;
    game->network().all_points(points);
    const auto way = fw_game::gui::create_subject_way(game->network(), game->walker_point(), game->walker_target());
    // A way that forks has no single length (the largest float stands for it): say so.
    const float way_length = way ? way->length() : 0.0f;
    auto entry = kolta::channels::information().stream();
    entry << "Game screen: way network of " << points.size() << " points and " << game->link_count()
          << " links, walker from " << game->walker_point() << " to " << game->walker_target();
    if (way_length == std::numeric_limits<float>::max()) {
        entry << " (the way forks)\n";
    } else {
        entry << " (way length " << way_length << ")\n";
    }
    set_way_walk_cursor(system);
    if (fw::settings::config_keys().debug_design_mode.get() && game->open_ways_editor(system.game_screen()->control())) {
        kolta::channels::information().stream()
            << "Design mode: way editor over the way-walk game (hold 1 to link, 2 to create, 3 to insert points)\n";
    }
    return true;
}

}  // namespace kolta::verdane
