#include "kolta/fw/dialogs/base_dialog_control.h"

#include <algorithm>

#include "kolta/fw/dialogs/dialog_actions.h"
#include "kolta/fw/dialogs/dialog_object_controllers.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/log_channels.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/value_selecters.h"
#include "properties/value_updater.h"

namespace kolta::fw::dialogs {

namespace {

void sort_by_priority(std::vector<std::shared_ptr<BaseDialogObject>>& objects) {
    std::stable_sort(objects.begin(), objects.end(),
                     [](const auto& a, const auto& b) { return a->priority() < b->priority(); });
}

}  // namespace

BaseDialogControl::BaseDialogControl(const std::string& path, const std::string& property_manager_id,
                                     ActionsReader actions_reader,
                                     std::shared_ptr<BaseDialogEventDispatcher> event_dispatcher,
                                     std::shared_ptr<BaseDialogObjectsFactory> objects_factory,
                                     std::shared_ptr<BaseDialogResources> resources, bool design_mode,
                                     std::shared_ptr<BaseDialogObjectControllerFactory> controller_factory)
    : Control(path, property_manager_id),
      resources_(std::move(resources)),
      actions_reader_(std::move(actions_reader)),
      event_dispatcher_(std::move(event_dispatcher)),
      property_manager_id_(property_manager_id),
      objects_factory_(std::move(objects_factory)),
      design_mode_(design_mode),
      controller_factory_(std::move(controller_factory)) {}

BaseDialogControl::~BaseDialogControl() {
    // The "object" updater points here; the objects go before the page they stand on.
    object_holder_.reset();
    controllers_holders_.clear();
    objects_.clear();
    current_page_.reset();
    events_.reset();
}

void BaseDialogControl::init_events() {
    events_ = std::make_shared<DialogEventsManager>(get_path() + "/events", property_manager_id_);
    events_->configure({actions_reader_, &read_change_page_actions}, event_dispatcher_,
                       [this](const fw_game::NamedProperties& record) -> ActionPtr {
                           return std::make_shared<DialogControlAction>(record, this);
                       });
    events_->add_kinds(kinds_text("on_attached; on_detached", event_kinds()));
    object_holder_ = std::make_unique<FwPropertyHolder>(get_path(), property_manager_id_);
    object_holder_->value("object", "",
                          properties::make_property_value_updater<const std::string&>(
                              [this](const std::string& text) { rebuild_objects(text); }));
}

void BaseDialogControl::rebuild_objects(const std::string& text) {
    // An old object that someone else still holds no longer stands on the page.
    for (const auto& object : objects_) object->detach();
    objects_.clear();
    controllers_holders_.clear();
    for (const std::string& id : split_semicolon_list(text)) {
        if (id.empty()) continue;
        const std::string kind = kind_of(id);
        std::shared_ptr<BaseDialogObject> object = default_objects_factory_.create_object(
            kind, id, get_path(), property_manager_id_, resources_, design_mode_);
        if (!object && objects_factory_)
            object = objects_factory_->create_object(kind, id, get_path(), property_manager_id_, resources_,
                                                     design_mode_);
        if (!object) continue;
        objects_.push_back(object);
        if (!controller_factory_) continue;
        if (design_mode_)
            if (auto* selecters = properties::property_value_selecters())
                selecters->set(object->path(), "controllers",
                               properties::StringsContainerPropertyValueSelecter::create(
                                   controller_factory_->kinds_for(*object), true, true, true));
        auto holder = std::make_shared<FwPropertyHolder>(object->path(), object->property_manager_id());
        controllers_holders_.push_back(holder);
        const std::weak_ptr<BaseDialogObject> weak = object;
        const std::shared_ptr<BaseDialogObjectControllerFactory> factory = controller_factory_;
        holder->value("controllers", "",
                      properties::make_property_value_updater<const std::string&>(
                          [weak, factory](const std::string& controllers) {
                              if (const auto object = weak.lock()) factory->create_controllers(*object, controllers);
                          }));
    }
    if (!current_page_) return;
    sort_by_priority(objects_);
    const auto objects = objects_;
    const std::shared_ptr<BaseDialogPage> page = current_page_;
    for (const auto& object : objects) object->enter_page(*page);
}

void BaseDialogControl::change_page(const std::string& name) {
    // Actions of the leaving or entering page may ask for another page: it follows.
    if (changing_page_) {
        requested_page_ = name;
        return;
    }
    changing_page_ = true;
    std::string next = name;
    for (int chained = 0;; ++chained) {
        show_page(next);
        if (!requested_page_) break;
        next = *requested_page_;
        requested_page_.reset();
        if (chained + 1 >= max_chained_changes) {
            channels::warning().stream() << "Dialog " << get_path() << ": page \"" << next
                                         << "\" dropped: the pages go on changing each other\n";
            break;
        }
    }
    changing_page_ = false;
}

void BaseDialogControl::show_page(const std::string& name) {
    // The page that goes is kept until every object has left it: the objects' leave
    // actions still name their page.
    std::shared_ptr<BaseDialogPage> old_page = std::move(current_page_);
    if (old_page) old_page->leave();
    const std::string pages_path = get_path() + "/pages/";
    std::shared_ptr<BaseDialogPage> page =
        create_page(name, pages_path, actions_reader_, event_dispatcher_, property_manager_id_);
    if (!page) {
        channels::warning().stream() << "Dialog " << get_path() << ": no page \"" << name << "\" was made\n";
        const auto objects = objects_;
        for (const auto& object : objects)
            if (object->page()) object->leave_page();
        return;
    }
    current_page_ = page;
    page->init_events();
    sort_by_priority(objects_);
    const auto objects = objects_;
    for (const auto& object : objects) object->enter_page(*page);
    old_page.reset();
    page->enter();
}

void BaseDialogControl::on_attached() {
    Control::on_attached();
    if (const std::shared_ptr<DialogEventsManager> events = events_) events->fire("on_attached");
}

void BaseDialogControl::on_detached() {
    Control::on_detached();
    if (const std::shared_ptr<DialogEventsManager> events = events_) events->fire("on_detached");
}

BaseDialogPage::BaseDialogPage(BaseDialogControl& control, const std::string& name, const std::string& pages_path,
                               const std::string& property_manager_id, ActionsReader actions_reader,
                               std::shared_ptr<BaseDialogEventDispatcher> event_dispatcher)
    : Control(control, pages_path + name, property_manager_id),
      control_(&control),
      name_(name),
      pages_path_(pages_path),
      property_manager_id_(property_manager_id),
      actions_reader_(std::move(actions_reader)),
      event_dispatcher_(std::move(event_dispatcher)) {}

BaseDialogPage::~BaseDialogPage() = default;

void BaseDialogPage::init_events() {
    events_ = std::make_shared<DialogEventsManager>(pages_path_ + name_ + "/events", property_manager_id_);
    events_->configure({actions_reader_}, event_dispatcher_, [this](const fw_game::NamedProperties& record) -> ActionPtr {
        return std::make_shared<DialogPageAction>(record, this);
    });
    events_->add_kinds(kinds_text("on_enter_to_page; on_leave_page", event_kinds()));
}

void BaseDialogPage::enter() {
    if (const std::shared_ptr<DialogEventsManager> events = events_) events->fire("on_enter_to_page");
    on_entered();
}

void BaseDialogPage::leave() {
    if (const std::shared_ptr<DialogEventsManager> events = events_) events->fire("on_leave_page");
    on_left();
}

BaseDialogsManager::BaseDialogsManager(fw_game::logic::ActionDispatcher& dispatcher, Settings settings)
    : subscriptions_(dispatcher), settings_(std::move(settings)) {
    for (const auto* type : {&dialogs_control_action_type(), &dialogs_page_action_type(),
                             &dialogs_object_action_type(), &dialogs_controller_action_type()})
        subscriptions_.subscribe(*type, [this](const fw_game::logic::BaseAction& action) {
            handle_dialog_action(action);
        });
}

BaseDialogsManager::~BaseDialogsManager() = default;

void BaseDialogsManager::handle_dialog_action(const fw_game::logic::BaseAction& action) {
    BaseDialogControl* control = nullptr;
    const fw_game::NamedProperties* record = nullptr;
    if (action.type == dialogs_object_action_type()) {
        const auto& object_action = static_cast<const DialogObjectAction&>(action);
        BaseDialogPage* page = object_action.target ? object_action.target->page() : nullptr;
        control = page ? &page->control() : nullptr;
        record = &object_action.properties;
    } else if (action.type == dialogs_page_action_type()) {
        const auto& page_action = static_cast<const DialogPageAction&>(action);
        control = page_action.target ? &page_action.target->control() : nullptr;
        record = &page_action.properties;
    } else if (action.type == dialogs_control_action_type()) {
        const auto& control_action = static_cast<const DialogControlAction&>(action);
        control = control_action.target;
        record = &control_action.properties;
    } else if (action.type == dialogs_controller_action_type()) {
        const auto& controller_action = static_cast<const DialogControllerAction&>(action);
        if (controller_action.target) controller_action.target->handle_action(controller_action.properties);
        return;
    }
    if (!control || !record || record->name != "change_page") return;
    // A copy: the page change lets go of the page and the events that made the action.
    const fw_game::NamedProperties copy = *record;
    if (const std::string* page = copy.find_non_empty("page_name")) control->change_page(*page);
}

}  // namespace kolta::fw::dialogs
