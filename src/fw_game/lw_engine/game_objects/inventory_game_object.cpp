#include "fw_game/lw_engine/game_objects/inventory_game_object.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/game_resources.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/lw_engine/actions/conditions.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/game_objects/interface_modes.h"
#include "fw_game/lw_engine/game_objects/inventory_control.h"
#include "fw_game/lw_engine/game_objects/inventory_flights.h"
#include "fw_game/lw_engine/game_objects/inventory_items.h"
#include "fw_game/lw_engine/game_objects/inventory_show_controller.h"
#include "fw_game/lw_engine/game_objects/inventory_slot_renderables.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_renderables.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/object_pictures.h"
#include "fw_game/lw_engine/scenes/scene_helpers.h"
#include "fw_game/named_properties.h"
#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/fw/dialogs/dialog_page.h"
#include "kolta/fw/dialogs/dialog_page_image_spot.h"
#include "kolta/fw/gui/controls/statistics.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"
#include "kolta/string_helpers.h"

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
const logic::ActionType& take_inventory_item_from_dialog_action() {
    static const logic::ActionType type("take_inventory_item_from_dialog");
    return type;
}

TakeInventoryItemFromDialogAction::TakeInventoryItemFromDialogAction(std::string name)
    : logic::BaseAction(take_inventory_item_from_dialog_action()), name(std::move(name)) {}

namespace {

// The picture of the "image" spot on the front page of the dialog the scene shows, where
// it is drawn and the spot's rectangle, in window coordinates; no image without one.
struct DialogPicture {
    std::shared_ptr<Fw::MemoryImage> image;
    math::Point2<int> position{0, 0};
    math::Box2<int> spot;
};

DialogPicture shown_dialog_picture(BrevinorScene& scene) {
    DialogPicture shown;
    const auto& control = scene.dialog_manager().control();
    if (!control || control->pages().empty() || !control->pages().front()) return shown;
    auto spot = std::dynamic_pointer_cast<gui::DialogPageImageSpot>(control->pages().front()->spot("image"));
    std::shared_ptr<Fw::Image> picture = spot ? spot->prepared_image() : nullptr;
    if (!picture || picture->GetWidth() <= 0 || picture->GetHeight() <= 0) return shown;
    shown.image = std::dynamic_pointer_cast<Fw::MemoryImage>(picture);
    if (!shown.image) shown.image = fw::memory_image_copy(picture.get());
    const math::Point2<int> origin = control->get_absolute_position();
    const math::Point2<int> at = spot->get_draw_position();
    const math::Point2<int> place = spot->get_position();
    const math::Dimensions2<int> size = spot->rect_dimensions();
    shown.position = {origin.x + at.x, origin.y + at.y};
    shown.spot = {origin.x + place.x, origin.y + place.y, origin.x + place.x + size.width,
                  origin.y + place.y + size.height};
    return shown;
}

// Every saved reference takes at least its class word.
constexpr uint64_t min_reference_bytes = 4;

template <class T>
void write_references(io::OStream& s, const std::vector<std::shared_ptr<T>>& list) {
    s << uint32_t(list.size());
    for (const auto& item : list) s << item;
}

template <class T>
void read_references(io::IStream& s, std::vector<std::shared_ptr<T>>& list) {
    list.clear();
    uint32_t count = 0;
    if (!io::read_array_count(s, count, min_reference_bytes)) return;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        std::shared_ptr<T> item;
        s >> item;
        if (s.ok() && item) list.push_back(std::move(item));
    }
}

bool is_global(const InventorySlotGameObject& item) {
    return dynamic_cast<const GlobalInventoryItemGameObject*>(&item) != nullptr;
}

}  // namespace

InventoryGameObject::InventoryGameObject() : panel_detached_(!is_interface_mode_enabled("inventory")) {}

InventoryGameObject::~InventoryGameObject() {
    *alive_ = nullptr;
    renderables_.reset();
}

void InventoryGameObject::save(io::OStream& s) const {
    s << version << uint32_t(entries_.size());
    for (const Entry& entry : entries_) write_references(s, entry);
    s << uint32_t(in_flight_.size());
    for (const auto& [item, arrived] : in_flight_) {
        s << item;
        io::write_byte(s, arrived);
    }
    write_references(s, removed_items_);
    write_references(s, taken_objects_);
    s << uint32_t(not_takeable_.size());
    for (const auto& [name, count] : not_takeable_) {
        io::write_string(s, name);
        s << uint32_t(count);
    }
    io::write_byte(s, panel_detached_);
    s << uint32_t(scroll_offset_) << uint32_t(pinned_shows_);
}

