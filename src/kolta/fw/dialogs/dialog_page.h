#pragma once
// One page of a dialog (namespace kolta::fw_game::gui, see dialog_interfaces.h): the
// spots it shows, their timed actions, its sounds, how long it lasts, whether clicks may
// skip it, how cursor events pass the dialog while it shows, and the page actions run
// when it is left. Everything is read from the page's properties node; spots taken over
// from the previous page live on by their "die_on_page". Main thread only.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/render_layers.h"
#include "kolta/fw/dialogs/dialog_interfaces.h"
#include "kolta/math/point2.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::fw_game::gui {

class DialogControl;

class DialogPage {
public:
    using Point = math::Point2<int>;
    using Spots = std::map<std::string, std::shared_ptr<DialogPageSpot>>;

    struct SoundData {
        std::string name;
        std::string res_id;
        bool page_complete_on_play_over = false;
        bool common = false;
        bool stop_on_page_complete = true;
        // The time left until the start; -1 once started.
        float start_time = 0;
        int32_t handle = 0;
    };

    enum InputMode : int32_t { input_unset = 0, input_transparent = 1, input_non_transparent = 2 };

    DialogPage(DialogControl* owner, std::shared_ptr<DialogResources> resources,
               std::shared_ptr<DialogSpotFactory> spot_factory,
               std::shared_ptr<DialogPageActionDispatcher> action_dispatcher, const std::string& path,
               std::string manager_id, ReadActionsFunction read_actions, PlaySoundFunction play_sound,
               bool design_mode);
    // Stops the sounds still playing that are marked "stop_on_page_complete".
    virtual ~DialogPage();
    DialogPage(const DialogPage&) = delete;
    DialogPage& operator=(const DialogPage&) = delete;

    // The spot of a kind: the eight built-in kinds, any other through the factory; empty
    // for a kind nobody makes.
    static std::shared_ptr<DialogPageSpot> create_spot(const std::string& kind, const std::string& path,
                                                       std::string manager_id, DialogControl* owner,
                                                       DialogResources* resources, DialogSpotFactory* factory,
                                                       DialogPageActionDispatcher* dispatcher,
                                                       const ReadActionsFunction& read_actions, bool design_mode);

    // Only the control's current page is updated.
    void update(float dt);
    void draw(Fw::Graphics& g);
    bool is_complete() const { return complete_; }
    bool can_skip() const { return can_skip_; }
    float duration() const { return duration_; }
    int32_t input_mode() const { return input_mode_; }
    float elapsed() const { return elapsed_; }
    const DialogActions& actions() const { return actions_; }
    const std::string& path() const { return path_; }
    const Spots& spots() const { return spots_; }
    std::shared_ptr<DialogPageSpot> spot(const std::string& key) const;
    const std::vector<SoundData>& sounds() const { return sounds_; }

    // index: this page's index in the dialog, from 0.
    void take_over_spots(DialogPage& previous, int32_t index);
    // Every spot the next page did not take over dies.
    void leave(DialogPage* next);
    // The topmost spot with an alpha above 0 containing the point.
    std::shared_ptr<DialogPageSpot> spot_at(const Point& point);

    // Points are relative to the control; the presses answer true always.
    virtual void on_position(const Point& point);
    virtual bool on_select_press(const Point& point);
    virtual bool on_context_press(const Point& point);

private:
    void read_spots(const std::string& value);
    void read_spot_actions(const std::string& value, const std::string& key, const std::string& base_path);
    void read_sounds(const std::string& value);
    void read_page_actions(const std::string& value);
    // The sound's name; in design mode a balloon of that name lends its text key.
    std::string default_sound_id(const std::string& name) const;
    std::shared_ptr<fw::FwPropertyHolder> bind_spot_actions(const std::string& key, const std::string& holder_path,
                                                            const std::string& kind);
    void update_spot_actions();
    void update_sounds(float dt);
    const std::vector<std::weak_ptr<DialogPageSpot>>& hit_order();
    // The living spots with an alpha above 0, topmost first.
    std::vector<std::shared_ptr<DialogPageSpot>> hit_candidates();

    DialogControl* owner_;
    std::shared_ptr<DialogResources> resources_;
    std::shared_ptr<DialogSpotFactory> spot_factory_;
    std::shared_ptr<DialogPageActionDispatcher> action_dispatcher_;
    ReadActionsFunction read_actions_;
    PlaySoundFunction play_sound_;
    bool design_mode_;
    std::string path_;
    std::string manager_id_;
    DialogActions actions_;
    float elapsed_ = 0;
    float duration_ = 0;
    bool can_skip_ = true;
    bool complete_ = false;
    int32_t input_mode_ = input_unset;
    std::map<std::string, DialogActions> spot_actions_;
    Spots spots_;
    std::vector<std::weak_ptr<DialogPageSpot>> hit_order_;
    bool hit_order_valid_ = false;
    Spots taken_over_;
    std::list<std::shared_ptr<fw::FwPropertyHolder>> spot_holders_;
    std::list<std::shared_ptr<fw::FwPropertyHolder>> taken_over_holders_;
    RenderLayers layers_;
    std::vector<SoundData> sounds_;
    // Declared last: their updaters reach every field above.
    std::unique_ptr<fw::FwPropertyHolder> holder_;
    std::unique_ptr<fw::FwPropertyHolder> sounds_holder_;
    std::unique_ptr<fw::FwPropertyHolder> actions_holder_;
};

}  // namespace kolta::fw_game::gui
