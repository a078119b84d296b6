#include "fw_game/lw_engine/controls/circles_control.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "framework/fonts/font.h"
#include "framework/fw_app_base.h"
#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "framework/images/memory_image.h"
#include "fw_game/game_helpers.h"
#include "fw_game/game_resources.h"
#include "fw_game/image_effects.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/objects/tasks/circles_scene_object.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/objects/renderables/take_renderables.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/object_pictures.h"
#include "fw_game/lw_engine/scenes/scene_helpers.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/skins/sys_fonts.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/math/vector2.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

namespace {

math::Point2<int> rounded(math::Point2<float> point) { return math::round_to_point(math::Vector2<float>{point.x, point.y}); }

// L·k·0.5 + 0.5 and v·k + 0.5, truncated toward zero.
int scaled_half(int length, float k) { return int(float(length) * k * 0.5f + 0.5f); }
int scaled_offset(int offset, float k) { return int(float(offset) * k + 0.5f); }

GameResources* resources_of(const CirclesSceneObject* owner) {
    if (!owner || !owner->scene()) return nullptr;
    return game_resources_of_game(owner->scene()->game());
}

SceneResourcesObject* scene_resources_of(const CirclesSceneObject* owner) {
    const auto* scene = owner ? dynamic_cast<const BrevinorScene*>(owner->scene()) : nullptr;
    return scene ? scene->scene_resources().get() : nullptr;
}

math::Dimensions2<int> application_area() {
    Fw::FwAppBase* app = fw::fw_app();
    return app ? math::Dimensions2<int>{app->GetWidth(), app->GetHeight()} : math::Dimensions2<int>{1024, 768};
}

std::shared_ptr<Fw::MemoryImage> cleared_image(int width, int height) {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(std::max(1, width), std::max(1, height));
    std::fill_n(image->GetBits(), size_t(image->GetWidth()) * size_t(image->GetHeight()), 0u);
    return image;
}

std::shared_ptr<Fw::Image> placeholder_picture(const std::string& id) {
    auto font = fw::sys_fonts().get("Courier New", 12);
    if (!font) return nullptr;
    const std::wstring text = kolta::to_wstring(id);
    auto image = cleared_image(font->StringWidth(text), font->GetHeight());
    image->FillRect(Fw::Rect{0, 0, image->GetWidth(), image->GetHeight()}, Fw::Color(255, 0, 0), 0);
    Fw::Graphics graphics(image.get());
    font->DrawString(&graphics, 0, font->GetAscent(), text, Fw::Color(0, 0, 0), Fw::Rect{0, 0, 1024, 768});
    return image;
}

}  // namespace

BaseCirclesControl::BaseCirclesControl() = default;
BaseCirclesControl::~BaseCirclesControl() = default;

void BaseCirclesControl::fly_object(std::shared_ptr<MaterialSceneObject> object, std::shared_ptr<Fw::MemoryImage>,
                                    math::Point2<int>, Done done) {
    if (done) done(std::move(object));
}

void BaseCirclesControl::put_object(std::shared_ptr<MaterialSceneObject> object, Done done) {
    if (done) done(std::move(object));
}

void BaseCirclesControl::open() {
    if (state_ == CirclesState::opening || state_ == CirclesState::opened) return;
    on_open();
}

void BaseCirclesControl::close() {
    if (state_ == CirclesState::closed || state_ == CirclesState::closing) return;
    on_close();
}

CirclesControl::CirclesControl(CirclesSceneObject& owner) : owner_(owner.link()) {
    if (has_property_manager(fw::common_property_manager_id))
        holder_ = std::make_shared<fw::FwPropertyHolder>(layout_path, fw::common_property_manager_id);
    flights_holder_ = std::make_unique<RenderablesHolder>(scene_dispatcher(owner));
    set_position({0, 0});
    set_dimensions(application_area());
}

CirclesControl::~CirclesControl() {
    // The flights still in the air land nowhere: their link to the panel goes first.
    links_.cut();
    flights_holder_.reset();
}

void CirclesControl::load_layout() {
    if (holder_) {
        icon_dim_ = holder_->dimensions_value("icon_dim", icon_dim_, properties::make_value_updater(&icon_dim_));
        icon_offset_ = holder_->vector_value("icon_offset", icon_offset_, properties::make_value_updater(&icon_offset_));
        shadow_offset_ =
            holder_->vector_value("shadow_offset", shadow_offset_, properties::make_value_updater(&shadow_offset_));
        holder_->value("circle_image", "interface/circle",
                       properties::make_property_value_updater<const std::string&>(
                           [this](const std::string& name) { set_circle_image(name); }));
        holder_->value("circle_shadow_image", "interface/circle_shadow",
                       properties::make_property_value_updater<const std::string&>(
                           [this](const std::string& name) { set_circle_shadow_image(name); }));
    } else {
        set_circle_image("interface/circle");
        set_circle_shadow_image("interface/circle_shadow");
    }
    GameResources* resources = resources_of(owner_.get());
    if (auto animation = resources ? resources->get_animation(animation_name) : nullptr) use_animation(std::move(animation));
}