void InventoryGameObject::load(io::IStream& s) {
    entries_.clear();
    in_flight_.clear();
    removed_items_.clear();
    taken_objects_.clear();
    not_takeable_.clear();
    uint32_t stored = 0, count = 0;
    s >> stored;
    if (!io::read_array_count(s, count, 4)) return;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        Entry entry;
        read_references(s, entry);
        if (!entry.empty()) entries_.push_back(std::move(entry));
    }
    if (!io::read_plain_count(s, count, min_reference_bytes + 1)) return;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        std::shared_ptr<InventorySlotGameObject> item;
        bool arrived = false;
        s >> item;
        io::read_byte(s, arrived);
        // Flights are not saved: every one lands at the first update.
        if (s.ok() && item) in_flight_[item] = true;
    }
    read_references(s, removed_items_);
    read_references(s, taken_objects_);
    if (!io::read_plain_count(s, count, 8)) return;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string name;
        uint32_t counter = 0;
        io::read_string(s, name);
        s >> counter;
        if (s.ok()) not_takeable_[name] = int32_t(counter);
    }
    if (stored > 0) {
        bool detached = panel_detached_;
        io::read_byte(s, detached);
        if (s.ok()) panel_detached_ = detached;
    }
    if (stored > 1) {
        uint32_t offset = 0;
        s >> offset;
        if (s.ok()) scroll_offset_ = std::max(0, int32_t(offset));
    }
    if (stored > 2) {
        uint32_t pinned = 0;
        s >> pinned;
        if (s.ok()) pinned_shows_ = std::max(0, int32_t(pinned));
    }
}

void InventoryGameObject::update(float dt) {
    flush_removed();
    for (auto it = in_flight_.begin(); it != in_flight_.end();) {
        if (!it->second) {
            ++it;
            continue;
        }
        auto item = it->first;
        it = in_flight_.erase(it);
        add_item(std::move(item));
    }
    for (size_t i = show_timers_.size(); i-- > 0;) {
        show_timers_[i] -= dt;
        if (show_timers_[i] > 0) continue;
        show_timers_.erase(show_timers_.begin() + std::ptrdiff_t(i));
        if (show_controller_) show_controller_->release();
    }
    if (show_controller_) show_controller_->update(dt);
    if (renderables_) renderables_->remove_finished();
    for (const Entry& entry : entries_)
        for (const auto& item : entry) item->update(dt);
}

void InventoryGameObject::on_attached() {
    for (const Entry& entry : entries_)
        for (const auto& item : entry) item->on_game_attached(game());
    if (!control_) {
        control_ = create_control();
        show_controller_ = create_show_controller(control_);
    }
}

void InventoryGameObject::on_detached() {
    release_flights();
    for (const Entry& entry : entries_)
        for (const auto& item : entry) item->on_game_detached();
    if (control_) control_->detach();
    show_controller_.reset();
    control_.reset();
}

logic::ActionDispatcher* InventoryGameObject::dispatcher() const {
    return game() && game()->session() ? &game()->action_dispatcher() : nullptr;
}

void InventoryGameObject::activate() {
    logic::ActionDispatcher* actions = dispatcher();
    if (!actions) return;
    if (auto scene = current_scene_of(game())) drop_foreign_items(scene->name());
    subscriptions_ = std::make_unique<logic::ActionSubscriptions>(*actions);
    auto handler = [this](const logic::BaseAction& action) { handle_action(action); };
    for (const logic::ActionType* type :
         {&click_inventory_item_action(), &take_inventory_item_from_dialog_action(), &activate_inventory_action(),
          &deactivate_inventory_action(), &attach_scene_action(), &detach_scene_action(),
          &logic::make_app_window_action(), &custom_action_action()})
        subscriptions_->subscribe(*type, handler);
    renderables_ = std::make_unique<RenderablesHolder>(actions);
    recreate_controls();
}

void InventoryGameObject::deactivate() {
    release_flights();
    show_controller_.reset();
    if (control_) control_->detach();
    subscriptions_.reset();
}

void InventoryGameObject::release_flights() {
    // Flights dropped with the holder land their items at once.
    auto holder = std::move(renderables_);
    holder.reset();
}

