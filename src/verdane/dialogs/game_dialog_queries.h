#pragma once
// The dialog spots' view of a running Game (see dialog_game.h). The persons' idle clocks
// are the current town's; a screen makes one of these per game and hands it to every
// dialog it runs. Main thread only.
#include <map>
#include <string>

#include "verdane/dialogs/dialog_game.h"

namespace kolta::verdane {

class Game;

class GameDialogQueries : public DialogGame {
public:
    explicit GameDialogQueries(Game& game) : game_(game) {}

    Game& game() const { return game_; }

    std::string current_location() const override;
    std::string kind() const override;
    std::string champing_name() const override;
    int day() const override;
    int hero_level() const override;
    int tamsel_level() const override;
    int money() const override;
    int total_money() const override;
    float person_time(const std::string& person) override;
    void set_person_time(const std::string& person, float seconds) override;
    bool try_condition(const fw_game::NamedProperties& record) override;
    bool try_quest_condition(const fw_game::NamedProperties& record, const std::string& quest_path) override;
    void dispatch(const fw_game::logic::BaseAction& action) override;
    void dispatch_quest_action(const fw_game::NamedProperties& record, const std::string& quest_path) override;
    void add_quest_text_params(TextParams& params) override;

private:
    Game& game_;
};

}  // namespace kolta::verdane
