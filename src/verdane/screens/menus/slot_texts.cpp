#include "verdane/screens/menus/slot_texts.h"

#include <ctime>

#include "kolta/fw/gui/skins/skin.h"
#include "verdane/game/profiles/difficult_settings.h"
#include "verdane/game/state/saved_games.h"

namespace kolta::verdane {

namespace {

std::wstring widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

std::wstring two_digits(int value) {
    const std::wstring digits = std::to_wstring(value);
    return value < 10 && value >= 0 ? L"0" + digits : digits;
}

}  // namespace

TextParams slot_params(const SlotInfo& slot) {
    TextParams params;
    const std::string difficulty = std::string("root/button/difficult/@") + difficult_name(slot.difficulty);
    params.set(L"%difficult%", fw::skin_text_or_path(difficulty));
    params.set(L"%game_day%", std::to_wstring(slot.game_day == 0 ? 1 : slot.game_day));
    const std::tm local = file_time_to_local(slot.save_time());
    params.set(L"%save_day%", two_digits(local.tm_mday));
    params.set(L"%save_month%", two_digits(local.tm_mon + 1));
    params.set(L"%save_year%", two_digits((local.tm_year + 1900) % 100));
    params.set(L"%save_hour%", two_digits(local.tm_hour));
    params.set(L"%save_min%", two_digits(local.tm_min));
    return params;
}

std::wstring describe_slot(const SavedSlots* table, int index, bool button_form) {
    constexpr const char* kEmpty = "root/save_slot/@empty_text";
    if (!table || index < 0 || static_cast<std::size_t>(index) >= table->size()) return fw::skin_text_or_path(kEmpty);
    const SlotInfo& slot = table->at(static_cast<std::size_t>(index));
    if (SlotInfo::is_empty(slot)) return fw::skin_text_or_path(kEmpty);
    // The button says it shortly; its caption says why it cannot be chosen.
    if (slot.damaged)
        return fw::skin_text_or_path(button_form ? "root/save_slot/@damaged_label" : "root/save_slot/@damaged_text");
    const std::string path = button_form ? "root/save_slot/@text" : "root/save_slot/@sb";
    const TextParams params = slot_params(slot);
    if (fw::Skin* texts = fw::skin()) return texts->get_text_replaced(path, params);
    std::wstring text = widen(path);
    params.apply(text);
    return text;
}

}  // namespace kolta::verdane
