#pragma once
// Where the running game sends the player into a mini game: a plain mini game in its own
// screen, or a hidden-object game in the scene engine through its loading screen
// (LoadingHiddenMiniGameScreen). Tests may register a maker of their own.
#include <list>
#include <memory>
#include <string>

namespace kolta::fw_game {
class NamedProperties;
}
namespace kolta::fw_game::logic {
class BaseGame;
}

namespace kolta::verdane {

class GameSession;

// The records whose actions run when a hidden-object game is completed; the loading screen
// fills them.
using CompletionActions = std::list<fw_game::NamedProperties>;

class MiniGameScreens {
public:
    virtual ~MiniGameScreens() = default;
    virtual void push_mini_game(GameSession& session, const std::string& name);
    // The stored engine game resumes; an empty one starts the game afresh.
    virtual void push_hidden_object_game(GameSession& session, const std::string& name,
                                         std::shared_ptr<CompletionActions>& completion_actions,
                                         std::shared_ptr<fw_game::logic::BaseGame> engine_game);
};

// The registered maker; the standard one unless another was set (null restores it).
MiniGameScreens& mini_game_screens();
void set_mini_game_screens(MiniGameScreens* screens);

}  // namespace kolta::verdane
