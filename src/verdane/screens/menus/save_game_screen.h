#pragma once
// Writes the running game into one of the current user's five save slots. Every slot is
// listed, used or empty, numbered 1 to 5 with its day, difficulty and save date; an empty
// slot is written at the click, a used one after the player confirms the overwrite.
// After a write the screen pops itself; the game menu reads saved() when it is on top
// again. A write that fails still closes the screen, is logged, and the player is told.
// Main thread only.
#include <memory>
#include <string>

#include "verdane/screens/menus/slot_list_screen.h"

namespace kolta::verdane {

inline constexpr const char* kSaveGameScreenName = "save_game_screen";
// The message of a failed write; the English text when the skin has none.
inline constexpr const char* kSaveFailedText = "root/save_slot/@save_failed";

class SaveGameScreen : public SlotListScreen {
public:
    explicit SaveGameScreen(std::shared_ptr<ScreenHost> host);
    ~SaveGameScreen() override;

    // True once this screen wrote the game into a slot.
    bool saved() const { return saved_; }
    void rebuild_slots() override;
    std::wstring describe_slot(int index, bool button_form) const;

private:
    void chosen(int record) override;
    void confirmed(int record) override;
    void write(int record);
    // The running game's table; null without a store or a game of a known kind.
    SavedSlots* table() const;

    bool saved_ = false;
};

}  // namespace kolta::verdane
