#pragma once
// The events of the control-based dialogs (namespace kolta::fw::dialogs): every owner of
// behaviour (the dialog control, a page, an object or a controller on a page) keeps a
// manager of named events; each event reads its action list from "<events path>/<kind>
// /actions" through the owner's action-list readers, follows every later change of it,
// and when fired turns each record into an action that the dialog's event dispatcher
// passes on. Nothing is executed here. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/named_properties.h"

namespace kolta::fw_game::logic {
struct BaseAction;
}

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::fw::dialogs {

using ActionRecord = std::shared_ptr<fw_game::NamedProperties>;
using ActionRecords = std::vector<ActionRecord>;
// (the "actions" text, the path of the holder that carries it, the property manager id,
// the destination): appends one record per id of a kind the reader knows, in the order
// of the text, and leaves the others alone.
using ActionsReader =
    std::function<void(const std::string&, const std::string&, const std::string&, ActionRecords&)>;
using ActionsReaders = std::vector<ActionsReader>;
using ActionPtr = std::shared_ptr<fw_game::logic::BaseAction>;
using ActionFactory = std::function<ActionPtr(const fw_game::NamedProperties&)>;

// Where every action of a dialog goes; the game decides (normally its action bus).
class BaseDialogEventDispatcher {
public:
    virtual ~BaseDialogEventDispatcher() = default;
    virtual void dispatch(const ActionPtr& action) = 0;
};

class DialogEventsManager;

class DialogEvent {
public:
    DialogEvent(DialogEventsManager* manager, std::string kind, std::string path, std::string property_manager_id);
    virtual ~DialogEvent();
    DialogEvent(const DialogEvent&) = delete;
    DialogEvent& operator=(const DialogEvent&) = delete;

    // An event without a kind stays unconfigured. Binds "actions", which is read now.
    void configure(const ActionsReaders& readers, std::shared_ptr<BaseDialogEventDispatcher> dispatcher);
    // The updater of "actions": the records of the first reader, then the second's, ...
    void reload_actions(const std::string& text);
    // Each record becomes an action that goes to the dispatcher, in order. The event may
    // be let go by what its actions do: it works on copies from the first dispatch on.
    void fire();

    const std::string& kind() const { return kind_; }
    const ActionRecords& actions() const { return actions_; }
    bool is_configured() const { return configured_; }
    // The holder of "actions"; null until configured.
    const std::shared_ptr<FwPropertyHolder>& holder() const { return holder_; }

private:
    friend class DialogEventsManager;

    DialogEventsManager* manager_;
    ActionsReaders actions_readers_;
    std::shared_ptr<BaseDialogEventDispatcher> dispatcher_;
    std::shared_ptr<FwPropertyHolder> holder_;
    ActionRecords actions_;
    std::string kind_;
    std::string path_;
    std::string property_manager_id_;
    bool configured_ = false;
};

class DialogEventsManager {
public:
    // path: the owner's path + "/events".
    DialogEventsManager(std::string path, std::string property_manager_id);
    virtual ~DialogEventsManager();
    DialogEventsManager(const DialogEventsManager&) = delete;
    DialogEventsManager& operator=(const DialogEventsManager&) = delete;

    // Without a path the manager stays unconfigured: its events never fire.
    void configure(ActionsReaders readers, std::shared_ptr<BaseDialogEventDispatcher> dispatcher,
                   ActionFactory action_factory);
    // One event per kind of the ";"-list; a kind registered again gets a new event.
    void add_kinds(const std::string& text);
    // Nothing for an unknown kind or before configuration.
    void fire(const std::string& kind);
    // The factory's action; without one, the game's "custom_action" of the record (null
    // while the game has registered none, see set_custom_action_maker).
    ActionPtr create_action(const fw_game::NamedProperties& record) const;

    bool is_configured() const { return configured_; }
    const std::string& path() const { return path_; }
    const std::string& property_manager_id() const { return property_manager_id_; }
    const ActionFactory& action_factory() const { return action_factory_; }
    // Null when the kind has no event.
    std::shared_ptr<DialogEvent> event(const std::string& kind) const;
    const std::map<std::string, std::shared_ptr<DialogEvent>>& events() const { return events_; }

private:
    ActionFactory action_factory_;
    std::map<std::string, std::shared_ptr<DialogEvent>> events_;
    std::string path_;
    std::string property_manager_id_;
    bool configured_ = false;
    ActionsReaders actions_readers_;
    std::shared_ptr<BaseDialogEventDispatcher> dispatcher_;
};

// The action an events manager without a factory makes of a record: the game's named
// action of the type "custom_action". The game registers its maker at start-up; an empty
// function removes it.
void set_custom_action_maker(ActionFactory maker);

// The engine's readers: records of "change_page" with "page_name", and of
// "start_controller" with "start_alpha", "end_alpha" and "interpolate_time" (defaults
// 0, 1 and 0.5). Each record also carries "action_delay" (floats as "%0.2f"),
// "conditions", "conditions_prop_base", "prop_base" and "property_manager_id".
void read_change_page_actions(const std::string& text, const std::string& path, const std::string& manager_id,
                              ActionRecords& out);
void read_start_controller_actions(const std::string& text, const std::string& path,
                                   const std::string& manager_id, ActionRecords& out);

// The kind of an id: the id less a trailing number (image_2 is an image).
std::string kind_of(const std::string& id);
// The base kinds followed by ";" and each extra kind, as an events manager registers them.
std::string kinds_text(const std::string& base, const std::vector<std::string>& extra);

}  // namespace kolta::fw::dialogs
