#include "fw_game/lw_engine/objects/tasks/camera_scene_objects.h"

#include <algorithm>
#include <cmath>

#include "framework/fonts/font.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/game_resources.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/saved_lists.h"
#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/game/scenario.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_input_handler.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

namespace {

const logic::ActionType& mode_click_action() {
    static const logic::ActionType type("find_camera_mode_click_material_object");
    return type;
}

template <class T, class F>
properties::UpdaterPtr setter(F&& f) {
    return properties::make_property_value_updater<T>(std::forward<F>(f));
}

std::shared_ptr<logic::BaseSceneObject> first_of_kind(const logic::BaseScene& scene, const std::string& kind) {
    for (const auto& object : scene.objects())
        if (object && is_engine_kind(*object, kind)) return object;
    return nullptr;
}

std::shared_ptr<logic::BaseInputHandler> find_scene_input_handler(const logic::BaseScene& scene) {
    for (const auto& object : scene.objects())
        if (auto handler = std::dynamic_pointer_cast<BrevinorSceneInputHandler>(object)) return handler;
    return nullptr;
}

const float two_pi = 6.2831855f;

}  // namespace

void CameraInputHandler::save(io::OStream&) const {}

void CameraInputHandler::load(io::IStream&) {}

void CameraInputHandler::on_select_press(bool processed) {
    if (processed) return;
    auto* owner = dynamic_cast<BrevinorScene*>(scene());
    logic::ActionDispatcher* dispatcher = scene_dispatcher(*this);
    if (!owner || !dispatcher) return;
    std::vector<std::shared_ptr<RenderableSceneObject>> objects;
    for (size_t i = 0; i < owner->ordered_objects_size(); ++i)
        if (auto object = owner->ordered_object(i).lock()) objects.push_back(object);
    std::stable_sort(objects.begin(), objects.end(), SceneObjectDepthOrder(true));
    const math::Point2<int> at{cursor_x(), cursor_y()};
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        auto* material = static_cast<MaterialSceneObject*>(it->get());
        if (!material->is_visible() || !material->inside(at)) continue;
        dispatcher->dispatch(ObjectAction(mode_click_action(), *it));
        return;
    }
}

FindCameraTaskRenderable::FindCameraTaskRenderable(const std::shared_ptr<BrevinorScene>& scene) : scene_(scene) {}
FindCameraTaskRenderable::~FindCameraTaskRenderable() = default;

void FindCameraTaskRenderable::set_text(const std::wstring& text) {
    text_ = text;
    band_image_.reset();
}

void FindCameraTaskRenderable::set_font(std::shared_ptr<Fw::Font> font) {
    font_ = std::move(font);
    band_image_.reset();
}

void FindCameraTaskRenderable::set_color(const Fw::Color& color) {
    color_ = color;
    band_image_.reset();
}

void FindCameraTaskRenderable::update(float dt) {
    auto scene = scene_.lock();
    if (!scene) {
        finish();
        return;
    }
    if (alpha_ < 1) {
        const auto& resources = scene->scene_resources();
        const bool loaded = !resources || resources->loaded_count() == resources->total_count();
        if (loaded && !scene->dialog_manager().current_dialog()) alpha_ += dt * 0.5f;
    }
    alpha_ = std::min(alpha_, 1.0f);
    if (closing_) {
        alpha_ -= dt * 2;
        if (alpha_ <= 0) finish();
    }
}

void FindCameraTaskRenderable::draw(Fw::Graphics& graphics) {
    if (!band_image_ && font_) {
        const int width = std::max(1, fw::screen_dimensions().width), height = std::max(1, rect_height_);
        band_image_ = std::make_shared<Fw::MemoryImage>();
        band_image_->Create(width, height);
        if (uint32_t* bits = band_image_->GetBits()) std::fill(bits, bits + size_t(width) * size_t(height), 0x7D000000u);
        band_image_->OnBitsChanged();
        Fw::Graphics g(band_image_.get());
        const int x = (width - font_->StringWidth(text_)) / 2;
        const int y = (rect_height_ - font_->GetHeight()) / 2 + font_->GetAscent();
        font_->DrawString(&g, x, y, text_, color_, Fw::Rect{0, 0, width, height});
    }
    if (band_image_) fw::draw_image_alpha(band_image_.get(), &graphics, 0, 0, alpha_);
}

CameraSceneObject::CameraSceneObject() = default;
CameraSceneObject::CameraSceneObject(std::string name, int32_t deep_level)
    : MaterialSceneObject(std::move(name), deep_level) {}
CameraSceneObject::~CameraSceneObject() = default;

