#pragma once
// The actions that the events of a control-based dialog make (namespace
// kolta::fw::dialogs): a copy of the record and the owner whose event fired, one class
// per kind of owner, told apart on the action bus by their types. The target is not
// owned; receivers use it during the dispatch only.
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/named_properties.h"

namespace kolta::fw::dialogs {

class BaseDialogControl;
class BaseDialogObject;
class BaseDialogObjectController;
class BaseDialogPage;

const fw_game::logic::ActionType& dialogs_control_action_type();     // "kp_dialogs_control_action"
const fw_game::logic::ActionType& dialogs_page_action_type();        // "kp_dialogs_page_action"
const fw_game::logic::ActionType& dialogs_object_action_type();      // "kp_dialogs_object_action"
const fw_game::logic::ActionType& dialogs_controller_action_type();  // "kp_dialogs_controller_action"

class BaseDialogAction {
public:
    virtual ~BaseDialogAction() = default;
};

template <class Target>
class DialogActionOf : public BaseDialogAction, public fw_game::logic::BaseAction {
public:
    DialogActionOf(fw_game::logic::ActionType type, const fw_game::NamedProperties& record, Target* target)
        : fw_game::logic::BaseAction(type), properties(record), target(target) {}

    fw_game::NamedProperties properties;
    Target* target;
};

class DialogControlAction : public DialogActionOf<BaseDialogControl> {
public:
    DialogControlAction(const fw_game::NamedProperties& record, BaseDialogControl* target)
        : DialogActionOf(dialogs_control_action_type(), record, target) {}
};

class DialogPageAction : public DialogActionOf<BaseDialogPage> {
public:
    DialogPageAction(const fw_game::NamedProperties& record, BaseDialogPage* target)
        : DialogActionOf(dialogs_page_action_type(), record, target) {}
};

class DialogObjectAction : public DialogActionOf<BaseDialogObject> {
public:
    DialogObjectAction(const fw_game::NamedProperties& record, BaseDialogObject* target)
        : DialogActionOf(dialogs_object_action_type(), record, target) {}
};

class DialogControllerAction : public DialogActionOf<BaseDialogObjectController> {
public:
    DialogControllerAction(const fw_game::NamedProperties& record, BaseDialogObjectController* target)
        : DialogActionOf(dialogs_controller_action_type(), record, target) {}
};

}  // namespace kolta::fw::dialogs
