#pragma once
// A location's town as the game keeps it: the location it belongs to and its saved
// record. The town's screens, shops and stored farms build on it.
//
// What the game's actions and conditions ask of a town: its quest and task managers, the
// start values of the day, bouquet and killed-plant counters, the stored states, money
// and farms, the decorations and the quest dialogs. A plain town has no quests and keeps
// nothing; the town class of the farm overrides these and registers itself with
// Game::set_town_factory.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::fw {
class Control;
}
namespace kolta::fw::a3d {
class AnimationRender;
}
namespace kolta::fw::properties_quests {
class PropertiesQuestManager;
}
namespace kolta::fw::properties_tasks {
class PropertiesTasksManager;
}

namespace kolta::verdane {

class Game;
class VisualObject;

class SimpleTown {
public:
    explicit SimpleTown(Game* game, std::string location = std::string());
    virtual ~SimpleTown() = default;

    Game* game() const { return game_; }
    const std::string& location() const { return location_; }

    // u32 version 0 and the location.
    virtual void save(io::OStream& s) const;
    // Any version; the location comes from the record.
    virtual void load(io::IStream& s);

    // Null for a town without quests.
    virtual fw::properties_quests::PropertiesQuestManager* quest_manager() { return nullptr; }
    virtual fw::properties_tasks::PropertiesTasksManager* tasks_manager() { return nullptr; }

    // The product storage asks for the bouquets screen; the town screen opens it and
    // clears the request.
    bool bouquets_requested() const { return bouquets_requested_; }
    void set_bouquets_requested(bool requested) { bouquets_requested_ = requested; }

    // The running time of a person's animation in this town's dialogs, so that it goes on
    // from page to page and dialog to dialog; 0 for a person without a clock. Not saved.
    float person_time(const std::string& person) const {
        const auto found = person_times_.find(person);
        return found == person_times_.end() ? 0.0f : found->second;
    }
    void set_person_time(const std::string& person, float seconds) { person_times_[person] = seconds; }

    // Per id, the value a counter condition started from.
    std::map<std::string, int>& day_delays() { return day_delays_; }
    std::map<std::string, int>& bouquet_counts() { return bouquet_counts_; }
    std::map<std::string, int>& killed_vegetation_counts() { return killed_vegetation_counts_; }

    // The town's stored states, money and farms under ids; loading an id under which
    // nothing is stored does nothing.
    virtual void store_state(const std::string& id) {}
    virtual void restore_state(const std::string& id) {}
    virtual void save_farm(const std::string& id) {}
    virtual void save_money(const std::string& id) {}
    virtual void load_money(const std::string& id) {}
    virtual void load_add_money(const std::string& id) {}
    virtual void load_farm(const std::string& id) {}

    // The town's own animation, on which decorations and hidden items hang; null for a
    // town without one.
    virtual std::shared_ptr<fw::a3d::AnimationRender> animation() { return nullptr; }

    // The town screen's root control takes the town's own controls: those of its
    // decorations and, in the adventure, the control of its hidden items. The screen calls
    // it whenever it rebuilds its controls; a plain town has none.
    virtual void attach_controls(fw::Control& screen_control) {}
    // The town's drawable objects that the town screen advances and draws in depth order
    // among its own: the decorations and, while their control is on a screen, the hidden
    // items. A plain town has none.
    virtual void collect_visual_objects(std::vector<VisualObject*>& objects) {}

    // The decoration of the name fades in or out over the time; an unknown name does nothing.
    virtual void show_decoration(const std::string& name, float seconds) {}
    virtual void hide_decoration(const std::string& name, float seconds) {}

    // Opens the quest dialog at once when screen is empty or names the top screen, else
    // keeps it until that screen is on top.
    virtual void start_dialog(const std::string& dialog_path, const std::string& quest_path,
                              const std::string& screen) {}

protected:
    // For a subclass that reads its own record.
    void set_location(std::string location) { location_ = std::move(location); }

private:
    Game* game_;
    std::string location_;
    std::map<std::string, int> day_delays_;
    std::map<std::string, int> bouquet_counts_;
    std::map<std::string, int> killed_vegetation_counts_;
    bool bouquets_requested_ = false;
    std::map<std::string, float> person_times_;
};

}  // namespace kolta::verdane
