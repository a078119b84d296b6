#pragma once
// The design-mode state editor of the current scene: lists of the marks, global marks,
// global inventory items and object visibilities that the level files mention, each with
// its present value, handed to the designer's conditions dialog (a tool library loaded at
// run time, "mfc_extentions"; absent here, so the editor does not run) and applied when
// confirmed. Also the design-mode preparation of the global inventory items' properties.
// Main thread only.
#include <memory>
#include <string>
#include <vector>

namespace kolta::fw_game {
class GameResources;
}

namespace kolta::fw_game::mfc_extentions {
class GameConditionsDialogCallbackInterface;
}

namespace kolta::fw_game::lw_engine {

class BrevinorGame;
class BrevinorScene;
class InventoryGameObject;
class KeyHolderSceneObject;

struct StateEntry {
    bool value = false;
    // "marks", "global_marks", "global_inventory_items" or "object_visibility".
    std::string kind;
    std::string name;
    bool operator==(const StateEntry&) const = default;
};
using StateEntries = std::vector<StateEntry>;

// The dialog of the tool library: it may change the values and answers whether the
// designer confirmed them.
class GameConditionsDialog {
public:
    virtual bool edit(StateEntries& entries) = 0;
    // The library's dialog is given the engine's callback when it is first taken.
    virtual void set_callback(mfc_extentions::GameConditionsDialogCallbackInterface* callback) {}

protected:
    ~GameConditionsDialog() = default;
};

// The library's text prompt: the text comes in as its initial value and goes out as the
// designer's entry; false when cancelled.
class TextEntryDialog {
public:
    virtual bool ask(std::string& text, size_t room) = 0;

protected:
    ~TextEntryDialog() = default;
};

// The library's dialogs, looked for once and only in design mode; null without the
// library. Tests give their own.
GameConditionsDialog* game_conditions_dialog();
void set_game_conditions_dialog(GameConditionsDialog* dialog);
TextEntryDialog* text_entry_dialog();
void set_text_entry_dialog(TextEntryDialog* dialog);
// A name asked of the designer through the prompt (at most room bytes kept); false
// without the library or when cancelled.
bool ask_design_text(const std::string& initial, size_t room, std::string& text);

// One scene's entries from its level file (registered or at its usual place); each
// appends nothing when the file cannot be read.
void list_scene_marks(const KeyHolderSceneObject& keeper, const std::string& scene_name, StateEntries& entries);
void list_scene_global_marks(const BrevinorGame& game, const std::string& scene_name, StateEntries& entries);
void list_scene_global_inventory_items(const BrevinorScene& scene, const InventoryGameObject& inventory,
                                       StateEntries& entries);
void list_scene_object_visibility(const BrevinorScene& scene, StateEntries& entries);

// Every entry for the scene, in the editor's order.
StateEntries build_state_entries(BrevinorGame& game, BrevinorScene& scene);
void apply_state_entries(BrevinorGame& game, BrevinorScene& scene, const StateEntries& entries);
// Builds, asks the dialog and applies; false when there is no dialog or it was cancelled.
bool run_state_editor(BrevinorGame& game, BrevinorScene& scene);

// Opens (and so creates with their defaults) the common scene's property sets of every
// global inventory item that the game resources list under "inventory/".
void add_global_inventory_items_properties_from_folder(GameResources& resources);

}  // namespace kolta::fw_game::lw_engine
