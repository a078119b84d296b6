#include "fw_game/lw_engine/mini_games/shyup_mini_game_control.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "framework/fonts/font.h"
#include "framework/fw_app_base.h"
#include "framework/images/graphics.h"
#include "fw_game/lw_engine/controls/delay_load_image_renderables.h"
#include "fw_game/lw_engine/mini_games/mini_game_helpers.h"
#include "fw_game/lw_engine/mini_games/shyup_mini_game_scene_object.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/skins/sys_fonts.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

namespace {

double distance(const math::Point2<int>& a, const math::Point2<int>& b) {
    return std::hypot(double(a.x) - double(b.x), double(a.y) - double(b.y));
}

}  // namespace

bool ShyupMiniGameControl::Rect::contains(const math::Point2<int>& point) const {
    return point.x >= position.x && point.y >= position.y && point.x < position.x + dimensions.width &&
           point.y < position.y + dimensions.height;
}

math::Point2<int> ShyupMiniGameControl::Rect::centre() const {
    return {(2 * position.x + dimensions.width) / 2, (2 * position.y + dimensions.height) / 2};
}

bool ShyupMiniGameControl::ItemData::image_loaded() const { return image && image->image(); }

ShyupMiniGameControl::GameControl::GameControl(ShyupMiniGameControl& parent) : parent_(parent) {
    layers_.resize(1);
    if (has_property_manager(parent.manager())) {
        holder_ = std::make_shared<fw::PropertyControlHolder>(*this, parent.path() + "/game", math::Point2<int>{0, 0},
                                                              window_area(), parent.manager());
        meter_holder_ = std::make_shared<fw::FwPropertyHolder>(parent.path() + "/meter_text", parent.manager());
        meter_.position = meter_holder_->point_value("position", {0, 0}, properties::make_value_updater(&meter_.position));
        meter_.dimensions =
            meter_holder_->dimensions_value("dimensions", {100, 30}, properties::make_value_updater(&meter_.dimensions));
    } else {
        set_dimensions(window_area());
    }
}

void ShyupMiniGameControl::GameControl::update(float dt) {
    meter_text_.clear();
    const auto dragged = parent_.dragged();
    for (const auto& view : parent_.views()) {
        const ShyupItem* item = parent_.item_of(*view);
        if (!item || view == dragged || item->position() != parent_.probe().position) continue;
        meter_text_ = std::to_string(item->value());
        break;
    }
    layers_.update(dt);
}

fw::VotingResult ShyupMiniGameControl::GameControl::catch_event(const fw::events::Event& event) {
    return dynamic_cast<const fw::CursorEvent*>(&event) != nullptr;
}

void ShyupMiniGameControl::GameControl::on_draw(Fw::Graphics* g) {
    if (!g) return;
    layers_.draw(*g);
    if (meter_text_.empty()) return;
    auto font = fw::sys_fonts().get("Arial", std::max(8, meter_.dimensions.height * 3 / 4));
    if (!font) return;
    const std::wstring text = to_wstring(meter_text_);
    const int x = meter_.position.x + (meter_.dimensions.width - font->StringWidth(text)) / 2;
    const int y = meter_.position.y + (meter_.dimensions.height + font->GetAscent()) / 2;
    font->DrawString(g, x, y, text, Fw::Color(255, 240, 160), Fw::Rect{0, 0, 4096, 4096});
}

ShyupMiniGameControl::ShyupMiniGameControl(ShyupMiniGameSceneObject& host)
    : host_(&host), manager_(host.config() ? host.config()->manager_id() : std::string()) {
    path_ = host.config() ? host.config()->path() : std::string();
    layers_.resize(1);
    set_position({0, 0});
    set_dimensions(window_area());
    std::string fader, background;
    if (has_property_manager(manager_)) {
        holder_ = std::make_shared<fw::PropertyControlHolder>(*this, path_, math::Point2<int>{0, 0},
                                                              window_area(), manager_);
        fader = holder_->value("fader", "");
    }
    auto resources = host.brevinor_scene() ? host.brevinor_scene()->scene_resources() : nullptr;
    if (!fader.empty()) layers_.add(std::make_shared<DelayLoadSimpleImageRenderable>(fader, resources, 0), 0);
    game_control_ = std::make_shared<GameControl>(*this);
    add_child(*game_control_);
    if (has_property_manager(manager_)) {
        fw::FwPropertyHolder game(path_ + "/game", manager_);
        background = game.value("background", "");
        if (!background.empty()) {
            background_ = std::make_shared<DelayLoadSimpleImageRenderable>(background, resources, 1);
            background_->set_position(game_control_->get_position());
            layers_.add(background_, 0);
        }
    }
}

