#include "kolta/fw/dialogs/dialog_object_controllers.h"

#include <algorithm>
#include <set>

#include "kolta/fw/dialogs/base_dialog_control.h"
#include "kolta/fw/dialogs/dialog_actions.h"
#include "kolta/fw/dialogs/dialog_objects.h"
#include "kolta/string_sets.h"
#include "properties/fw_property_holder.h"

namespace kolta::fw::dialogs {

BaseDialogObjectController::BaseDialogObjectController(BaseDialogObject& object, const std::string& id,
                                                       std::shared_ptr<BaseDialogResources> resources,
                                                       bool design_mode, const std::string& object_path,
                                                       const std::string& property_manager_id)
    : design_mode_(design_mode),
      object_(&object),
      holder_(std::make_shared<FwPropertyHolder>(object_path + "/controllers/" + id, property_manager_id)),
      resources_(std::move(resources)),
      name_(id),
      object_path_(object_path),
      property_manager_id_(property_manager_id) {}

BaseDialogObjectController::~BaseDialogObjectController() = default;

void BaseDialogObjectController::enter_page(BaseDialogPage& page) {
    if (page_) leave_page();
    page_ = &page;
    page_name_ = page.name();
    page_holder_ = std::make_shared<FwPropertyHolder>(
        page.pages_path() + page.name() + "/objects/" + object_->name() + "/controllers/" + name_,
        page.property_manager_id());
    events_ = std::make_shared<DialogEventsManager>(page_holder_->path() + "/events", page_holder_->manager_id());
    events_->add_kinds(kinds_text("on_enter_to_page; on_leave_page", event_kinds()));
    ActionsReaders readers{page.actions_reader()};
    readers.insert(readers.end(), actions_readers_.begin(), actions_readers_.end());
    events_->configure(std::move(readers), page.event_dispatcher(),
                       [this](const fw_game::NamedProperties& record) -> ActionPtr {
                           return std::make_shared<DialogControllerAction>(record, this);
                       });
    const std::shared_ptr<DialogEventsManager> events = events_;
    events->fire("on_enter_to_page");
    on_entered();
}

void BaseDialogObjectController::leave_page() {
    const std::shared_ptr<DialogEventsManager> events = events_;
    if (events) events->fire("on_leave_page");
    events_.reset();
    page_name_.clear();
    page_holder_.reset();
    page_ = nullptr;
    on_left();
}

AlphaDialogObjectController::AlphaDialogObjectController(BaseDialogRenderedObject& object, const std::string& id,
                                                         std::shared_ptr<BaseDialogResources> resources,
                                                         bool design_mode, const std::string& object_path,
                                                         const std::string& property_manager_id)
    : BaseDialogObjectController(object, id, std::move(resources), design_mode, object_path, property_manager_id),
      target_(&object) {
    add_actions_reader(&read_start_controller_actions);
}

void AlphaDialogObjectController::handle_action(const fw_game::NamedProperties& record) {
    if (record.name != "start_controller") return;
    float delay = 0.0f;
    record.get_float("action_delay", delay);
    Fade fade{};
    if (!record.get_float("start_alpha", fade.start_alpha) || !record.get_float("end_alpha", fade.end_alpha) ||
        !record.get_float("interpolate_time", fade.interpolate_time))
        return;
    fade.delay = delay;
    fade.remaining = fade.interpolate_time;
    fades_.push_back(fade);
}

// The straight blend from the start to the end alpha; a fade without length is at its end.
float AlphaDialogObjectController::alpha_at(const Fade& fade, float x) {
    if (fade.interpolate_time <= 0.0f) return fade.end_alpha;
    return fade.end_alpha + (fade.start_alpha - fade.end_alpha) * x;
}

void AlphaDialogObjectController::update(float seconds) {
    for (auto fade = fades_.begin(); fade != fades_.end();) {
        if (fade->delay > 0.0f) {
            fade->delay -= seconds;
            if (fade->delay < 0.0f) fade->delay = 0.0f;
        }
        if (fade->delay > 0.0f) {
            ++fade;
            continue;
        }
        fade->remaining -= seconds;
        bool finished = false;
        if (fade->remaining < 0.0f || fade->interpolate_time <= 0.0f) {
            fade->remaining = 0.0f;
            finished = true;
        }
        const float x = fade->interpolate_time > 0.0f ? fade->remaining / fade->interpolate_time : 0.0f;
        // An alpha beyond 0 to 1 in the data stays within a byte.
        const float v = std::clamp(alpha_at(*fade, x), 0.0f, 1.0f);
        Fw::Color color = target_->color();
        color.mAlpha = int32_t(v * 255.0f + 0.5f);
        target_->set_color(color);
        fade = finished ? fades_.erase(fade) : std::next(fade);
    }
}

std::string BaseDialogObjectControllerFactory::kinds_for(BaseDialogObject& object) {
    std::string text = dynamic_cast<BaseDialogRenderedObject*>(&object) ? "alpha" : "";
    const std::string extra = extra_kinds(object);
    if (!extra.empty()) text += text.empty() ? extra : "; " + extra;
    return text;
}

void BaseDialogObjectControllerFactory::create_controllers(BaseDialogObject& object, const std::string& text) {
    object.clear_controllers();
    std::set<std::string> ids;
    split_semicolon_set(text, ids);
    for (const std::string& id : ids) {
        const std::string kind = kind_of(id);
        if (kind != "alpha") {
            create_controller(object, kind, id);
            continue;
        }
        // A fade needs a colour: an object that is not drawn gets no "alpha".
        auto* rendered = dynamic_cast<BaseDialogRenderedObject*>(&object);
        if (!rendered) continue;
        object.add_controller(std::make_shared<AlphaDialogObjectController>(
            *rendered, id, object.resources(), object.is_design_mode(), object.path(), object.property_manager_id()));
    }
}

}  // namespace kolta::fw::dialogs
