#pragma once
// Design-mode lists of the farm's action and condition names that the property window
// offers for "actions" and "conditions" keys: the plain lists for action lists read
// anywhere, the quest lists (with the sub-quest and holder actions, and the task
// conditions) for quests and tasks, and the town list (with the holder actions) for the
// town's dialog buttons. Names listed twice are offered twice. Each list is one object
// for the process; the places that read those keys register it, in design mode only.
#include <memory>
#include <string>
#include <vector>

#include "properties/property_wnd_style.h"
#include "properties/value_selecters.h"

namespace kolta::verdane {

// A fixed list of names; the combined lists fill theirs at the first count.
class EditorNamesListSelecter : public properties::StringListPropertyValueSelecter {
public:
    int item_count() const override;
    // Null past the end.
    const char* item(int index) const override;
    // The name at the index; an index out of range answers an empty name.
    const char* name(int index) const;
    bool option1() const { return false; }
    bool option2() const { return true; }
    bool option3() const { return true; }

protected:
    // The tables whose names make the list, in order.
    explicit EditorNamesListSelecter(std::vector<const std::vector<std::string>*> tables);

private:
    std::vector<const std::vector<std::string>*> tables_;
    mutable std::vector<std::string> names_;
    mutable bool filled_ = false;
};

class ActionsPropertyValueSelecter : public EditorNamesListSelecter {
public:
    ActionsPropertyValueSelecter();
    static const std::shared_ptr<ActionsPropertyValueSelecter>& instance();
};

class QuestsActionsPropertyValueSelecter : public EditorNamesListSelecter {
public:
    QuestsActionsPropertyValueSelecter();
    static const std::shared_ptr<QuestsActionsPropertyValueSelecter>& instance();
};

class TownActionsPropertyValueSelecter : public EditorNamesListSelecter {
public:
    TownActionsPropertyValueSelecter();
    static const std::shared_ptr<TownActionsPropertyValueSelecter>& instance();
};

class ConditionsPropertyValueSelecter : public EditorNamesListSelecter {
public:
    ConditionsPropertyValueSelecter();
    static const std::shared_ptr<ConditionsPropertyValueSelecter>& instance();
};

class QuestConditionsPropertyValueSelecter : public EditorNamesListSelecter {
public:
    QuestConditionsPropertyValueSelecter();
    static const std::shared_ptr<QuestConditionsPropertyValueSelecter>& instance();
};

// Design mode: the property window lists the set at the path under the caption, in the
// colour (0xRRGGBB) and with the order number, and shows it anew. Nothing outside design
// mode.
void style_in_property_window(const std::string& path, const std::string& caption, int color, int number);
void style_in_property_window(const std::string& path, const properties::PropertyWndStyle& style);

// Lists the farm's two hidden-object actions ("set_mark_to_vd", "exit_to_vd") with the
// scene engine's action types once, in design mode only; the design tools call it at
// start-up, before the engine's list is first filled.
void register_farm_scene_action_types();

namespace editor_lists {
// The farm's actions (89), the sub-quest actions (9), the quest-holder actions (10), the
// conditions (44) and the task conditions (4), in table order.
const std::vector<std::string>& actions();
const std::vector<std::string>& sub_quest_actions();
const std::vector<std::string>& holder_actions();
const std::vector<std::string>& conditions();
const std::vector<std::string>& task_conditions();
}  // namespace editor_lists

}  // namespace kolta::verdane
