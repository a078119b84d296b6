#include "verdane/screens/menus/save_game_screen.h"

#include "kolta/fw/gui/skins/skin.h"
#include "kolta/log_channels.h"
#include "kolta/screens/screen_system.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/saved_games.h"
#include "verdane/screens/base/message_screen.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/screens/menus/slot_texts.h"

namespace kolta::verdane {

namespace {

constexpr const char* kLayout = "root/save_game";
constexpr const wchar_t* kSaveFailedEnglish = L"The game could not be saved.";

std::wstring save_failed_text() {
    fw::Skin* texts = fw::skin();
    return texts && texts->exists(kSaveFailedText) ? texts->get_text(kSaveFailedText) : kSaveFailedEnglish;
}

}  // namespace

SaveGameScreen::SaveGameScreen(std::shared_ptr<ScreenHost> host)
    : SlotListScreen(std::move(host), kLayout, kSaveGameScreenName, "root/save_game/@title") {
    bind_spacing();
}

SaveGameScreen::~SaveGameScreen() = default;

SavedSlots* SaveGameScreen::table() const {
    SavedGames* store = host_->saved_games();
    Game* game = host_->game();
    if (!store || !game) return nullptr;
    if (game->name() == kAdventureGame) return &store->slots();
    if (game->name() == kChampingGame) return &store->slots(game->champing_name());
    return nullptr;
}

std::wstring SaveGameScreen::describe_slot(int index, bool button_form) const {
    return verdane::describe_slot(table(), index, button_form);
}

void SaveGameScreen::rebuild_slots() {
    clear_entries();
    const SavedSlots* slots = table();
    if (!slots) return;
    int y = 0;
    for (std::size_t i = 0; i < slots->size(); ++i) {
        const int index = static_cast<int>(i);
        y = add_captioned_entry(index, std::to_wstring(index + 1) + L". " + describe_slot(index, true),
                                describe_slot(index, false), y);
    }
}

void SaveGameScreen::chosen(int record) {
    const SavedSlots* slots = table();
    if (!slots || record >= static_cast<int>(entry_buttons().size()) || static_cast<std::size_t>(record) >= slots->size())
        return;
    if (SlotInfo::is_empty(slots->at(static_cast<std::size_t>(record)))) {
        write(record);
        return;
    }
    ask(record, "root/save_slot/@confirm");
}

void SaveGameScreen::confirmed(int record) {
    if (record >= 0 && record < static_cast<int>(entry_buttons().size())) write(record);
}

void SaveGameScreen::write(int record) {
    SavedGames* store = host_->saved_games();
    if (!store) return;
    saved_ = store->save_to_slot(record);
    screens::ScreenSystem* system = host_->screen_system();
    if (system) system->pop();
    if (saved_) return;
    channels::warning().stream() << "Save game: slot " << record + 1 << " could not be written\n";
    if (system)
        system->push_over(std::make_shared<MessageScreen>(host_, 0, save_failed_text(), MessageScreen::Callback()));
}

}  // namespace kolta::verdane
