#pragma once
// The farm's town of a location: its quests and tasks (the quest database
// "quests_<location>", or the challenge's), the quests registered on the town screen's
// quest holders, the persons that speak in the quests' dialogs, the dialogs that wait for
// their screen, the town decorations and hidden items, the town animation, the persons'
// animation clocks (not saved), and what actions keep per town: day marks, counter
// baselines, stored states, money and farms.
//
// Saved form: u32 1, then the town block: u32 6, the location, the quest manager's
// block, a reserved f32, the task manager's block, the day marks, bouquet and killed-plant
// baselines, the stored states, money and farms, the bouquets request, the pending
// dialogs, the persons, the hidden items block and the decorations. Blocks of versions 0
// to 6 are read; a later version, a location that is not a plain name and counts the
// bytes left cannot hold fail the stream. Main thread only.
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "verdane/bouquets/town.h"

namespace kolta::fw_game::logic {
class ActionSubscriptions;
struct BaseAction;
}  // namespace kolta::fw_game::logic
namespace kolta::fw::properties_quests {
class PropertiesBaseQuest;
}
namespace kolta::fw {
class Control;
class FwPropertyHolder;
}  // namespace kolta::fw
namespace kolta::screens {
class Screen;
}

namespace kolta::verdane {

class Farm;
class HiddenItemsControl;
class TownDecoration;

class Town : public SimpleTown {
public:
    static constexpr std::uint32_t block_version = 6;

    struct PendingDialog {
        std::string dialog_path;
        std::string quest_path;
    };

    // A snapshot of the game that a quest takes and gives back.
    struct StoredState {
        bool valid = false;
        std::string pests_key;
        std::vector<std::string> buyable_vegetations;
        bool has_helper = false;
        bool farms_open[5] = {};
        bool towns_open[5] = {};
        bool manual_work = false;
        std::string weapon_name;
        std::int32_t water = 0;
    };

    // A new town of the location: its quests, persons and decorations. A town made with
    // an empty location is one a saved game is read into.
    Town(Game* game, std::string location);
    ~Town() override;

    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    fw::properties_quests::PropertiesQuestManager* quest_manager() override;
    fw::properties_tasks::PropertiesTasksManager* tasks_manager() override;
    std::shared_ptr<fw::a3d::AnimationRender> animation() override;

    // Per frame: the town animation, then, when dialogs may open (the screens have no change
    // queued: a screen just pushed over the top one would take it), at most one waiting
    // dialog whose screen is on top.
    void update(float dt, bool may_open_dialog = true);
    void start_dialog(const std::string& dialog_path, const std::string& quest_path,
                      const std::string& screen) override;
    const std::map<std::string, std::list<PendingDialog>>& pending_dialogs() const { return pending_; }
    // The dialogs this town opened that have not finished.
    const std::vector<std::shared_ptr<screens::Screen>>& open_dialogs() const { return open_dialogs_; }
    void remove_finished_dialogs();
    void clear_dialogs() { open_dialogs_.clear(); }

    // Holder name -> the quests registered on it, in registration order (not saved).
    const std::map<std::string, std::vector<fw::properties_quests::PropertiesBaseQuest*>>& quest_holders() const {
        return quest_holders_;
    }
    void clear_quest_holders() { quest_holders_.clear(); }
    // Person name -> the quest paths whose dialogs show that person.
    const std::map<std::string, std::set<std::string>>& persons() const { return persons_; }

    const std::map<std::string, std::shared_ptr<TownDecoration>>& decorations() const { return decorations_; }
    // The decorations' controls in name order, then the hidden items in the adventure.
    void attach_controls(fw::Control& screen_control) override;
    // The decorations in name order, then the hidden items while they are on a screen.
    void collect_visual_objects(std::vector<VisualObject*>& objects) override;
    void show_decoration(const std::string& name, float seconds) override;
    void hide_decoration(const std::string& name, float seconds) override;
    HiddenItemsControl& hidden_items() { return *hidden_items_; }

    // Snapshots and kept values of the quests' actions.
    void store_state(const std::string& id) override;
    void restore_state(const std::string& id) override;
    void save_farm(const std::string& id) override;
    void load_farm(const std::string& id) override;
    void save_money(const std::string& id) override;
    void load_money(const std::string& id) override;
    void load_add_money(const std::string& id) override;
    const std::map<std::string, StoredState>& stored_states() const { return stored_states_; }
    const std::map<std::string, std::int32_t>& saved_money() const { return saved_money_; }
    const std::map<std::string, std::shared_ptr<Farm>>& saved_farms() const { return saved_farms_; }

    // The quest command the quest system sends as a "properties_quest_custom_action".
    void on_custom_action(const fw_game::logic::BaseAction& action);

private:
    // With load_files, the quests come from their database and name their persons.
    void make_managers(bool load_files);
    void subscribe();
    void init_decorations();
    void sync_decorations(const std::string& list);
    void collect_quest_persons(fw::properties_quests::PropertiesBaseQuest& quest);
    void open_dialog(const std::string& dialog_path, const std::string& quest_path);
    void write_block(io::OStream& s) const;
    void read_block(io::IStream& s);

    std::shared_ptr<fw::a3d::AnimationRender> animation_;
    bool made_ = false;
    std::unique_ptr<fw::properties_quests::PropertiesQuestManager> quests_;
    std::unique_ptr<fw::properties_tasks::PropertiesTasksManager> tasks_;
    std::map<std::string, std::list<PendingDialog>> pending_;
    std::vector<std::shared_ptr<screens::Screen>> open_dialogs_;
    std::shared_ptr<fw::FwPropertyHolder> decorations_holder_;
    std::unique_ptr<fw_game::logic::ActionSubscriptions> subscriptions_;
    std::map<std::string, std::vector<fw::properties_quests::PropertiesBaseQuest*>> quest_holders_;
    std::map<std::string, StoredState> stored_states_;
    std::map<std::string, std::int32_t> saved_money_;
    std::map<std::string, std::shared_ptr<Farm>> saved_farms_;
    float reserved_ = 0.0f;
    std::map<std::string, std::set<std::string>> persons_;
    std::unique_ptr<HiddenItemsControl> hidden_items_;
    std::map<std::string, std::shared_ptr<TownDecoration>> decorations_;
};

// What the town reaches through hooks: the quest dialog screen (its dialog path, the
// game, the quest path), the name of the screen on top, and the pushing of a screen over
// it. Empty: no dialog screen, an empty name, the shop's pusher.
struct TownScreens {
    std::function<std::shared_ptr<screens::Screen>(Game& game, const std::string& dialog_path,
                                                   const std::string& quest_path)>
        make_dialog;
    std::function<std::string(Game& game)> current_screen_name;
    // Whether a dialog screen has finished.
    std::function<bool(const screens::Screen& dialog)> finished;
};
void set_town_screens(TownScreens screens);

// Makes the game's towns Towns.
void register_town();

}  // namespace kolta::verdane
