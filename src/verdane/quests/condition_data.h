#pragma once
// The values of the condition nodes, kept per node path for the life of the game: a node
// is bound to the property system once, each key the first time it is read, and later
// tests read the texts the updaters keep current (an edit in the property window reaches
// the next test). The cache is keyed by path alone; the manager id given with the first
// use of a path is the one its holder keeps. Main thread only.
#include <memory>
#include <string>

#include "fw_game/named_properties.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::verdane::utils {

struct ConditionData {
    // The current text of every key read so far; the name is not used.
    fw_game::NamedProperties props;
    std::shared_ptr<fw::FwPropertyHolder> holder;
};

// The entry of the path, made with a holder on (path, manager id) on first use. Without a
// registered manager the entry has no holder and every key reads as empty, 0 or false.
ConditionData& get_condition_data(const std::string& path, const std::string& property_manager_id);

// Bind the key on first read (the property takes the default when the node lacks it; that
// first default is the one that stays), then convert the kept text: ints as atoi, flags
// true only for "true".
std::string get_condition_string(ConditionData& data, const std::string& key, const std::string& fallback);
int get_condition_int(ConditionData& data, const std::string& key, int fallback);
bool get_condition_bool(ConditionData& data, const std::string& key, bool fallback);

// The updater: stores the text under the key.
void store_condition_value(const std::string& key, const std::string& text, fw_game::NamedProperties& props);

// Empties the cache, releasing the holders; the game's destructor calls it.
void clear_condition_data();

}  // namespace kolta::verdane::utils