void InventoryGameObject::recreate_controls() {
    if (control_) control_->detach();
    control_ = create_control();
    show_controller_ = create_show_controller(control_);
    if (!panel_detached_)
        if (logic::ActionDispatcher* actions = dispatcher()) attach_control(*actions, *control_);
    for (int32_t i = 0; i < pinned_shows_; ++i) show_controller_->show(std::max<int32_t>(1, int32_t(slot_count())), 0.0f);
}

std::shared_ptr<InventoryControl> InventoryGameObject::create_control() { return std::make_shared<InventoryControl>(this); }

std::shared_ptr<LWInventoryShowController> InventoryGameObject::create_show_controller(
    const std::shared_ptr<InventoryControl>& control) {
    return std::make_shared<LWInventoryShowController>(control);
}

void InventoryGameObject::attach_control(logic::ActionDispatcher& dispatcher, InventoryControl& control) {
    dispatcher.dispatch(logic::AttachControlAction(&control, 1, -1));
}

std::shared_ptr<TakeItemByNameRenderable> InventoryGameObject::create_fly_to_slot_renderable(
    const std::shared_ptr<Fw::MemoryImage>&, math::Point2<int>, const std::shared_ptr<InventoryControl>&, int32_t) {
    return nullptr;
}

void InventoryGameObject::set_first_visible_index(int32_t index) {
    scroll_offset_ = index;
    const int32_t last = std::max<int32_t>(0, int32_t(entries_.size()) - 1);
    scroll_offset_ = std::clamp(scroll_offset_, 0, last);
}

size_t InventoryGameObject::slot_size(size_t index) const {
    if (index >= entries_.size()) throw std::out_of_range("invalid vector<T> subscript");
    return entries_[index].size();
}

std::weak_ptr<InventorySlotGameObject> InventoryGameObject::last_item_of_slot(size_t index) const {
    if (index >= entries_.size()) throw std::out_of_range("invalid vector<T> subscript");
    return entries_[index].back();
}

uint32_t InventoryGameObject::find_slot_by_item_name(const std::string& name) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].back()->name() == name) return uint32_t(i);
    return no_slot;
}

bool InventoryGameObject::has_item(const std::string& name) const { return item_index(name) < entries_.size(); }

fw::Control* InventoryGameObject::inventory_control() const { return control_.get(); }

size_t InventoryGameObject::item_index(const std::string& name) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        for (const auto& item : entries_[i])
            if (item->name() == name) return i;
    return entries_.size();
}

bool InventoryGameObject::show_item_slot(const std::string& name, math::Point2<int>& position,
                                         math::Dimensions2<int>& size) {
    const size_t index = item_index(name);
    if (index >= entries_.size()) return false;
    int32_t slot = int32_t(index);
    scroll_to_slot(slot);
    position = inventory_slot_screen_position(control_.get(), slot);
    size = control_ ? control_->slot_dimensions(slot) : math::Dimensions2<int>{50, 50};
    return true;
}

int32_t InventoryGameObject::visible_slots_count() const { return control_ ? control_->slots_count() : 0; }

bool InventoryGameObject::is_in_flight(const InventorySlotGameObject* item) const {
    for (const auto& [flying, arrived] : in_flight_)
        if (flying.get() == item) return true;
    return false;
}

int32_t InventoryGameObject::not_takeable_count(const std::string& name) const {
    auto found = not_takeable_.find(name);
    return found == not_takeable_.end() ? 0 : found->second;
}

int32_t InventoryGameObject::slot_index_for_item(const InventorySlotGameObject& item) const {
    const std::string slot = item.slot_name();
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].back()->slot_name() == slot) return int32_t(i);
    return int32_t(entries_.size() + in_flight_.size());
}

void InventoryGameObject::insert_item(std::shared_ptr<InventorySlotGameObject> item) {
    if (!item) return;
    const std::string slot = item->slot_name();
    auto entry = std::find_if(entries_.begin(), entries_.end(),
                              [&](const Entry& e) { return e.front()->slot_name() == slot; });
    int32_t index = 0;
    if (entry != entries_.end()) {
        entry->push_back(item);
        index = int32_t(entry - entries_.begin());
    } else {
        entries_.push_back({item});
        index = int32_t(entries_.size()) - 1;
    }
    if (game()) item->on_game_attached(game());
    if (control_ && visible_slots_count() > 0 && !is_in_flight(item.get())) scroll_to_slot(index);
}

void InventoryGameObject::add_item(std::shared_ptr<InventorySlotGameObject> item) {
    if (!item) return;
    insert_item(item);
    if (auto scene = current_scene_of(game())) {
        dispatch_custom_actions(item->take_actions(), *scene);
        if (logic::ActionDispatcher* actions = dispatcher())
            actions->dispatch(InventoryItemAction(take_inventory_item_action(), item));
    }
    fw::post_statistics("inventory_item&name=" + item->name() + "&action=get");
}

