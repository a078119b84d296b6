#include "verdane/scripting/game_script_functions.h"
namespace kolta::verdane {
void register_game_functions(lua_State*) {}
}
