#pragma once
// The quests of one game as the game keeps them: the quest notice the item-statistics
// panel shows, and the saved record of the quest list. The quests themselves, their
// conditions and actions, build on it.
#include <string>

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::verdane {

class QuestsInfo {
public:
    bool quest_notice() const { return quest_notice_; }
    void set_quest_notice() { quest_notice_ = true; }
    void clear_quest_notice() { quest_notice_ = false; }

    // u32 version 0 and the number of quests (none yet).
    void write(io::OStream& s) const;
    // A record that claims quests fails the stream: there is nothing to read them into.
    void read(io::IStream& s);

private:
    bool quest_notice_ = false;
};

// Sets and resets marks when a day begins, from "root/marks_by_day"; nothing is
// configured in the sample game yet, so a day sets no mark.
class MarksByDay {
public:
    void apply(int day) {}
};

}  // namespace kolta::verdane
