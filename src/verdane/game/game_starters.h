#pragma once
// The game starters lead the player into a game once the session has created or loaded
// it: they decide which screens come first. One starter per game mode, made by name from
// a process-wide registry: "adventure" (the campaign: a new game asks for the difficulty
// first, then opens the map and writes the autosave; a continued one opens the map) and
// "champing" (a challenge: the map, new or continued alike). Each records the mode among
// the profile's started games. Main thread only.
#include <memory>
#include <string>

namespace kolta::verdane {

class GameSession;

class GameStarter {
public:
    virtual ~GameStarter() = default;
    virtual void start(GameSession& session, bool is_new) = 0;
};

class AdventureGameStarter : public GameStarter {
public:
    void start(GameSession& session, bool is_new) override;
    // The difficulty was chosen: the high-score table of the game and difficulty is
    // written, the map opens and the session saves.
    void on_difficulty_selected(GameSession& session);
    void open_map(GameSession& session);
};

class ChampingGameStarter : public GameStarter {
public:
    void start(GameSession& session, bool is_new) override;
};

// The starter of a game mode; null for a name that is no mode.
std::unique_ptr<GameStarter> create_game_starter(const std::string& name);

}  // namespace kolta::verdane