void CirclesControl::use_animation(std::shared_ptr<fw::a3d::Animation> animation) {
    if (!animation) {
        controller_.reset();
        return;
    }
    controller_ = std::make_shared<CirclesPositionController>(std::move(animation), 0.0f, 0.0f);
    configure_controller();
}

void CirclesControl::use_circle_pictures(std::shared_ptr<Fw::Image> circle, std::shared_ptr<Fw::Image> shadow) {
    circle_ = std::move(circle);
    circle_hover_ = circle_;
    circle_grey_ = circle_ ? std::shared_ptr<Fw::Image>(desaturate_image(*circle_, 1.0f)) : nullptr;
    shadow_ = std::move(shadow);
}

void CirclesControl::configure_controller() {
    if (!controller_) return;
    controller_->set_start_angle(angle_);
    controller_->set_angle_step(angle_between_);
    controller_->set_open_time(open_time_);
    controller_->set_close_time(close_time_);
}

void CirclesControl::set_angle(float angle) {
    angle_ = angle;
    if (controller_) controller_->set_start_angle(angle);
}

void CirclesControl::set_angle_between_circles(float angle) {
    angle_between_ = angle;
    if (controller_) controller_->set_angle_step(angle);
}

void CirclesControl::set_open_time(float seconds) {
    open_time_ = seconds;
    if (controller_) controller_->set_open_time(seconds);
}

void CirclesControl::set_close_time(float seconds) {
    close_time_ = seconds;
    if (controller_) controller_->set_close_time(seconds);
}

void CirclesControl::set_circle_image(const std::string& name) {
    GameResources* resources = resources_of(owner_.get());
    circle_hover_.reset();
    circle_grey_.reset();
    circle_ = resources ? resources->get_image(name) : nullptr;
    if (!circle_) return;
    circle_grey_ = desaturate_image(*circle_, 1.0f);
    circle_hover_ = circle_;
}

void CirclesControl::set_circle_shadow_image(const std::string& name) {
    GameResources* resources = resources_of(owner_.get());
    shadow_ = resources ? resources->get_image(name) : nullptr;
}

void CirclesControl::set_item_resource(const std::string& resource_id, const std::weak_ptr<ItemData>& item) {
    const auto alive = item.lock();
    if (!alive) return;
    auto icon = make_item_icon(scene_resources_of(owner_.get()), resource_id, icon_dim_.width, icon_dim_.height);
    alive->grey_icon = desaturate_image(*icon, 1.0f);
    alive->icon = icon;
    alive->hover_icon = std::move(icon);
}

math::Point2<int> CirclesControl::centre() const {
    const CirclesSceneObject* owner = owner_.get();
    if (!owner) return {0, 0};
    const math::Point2<int> p = owner->position();
    const math::Dimensions2<int> d = owner->dimensions();
    const math::Vector2<int> o = owner->position_offset();
    return {(2 * p.x + d.width) / 2 + o.x, (2 * p.y + d.height) / 2 + o.y};
}

math::Point2<int> CirclesControl::circle_centre(size_t index) const {
    const math::Point2<int> c = centre();
    if (!controller_) return c;
    const math::Point2<int> p = rounded(controller_->position(unsigned(index)));
    return {c.x + p.x, c.y + p.y};
}

bool CirclesControl::received(const ItemData& item) const {
    const CirclesSceneObject* owner = owner_.get();
    return owner && owner->received_object(item.name) != nullptr;
}

