#pragma once
// The farm game's tutorials. A tutorial is a page dialog under "root/tutorials/<name>" of
// the property manager "tutorial". The manager keeps, per screen, the tutorials waiting to
// be shown and one farm dialog manager; it starts a screen's next tutorial once that screen
// shows no tutorial dialog, runs the tutorial's start actions, shows a screen's tutorial
// dialog only while that screen is on top, keeps a per-tutorial flag that holds the game
// still, moves a tutorial one page on when a step is completed, and keeps the points the
// tutorial spots aim at. Its block is saved with the game. Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "kolta/math/point2.h"

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io
namespace kolta::screens {
class Screen;
class ScreenSystem;
}  // namespace kolta::screens
namespace kolta::fw_game::gui {
class DialogSpotFactory;
}

namespace kolta::verdane {

class Game;
class GameDialogQueries;
class VDDialogManager;

// The property manager of the tutorial dialogs and the root of their nodes.
inline constexpr const char* kTutorialManagerId = "tutorial";
inline constexpr const char* kTutorialsRoot = "root/tutorials/";

class VDTutorialManager {
public:
    using Point = math::Point2<int>;
    // The screen stack the tutorials follow; by default the game's application's.
    using ScreenSource = std::function<screens::ScreenSystem*()>;

    // Without a game nothing is dispatched and no screen is known unless a source is given.
    explicit VDTutorialManager(Game* game = nullptr);
    virtual ~VDTutorialManager();
    VDTutorialManager(const VDTutorialManager&) = delete;
    VDTutorialManager& operator=(const VDTutorialManager&) = delete;

    void set_screen_source(ScreenSource source);
    Game* game() const { return game_; }

    // Once per frame, before the rest of the game's update.
    void update(float dt);

    // The top screen's name, empty without a screen.
    const std::string& current_screen_name();
    // The current screen's dialog manager, made on first use.
    std::shared_ptr<VDDialogManager> dialog_manager();
    // Whether the current screen's dialog manager runs a dialog (makes no manager).
    bool dialog_running();

    std::string current_tutorial();
    void set_current_tutorial(const std::string& name);
    // An empty screen name means the current screen.
    void queue_tutorial(const std::string& name, const std::string& screen);
    std::string pop_pending_tutorial();
    bool have_tutorials();
    // Forgets what waits on the current screen (the farm's day start).
    void drop_pending_tutorials();

    void set_tutorial_position(const std::string& key, const Point& point);
    // (0, 0) for a key never stored; creates no entry.
    Point tutor_position(const std::string& key) const;
    const std::map<std::string, Point>& tutorial_positions() const { return positions_; }

    void request_completion();
    bool completion_requested();
    void clear_completion_request();
    void set_game_paused(bool paused);
    bool is_game_paused();

    int32_t play_sound(const std::string& name, bool common);
    // Puts the running dialog control on the top screen's root control; nothing when the
    // top screen has no root control.
    void attach_dialog_control();

    void save(io::OStream& s) const;
    void load(io::IStream& s);

    const std::shared_ptr<fw_game::gui::DialogSpotFactory>& spot_factory() const { return spot_factory_; }
    const std::map<std::string, std::shared_ptr<VDDialogManager>>& dialog_managers() const { return managers_; }

private:
    std::shared_ptr<screens::Screen> top_screen() const;
    std::shared_ptr<VDDialogManager> make_dialog_manager();
    void run_start_actions(const std::string& name);

    Game* game_;
    std::unique_ptr<GameDialogQueries> queries_;
    ScreenSource screens_;
    std::map<std::string, Point> positions_;
    std::map<std::string, std::deque<std::string>> pending_;
    std::map<std::string, std::shared_ptr<VDDialogManager>> managers_;
    std::set<std::string> completions_;
    std::map<std::string, bool> pause_flags_;
    std::map<std::string, std::string> current_;
    // The undescribed tutorials already warned of: the town's reminder queues its own again
    // and again, and the log names each once.
    std::set<std::string> warned_undescribed_;
    // Only looked at: a screen the stack has let go of must not live on here (the game's
    // end frees its farms before this manager, and the bouquets screen reads its farm as
    // it goes).
    std::weak_ptr<screens::Screen> cached_screen_;
    std::string cached_name_;
    std::shared_ptr<fw_game::gui::DialogSpotFactory> spot_factory_;
};

io::OStream& operator<<(io::OStream& s, const VDTutorialManager& manager);
io::IStream& operator>>(io::IStream& s, VDTutorialManager& manager);

}  // namespace kolta::verdane
