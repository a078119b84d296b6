#pragma once
// The texts of one save-slot record on the load and save screens: the skin text
// "root/save_slot/@text" (on the slot's button) or "root/save_slot/@sb" (its caption)
// with the difficulty, the game day and the local date and time of the save put in, and
// "root/save_slot/@empty_text" for an empty record or an index outside the table,
// "root/save_slot/@damaged_text" for a slot whose file does not read.
#include <string>

#include "kolta/text_params.h"

namespace kolta::verdane {

class SavedSlots;
struct SlotInfo;

// "%difficult%", "%game_day%" (a day 0 shows 1), "%save_day%", "%save_month%",
// "%save_year%" (two digits), "%save_hour%" and "%save_min%", each below 10 with a
// leading 0.
TextParams slot_params(const SlotInfo& slot);
// Null table: the empty text.
std::wstring describe_slot(const SavedSlots* table, int index, bool button_form);

}  // namespace kolta::verdane