ShyupMiniGameControl::~ShyupMiniGameControl() {
    for (const auto& view : views_)
        if (view->image) view->image->finish();
    host_ = nullptr;
}

SceneResourcesObject* ShyupMiniGameControl::resources() const {
    BrevinorScene* scene = host_ ? host_->brevinor_scene() : nullptr;
    return scene ? scene->scene_resources().get() : nullptr;
}

ShyupItem* ShyupMiniGameControl::item_of(const ItemData& view) const {
    if (!host_ || view.index >= host_->items().size()) return nullptr;
    return &host_->items()[view.index];
}

void ShyupMiniGameControl::bind_rect(std::shared_ptr<fw::FwPropertyHolder>& holder, const std::string& path,
                                     Rect& rect) {
    if (!has_property_manager(manager_)) return;
    holder = std::make_shared<fw::FwPropertyHolder>(path, manager_);
    rect.position = holder->point_value("position", {0, 0}, properties::make_value_updater(&rect.position));
    rect.dimensions = holder->dimensions_value("dimensions", {50, 50}, properties::make_value_updater(&rect.dimensions));
}

void ShyupMiniGameControl::rebuild(bool read) {
    for (const auto& view : views_)
        if (view->image) view->image->finish();
    views_.clear();
    dragged_.reset();
    if (!host_) return;
    BrevinorScene* scene = host_->brevinor_scene();
    const auto resources = scene ? scene->scene_resources() : nullptr;
    for (size_t i = 0; i < host_->items().size(); ++i) {
        auto view = std::make_shared<ItemData>();
        view->index = i;
        ShyupItem& item = host_->items()[i];
        bind_rect(view->target_holder, item.path() + "/target", view->target);
        if (read && has_property_manager(manager_)) {
            view->item_holder = std::make_shared<fw::FwPropertyHolder>(item.path(), manager_);
            fw::FwPropertyHolder& holder = *view->item_holder;
            const size_t index = i;
            const auto item_at = [this, index]() -> ShyupItem* {
                return host_ && index < host_->items().size() ? &host_->items()[index] : nullptr;
            };
            const std::weak_ptr<ItemData> weak = view;
            holder.point_value("position", {0, 0},
                               properties::make_property_value_updater<const math::Point2<int>&>(
                                   [item_at, weak](const math::Point2<int>& at) {
                                       if (ShyupItem* it = item_at()) it->set_position(at);
                                       if (auto v = weak.lock(); v && v->image) v->image->set_position(at);
                                   }));
            holder.dimensions_value("dimensions", {50, 50},
                                    properties::make_property_value_updater<const math::Dimensions2<int>&>(
                                        [item_at](const math::Dimensions2<int>& size) {
                                            if (ShyupItem* it = item_at()) it->set_dimensions(size);
                                        }));
            holder.value("image_id", "", properties::make_property_value_updater<const std::string&>(
                                             [item_at](const std::string& id) {
                                                 if (ShyupItem* it = item_at()) it->set_image_id(id);
                                             }));
            holder.int_value("value", 0, properties::make_property_value_updater<int>([item_at](int value) {
                                 if (ShyupItem* it = item_at()) it->set_value(uint32_t(value));
                             }));
            item.set_placed(item.position() == view->target.position);
        }
        if (!item.image_id().empty()) {
            view->image = std::make_shared<DelayLoadSimpleImageRenderable>(item.image_id(), resources, int(i) + 2);
            view->image->set_position(item.position());
            game_control_->layers().add(view->image, 0);
        }
        views_.push_back(std::move(view));
    }
    bind_rect(box_holder_, path_ + "/box", box_);
    bind_rect(probe_holder_, path_ + "/target", probe_);
}

