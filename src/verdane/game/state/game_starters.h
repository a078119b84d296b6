#pragma once
// The game starters lead the player into a game once the session has created or loaded
// it: they decide which screens come first. One starter per game mode, made by name from
// a process-wide registry: "adventure" (the campaign: a new game asks for the difficulty
// first, then opens the map and writes the autosave; a continued one opens the map) and
// "champing" (a challenge: the map, new or continued alike). Each records the mode among
// the profile's started games. In the running game the difficulty is asked on the
// difficulty screen; without the farm's screen system the default difficulty is taken at
// once. Opening the map goes through a replaceable opener: until one is set, the global
// map screen is pushed. Main thread only.
#include <functional>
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

// What opens the place a started game begins in; empty: the global map screen is pushed.
using MapScreenOpener = std::function<void(GameSession& session)>;
void set_map_screen_opener(MapScreenOpener opener);

// The starter of a game mode; null for a name that is no mode.
std::unique_ptr<GameStarter> create_game_starter(const std::string& name);

}  // namespace kolta::verdane
