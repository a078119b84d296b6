#include "fw_game/lw_engine/controls/necessary_objects_by_name_control.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "framework/fonts/font.h"
#include "framework/fw_app_base.h"
#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "fw_game/game_resources.h"
#include "fw_game/gui/game_resources_loaders.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/controls/necessary_object_by_name_slot.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/objects/tasks/takeable_scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/named_properties.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/fw_helpers/rand.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

namespace {

constexpr int ctrl_key = 17;

std::shared_ptr<GameResources> resources_of(const logic::BaseScene* scene) {
    if (!scene || !scene->game() || !scene->game()->session()) return nullptr;
    return scene->game()->session()->game_resources;
}

bool is_multi_item(const LWSceneObject& object) {
    return dynamic_cast<const MultiItemByNameSceneObject*>(&object) != nullptr;
}

logic::ActionDispatcher* dispatcher_of(const logic::BaseScene* scene) {
    if (!scene || !scene->game() || !scene->game()->session()) return nullptr;
    return &scene->game()->session()->action_dispatcher();
}

std::vector<std::shared_ptr<LWSceneObject>> live_parts(const LWSceneObject& object) {
    std::vector<std::shared_ptr<LWSceneObject>> parts;
    if (const auto* multi = dynamic_cast<const MultiItemByNameSceneObject*>(&object)) {
        for (size_t i = 0; i < multi->parts_count(); ++i)
            if (auto part = std::dynamic_pointer_cast<LWSceneObject>(multi->part(i).lock())) parts.push_back(part);
    }
    return parts;
}

std::string item_group(const LWSceneObject& object) {
    const auto* item = dynamic_cast<const ItemByNameSceneObject*>(&object);
    return item ? item->group() : std::string();
}

// Takeable, with a drawn picture larger than one pixel each way.
bool can_cheat_take(const LWSceneObject& object) {
    const auto* takeable = dynamic_cast<const TakeableSceneObject*>(&object);
    if (!takeable || !takeable->is_takeable() || !takeable->renderable()) return false;
    const auto& renderable = takeable->renderable();
    if (!renderable->has_picture()) return false;
    const math::Dimensions2<int> size = renderable->dimensions();
    return size.width > 1 && size.height > 1;
}

// A random takeable find-by-type object of the scene with that type name.
std::shared_ptr<ItemByTypeSceneObject> item_by_type_candidate(const BrevinorScene& scene, const std::string& type) {
    std::vector<std::shared_ptr<ItemByTypeSceneObject>> found;
    for (size_t i = 0; i < scene.objects_count(); ++i) {
        auto item = std::dynamic_pointer_cast<ItemByTypeSceneObject>(scene.object_at(i));
        if (item && item->type_name() == type && item->is_takeable()) found.push_back(item);
    }
    if (found.empty()) return nullptr;
    return found[size_t(unsigned(Fw::Rand())) % found.size()];
}

}  // namespace

bool NecessaryObjectsByNameOwner::has_item(const LWSceneObject& object) const {
    for (size_t i = 0; i < items_count(); ++i)
        if (item_at(i).get() == &object) return true;
    return false;
}

std::shared_ptr<Fw::Image> NecessaryObjectsByNameOwner::resource_image(const std::string& name) const {
    const auto resources = resources_of(owner_scene());
    return resources && !name.empty() ? resources->get_image(name) : nullptr;
}

std::shared_ptr<Fw::Font> NecessaryObjectsByNameOwner::resource_font(const std::string& name) const {
    const auto resources = resources_of(owner_scene());
    return resources && !name.empty() ? resources->get_font(name) : nullptr;
}

std::shared_ptr<LWSceneObject> random_live_part(const std::shared_ptr<LWSceneObject>& object) {
    if (!object || !is_multi_item(*object)) return object;
    const auto parts = live_parts(*object);
    if (parts.empty()) return nullptr;
    return parts[size_t(unsigned(Fw::Rand())) % parts.size()];
}

std::string NecessaryObjectsByNameControl::layout_path() {
    static const std::string path = "root/gui/necessary_objects_by_name";
    return is_wide_screen() ? path + "_wide" : path;
}

