#include "verdane/screens/menus/load_game_screen.h"

#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/saved_games.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/screens/menus/slot_texts.h"
#include "verdane/widgets/farm_text_controls.h"

namespace kolta::verdane {

namespace {

constexpr const char* kLayout = "root/load_game";

}  // namespace

LoadGameScreen::LoadGameScreen(std::shared_ptr<ScreenHost> host, const std::string& game_name,
                               const std::string& challenge_name)
    : SlotListScreen(std::move(host), kLayout, kLoadGameScreenName, "root/load_game/@title"),
      game_name_(game_name), challenge_name_(challenge_name) {
    no_slots_text_ = std::make_unique<StaticTextSpotPropFarm>(control(), std::string(kLayout) + "/no_slots_text",
                                                              std::string(), host_->resources());
    // Decided on the screen's own game: a challenge without saves says so even when the
    // campaign has some.
    listed_ = anything_to_load();
    if (listed_) {
        no_slots_text_->hide();
    } else {
        no_slots_text_->text_spot().spot()->set_text(fw::skin_text_or_path("root/load_slot/@no_slots"));
        no_slots_text_->set_visible(true);
    }
    bind_spacing();
}

LoadGameScreen::~LoadGameScreen() = default;

SavedSlots* LoadGameScreen::table() const {
    SavedGames* store = host_->saved_games();
    if (!store) return nullptr;
    if (game_name_ == kAdventureGame) return &store->slots();
    if (game_name_ == kChampingGame) return &store->slots(challenge_name_);
    return nullptr;
}

bool LoadGameScreen::has_autosave() const {
    SavedGames* store = host_->saved_games();
    if (!store) return false;
    if (game_name_ == kAdventureGame) return store->autosave_exists(kAdventureGame);
    if (game_name_ == kChampingGame) return store->autosave_exists(kChampingGame, challenge_name_);
    return false;
}

bool LoadGameScreen::anything_to_load() const {
    const SavedSlots* slots = table();
    return has_autosave() || (slots && slots->any_used());
}

std::wstring LoadGameScreen::describe_slot(int index, bool button_form) const {
    return verdane::describe_slot(table(), index, button_form);
}

void LoadGameScreen::rebuild_slots() {
    clear_entries();
    // The no-slots text and the list exclude each other.
    const SavedSlots* slots = listed_ ? table() : nullptr;
    if (!slots) return;
    int y = add_button_entry(0, fw::skin_text_or_path("root/load_slot/@autosave"), 0);
    for (std::size_t i = 0; i < slots->size(); ++i) {
        if (SlotInfo::is_empty(slots->at(i))) continue;
        const int index = static_cast<int>(i);
        y = add_captioned_entry(index + 1, std::to_wstring(index + 1) + L". " + describe_slot(index, true),
                                describe_slot(index, false), y);
    }
}

void LoadGameScreen::chosen(int entry) {
    // A damaged slot is refused at once: there is nothing to ask the player about.
    const SavedSlots* slots = table();
    const bool damaged = slots && entry > 0 && static_cast<std::size_t>(entry) <= slots->size() &&
                         slots->at(static_cast<std::size_t>(entry - 1)).damaged;
    if (skip_confirmation_ || damaged) {
        load(entry);
        return;
    }
    ask(entry, "root/load_slot/@confirm");
}

void LoadGameScreen::load(int entry) {
    if (entry < 0) return;
    host_->return_to_main_menu();
    if (game_name_ == kAdventureGame) {
        host_->set_pending_game_slot(entry);
    } else if (game_name_ == kChampingGame) {
        host_->set_pending_challenge_slot(challenge_name_, entry);
    }
}

}  // namespace kolta::verdane
