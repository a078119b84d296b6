#pragma once
// What the farm's dialog spots ask of the running game and of the quest dialog screen,
// each through one narrow interface, so that a spot can be shown by any screen and
// tested with fakes: the game's values and conditions, the persons' clocks of the
// current town, the game's action bus, and the screen's next-page and skip requests.
// GameDialogQueries (game_dialog_queries.h) answers the first over a running Game.
// Main thread only.
#include <string>

namespace kolta {
class TextParams;
}
namespace kolta::fw_game {
class NamedProperties;
}
namespace kolta::fw_game::logic {
struct BaseAction;
}

namespace kolta::verdane {

class DialogGame {
public:
    virtual ~DialogGame() = default;

    virtual std::string current_location() const = 0;
    // "adventure", or "champing" in a challenge.
    virtual std::string kind() const = 0;
    virtual std::string champing_name() const = 0;
    // 0 on the first day.
    virtual int day() const = 0;
    virtual int hero_level() const = 0;
    virtual int tamsel_level() const = 0;
    // Of the current location.
    virtual int money() const = 0;
    virtual int total_money() const = 0;

    // The idle clock of a person kept by the current town: 0 for a person never timed.
    virtual float person_time(const std::string& person) = 0;
    virtual void set_person_time(const std::string& person, float seconds) = 0;

    // Whether the record's conditions hold; a record without condition keys passes.
    virtual bool try_condition(const fw_game::NamedProperties& record) = 0;
    // The quest form: false when the current town has no quest at the path.
    virtual bool try_quest_condition(const fw_game::NamedProperties& record, const std::string& quest_path) = 0;
    // Sends the action on the game's action bus; every handler runs before it returns.
    virtual void dispatch(const fw_game::logic::BaseAction& action) = 0;
    // Sends the record as a "properties_quest_custom_action" with the quest at the path of
    // the current town; nothing when there is no such quest.
    virtual void dispatch_quest_action(const fw_game::NamedProperties& record, const std::string& quest_path) = 0;
    // Refreshes the quests' information and adds its placeholders.
    virtual void add_quest_text_params(TextParams& params) = 0;
};

// The quest dialog screen as its spots see it.
class QuestDialogRequests {
public:
    virtual ~QuestDialogRequests() = default;
    // On its next update the screen moves the dialog on to its next page.
    virtual void request_next_page(bool next) = 0;
    // On its next update the screen skips the current page.
    virtual void request_skip() = 0;
};

}  // namespace kolta::verdane