void CameraSceneObject::save(io::OStream& s) const {
    s << uint32_t(0);
    MaterialSceneObject::save(s);
    io::write_byte(s, started_);
    io::write_byte(s, camera_taken_);
    s << removed_inventory_ << removed_input_handler_ << camera_input_handler_ << removed_items_by_name_
      << removed_items_by_type_;
}

void CameraSceneObject::load(io::IStream& s) {
    if (!read_block_version(s, 0)) return;
    MaterialSceneObject::load(s);
    io::read_byte(s, started_);
    io::read_byte(s, camera_taken_);
    const auto read = [&s](auto& reference) {
        s >> reference;
        s.keep_alive().add(reference);
    };
    read(removed_inventory_);
    read(removed_input_handler_);
    read(camera_input_handler_);
    read(removed_items_by_name_);
    read(removed_items_by_type_);
}

void CameraSceneObject::on_attached() {
    MaterialSceneObject::on_attached();
    if (const auto& holder = property_holder()) {
        miss_clicks_to_hint_ = uint32_t(std::max(0, holder->int_value("miss_clicks_to_hint", int(miss_clicks_to_hint_),
                                                                     setter<int>([this](int count) {
                                                                         miss_clicks_to_hint_ = uint32_t(std::max(0, count));
                                                                     }))));
        holder->float_value("time_to_hint", time_to_hint_, properties::make_value_updater(&time_to_hint_));
        const std::string path = property_path();
        miss_click_actions_holder_ = make_scene_holder(path + "/miss_click_actions", manager_id());
        take_actions_holder_ = make_scene_holder(path + "/take_actions", manager_id());
        const auto bind = [this](const std::shared_ptr<fw::FwPropertyHolder>& actions, ActionList& out) {
            if (!actions) return;
            const std::string base = actions->path();
            actions->value("actions", "", setter<const std::string&>([this, base, &out](const std::string& list) {
                               out = enum_actions(list, base, manager_id());
                           }));
        };
        bind(miss_click_actions_holder_, miss_click_actions_);
        bind(take_actions_holder_, take_actions_);
    }
}

void CameraSceneObject::activate() {
    MaterialSceneObject::activate();
    subscriptions_.reset();
    logic::ActionDispatcher* dispatcher = scene_dispatcher(*this);
    if (!dispatcher) return;
    subscriptions_ = std::make_unique<logic::ActionSubscriptions>(*dispatcher);
    subscriptions_->subscribe(mode_click_action(), [this](const logic::BaseAction& action) { on_mode_click(action); });
    if (!camera_taken_) dispatcher->dispatch(ControlLayerAction(show_control_layer_action(), 1, false));
    if (task_renderable_) task_renderable_->close();
    task_renderable_ = std::make_shared<FindCameraTaskRenderable>(current_scene_of(scene()->game()));
    if (const auto& holder = property_holder()) {
        const auto task = task_renderable_;
        holder->value("task_text_id", "", setter<const std::string&>([task](const std::string& id) {
                          task->set_text(fw::skin_text_or_path(id));
                      }));
        holder->value("task_text_font", "", setter<const std::string&>([this, task](const std::string& name) {
                          GameResources* resources = scene() ? game_resources_of_game(scene()->game()) : nullptr;
                          task->set_font(resources && !name.empty() ? resources->get_font(name) : nullptr);
                      }));
        holder->color_value("task_text_color", Fw::Color(255, 255, 255, 255),
                            setter<const Fw::Color&>([task](const Fw::Color& color) { task->set_color(color); }));
        holder->int_value("task_text_rect_height", 50, setter<int>([task](int height) { task->set_rect_height(height); }));
    }
    dispatcher->dispatch(logic::AddRenderableAction(task_renderable_, 0, 1));
}

void CameraSceneObject::deactivate() {
    logic::ActionDispatcher* dispatcher = scene_dispatcher(*this);
    if (dispatcher && !camera_taken_) dispatcher->dispatch(ControlLayerAction(show_control_layer_action(), 1, true));
    if (task_renderable_) task_renderable_->close();
    task_renderable_.reset();
    subscriptions_.reset();
    MaterialSceneObject::deactivate();
}

void CameraSceneObject::on_detached() {
    MaterialSceneObject::on_detached();
    if (task_renderable_) task_renderable_->close();
    task_renderable_.reset();
    miss_click_actions_holder_.reset();
    take_actions_holder_.reset();
    subscriptions_.reset();
}

void CameraSceneObject::show_camera_hint() {
    auto hint = std::make_shared<NamedProperties>("hint_object");
    hint->parameters["name"] = name();
    hint->parameters["infinite"] = "true";
    dispatch_custom_actions(ActionList{hint}, brevinor_scene());
}