std::shared_ptr<InventorySlotGameObject> InventoryGameObject::take_item(
    const std::shared_ptr<InventoryItemSceneObject>& object) {
    if (!object) return nullptr;
    std::shared_ptr<InventorySlotGameObject> item = make_inventory_item(object);
    add_item(item);
    taken_objects_.push_back(object);
    return item;
}

void InventoryGameObject::take_by_flight(const std::shared_ptr<InventoryItemSceneObject>& object) {
    if (!object) return;
    std::shared_ptr<InventorySlotGameObject> item = make_inventory_item(object);
    math::Point2<int> start = object->position();
    std::shared_ptr<Fw::MemoryImage> picture;
    if (const auto& renderable = object->renderable()) {
        if (auto* plain = dynamic_cast<SceneObjectRenderable*>(renderable.get())) {
            picture = plain->image();
        } else if (auto* animation = dynamic_cast<Animation3dSceneObjectRenderable*>(renderable.get())) {
            picture = std::dynamic_pointer_cast<Fw::MemoryImage>(animation->to_image());
            float left = 0, top = 0, width = 0, height = 0;
            animation->out_box(left, top, width, height);
            start.x += int(std::lround(left));
            start.y += int(std::lround(top));
        }
        if (!picture) picture = renderable_to_image(*renderable);
    }
    const int32_t slot = open_slot_for(*item);
    auto fly = create_fly_to_slot_renderable(picture, start, control_, slot);
    if (!fly) fly = std::make_shared<FlyToInventorySlotRenderable>(picture, start, control_, slot);
    taken_objects_.push_back(object);
    launch_flight(fly, item, 1);
}

int32_t InventoryGameObject::open_slot_for(const InventorySlotGameObject& item) {
    int32_t slot = slot_index_for_item(item);
    scroll_to_slot(slot);
    if (show_controller_) show_controller_->show(slot + 1, 0.0f);
    return slot;
}

void InventoryGameObject::launch_flight(const std::shared_ptr<TakeItemByNameRenderable>& fly,
                                        const std::shared_ptr<InventorySlotGameObject>& item, int layer) {
    std::weak_ptr<InventorySlotGameObject> weak = item;
    std::weak_ptr<InventoryGameObject*> alive = alive_;
    fly->set_on_taken([alive, weak] {
        if (auto self = alive.lock(); self && *self) (*self)->on_item_arrived(weak);
    });
    in_flight_[item] = false;
    if (renderables_)
        renderables_->add(fly, layer, 0, "");
    else
        fly->finish();
    play_sound("take_inventory_item");
}

void InventoryGameObject::on_item_arrived(const std::weak_ptr<InventorySlotGameObject>& weak) {
    auto item = weak.lock();
    if (!item) return;
    auto found = in_flight_.find(item);
    if (found == in_flight_.end()) return;
    in_flight_.erase(found);
    add_item(item);
    show_timers_.push_back(1.0f);
}

void InventoryGameObject::take_from_dialog(const std::string& name) {
    auto scene = current_scene_of(game());
    if (!scene || name.empty()) return;
    auto object = std::make_shared<GlobalInventoryItemSceneObject>(name, 0);
    scene->add_object(object);
    std::shared_ptr<InventorySlotGameObject> item = make_inventory_item(object);
    scene->remove_object(object.get());
    const DialogPicture shown = shown_dialog_picture(*scene);
    if (!shown.image) {
        // No page shows the item: it is added at once. No show request was made, so no
        // timed release follows either.
        add_item(item);
        return;
    }
    const int32_t slot = open_slot_for(*item);
    auto fly = create_fly_from_dialog_renderable(shown.image, shown.position, shown.spot, control_, slot);
    if (fly) {
        launch_flight(fly, item, 2);
        return;
    }
    // The show request above is released by the arrival's timer.
    in_flight_[item] = false;
    on_item_arrived(item);
}

std::shared_ptr<TakeItemByNameRenderable> InventoryGameObject::create_fly_from_dialog_renderable(
    const std::shared_ptr<Fw::MemoryImage>& image, math::Point2<int> position, const math::Box2<int>&,
    const std::shared_ptr<InventoryControl>& control, int32_t slot) {
    GameResources* resources = game_resources_of_game(game());
    auto particle = resources ? resources->get_animation(FlyFromInventoryItemDialogRenderable::particle_name) : nullptr;
    return std::make_shared<FlyFromInventoryItemDialogRenderable>(image, position, control, slot, std::move(particle));
}

