#include "fw_game/lw_engine/inventory_game_object.h"

#include <algorithm>
#include <stdexcept>

#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/lw_engine/brevinor_scene.h"
#include "fw_game/lw_engine/custom_actions.h"
#include "fw_game/lw_engine/engine_actions.h"
#include "fw_game/lw_engine/inventory_control.h"
#include "fw_game/lw_engine/inventory_items.h"
#include "fw_game/lw_engine/scene_access.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"

namespace kolta::fw_game::lw_engine {

const logic::ActionType& take_inventory_item_action() {
    static const logic::ActionType type("take_inventory_item");
    return type;
}
const logic::ActionType& activate_inventory_action() {
    static const logic::ActionType type("activate_inventory");
    return type;
}
const logic::ActionType& deactivate_inventory_action() {
    static const logic::ActionType type("deactivate_inventory");
    return type;
}

InventoryGameObject::InventoryGameObject() = default;
InventoryGameObject::~InventoryGameObject() = default;

void InventoryGameObject::save(io::OStream& s) const {
    s << uint32_t(0) << int32_t(first_visible_) << uint32_t(entries_.size());
    for (const Entry& entry : entries_) {
        s << uint32_t(entry.size());
        for (const auto& item : entry) s << item;
    }
}

void InventoryGameObject::load(io::IStream& s) {
    uint32_t version = 0, count = 0;
    int32_t first = 0;
    s >> version >> first >> count;
    entries_.clear();
    // Every saved item takes at least a reference word: a count beyond the bytes left is damage.
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        uint32_t items = 0;
        s >> items;
        Entry entry;
        for (uint32_t j = 0; j < items && s.ok(); ++j) {
            std::shared_ptr<InventorySlotGameObject> item;
            s >> item;
            if (item) entry.push_back(std::move(item));
        }
        if (!entry.empty()) entries_.push_back(std::move(entry));
    }
    first_visible_ = first;
    clamp_first_visible();
}

void InventoryGameObject::update(float dt) {
    for (const Entry& entry : entries_)
        for (const auto& item : entry) item->update(dt);
}

void InventoryGameObject::on_attached() {
    if (!control_) control_ = make_control();
    for (const Entry& entry : entries_)
        for (const auto& item : entry) item->on_game_attached(game());
}

void InventoryGameObject::on_detached() {
    for (const Entry& entry : entries_)
        for (const auto& item : entry) item->on_game_detached();
    if (control_) control_->detach();
    control_.reset();
}

void InventoryGameObject::activate() {
    if (control_ && game() && game()->session()) attach_control(game()->action_dispatcher(), *control_);
}

std::shared_ptr<InventoryControl> InventoryGameObject::make_control() { return std::make_shared<InventoryControl>(this); }

void InventoryGameObject::attach_control(logic::ActionDispatcher& dispatcher, InventoryControl& control) {
    dispatcher.dispatch(logic::AttachControlAction(&control, 1, -1));
}

void InventoryGameObject::set_first_visible_index(int32_t index) {
    first_visible_ = index;
    clamp_first_visible();
}

void InventoryGameObject::clamp_first_visible() {
    const int32_t last = std::max<int32_t>(0, int32_t(entries_.size()) - 1);
    first_visible_ = std::clamp(first_visible_, 0, last);
}

std::weak_ptr<InventorySlotGameObject> InventoryGameObject::item(size_t index) const {
    if (index >= entries_.size()) throw std::out_of_range("invalid vector<T> subscript");
    return entries_[index].back();
}

size_t InventoryGameObject::slot_items_count(size_t index) const {
    return index < entries_.size() ? entries_[index].size() : 0;
}

bool InventoryGameObject::has_item(const std::string& name) const { return item_index(name) < entries_.size(); }

fw::Control* InventoryGameObject::inventory_control() const { return control_.get(); }

size_t InventoryGameObject::item_index(const std::string& name) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        for (const auto& item : entries_[i])
            if (item->name() == name) return i;
    return entries_.size();
}

int32_t InventoryGameObject::visible_slots_count() const { return control_ ? control_->slots_count() : 0; }

void InventoryGameObject::add_item(std::shared_ptr<InventorySlotGameObject> item) {
    if (!item) return;
    const std::string slot = item->slot_name();
    auto entry = std::find_if(entries_.begin(), entries_.end(),
                              [&](const Entry& e) { return !e.empty() && e.back()->slot_name() == slot; });
    if (entry != entries_.end())
        entry->push_back(item);
    else
        entries_.push_back({item});
    if (!game()) return;
    item->on_game_attached(game());
    if (auto scene = current_scene_of(game())) dispatch_custom_actions(item->take_actions(), *scene);
    if (game()->session()) game()->action_dispatcher().dispatch(InventoryItemAction(take_inventory_item_action(), item));
}

std::shared_ptr<InventorySlotGameObject> InventoryGameObject::take_item(
    const std::shared_ptr<InventoryItemSceneObject>& object) {
    if (!object) return nullptr;
    std::shared_ptr<InventorySlotGameObject> item = make_inventory_item(object);
    add_item(item);
    return item;
}

bool InventoryGameObject::remove_item(const std::string& name) {
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
        auto found = std::find_if(entry->begin(), entry->end(), [&](const auto& item) { return item->name() == name; });
        if (found == entry->end()) continue;
        (*found)->on_game_detached();
        entry->erase(found);
        if (entry->empty()) entries_.erase(entry);
        clamp_first_visible();
        return true;
    }
    return false;
}

void InventoryGameObject::scroll_to_slot(int32_t& index) {
    index = std::max(index, 0);
    const int32_t visible = visible_slots_count();
    if (index < first_visible_ || index >= first_visible_ + visible) {
        if (index < visible) {
            first_visible_ = 0;
        } else {
            const int32_t most = std::max<int32_t>(int32_t(entries_.size()), index + 1) - visible;
            first_visible_ = std::clamp(index - visible / 2, 0, std::max(most, 0));
        }
    }
    index -= first_visible_;
}

std::shared_ptr<InventoryGameObject> find_inventory(const logic::BaseGame* game) {
    if (!game) return nullptr;
    for (const auto& object : game->objects())
        if (auto inventory = std::dynamic_pointer_cast<InventoryGameObject>(object)) return inventory;
    return nullptr;
}

}  // namespace kolta::fw_game::lw_engine
