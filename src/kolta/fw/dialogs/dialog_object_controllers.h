#pragma once
// Controllers of the objects of a control-based dialog (namespace kolta::fw::dialogs):
// small behaviours built from an object's "controllers" list that follow the object
// from page to page, have their own events on each page and receive the dialog actions
// addressed to them. The engine's kind, "alpha", fades a drawn object on each
// "start_controller" action; a game adds kinds through its factory. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "kolta/fw/dialogs/dialog_events.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::fw::dialogs {

class BaseDialogObject;
class BaseDialogPage;
class BaseDialogRenderedObject;
class BaseDialogResources;

class BaseDialogObjectController {
public:
    // The holder at object path + "/controllers/" + id is there for a game's kinds.
    BaseDialogObjectController(BaseDialogObject& object, const std::string& id,
                               std::shared_ptr<BaseDialogResources> resources, bool design_mode,
                               const std::string& object_path, const std::string& property_manager_id);
    virtual ~BaseDialogObjectController();
    BaseDialogObjectController(const BaseDialogObjectController&) = delete;
    BaseDialogObjectController& operator=(const BaseDialogObjectController&) = delete;

    // For every frame in which the object is updated.
    virtual void update(float seconds) = 0;
    // A dialog action addressed to this controller.
    virtual void handle_action(const fw_game::NamedProperties& record) = 0;
    // Kinds beyond "on_enter_to_page" and "on_leave_page".
    virtual std::vector<std::string> event_kinds() const = 0;
    virtual BaseDialogObject& object() const { return *object_; }
    // Last when entering, and last when leaving a page.
    virtual void on_entered() {}
    virtual void on_left() {}

    // Leaves the page it is on first; sets up and fires its events on the page.
    void enter_page(BaseDialogPage& page);
    void leave_page();

    const std::string& name() const { return name_; }
    BaseDialogPage* page() const { return page_; }
    const std::string& page_name() const { return page_name_; }
    bool is_design_mode() const { return design_mode_; }
    // Null when on no page.
    const std::shared_ptr<DialogEventsManager>& events_manager() const { return events_; }
    FwPropertyHolder& property_holder() const { return *holder_; }

protected:
    // The controller's own readers, used after the page's.
    void add_actions_reader(ActionsReader reader) { actions_readers_.push_back(std::move(reader)); }

private:
    bool design_mode_;
    BaseDialogPage* page_ = nullptr;
    BaseDialogObject* object_;
    ActionsReaders actions_readers_;
    std::shared_ptr<FwPropertyHolder> holder_;
    std::shared_ptr<FwPropertyHolder> page_holder_;
    std::shared_ptr<BaseDialogResources> resources_;
    std::shared_ptr<DialogEventsManager> events_;
    std::string name_;
    std::string page_name_;
    std::string object_path_;
    std::string property_manager_id_;
};

// "alpha": each "start_controller" action appends a fade of the object's alpha, which
// waits its "action_delay" and then runs "interpolate_time" seconds from "start_alpha"
// to "end_alpha" (0 to 1). Fades go on across page changes; within a frame the last
// one in the list decides.
class AlphaDialogObjectController : public BaseDialogObjectController {
public:
    struct Fade {
        float start_alpha;
        float end_alpha;
        float interpolate_time;
        float delay;
        float remaining;
    };

    AlphaDialogObjectController(BaseDialogRenderedObject& object, const std::string& id,
                                std::shared_ptr<BaseDialogResources> resources, bool design_mode,
                                const std::string& object_path, const std::string& property_manager_id);

    void update(float seconds) override;
    // A record lacking one of the three fade values starts nothing.
    void handle_action(const fw_game::NamedProperties& record) override;
    std::vector<std::string> event_kinds() const override { return {}; }

    const std::vector<Fade>& fades() const { return fades_; }
    // The alpha of a fade with the share x of its time still to run (1 at the start,
    // 0 at the end).
    static float alpha_at(const Fade& fade, float x);

private:
    BaseDialogRenderedObject* target_;
    std::vector<Fade> fades_;
};

class BaseDialogObjectControllerFactory {
public:
    virtual ~BaseDialogObjectControllerFactory() = default;
    // The kinds beyond "alpha" offered for the object, separated by "; ".
    virtual std::string extra_kinds(BaseDialogObject& object) { return std::string(); }
    // Makes a controller of another kind and adds it to the object; true when it did.
    virtual bool create_controller(BaseDialogObject& object, const std::string& kind, const std::string& id) {
        return false;
    }

    // "alpha" for a drawn object, then the extra kinds.
    std::string kinds_for(BaseDialogObject& object);
    // Replaces the object's controllers by those of the ";"-list, each id once, in
    // ascending byte order of the ids. They enter a page with the object's next entry.
    void create_controllers(BaseDialogObject& object, const std::string& text);
};

}  // namespace kolta::fw::dialogs