void CameraSceneObject::start_mode() {
    logic::BaseScene* owner = scene();
    logic::BaseGame* game = owner->game();
    if (game) {
        removed_inventory_ = find_inventory(game);
        if (removed_inventory_) game->remove_object(removed_inventory_.get());
    }
    removed_input_handler_ = find_scene_input_handler(*owner);
    if (removed_input_handler_) {
        owner->remove_object(removed_input_handler_.get());
        camera_input_handler_ = std::make_shared<CameraInputHandler>();
        owner->add_object(camera_input_handler_);
    }
    removed_items_by_name_ = first_of_kind(*owner, "NecessaryObjectsByNameSceneObject");
    if (removed_items_by_name_) owner->remove_object(removed_items_by_name_.get());
    removed_items_by_type_ = first_of_kind(*owner, "NecessaryObjectsByTypeSceneObject");
    if (removed_items_by_type_) owner->remove_object(removed_items_by_type_.get());
}

void CameraSceneObject::end_mode() {
    logic::BaseScene* owner = scene();
    logic::BaseGame* game = owner->game();
    if (removed_inventory_ && game && !removed_inventory_->game()) game->add_object(removed_inventory_);
    if (camera_input_handler_) owner->remove_object(camera_input_handler_.get());
    if (removed_input_handler_ && !removed_input_handler_->scene()) owner->add_object(removed_input_handler_);
    if (removed_items_by_name_ && !removed_items_by_name_->scene()) owner->add_object(removed_items_by_name_);
    if (removed_items_by_type_ && !removed_items_by_type_->scene()) owner->add_object(removed_items_by_type_);
    removed_inventory_.reset();
    removed_input_handler_.reset();
    camera_input_handler_.reset();
    removed_items_by_name_.reset();
    removed_items_by_type_.reset();
    auto self = shared_self();
    if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this))
        dispatcher->dispatch(ObjectAction(logic::ActionType("take_camera"), self));
    if (!take_actions_.empty()) dispatch_custom_actions(take_actions_, brevinor_scene());
    // The scene's frame holds the camera until its update returns.
    if (scene()) scene()->remove_object(this);
}

void CameraSceneObject::update(float dt) {
    MaterialSceneObject::update(dt);
    if (!scene()) return;
    if (!started_) {
        started_ = true;
        start_mode();
    }
    if (camera_taken_) {
        end_mode();
        return;
    }
    const BrevinorScene* owner = brevinor_scene();
    if (hint_shown_ || (owner && owner->dialog_manager().current_dialog())) return;
    time_to_hint_ -= dt;
    if (time_to_hint_ <= 0) {
        hint_shown_ = true;
        show_camera_hint();
    }
}

void CameraSceneObject::on_mode_click(const logic::BaseAction& action) {
    const auto& object = static_cast<const ObjectAction&>(action).object;
    if (object.get() == this) {
        camera_taken_ = true;
        return;
    }
    if (hint_shown_ || miss_clicks_ < miss_clicks_to_hint_) {
        ++miss_clicks_;
        if (!miss_click_actions_.empty()) dispatch_custom_actions(miss_click_actions_, brevinor_scene());
        return;
    }
    hint_shown_ = true;
    show_camera_hint();
}

std::vector<math::Point2<int>> cut_points(math::Point2<int> from, math::Point2<int> to, uint32_t step) {
    std::vector<math::Point2<int>> points;
    const float dx = float(to.x) - float(from.x), dy = float(to.y) - float(from.y);
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0) {
        points.push_back(from);
        return points;
    }
    const float spacing = float(std::max<uint32_t>(step, 1));
    // Counted from the start, so that the float steps never stall on a long cut.
    const auto count = uint32_t(length / spacing);
    for (uint32_t i = 0; i <= count; ++i) {
        const float e = length - float(i) * spacing;
        if (e < 0) break;
        const float f = 1 - e / length;
        points.push_back({int(std::lround(float(from.x) + dx * f)), int(std::lround(float(from.y) + dy * f))});
    }
    return points;
}