bool InventoryGameObject::remove_item_by_name(const std::string& name) {
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
        auto found = std::find_if(entry->begin(), entry->end(), [&](const auto& item) { return item->name() == name; });
        if (found == entry->end()) continue;
        removed_items_.push_back(*found);
        entry->erase(found);
        if (entry->empty()) {
            entries_.erase(entry);
            clamp_scroll_offset();
        }
        return true;
    }
    return false;
}

void InventoryGameObject::clamp_scroll_offset() {
    const int32_t visible = visible_slots_count();
    if (visible <= 0) return;
    if (int32_t(entries_.size()) < visible + scroll_offset_) scroll_offset_ = int32_t(entries_.size()) - visible;
    scroll_offset_ = std::max(scroll_offset_, 0);
}

void InventoryGameObject::move_slot(size_t from, size_t to) {
    if (from >= entries_.size()) return;
    Entry slot = std::move(entries_[from]);
    entries_.erase(entries_.begin() + std::ptrdiff_t(from));
    entries_.insert(entries_.begin() + std::ptrdiff_t(std::min(to, entries_.size())), std::move(slot));
}

void InventoryGameObject::scroll_to_slot(int32_t& index) {
    index = std::max(index, 0);
    const int32_t visible = visible_slots_count();
    if (index >= scroll_offset_ && index < scroll_offset_ + visible) {
        index -= scroll_offset_;
        return;
    }
    int32_t offset = 0;
    if (index >= visible) {
        const int32_t n = std::max(int32_t(entries_.size()), index + 1);
        offset = index - visible / 2;
        if (offset + visible > n) offset = n - visible;
        offset = std::max(offset, 0);
    }
    index -= offset;
    scroll_offset_ = offset;
}

void InventoryGameObject::drop_foreign_items(const std::string& scene_name) {
    for (size_t i = 0; i < entries_.size();) {
        bool dropped = false;
        for (const auto& item : entries_[i]) {
            if (item->scene_name() == scene_name || is_global(*item)) continue;
            if (is_design_mode())
                show_design_message("Warning",
                                    "Have non global item (" + item->name() + ") in inventory from other scene.");
            dropped = true;
            break;
        }
        if (!dropped) {
            ++i;
            continue;
        }
        for (const auto& item : entries_[i]) item->on_game_detached();
        entries_.erase(entries_.begin() + std::ptrdiff_t(i));
    }
}

void InventoryGameObject::flush_removed() {
    auto taken = std::move(taken_objects_);
    taken_objects_.clear();
    for (const auto& object : taken)
        if (auto* scene = object->scene()) scene->remove_object(object.get());
    auto removed = std::move(removed_items_);
    removed_items_.clear();
    for (const auto& item : removed) item->on_game_detached();
}

void InventoryGameObject::handle_action(const logic::BaseAction& action) {
    if (action.type == click_inventory_item_action()) {
        const auto& object = static_cast<const ObjectAction&>(action).object;
        take_by_flight(std::dynamic_pointer_cast<InventoryItemSceneObject>(object));
    } else if (action.type == take_inventory_item_from_dialog_action()) {
        take_from_dialog(static_cast<const TakeInventoryItemFromDialogAction&>(action).name);
    } else if (action.type == activate_inventory_action()) {
        if (show_controller_) show_controller_->activate();
    } else if (action.type == deactivate_inventory_action()) {
        if (show_controller_) show_controller_->deactivate();
    } else if (action.type == attach_scene_action()) {
        if (const auto& scene = static_cast<const SceneAction&>(action).scene)
            if (auto* engine_scene = dynamic_cast<BrevinorScene*>(scene.get())) drop_foreign_items(engine_scene->name());
    } else if (action.type == detach_scene_action()) {
        flush_removed();
    } else if (action.type == logic::make_app_window_action()) {
        if (!control_) return;
        recreate_controls();
        scroll_offset_ = 0;
    } else if (action.type == custom_action_action()) {
        handle_custom_action(static_cast<const CustomAction&>(action).block);
    }
}

