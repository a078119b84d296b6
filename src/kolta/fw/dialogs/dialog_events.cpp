#include "kolta/fw/dialogs/dialog_events.h"

#include "fw_game/game_helpers.h"
#include "kolta/string_helpers.h"
#include "platform/c_locale.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"
#include "properties/value_updater.h"

namespace kolta::fw::dialogs {

namespace {

ActionFactory& custom_action_maker() {
    static ActionFactory maker;
    return maker;
}

std::string float_text(float value) { return platform::format_c("%0.2f", static_cast<double>(value)); }

void register_choices(const std::string& path, const std::string& name, const std::string& choices) {
    if (auto* selecters = properties::property_value_selecters())
        selecters->set(path, name, properties::StringsContainerPropertyValueSelecter::create(choices, false, true, true));
}

using ParameterReader = void (*)(FwPropertyHolder& holder, fw_game::NamedProperties& record);

// One reader for every kind: the kind's own parameters, then the keys every record
// carries. Ids of other kinds still get their "action_delay" and "conditions".
void read_actions_of_kind(const std::string& kind, ParameterReader read_parameters, const std::string& text,
                          const std::string& path, const std::string& manager_id, ActionRecords& out) {
    register_choices(path, "actions", kind);
    auto* selecter = PropertyManagerSelecter::instance();
    if (!selecter || !selecter->manager(manager_id)) return;
    for (const std::string& id : split_semicolon_list(text)) {
        if (id.empty()) continue;
        const std::shared_ptr<FwPropertyHolder> holder = selecter->holder(path + "/" + id, manager_id);
        if (!holder) continue;
        auto record = std::make_shared<fw_game::NamedProperties>(kind_of(id));
        const bool known = record->name == kind;
        if (known) read_parameters(*holder, *record);
        record->parameters["action_delay"] = float_text(holder->float_value("action_delay", 0.0f));
        FwPropertyHolder conditions(holder->path() + "/conditions", manager_id);
        record->parameters["conditions"] = conditions.value("conditions", "");
        if (auto* selecters = properties::property_value_selecters())
            selecters->set(conditions.path(), "conditions",
                           properties::StringsContainerPropertyValueSelecter::create("", false, true, true));
        record->parameters["conditions_prop_base"] = conditions.path();
        record->parameters["prop_base"] = holder->path();
        record->parameters["property_manager_id"] = conditions.manager_id();
        if (known) out.push_back(std::move(record));
    }
}

void read_page_name(FwPropertyHolder& holder, fw_game::NamedProperties& record) {
    record.parameters["page_name"] = holder.value("page_name", "");
}

void read_fade(FwPropertyHolder& holder, fw_game::NamedProperties& record) {
    record.parameters["start_alpha"] = float_text(holder.float_value("start_alpha", 0.0f));
    record.parameters["end_alpha"] = float_text(holder.float_value("end_alpha", 1.0f));
    record.parameters["interpolate_time"] = float_text(holder.float_value("interpolate_time", 0.5f));
}

}  // namespace

DialogEvent::DialogEvent(DialogEventsManager* manager, std::string kind, std::string path,
                         std::string property_manager_id)
    : manager_(manager),
      kind_(std::move(kind)),
      path_(std::move(path)),
      property_manager_id_(std::move(property_manager_id)) {}

DialogEvent::~DialogEvent() = default;

void DialogEvent::configure(const ActionsReaders& readers, std::shared_ptr<BaseDialogEventDispatcher> dispatcher) {
    if (kind_.empty()) {
        configured_ = false;
        return;
    }
    actions_readers_ = readers;
    dispatcher_ = std::move(dispatcher);
    holder_ = std::make_shared<FwPropertyHolder>(path_ + "/" + kind_ + "/actions", property_manager_id_);
    holder_->value("actions", "",
                   properties::make_property_value_updater<const std::string&>(
                       [this](const std::string& text) { reload_actions(text); }));
    configured_ = true;
}

void DialogEvent::reload_actions(const std::string& text) {
    actions_.clear();
    if (!holder_) return;
    const std::string path = holder_->path();
    for (const ActionsReader& reader : actions_readers_)
        if (reader) reader(text, path, holder_->manager_id(), actions_);
}

void DialogEvent::fire() {
    if (!dispatcher_) return;
    // A page change among the actions lets go of the owner's events, this one with them.
    const std::shared_ptr<BaseDialogEventDispatcher> dispatcher = dispatcher_;
    const ActionRecords actions = actions_;
    const ActionFactory factory = manager_ ? manager_->action_factory() : ActionFactory();
    for (const ActionRecord& record : actions) {
        if (!record) continue;
        ActionPtr action = factory ? factory(*record) : (custom_action_maker() ? custom_action_maker()(*record) : nullptr);
        if (action) dispatcher->dispatch(action);
    }
}

DialogEventsManager::DialogEventsManager(std::string path, std::string property_manager_id)
    : path_(std::move(path)), property_manager_id_(std::move(property_manager_id)) {}

DialogEventsManager::~DialogEventsManager() {
    // An event kept alive by its own firing no longer reaches its manager.
    for (auto& [kind, event] : events_) event->manager_ = nullptr;
}

void DialogEventsManager::configure(ActionsReaders readers, std::shared_ptr<BaseDialogEventDispatcher> dispatcher,
                                    ActionFactory action_factory) {
    action_factory_ = std::move(action_factory);
    if (path_.empty()) {
        configured_ = false;
        return;
    }
    actions_readers_ = std::move(readers);
    dispatcher_ = std::move(dispatcher);
    for (auto& [kind, event] : events_) event->configure(actions_readers_, dispatcher_);
    configured_ = true;
}

void DialogEventsManager::add_kinds(const std::string& text) {
    for (const std::string& kind : split_semicolon_list(text)) {
        auto event = std::make_shared<DialogEvent>(this, kind, path_, property_manager_id_);
        if (auto old = events_.find(kind); old != events_.end()) old->second->manager_ = nullptr;
        events_[kind] = event;
        if (configured_) event->configure(actions_readers_, dispatcher_);
    }
}

void DialogEventsManager::fire(const std::string& kind) {
    if (!configured_) return;
    const auto found = events_.find(kind);
    if (found == events_.end()) return;
    const std::shared_ptr<DialogEvent> event = found->second;
    event->fire();
}

ActionPtr DialogEventsManager::create_action(const fw_game::NamedProperties& record) const {
    if (action_factory_) return action_factory_(record);
    return custom_action_maker() ? custom_action_maker()(record) : nullptr;
}

std::shared_ptr<DialogEvent> DialogEventsManager::event(const std::string& kind) const {
    const auto found = events_.find(kind);
    return found == events_.end() ? nullptr : found->second;
}

void set_custom_action_maker(ActionFactory maker) { custom_action_maker() = std::move(maker); }

void read_change_page_actions(const std::string& text, const std::string& path, const std::string& manager_id,
                              ActionRecords& out) {
    read_actions_of_kind("change_page", &read_page_name, text, path, manager_id, out);
}

void read_start_controller_actions(const std::string& text, const std::string& path,
                                   const std::string& manager_id, ActionRecords& out) {
    read_actions_of_kind("start_controller", &read_fade, text, path, manager_id, out);
}

std::string kind_of(const std::string& id) {
    std::string kind = id;
    fw_game::remove_number_suffix(kind);
    return kind;
}

std::string kinds_text(const std::string& base, const std::vector<std::string>& extra) {
    std::string text = base;
    for (const std::string& kind : extra) text += ";" + kind;
    return text;
}

}  // namespace kolta::fw::dialogs
