#pragma once
// The designer's dump of the current town's quest tree (a cheat key of the field): the
// tree goes to the log, and the skin paths of the quests' headers and task titles, each
// with its text, go to the file "quest_titles_" + location + ".txt" in the working
// folder. The dump only reads: it starts no task. Main thread only.
#include <string>

namespace kolta::verdane {

class Game;

struct QuestDump {
    // The tree as it goes to the log.
    std::string tree;
    // The file written; empty when none was.
    std::string file;
};

// Nothing without a town with quests; no file for a location name that would leave the
// working folder, and a file that cannot be written is logged.
QuestDump dump_quests(Game& game);

}  // namespace kolta::verdane