NecessaryObjectsByNameControl::NecessaryObjectsByNameControl(NecessaryObjectsByNameOwner& owner) : owner_(&owner) {
    using properties::make_property_value_updater;
    const std::string path = layout_path();
    layout_holder_ = std::make_unique<fw::PropertyControlHolder>(*this, path, fw::common_property_manager_id);
    style_holder_ = std::make_unique<fw::FwPropertyHolder>(path, fw::lang_property_manager_id);

    layout_holder_->value("background", "interface/by_name_bg",
                          make_property_value_updater<const std::string&>(
                              [this](const std::string& name) { background_ = owner_->resource_image(name); }));
    layout_holder_->int_value("slot_distance", 0, make_property_value_updater<int>([this](int distance) {
                                  slot_distance_ = distance;
                                  needs_layout_ = true;
                              }));
    layout_holder_->value("delimeter_image", "",
                          make_property_value_updater<const std::string&>(
                              [this](const std::string& name) { delimiter_ = owner_->resource_image(name); }));
    layout_holder_->vector_value("delimeter_offset", {0, 0}, properties::make_value_updater(&delimeter_offset_));
    style_holder_->value("font", "", make_property_value_updater<const std::string&>([this](const std::string& name) {
                             font_ = owner_->resource_font(name);
                             needs_layout_ = true;
                         }));
    style_holder_->value("small_font", "",
                         make_property_value_updater<const std::string&>([this](const std::string& name) {
                             small_font_ = owner_->resource_font(name);
                             needs_layout_ = true;
                         }));
    style_holder_->color_value("color", Fw::Color(0, 0, 0, 255),
                               make_property_value_updater<const Fw::Color&>([this](const Fw::Color& color) {
                                   color_ = color;
                                   for (const auto& slot : slots_) slot->set_color(color);
                                   needs_layout_ = true;
                               }));
    style_holder_->color_value("active_color", Fw::Color(255, 255, 255, 255),
                               properties::make_value_updater(&active_color_));
    needs_layout_ = true;
}

NecessaryObjectsByNameControl::~NecessaryObjectsByNameControl() {
    // The updaters point into this control: the holders go first.
    style_holder_.reset();
    layout_holder_.reset();
}

fw::VotingResult NecessaryObjectsByNameControl::catch_event(const fw::events::Event& event) {
    return dynamic_cast<const fw::events::CursorEvent*>(&event) != nullptr;
}

void NecessaryObjectsByNameControl::on_dimensions_changed() {
    fw::Control::on_dimensions_changed();
    needs_layout_ = true;
}

NecessaryObjectsByNameControl::SlotPtr NecessaryObjectsByNameControl::create_slot(
    const std::shared_ptr<LWSceneObject>& item) {
    return std::make_shared<NecessaryObjectByNameSlot>(item);
}

bool NecessaryObjectsByNameControl::on_name_clicked(const std::shared_ptr<LWSceneObject>& object) {
    if (logic::ActionDispatcher* dispatcher = dispatcher_of(object->scene()))
        dispatcher->dispatch(ObjectAction(logic::ActionType("want_hint"), object));
    return true;
}

void NecessaryObjectsByNameControl::refresh_name(const std::string& object_name) {
    for (const auto& slot : slots_) {
        const auto object = slot->object().lock();
        if (object && object->name() == object_name) {
            slot->reset_image();
            break;
        }
    }
    needs_layout_ = true;
}

math::Dimensions2<int> NecessaryObjectsByNameControl::slot_size_at(size_t index) const {
    return slots_.at(index)->size();
}

int NecessaryObjectsByNameControl::slot_index(const LWSceneObject& object) const {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i]->object().lock().get() == &object) return int(i);
    return -1;
}

NecessaryObjectsByNameControl::SlotPtr NecessaryObjectsByNameControl::slot_at_point(math::Point2<int> point) const {
    for (const auto& slot : slots_) {
        const auto position = slot->position();
        const auto size = slot->size();
        if (point.x >= position.x && point.x < position.x + size.width && point.y >= position.y &&
            point.y < position.y + size.height)
            return slot;
    }
    return nullptr;
}

