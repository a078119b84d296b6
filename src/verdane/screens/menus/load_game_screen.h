#pragma once
// The list of what the current user saved for one game (the campaign "adventure", or one
// challenge of "champing"): the autosave (entry 0) and each used save slot (entries 1 to
// 5, slot record k - 1), each slot with a caption of its day, difficulty and save date.
// A click asks whether to load (unless the opener said not to ask); loading goes back to
// the main menu with the entry pending, and the main menu loads it. With nothing saved
// for its game the screen says so and lists nothing. Main thread only.
#include <memory>
#include <string>

#include "verdane/screens/menus/slot_list_screen.h"

namespace kolta::verdane {

inline constexpr const char* kLoadGameScreenName = "load_game_screen";

class LoadGameScreen : public SlotListScreen {
public:
    LoadGameScreen(std::shared_ptr<ScreenHost> host, const std::string& game_name, const std::string& challenge_name);
    ~LoadGameScreen() override;

    // A click loads at once, without the question.
    void skip_confirmation() { skip_confirmation_ = true; }
    void rebuild_slots() override;
    std::wstring describe_slot(int index, bool button_form) const;
    // Whether this screen's game has an autosave or a used slot.
    bool anything_to_load() const;

    StaticTextSpotPropFarm& no_slots_text() { return *no_slots_text_; }
    const std::string& game_name() const { return game_name_; }

private:
    void chosen(int entry) override;
    void confirmed(int entry) override { load(entry); }
    void load(int entry);
    // The table of the screen's game; null without a store or for another game.
    SavedSlots* table() const;
    bool has_autosave() const;

    bool skip_confirmation_ = false;
    std::unique_ptr<StaticTextSpotPropFarm> no_slots_text_;
    std::string game_name_;
    std::string challenge_name_;
    bool listed_ = false;
};

}  // namespace kolta::verdane
