#pragma once
// The one place where a mini-game type word, as a scene's designer writes it, becomes a
// scene object, and the design-mode list of those words.
#include <memory>
#include <string>
#include <vector>

#include "properties/value_selecters.h"

namespace kolta::fw_game::logic {
class BaseSceneObject;
}

namespace kolta::fw_game::lw_engine {

// The type words in the order the creation compares them.
const std::vector<std::string>& mini_game_type_words();

// Empty for an empty name; a word matched exactly makes its game, any other word (and a
// game not in the program yet) the default host showing the placeholder.
std::shared_ptr<logic::BaseSceneObject> create_mini_game(const std::string& type, const std::string& name);

// The type words offered for "attached_mini_game_type".
class MiniGamePropertyValueSelecter : public properties::StringListPropertyValueSelecter {
public:
    int item_count() const override;
    const char* item(int index) const override;
};

// The one shared instance.
std::shared_ptr<MiniGamePropertyValueSelecter> mini_game_type_selecter();

}  // namespace kolta::fw_game::lw_engine