void stamp(Fw::MemoryImage& cut, Fw::MemoryImage& stamp_picture, math::Point2<int> at) {
    const int cut_width = cut.GetWidth(), cut_height = cut.GetHeight();
    const int width = stamp_picture.GetWidth(), height = stamp_picture.GetHeight();
    uint32_t* to = cut.GetBits();
    const uint32_t* from = stamp_picture.GetBits();
    if (!to || !from) return;
    const int left = at.x - width / 2, top = at.y - height / 2;
    const int x0 = std::max(0, left), y0 = std::max(0, top);
    const int x1 = std::min(cut_width, left + width), y1 = std::min(cut_height, top + height);
    if (x0 >= x1 || y0 >= y1) return;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            uint32_t& pixel = to[size_t(y) * size_t(cut_width) + size_t(x)];
            const uint32_t a = 255 - (from[size_t(y - top) * size_t(width) + size_t(x - left)] >> 24);
            if (a < pixel >> 24) pixel = (pixel & 0x00FFFFFFu) | a << 24;
        }
    }
    cut.OnBitsChanged();
}

GrassCutterSceneObject::GrassCutterSceneObject() = default;
GrassCutterSceneObject::GrassCutterSceneObject(std::string name, int32_t deep_level)
    : MaterialSceneObject(std::move(name), deep_level) {}
GrassCutterSceneObject::~GrassCutterSceneObject() = default;

void GrassCutterSceneObject::save(io::OStream& s) const {
    s << uint32_t(0);
    MaterialSceneObject::save(s);
    s << uint32_t(path_.size());
    for (const auto& point : path_) s << int32_t(point.x) << int32_t(point.y);
    s << angle_;
    io::write_byte(s, start_angle_read_);
}

void GrassCutterSceneObject::load(io::IStream& s) {
    if (!read_block_version(s, 0)) return;
    MaterialSceneObject::load(s);
    path_.clear();
    uint32_t count = 0;
    if (!io::read_array_count(s, count, 8)) return;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        int32_t x = 0, y = 0;
        s >> x >> y;
        if (s.ok()) path_.push_back({x, y});
    }
    s >> angle_;
    io::read_byte(s, start_angle_read_);
}

void GrassCutterSceneObject::set_pictures(std::shared_ptr<Fw::MemoryImage> grass, std::shared_ptr<Fw::MemoryImage> stamp) {
    grass_image_ = std::move(grass);
    dodge_image_ = std::move(stamp);
    cut_image_.reset();
}

void GrassCutterSceneObject::place_cutter(math::Point2<int> at) {
    if (!cutter_renderable_) return;
    const math::Point2<int> origin = position();
    cutter_renderable_->set_position(
        math::Point2<int>{origin.x + at.x - rotation_center_.x, origin.y + at.y - rotation_center_.y});
}

void GrassCutterSceneObject::set_cutter_image(const std::string& name) {
    BrevinorScene* owner = brevinor_scene();
    const auto& resources = owner ? owner->scene_resources() : nullptr;
    cutter_image_ = resources && !name.empty() ? std::dynamic_pointer_cast<Fw::MemoryImage>(resources->image(name)) : nullptr;
    if (cutter_renderable_) cutter_renderable_->finish();
    cutter_renderable_ = std::make_shared<SceneObjectRenderable>(cutter_image_, deep_level() + 1);
    if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this))
        dispatcher->dispatch(logic::AddRenderableAction(cutter_renderable_, 0, owner ? int(owner->reserved_word()) : 0));
}

void GrassCutterSceneObject::init_properties() {
    grasscutter_holder_ = property_holder() ? make_scene_holder(property_path() + "/grasscutter", manager_id()) : nullptr;
    BrevinorScene* owner = brevinor_scene();
    const auto& resources = owner ? owner->scene_resources() : nullptr;
    if (const auto& holder = grasscutter_holder_) {
        holder->int_value("dodge_step", int(dodge_step_), setter<int>([this](int step) {
                              // A step of 0 would never end a cut.
                              dodge_step_ = uint32_t(std::max(1, step));
                          }));
        holder->float_value("speed", speed_, properties::make_value_updater(&speed_));
        holder->float_value("rotation_speed", rotation_speed_, properties::make_value_updater(&rotation_speed_));
        holder->point_value("rotation_center", rotation_center_, properties::make_value_updater(&rotation_center_));
        if (!start_angle_read_) {
            holder->float_value("start_angle", angle_, properties::make_value_updater(&angle_));
            start_angle_read_ = true;
        }
        if (path_.empty()) path_.push_back(holder->point_value("start_pos", {0, 0}));
        holder->value("dodge_image", "", setter<const std::string&>([this, resources](const std::string& name) {
                          dodge_image_ = resources && !name.empty()
                                             ? std::dynamic_pointer_cast<Fw::MemoryImage>(resources->image(name))
                                             : nullptr;
                      }));
        holder->value("grass_cutter", "", setter<const std::string&>([this](const std::string& name) { set_cutter_image(name); }));
    }
    if (path_.empty()) path_.push_back({0, 0});
    if (resources) grass_image_ = std::dynamic_pointer_cast<Fw::MemoryImage>(resources->image(name()));
    MaterialSceneObject::init_properties();
    if (cutter_renderable_) {
        cutter_renderable_->set_deep_level(deep_level() + 1);
        cutter_renderable_->set_angle(angle_, float(rotation_center_.x), float(rotation_center_.y));
        place_cutter(path_.back());
    }
}