std::vector<CirclesControl::Draw> CirclesControl::draw_list() const {
    std::vector<Draw> list;
    if (items_.empty() || !controller_ || controller_->state() == CirclesState::closed || !owner_.get()) return list;
    const float k = controller_->progress();
    std::vector<math::Point2<int>> q;
    q.reserve(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) q.push_back(circle_centre(i));
    const auto add = [&list](const std::shared_ptr<Fw::Image>& image, int x, int y, float alpha, float scale) {
        if (!image || !(alpha > 0) || !(scale > 0)) return;
        list.push_back({image.get(), {x, y}, std::min(alpha, 1.0f), scale});
    };
    if (shadow_ && circle_) {
        for (size_t i = 0; i < items_.size(); ++i)
            add(shadow_, q[i].x - scaled_half(shadow_->GetWidth(), k) + scaled_offset(shadow_offset_.x, k),
                q[i].y - scaled_half(shadow_->GetHeight(), k) + scaled_offset(shadow_offset_.y, k), k * k, k);
    }
    if (circle_) {
        for (size_t i = 0; i < items_.size(); ++i) {
            const ItemData& item = *items_[i];
            const auto& picture = received(item) ? circle_ : (item.name == hovered_ ? circle_hover_ : circle_grey_);
            add(picture, q[i].x - scaled_half(circle_->GetWidth(), k), q[i].y - scaled_half(circle_->GetHeight(), k), k, k);
        }
    }
    for (size_t i = 0; i < items_.size(); ++i) {
        const ItemData& item = *items_[i];
        if (!item.icon) continue;
        const auto& picture = received(item) ? item.icon : (item.name == hovered_ ? item.hover_icon : item.grey_icon);
        if (circle_)
            add(picture, q[i].x - scaled_half(circle_->GetWidth(), k) + scaled_offset(icon_offset_.x, k),
                q[i].y - scaled_half(circle_->GetHeight(), k) + scaled_offset(icon_offset_.y, k), k, k);
        else
            add(picture, q[i].x - item.icon->GetWidth() / 2, q[i].y - item.icon->GetHeight() / 2, k, k);
    }
    return list;
}

void CirclesControl::on_draw(Fw::Graphics* g) {
    if (!g) return;
    for (const Draw& draw : draw_list())
        fw::draw_image_alpha_scaled(draw.image, g, draw.at.x, draw.at.y, draw.alpha, draw.scale);
}

int CirclesControl::item_at(math::Point2<int> point) const {
    if (!controller_) return -1;
    const math::Point2<int> c = centre();
    for (size_t i = 0; i < items_.size(); ++i) {
        const ItemData& item = *items_[i];
        if (!item.icon) continue;
        const math::Point2<int> e = rounded(controller_->end_position(unsigned(i)));
        Fw::Image& picture = circle_ ? *circle_ : *item.icon;
        const math::Point2<int> top_left{c.x + e.x - picture.GetWidth() / 2, c.y + e.y - picture.GetHeight() / 2};
        if (image_pixel_visible(picture, {point.x - top_left.x, point.y - top_left.y})) return int(i);
    }
    return -1;
}

math::Point2<int> CirclesControl::item_target_position(const std::string& name) const {
    if (!controller_) return {0, 0};
    const auto found = std::find_if(items_.begin(), items_.end(), [&](const auto& item) { return item->name == name; });
    if (found == items_.end()) return {0, 0};
    const math::Point2<int> c = centre();
    const math::Point2<int> r = rounded(controller_->end_position(unsigned(found - items_.begin())));
    const math::Point2<int> e{c.x + r.x, c.y + r.y};
    const ItemData& item = **found;
    if (item.icon && circle_)
        return {e.x - circle_->GetWidth() / 2 + icon_offset_.x, e.y - circle_->GetHeight() / 2 + icon_offset_.y};
    if (item.icon) return {e.x - item.icon->GetWidth() / 2, e.y - item.icon->GetHeight() / 2};
    return e;
}

void CirclesControl::put_object(std::shared_ptr<MaterialSceneObject> object, Done done) {
    if (!object) return;
    const auto& renderable = object->renderable();
    if (!renderable) {
        if (done) done(std::move(object));
        return;
    }
    if (!done) return;
    std::shared_ptr<Fw::MemoryImage> picture;
    if (const auto* plain = dynamic_cast<const SceneObjectRenderable*>(renderable.get()))
        picture = plain->image();
    else
        picture = renderable_to_image(*renderable);
    const math::Point2<int> from = object->position();
    fly_object(std::move(object), std::move(picture), from, std::move(done));
}

void CirclesControl::fly_object(std::shared_ptr<MaterialSceneObject> object, std::shared_ptr<Fw::MemoryImage> picture,
                                math::Point2<int> from, Done done) {
    if (!object || !done) return;
    auto flight = std::make_shared<TakeObjectRenderable>(std::move(picture), from, item_target_position(object->name()),
                                                         icon_dim_, 0);
    std::weak_ptr<MaterialSceneObject> flying = object;
    // A flight that outlives the panel finds the link cut and lands nowhere.
    flight->set_on_taken([panel = links_.link(), flying, done = std::move(done)] {
        if (CirclesControl* live = panel.get()) live->on_object_arrived(flying, done);
    });
    ++flights_;
    flights_holder_->add(std::move(flight), 1, 0, "");
}