bool InventoryGameObject::handle_custom_action(const NamedProperties& block) {
    std::string names;
    const std::string& kind = block.name;
    if (kind == "take_object") {
        bool instantly = false;
        if (!block.get_string("name", names) || !block.get_bool("instantly", instantly)) return true;
        auto scene = current_scene_of(game());
        if (!scene) return true;
        for (const std::string& name : split_semicolon_list(names)) {
            std::shared_ptr<InventoryItemSceneObject> object;
            for (const auto& candidate : scene->objects()) {
                auto item = std::dynamic_pointer_cast<InventoryItemSceneObject>(candidate);
                if (item && item->name() == name) {
                    object = item;
                    break;
                }
            }
            if (!object || !object->can_take()) continue;
            if (!object->is_visible()) object->set_visible(true);
            if (instantly) {
                take_item(object);
            } else if (logic::ActionDispatcher* actions = dispatcher()) {
                actions->dispatch(ObjectAction(click_inventory_item_action(), object));
            }
        }
    } else if (kind == "remove_from_inventory") {
        if (!block.get_string("name", names)) return true;
        for (const std::string& name : split_semicolon_list(names)) remove_item_by_name(name);
    } else if (kind == "remove_inventory_slot") {
        if (!block.get_string("name", names)) return true;
        for (size_t i = 0; i < entries_.size();) {
            if (entries_[i].front()->slot_name() != names) {
                ++i;
                continue;
            }
            const size_t count = entries_[i].size();
            for (size_t k = 0; k < count; ++k) remove_item_by_name(entries_[i].front()->name());
            // The emptied slot went; the next one moved into its place.
        }
    } else if (kind == "take_from_inventory") {
        if (!block.get_string("name", names)) return true;
        for (const Entry& entry : entries_) {
            auto item = std::dynamic_pointer_cast<InventoryItemGameObject>(entry.back());
            if (!item || item->name() != names) continue;
            if (logic::ActionDispatcher* actions = dispatcher())
                actions->dispatch(TakeItemFromInventoryAction(std::make_shared<SlotHandItem>(item)));
            break;
        }
    } else if (kind == "add_global_inventory_item") {
        if (!block.get_string("name", names) || names.empty()) return true;
        take_from_dialog(names);
    } else if (kind == "inventory_item_takeable") {
        bool takeable = false;
        if (!block.get_string("name", names) || !block.get_bool("takeable", takeable)) return true;
        for (const std::string& name : split_semicolon_list(names)) {
            if (!takeable) {
                ++not_takeable_[name];
                continue;
            }
            auto found = not_takeable_.find(name);
            if (found == not_takeable_.end()) continue;
            if (--found->second <= 0) not_takeable_.erase(found);
        }
    } else if (kind == "inventory_item_set_state") {
        std::string state;
        if (!block.get_string("name", names) || !block.get_string("state", state)) return true;
        const uint32_t slot = find_slot_by_item_name(names);
        if (slot != no_slot) entries_[slot].back()->set_state(state);
    } else if (kind == "show_inventory") {
        float time = 0;
        if (!block.get_float("time", time)) return true;
        if (show_controller_) show_controller_->show(int32_t(entries_.size() + in_flight_.size()), 0.0f);
        show_timers_.push_back(time);
    } else if (kind == "switch_interface_mode") {
        std::string modes;
        if (!block.get_string("mode", modes) || !control_) return true;
        follow_interface_mode(
            modes, "inventory", panel_detached_,
            [this] {
                if (logic::ActionDispatcher* actions = dispatcher()) attach_control(*actions, *control_);
            },
            [this] { control_->detach(); });
    } else {
        return false;
    }
    return true;
}

std::shared_ptr<InventoryGameObject> find_inventory(const logic::BaseGame* game) {
    if (!game) return nullptr;
    for (const auto& object : game->objects())
        if (auto inventory = std::dynamic_pointer_cast<InventoryGameObject>(object)) return inventory;
    return nullptr;
}

std::shared_ptr<Fw::MemoryImage> make_silhouette_image(Fw::Image& image, int width, int height) {
    auto out = std::make_shared<Fw::MemoryImage>();
    out->Create(std::max(width, 1), std::max(height, 1));
    std::fill_n(out->GetBits(), size_t(out->GetWidth()) * size_t(out->GetHeight()), 0u);
    {
        Fw::Graphics graphics(out.get());
        draw_fitted_image(graphics, image, 0, 0, float(width), float(height));
    }
    uint32_t* bits = out->GetBits();
    for (size_t i = 0, n = size_t(out->GetWidth()) * size_t(out->GetHeight()); i < n; ++i) bits[i] |= 0x00FFFFFFu;
    return out;
}

}  // namespace kolta::fw_game::lw_engine