std::shared_ptr<SceneObjectRenderableInterface> GrassCutterSceneObject::create_renderable(SceneResourcesObject*) {
    if (!cut_image_ && grass_image_ && dodge_image_ && grass_image_->GetWidth() > 0 && grass_image_->GetHeight() > 0) {
        cut_image_ = std::make_shared<Fw::MemoryImage>();
        const int width = grass_image_->GetWidth(), height = grass_image_->GetHeight();
        cut_image_->Create(width, height);
        uint32_t* to = cut_image_->GetBits();
        const uint32_t* from = grass_image_->GetBits();
        if (to && from) std::copy(from, from + size_t(width) * size_t(height), to);
        cut_image_->OnBitsChanged();
        for (size_t i = 1; i < path_.size(); ++i) cut_along(path_[i - 1], path_[i]);
    }
    return std::make_shared<SceneObjectRenderable>(cut_image_, deep_level());
}

void GrassCutterSceneObject::cut_along(math::Point2<int> from, math::Point2<int> to) {
    if (!cut_image_ || !dodge_image_) return;
    for (const auto& point : cut_points(from, to, dodge_step_)) stamp(*cut_image_, *dodge_image_, point);
}

void GrassCutterSceneObject::on_click(math::Point2<int> where) {
    if (move_) return;
    const math::Point2<int> origin = position();
    const math::Point2<int> target{where.x - origin.x, where.y - origin.y};
    move_ = std::make_unique<GrassCutterMoveData>();
    move_->from = path_.empty() ? math::Point2<int>{0, 0} : path_.back();
    if (path_.empty()) path_.push_back(move_->from);
    move_->to = target;
    move_->start_angle = move_->current_angle = angle_;
    move_->last_cut = move_->cutter_position = move_->from;
    move_->travelled = 0;
    path_.push_back(target);
    // In floats: a point of a damaged saved path may lie anywhere in the integers.
    const float dx = float(move_->to.x) - float(move_->from.x), dy = float(move_->to.y) - float(move_->from.y);
    angle_ = -std::atan2(-dx, -dy);
}

void GrassCutterSceneObject::update(float dt) {
    MaterialSceneObject::update(dt);
    if (!move_) return;
    GrassCutterMoveData& move = *move_;
    if (move.current_angle != angle_) {
        const float target = angle_, start = move.start_angle;
        float& current = move.current_angle;
        const float turn = dt * rotation_speed_;
        if (target > start) {
            if (target - start < start + two_pi - target) {
                current = std::min(current + turn, target);
            } else {
                current -= turn;
                if (current + two_pi < target) current = target;
            }
        } else {
            if (start - target > target + two_pi - start) {
                current += turn;
                if (current > target + two_pi) current = target;
            } else {
                current = std::max(current - turn, target);
            }
        }
        if (cutter_renderable_)
            cutter_renderable_->set_angle(current, float(rotation_center_.x), float(rotation_center_.y));
        return;
    }
    const float dx = float(move.to.x - move.from.x), dy = float(move.to.y - move.from.y);
    const float length = std::sqrt(dx * dx + dy * dy);
    move.travelled += dt * speed_;
    if (length > 0 && length >= move.travelled) {
        const float f = move.travelled / length;
        move.cutter_position = {int(std::lround(float(move.from.x) + dx * f)), int(std::lround(float(move.from.y) + dy * f))};
        if (move.last_cut.x != move.cutter_position.x || move.last_cut.y != move.cutter_position.y) {
            cut_along(move.last_cut, move.cutter_position);
            move.last_cut = move.cutter_position;
        }
        place_cutter(move.cutter_position);
    }
    if (length <= move.travelled) {
        // The stretch since the last cut is cut too, so that the grass is mown up to the target.
        if (move.last_cut.x != move.to.x || move.last_cut.y != move.to.y) cut_along(move.last_cut, move.to);
        place_cutter(move.to);
        move_.reset();
    }
}

void GrassCutterSceneObject::on_detached() {
    MaterialSceneObject::on_detached();
    if (cutter_renderable_) cutter_renderable_->finish();
    cutter_renderable_.reset();
    grasscutter_holder_.reset();
}

}  // namespace kolta::fw_game::lw_engine