void ShyupMiniGameControl::update(float dt) {
    layers_.update(dt);
    if (game_control_) game_control_->update(dt);
}

fw::VotingResult ShyupMiniGameControl::catch_event(const fw::events::Event& event) {
    return dynamic_cast<const fw::CursorEvent*>(&event) != nullptr;
}

fw::HandlingResult ShyupMiniGameControl::process_event(const fw::events::Event& event) {
    if (event.processed_by() || wants_leave_) return false;
    if (const auto* position = dynamic_cast<const fw::PositionEvent*>(&event))
        move(position->get_position());
    else if (const auto* pressed = dynamic_cast<const fw::SelectPressEvent*>(&event))
        press(pressed->get_position());
    else if (dynamic_cast<const fw::SelectReleaseEvent*>(&event))
        release();
    return false;
}

void ShyupMiniGameControl::on_draw(Fw::Graphics* g) {
    if (g) layers_.draw(*g);
}

void ShyupMiniGameControl::press(const math::Point2<int>& point) {
    dragged_.reset();
    const math::Point2<int> origin = game_control_->get_absolute_position();
    const math::Dimensions2<int> size = game_control_->get_dimensions();
    const math::Point2<int> local{point.x - origin.x, point.y - origin.y};
    if (local.x < 0 || local.y < 0 || local.x >= size.width || local.y >= size.height) {
        wants_leave_ = true;
        return;
    }
    for (auto it = views_.rbegin(); it != views_.rend(); ++it) {
        ItemData& view = **it;
        ShyupItem* item = item_of(view);
        if (!item || !view.image_loaded() || !item->contains(local)) continue;
        item->set_placed(false);
        dragged_ = *it;
        drag_origin_ = item->position();
        grab_offset_ = {item->position().x - local.x, item->position().y - local.y};
        int32_t top = INT32_MIN;
        for (const auto& other : views_)
            if (other->image) top = std::max(top, other->image->deep_level());
        view.image->set_deep_level(top + 1);
        return;
    }
}

void ShyupMiniGameControl::move(const math::Point2<int>& point) {
    const auto view = dragged_.lock();
    if (!view || !view->image) return;
    const math::Point2<int> origin = game_control_->get_absolute_position();
    view->image->set_position(
        math::Point2<int>{point.x - origin.x + grab_offset_.x, point.y - origin.y + grab_offset_.y});
}

bool ShyupMiniGameControl::slot_free(const ItemData& view) const {
    if (!view.image_loaded() || !host_) return true;
    for (const ShyupItem& item : host_->items())
        if (item.position() == view.target.position) return false;
    return true;
}

bool ShyupMiniGameControl::probe_free() const {
    if (!host_) return true;
    for (const ShyupItem& item : host_->items())
        if (item.position() == probe_.position) return false;
    return true;
}

void ShyupMiniGameControl::put(ItemData& view, const math::Point2<int>& position) {
    if (ShyupItem* item = item_of(view)) item->set_position(position);
    if (view.image) view.image->set_position(position);
}

void ShyupMiniGameControl::release() {
    const auto view = dragged_.lock();
    dragged_.reset();
    ShyupItem* item = view ? item_of(*view) : nullptr;
    if (!item || !view->image) return;
    const math::Point2<int> p = view->image->position();
    const math::Point2<int> c = Rect{p, item->dimensions()}.centre();
    for (auto it = views_.rbegin(); it != views_.rend(); ++it) {
        const ItemData& slot = **it;
        if (distance(c, slot.target.centre()) <= snap_distance && slot_free(slot)) {
            item->set_placed(&slot == view.get());
            put(*view, slot.target.position);
            return;
        }
    }
    if (probe_free() && distance(c, probe_.centre()) < snap_distance) {
        put(*view, probe_.position);
        return;
    }
    if (box_.contains(p)) {
        item->set_position(p);
        return;
    }
    put(*view, drag_origin_);
    item->set_placed(drag_origin_ == view->target.position);
}

}  // namespace kolta::fw_game::lw_engine
