#pragma once
// The control-based dialogs (namespace kolta::fw::dialogs): a dialog control whose whole
// dialog (pages, objects, controllers and what happens on attaching, on entering and
// leaving a page, on a click) is described in a property tree under its layout path C:
//   C: "object" (";"-list of object ids), C/events/<kind>/actions,
//   C/objects/<id> (the object's look and "controllers"),
//   C/pages/<page> (placement), C/pages/<page>/events/<kind>/actions,
//   C/pages/<page>/objects/<id> ("priority", its events, its controllers' events).
// The control is built without a parent; attaching it fires "on_attached", whose
// "change_page" action shows the first page. Pages are children of the control and
// exist only while shown; objects are children of the page shown. A game derives the
// control, the page and the manager; the manager carries out "change_page" actions and
// routes controller actions from the game's action bus. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw_game/logic/action_dispatcher.h"
#include "kolta/fw/dialogs/dialog_events.h"
#include "kolta/fw/dialogs/dialog_objects.h"
#include "kolta/fw/gui/controls/control.h"

namespace kolta::fw::dialogs {

class BaseDialogObjectControllerFactory;
class BaseDialogPage;

class BaseDialogControl : public Control {
public:
    // The most derived constructor calls init_events at its end.
    BaseDialogControl(const std::string& path, const std::string& property_manager_id, ActionsReader actions_reader,
                      std::shared_ptr<BaseDialogEventDispatcher> event_dispatcher,
                      std::shared_ptr<BaseDialogObjectsFactory> objects_factory,
                      std::shared_ptr<BaseDialogResources> resources, bool design_mode,
                      std::shared_ptr<BaseDialogObjectControllerFactory> controller_factory);
    ~BaseDialogControl() override;

    void on_attached() override;
    void on_detached() override;

    // Kinds beyond "on_attached" and "on_detached".
    virtual std::vector<std::string> event_kinds() const = 0;
    // A new page of the game's class, built from the five values and this control.
    virtual std::shared_ptr<BaseDialogPage> create_page(const std::string& name, const std::string& pages_path,
                                                        const ActionsReader& actions_reader,
                                                        const std::shared_ptr<BaseDialogEventDispatcher>& dispatcher,
                                                        const std::string& property_manager_id) = 0;

    // Shows the named page, built afresh even when it is the page shown. A change asked
    // for while one runs (by the actions of a leaving or entering page) follows when it
    // ends; of several such requests the last one wins.
    void change_page(const std::string& name);
    // The updater of "object".
    void rebuild_objects(const std::string& text);

    const std::vector<std::shared_ptr<BaseDialogObject>>& objects() const { return objects_; }
    const std::shared_ptr<BaseDialogPage>& current_page() const { return current_page_; }
    const std::shared_ptr<DialogEventsManager>& events_manager() const { return events_; }
    const std::string& property_manager_id() const { return property_manager_id_; }
    bool is_design_mode() const { return design_mode_; }
    const std::shared_ptr<BaseDialogResources>& resources() const { return resources_; }
    // A page change that follows from another is dropped past this many in a row.
    static constexpr int max_chained_changes = 16;

protected:
    void init_events();

private:
    void show_page(const std::string& name);

    std::shared_ptr<BaseDialogResources> resources_;
    std::vector<std::shared_ptr<BaseDialogObject>> objects_;
    std::vector<std::shared_ptr<FwPropertyHolder>> controllers_holders_;
    std::shared_ptr<BaseDialogPage> current_page_;
    std::shared_ptr<DialogEventsManager> events_;
    ActionsReader actions_reader_;
    std::shared_ptr<BaseDialogEventDispatcher> event_dispatcher_;
    std::string property_manager_id_;
    std::shared_ptr<BaseDialogObjectsFactory> objects_factory_;
    bool design_mode_;
    std::shared_ptr<BaseDialogObjectControllerFactory> controller_factory_;
    DialogObjectsFactory default_objects_factory_;
    bool changing_page_ = false;
    std::optional<std::string> requested_page_;
    std::unique_ptr<FwPropertyHolder> object_holder_;
};

class BaseDialogPage : public Control {
public:
    // A child of the control, placed by pages path + name.
    BaseDialogPage(BaseDialogControl& control, const std::string& name, const std::string& pages_path,
                   const std::string& property_manager_id, ActionsReader actions_reader,
                   std::shared_ptr<BaseDialogEventDispatcher> event_dispatcher);
    ~BaseDialogPage() override;

    // Kinds beyond "on_enter_to_page" and "on_leave_page".
    virtual std::vector<std::string> event_kinds() const = 0;
    // After the objects have entered and the page's "on_enter_to_page" has fired.
    virtual void on_entered() {}
    virtual void on_left() {}

    void init_events();
    // Fires "on_enter_to_page" and calls on_entered; the control does so once the
    // objects are on the page.
    void enter();
    // Fires "on_leave_page" and calls on_left.
    void leave();

    BaseDialogControl& control() const { return *control_; }
    const std::shared_ptr<DialogEventsManager>& events_manager() const { return events_; }
    const std::string& name() const { return name_; }
    const std::string& pages_path() const { return pages_path_; }
    const std::string& property_manager_id() const { return property_manager_id_; }
    const ActionsReader& actions_reader() const { return actions_reader_; }
    const std::shared_ptr<BaseDialogEventDispatcher>& event_dispatcher() const { return event_dispatcher_; }

private:
    BaseDialogControl* control_;
    std::shared_ptr<DialogEventsManager> events_;
    std::string name_;
    std::string pages_path_;
    std::string property_manager_id_;
    ActionsReader actions_reader_;
    std::shared_ptr<BaseDialogEventDispatcher> event_dispatcher_;
};

class BaseDialogsManager {
public:
    // What a game's manager makes its controls from; the engine reads none of it.
    struct Settings {
        std::shared_ptr<BaseDialogObjectsFactory> objects_factory;
        ActionsReader actions_reader;
        std::string property_manager_id;
        std::function<int32_t(const std::string&, bool)> play_sound;
        std::shared_ptr<BaseDialogEventDispatcher> event_dispatcher;
        std::shared_ptr<BaseDialogResources> resources;
        bool design_mode = false;
    };

    // Subscribes to the four dialog action types; the dispatcher must outlive the manager.
    BaseDialogsManager(fw_game::logic::ActionDispatcher& dispatcher, Settings settings);
    virtual ~BaseDialogsManager();
    BaseDialogsManager(const BaseDialogsManager&) = delete;
    BaseDialogsManager& operator=(const BaseDialogsManager&) = delete;

    virtual std::shared_ptr<BaseDialogControl> create_control(
        const std::string& path, const std::string& property_manager_id, const ActionsReader& actions_reader,
        const std::shared_ptr<BaseDialogEventDispatcher>& dispatcher,
        const std::shared_ptr<BaseDialogObjectsFactory>& objects_factory,
        const std::shared_ptr<BaseDialogResources>& resources, bool design_mode) = 0;

    // "change_page" of a control, page or object action changes its control's page;
    // controller actions go to their controller.
    void handle_dialog_action(const fw_game::logic::BaseAction& action);

    const Settings& settings() const { return settings_; }

private:
    fw_game::logic::ActionSubscriptions subscriptions_;
    Settings settings_;
};

}  // namespace kolta::fw::dialogs
