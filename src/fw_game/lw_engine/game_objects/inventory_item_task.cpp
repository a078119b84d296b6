#include "fw_game/lw_engine/game_objects/inventory_item_task.h"

#include <map>
#include <stdexcept>

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/lw_engine/actions/conditions.h"
#include "fw_game/lw_engine/controls/inventory_item_task_control.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/game_objects/interface_modes.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_slot_game_object.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"
#include "kolta/string_helpers.h"

namespace kolta::fw_game::lw_engine {

namespace {

constexpr const char* interface_mode = "inventory_item_task";
// A record's smallest form: an empty name's length and the two counts.
constexpr uint64_t smallest_record_bytes = 12;

}  // namespace

InventoryItemTaskGameObject::InventoryItemTaskGameObject()
    : control_hidden_(!is_interface_mode_enabled(interface_mode)) {}

InventoryItemTaskGameObject::~InventoryItemTaskGameObject() {
    links_.cut();
    if (control_) control_->detach();
}

void InventoryItemTaskGameObject::save(io::OStream& s) const {
    s << version << view_type_;
    s << uint32_t(entries_.size());
    for (const ItemTaskRecord& record : entries_) {
        io::write_string(s, record.name);
        s << record.remaining << record.total;
    }
    io::write_byte(s, control_hidden_);
}

void InventoryItemTaskGameObject::load(io::IStream& s) {
    if (!read_block_version(s, version)) return;
    uint32_t view = 0;
    s >> view;
    uint32_t count = 0;
    if (!s.ok() || !io::read_array_count(s, count, smallest_record_bytes)) return;
    std::vector<ItemTaskRecord> records;
    records.reserve(count);
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        ItemTaskRecord record;
        io::read_string(s, record.name);
        s >> record.remaining >> record.total;
        records.push_back(std::move(record));
    }
    bool hidden = false;
    io::read_byte(s, hidden);
    if (!s.ok()) return;
    view_type_ = view;
    entries_ = std::move(records);
    control_hidden_ = hidden;
    refresh_control();
}

logic::ActionDispatcher* InventoryItemTaskGameObject::dispatcher() const {
    return game() && game()->session() ? &game()->action_dispatcher() : nullptr;
}

void InventoryItemTaskGameObject::activate() {
    logic::ActionDispatcher* actions = dispatcher();
    if (!actions) return;
    subscriptions_ = std::make_shared<logic::ActionSubscriptions>(*actions);
    auto handler = [this](const logic::BaseAction& action) { handle_action(action); };
    subscriptions_->subscribe(take_inventory_item_action(), handler);
    subscriptions_->subscribe(custom_action_action(), handler);
    control_ = std::make_shared<InventoryItemTaskControl>(*this);
    if (!control_hidden_) attach_control(*actions);
}

void InventoryItemTaskGameObject::deactivate() {
    links_.cut();
    if (control_) control_->detach();
    control_.reset();
    subscriptions_.reset();
}

void InventoryItemTaskGameObject::attach_control(logic::ActionDispatcher& dispatcher) {
    if (control_) dispatcher.dispatch(logic::AttachControlAction(control_.get(), 1, -2));
}

void InventoryItemTaskGameObject::refresh_control() {
    if (control_) control_->refresh();
}

void InventoryItemTaskGameObject::handle_action(const logic::BaseAction& action) {
    if (action.type == take_inventory_item_action()) {
        const auto& item = static_cast<const InventoryItemAction&>(action).item;
        if (item) item_taken(item->slot_name());
        return;
    }
    if (action.type != custom_action_action()) return;
    const NamedProperties& block = static_cast<const CustomAction&>(action).block;
    if (block.name == "inventory_item_task") {
        set_task(block);
    } else if (block.name == "switch_interface_mode") {
        const std::string* modes = block.find("mode");
        if (!modes || !control_) return;
        follow_interface_mode(
            *modes, interface_mode, control_hidden_,
            [this] {
                control_->refresh();
                if (logic::ActionDispatcher* actions = dispatcher()) attach_control(*actions);
            },
            [this] { control_->detach(); });
    }
}

void InventoryItemTaskGameObject::item_taken(const std::string& slot_name) {
    bool matched = false;
    for (ItemTaskRecord& record : entries_) {
        if (record.name != slot_name) continue;
        matched = true;
        if (record.remaining > 0) --record.remaining;
    }
    if (matched && control_) control_->on_item_taken(slot_name);
}

void InventoryItemTaskGameObject::set_task(const NamedProperties& block) {
    const std::string* names = block.find("item_names");
    const std::string* view = block.find("view_type");
    if (!names || !view) return;
    std::vector<std::string> order;
    std::map<std::string, uint32_t> counts;
    for (const std::string& name : split_semicolon_list(*names)) {
        // A stray ";" names nothing to bring.
        if (name.empty()) continue;
        if (counts[name]++ == 0) order.push_back(name);
    }
    entries_.clear();
    for (const std::string& name : order) entries_.push_back({name, counts[name], counts[name]});
    view_type_ = *view == "image" ? images_view : names_view;
    refresh_control();
}

std::shared_ptr<InventoryItemTaskGameObject> find_inventory_item_task(const logic::BaseGame* game) {
    if (!game) return nullptr;
    for (const auto& object : game->objects())
        if (auto task = std::dynamic_pointer_cast<InventoryItemTaskGameObject>(object)) return task;
    return nullptr;
}

}  // namespace kolta::fw_game::lw_engine