void NecessaryObjectsByNameControl::relayout() {
    std::map<const LWSceneObject*, SlotPtr> kept;
    for (const auto& slot : slots_)
        if (const auto object = slot->object().lock()) kept.emplace(object.get(), slot);
    slots_.clear();
    targets_.clear();
    if (!font_) {
        kept.clear();
        hovered_.reset();
        design_spots_.clear();
        return;
    }

    fw::Skin* skin = fw::skin();
    std::vector<std::shared_ptr<LWSceneObject>> items;
    int measured = 0;
    for (size_t i = 0; i < owner_->items_count(); ++i) {
        auto item = owner_->item_at(i);
        if (!item) continue;
        const std::string key = item_name_key(*item);
        const std::wstring text = skin && skin->exists(key) ? skin->get_text(key) : kolta::to_wstring(item->name());
        if (!items.empty()) measured += slot_distance_;
        measured += font_->StringWidth(text);
        items.push_back(std::move(item));
    }
    const auto dimensions = get_dimensions();
    const std::shared_ptr<Fw::Font>& chosen = dimensions.width < measured && small_font_ ? small_font_ : font_;

    size_t made = 0;
    int total = 0;
    for (const auto& item : items) {
        SlotPtr slot;
        if (auto found = kept.find(item.get()); found != kept.end()) {
            slot = found->second;
            kept.erase(found);
        } else {
            slot = create_slot(item);
            slot->set_color(color_);
            ++made;
        }
        slot->set_font(chosen);
        math::Dimensions2<int> size = slot->image_size();
        adjust_slot_size(*slot, size);
        slot->set_size(size);
        if (!slots_.empty()) total += slot_distance_;
        total += size.width;
        slots_.push_back(std::move(slot));
    }

    const int start = (dimensions.width - total) / 2;
    targets_.resize(slots_.size());
    const size_t first_new = slots_.size() - made;
    int placed_x = start;
    int entering_x = start;
    for (size_t i = 0; i < slots_.size(); ++i) {
        NecessaryObjectByNameSlot& slot = *slots_[i];
        if (i == first_new) entering_x = dimensions.width;
        if (i >= first_new) {
            math::Point2<int> point{entering_x, 0};
            place_new_slot(slot, point);
            slot.set_position(point);
        }
        SlotTarget target{placed_x, 0, 0.0f, 0.0f};
        place_slot_target(slot, target);
        targets_[i] = target;
        const int advance = slot.size().width + slot_distance_;
        placed_x += advance;
        entering_x += advance;
    }

    if (hovered_) {
        const auto object = hovered_->object().lock();
        if (!object || kept.count(object.get())) hovered_.reset();
    }
    kept.clear();
    if (is_design_mode()) update_design_spots();
}

void NecessaryObjectsByNameControl::update_design_spots() {
    design_spots_.resize(slots_.size());
    for (size_t i = 0; i < slots_.size(); ++i) {
        const auto object = slots_[i]->object().lock();
        if (!design_spots_[i]) {
            const std::string path = "for_remove/necessary_objects_by_name/object_names/slot_" + std::to_string(i + 1);
            auto loader = std::make_shared<gui::GameResourcesFontLoader>(resources_of(owner_->owner_scene()));
            auto spot = std::make_shared<fw::TextSpotProp>(this, path, std::string(), fw::lang_property_manager_id,
                                                           fw::lang_property_manager_id, loader);
            if (auto* set = spot->get_rect_holder().properties()) set->set_transient();
            if (auto* set = spot->get_property_holder().properties()) set->set_transient();
            design_spots_[i] = std::move(spot);
        }
        fw::TextSpotProp& spot = *design_spots_[i];
        if (object) spot.set_text_path(item_name_key(*object));
        const std::string name = slots_[i]->name();
        spot.set_on_text_changed([this, name] { refresh_name(name); });
        spot.get_rect_holder().set_position({targets_[i].x, targets_[i].y});
        spot.get_rect_holder().set_dimensions(slots_[i]->size());
    }
}

void NecessaryObjectsByNameControl::update(float dt) {
    for (const auto& slot : slots_) slot->update(dt);
    slide(dt);
}

void NecessaryObjectsByNameControl::slide(float dt) {
    // 10 % of the remaining way per 32 ms; a long frame arrives instead of overshooting.
    const float k = std::clamp(dt / 0.032f * 0.1f, 0.0f, 1.0f);
    for (size_t i = 0; i < slots_.size() && i < targets_.size(); ++i) {
        NecessaryObjectByNameSlot& slot = *slots_[i];
        SlotTarget& target = targets_[i];
        float x = float(slot.position().x) + target.fraction_x;
        float y = float(slot.position().y) + target.fraction_y;
        if (x == float(target.x) && y == float(target.y)) continue;
        x += (float(target.x) - x) * k;
        y += (float(target.y) - y) * k;
        const float dx = float(target.x) - x;
        const float dy = float(target.y) - y;
        if (std::sqrt(dx * dx + dy * dy) < 1.0f) {
            slot.set_position({target.x, target.y});
            target.fraction_x = 0.0f;
            target.fraction_y = 0.0f;
        } else {
            const float fx = std::floor(x);
            const float fy = std::floor(y);
            slot.set_position({int(fx), int(fy)});
            target.fraction_x = x - fx;
            target.fraction_y = y - fy;
        }
    }
}

void NecessaryObjectsByNameControl::on_draw(Fw::Graphics* g) {
    if (background_) fw::draw_image(background_, g, 0, 0);
    if (needs_layout_) {
        needs_layout_ = false;
        relayout();
    }
    for (const auto& slot : slots_) {
        Fw::Graphics copy(*g);
        slot->draw(&copy);
    }
    draw_delimiters(g);
}