void CirclesControl::on_object_arrived(const std::weak_ptr<MaterialSceneObject>& object, const Done& done) {
    --flights_;
    if (done) done(object.lock());
}

void CirclesControl::on_open() {
    CirclesSceneObject* owner = owner_.get();
    if (!controller_ || !owner) return;
    items_.clear();
    const std::string base = owner->circles_path();
    for (size_t i = 0; i < owner->items_count(); ++i) {
        auto item = std::make_shared<ItemData>();
        item->name = owner->item_name(i);
        items_.push_back(item);
        std::weak_ptr<ItemData> weak = item;
        item->holder = make_scene_holder(base + "/items/" + item->name, owner->manager_id());
        if (item->holder) {
            item->holder->value("resource_id", item->name,
                                properties::make_property_value_updater<const std::string&>(
                                    [this, weak](const std::string& id) { set_item_resource(id, weak); }));
        } else {
            set_item_resource(item->name, weak);
        }
    }
    set_state(CirclesState::opening);
    controller_->start_opening();
}

void CirclesControl::on_close() { close_requested_ = true; }

void CirclesControl::on_update(float seconds) {
    if (controller_) {
        controller_->update(seconds);
        if (controller_->state() == CirclesState::opened && state() == CirclesState::opening) set_state(CirclesState::opened);
        if (controller_->state() == CirclesState::closed && state() == CirclesState::closing) {
            set_state(CirclesState::closed);
            items_.clear();
        }
    }
    if (close_requested_ && flights_ == 0) {
        close_requested_ = false;
        if (controller_) {
            set_state(CirclesState::closing);
            controller_->start_closing();
        }
    }
    flights_holder_->remove_finished();
}

fw::VotingResult CirclesControl::catch_event(const fw::events::Event& event) {
    const CirclesSceneObject* owner = owner_.get();
    return owner && owner->is_circles_opened() && dynamic_cast<const fw::CursorEvent*>(&event) != nullptr;
}

fw::HandlingResult CirclesControl::process_event(const fw::events::Event& event) {
    CirclesSceneObject* owner = owner_.get();
    if (!owner || event.processed_by()) return false;
    const auto* cursor = dynamic_cast<const fw::CursorEvent*>(&event);
    if (!cursor) return false;
    const math::Point2<int> origin = get_absolute_position();
    const math::Point2<int> at = cursor->get_position();
    const int hit = item_at({at.x - origin.x, at.y - origin.y});
    if (dynamic_cast<const fw::PositionEvent*>(&event)) {
        if (hit < 0) {
            hovered_.clear();
            return false;
        }
        hovered_ = items_[size_t(hit)]->name;
        if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*owner))
            dispatcher->dispatch(logic::SetCursorAction("normal"));
        return true;
    }
    if (dynamic_cast<const fw::SelectPressEvent*>(&event)) {
        if (hit < 0) return false;
        // A copy: the owner's hint actions may reopen the panel and rebuild the items.
        const std::string name = items_[size_t(hit)]->name;
        owner->item_clicked(name);
        return true;
    }
    return false;
}

std::shared_ptr<Fw::MemoryImage> make_item_icon(SceneResourcesObject* resources, const std::string& resource_id,
                                                int width, int height) {
    auto result = cleared_image(width, height);
    std::shared_ptr<Fw::Image> picture;
    if (resources && !resource_id.empty()) {
        const ResourceKind kind = resources->resource_kind(resource_id);
        if (kind == ResourceKind::image) picture = resources->image(resource_id);
        if (kind == ResourceKind::image || kind == ResourceKind::animation) {
            if (auto animation = resources->animation(resource_id)) {
                const math::Box2<float> box = animation->dimensions(0.0f);
                const int w = int(std::lround(box.right - box.left)), h = int(std::lround(box.bottom - box.top));
                if (!box.empty && w > 0 && h > 0) {
                    auto drawn = cleared_image(w, h);
                    Fw::Graphics graphics(drawn.get());
                    animation->render_at(graphics, 0.0f, 0.0f, 0.0f, 1.0f, 255, 255, 255, 255, -1);
                    picture = std::move(drawn);
                }
            }
        }
    }
    if (!picture) picture = placeholder_picture(resource_id);
    if (!picture || picture->GetWidth() <= 0 || picture->GetHeight() <= 0) return result;
    int w = picture->GetWidth(), h = picture->GetHeight();
    math::Point2<int> offset{0, 0};
    fw::fit_size_centered(width, height, w, h, offset);
    Fw::Graphics graphics(result.get());
    graphics.DrawImageStretched(picture.get(), offset.x, offset.y, w, h);
    return result;
}

}  // namespace kolta::fw_game::lw_engine