void NecessaryObjectsByNameControl::draw_delimiters(Fw::Graphics* g) {
    if (!delimiter_ || slots_.size() < 2) return;
    const int width = delimiter_->GetWidth();
    const int height = delimiter_->GetHeight();
    const int y = get_dimensions().height / 2 - height / 2;
    for (size_t i = 0; i + 1 < slots_.size(); ++i) {
        const NecessaryObjectByNameSlot& slot = *slots_[i];
        fw::draw_image(delimiter_, g, slot.position().x + slot.size().width + slot_distance_ / 2 - width / 2, y);
    }
}

fw::HandlingResult NecessaryObjectsByNameControl::process_event(const fw::events::Event& event) {
    if (event.processed_by() && event.processed_by() != this) return false;
    const auto* cursor = dynamic_cast<const fw::CursorEvent*>(&event);
    if (!cursor) return false;
    const math::Point2<int> screen = cursor->get_position();
    const math::Point2<int> origin = get_absolute_position();
    const math::Point2<int> point{screen.x - origin.x, screen.y - origin.y};

    if (dynamic_cast<const fw::PositionEvent*>(&event)) {
        SlotPtr found = slot_at_point(point);
        if (found) found->set_color(active_color_);
        if (hovered_ && hovered_ != found) hovered_->set_color(color_);
        hovered_ = std::move(found);
        return bool(hovered_);
    }
    if (dynamic_cast<const fw::SelectPressEvent*>(&event)) {
        if (!hovered_) return false;
        const auto target = random_live_part(hovered_->object().lock());
        return target && on_name_clicked(target);
    }
    if (dynamic_cast<const fw::ContextPressEvent*>(&event)) {
        if (!inside(screen)) return false;
        if (fw::settings::config_keys().demo_debug_cheat_enabled.get()) {
            const Fw::FwAppBase* app = Fw::GetApp();
            cheat_take(point, app && app->IsKeyDown(ctrl_key));
        }
        return true;
    }
    return false;
}

void NecessaryObjectsByNameControl::cheat_take(math::Point2<int> point, bool ctrl) {
    const SlotPtr slot = slot_at_point(point);
    const auto object = slot ? slot->object().lock() : nullptr;
    BrevinorScene* scene = owner_->owner_scene();
    if (!object || !scene) return;

    if (const auto candidate = item_by_type_candidate(*scene, object->name())) {
        std::vector<std::shared_ptr<ItemByTypeSceneObject>> set;
        if (!ctrl) {
            set.push_back(candidate);
        } else {
            for (size_t i = 0; i < scene->objects_count(); ++i) {
                auto item = std::dynamic_pointer_cast<ItemByTypeSceneObject>(scene->object_at(i));
                if (item && item->type_name() == candidate->type_name()) set.push_back(item);
            }
        }
        logic::ActionDispatcher* dispatcher = dispatcher_of(scene);
        for (const auto& member : set)
            if (dispatcher && member->is_visible() && member->is_takeable())
                dispatcher->dispatch(ObjectAction(logic::ActionType("click_takeable_object"), member));
        return;
    }

    std::vector<std::shared_ptr<LWSceneObject>> set;
    if (!ctrl) {
        if (auto member = random_live_part(object)) set.push_back(std::move(member));
    } else {
        const std::string group = item_group(*object);
        for (size_t i = 0; i < owner_->items_count(); ++i) {
            auto item = owner_->item_at(i);
            if (item && !is_multi_item(*item) && item_group(*item) == group) set.push_back(std::move(item));
        }
        for (size_t i = 0; i < scene->objects_count(); ++i) {
            auto item = std::dynamic_pointer_cast<ItemByNameSceneObject>(scene->object_at(i));
            if (item && item_group(*item) == group && !owner_->has_item(*item) && !is_multi_item(*item))
                set.push_back(std::move(item));
        }
        if (!set.empty()) {
            const size_t left = size_t(std::max(0, owner_->group_items_left(group)));
            if (set.size() > left) set.resize(left);
        } else if (is_multi_item(*object)) {
            set = live_parts(*object);
        }
    }
    for (const auto& member : set) {
        if (!can_cheat_take(*member)) continue;
        auto record = std::make_shared<NamedProperties>("take_object");
        record->parameters["name"] = member->name();
        record->parameters["instantly"] = "true";
        dispatch_custom_actions(std::vector<std::shared_ptr<NamedProperties>>{record}, *scene);
    }
}

}  // namespace kolta::fw_game::lw_engine
