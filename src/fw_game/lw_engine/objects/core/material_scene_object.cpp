#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/objects/core/material_scene_object.h"

#include <cmath>

#include "framework/images/memory_image.h"
#include "fw_game/image_effects.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_scene.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/objects/renderables/alpha_fader_image_renderable.h"
#include "fw_game/lw_engine/objects/core/input_mask_image.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/object_pictures.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

const logic::ActionType& click_material_object_action() {
    static const logic::ActionType type("click_material_object");
    return type;
}

MaterialSceneObject::MaterialSceneObject() = default;

MaterialSceneObject::MaterialSceneObject(std::string name, int32_t deep_level)
    : RenderableSceneObject(std::move(name), deep_level) {}

MaterialSceneObject::~MaterialSceneObject() = default;

void MaterialSceneObject::save(io::OStream& s) const {
    s << version;
    RenderableSceneObject::save(s);
    io::write_byte(s, cursor_set_);
    if (cursor_set_) io::write_string(s, cursor_);
    io::write_byte(s, hovered_);
    io::write_byte(s, blink_finished_);
    io::write_byte(s, blink_active_);
    s << uint32_t(click_actions_.size());
    for (const auto& [state, actions] : click_actions_) {
        io::write_string(s, state);
        s << uint32_t(actions.size());
        for (const auto& action : actions) NamedProperties::save_shared(s, action);
    }
}

void MaterialSceneObject::load(io::IStream& s) {
    uint32_t v = 0;
    s >> v;
    RenderableSceneObject::load(s);
    io::read_byte(s, cursor_set_);
    if (cursor_set_) {
        if (v == 0) {
            // Version 0 kept a number in place of the name.
            uint32_t skipped = 0;
            s >> skipped;
            cursor_ = "normal";
        } else {
            io::read_string(s, cursor_);
        }
    }
    if (v >= 2) io::read_byte(s, hovered_);
    if (v >= 3) {
        io::read_byte(s, blink_finished_);
        io::read_byte(s, blink_active_);
    }
    if (v < 4) return;
    click_actions_.clear();
    uint32_t states = 0;
    s >> states;
    if (!s.ok() || !s.count_fits(uint64_t(states) * 8)) {
        s.set_state(io::Stream::failbit);
        return;
    }
    for (uint32_t i = 0; i < states && s.ok(); ++i) {
        std::string state;
        io::read_string(s, state);
        uint32_t count = 0;
        s >> count;
        if (count == 0xFFFFFFFEu) s >> count;
        if (!s.ok() || !s.count_fits(uint64_t(count) * 4)) {
            s.set_state(io::Stream::failbit);
            return;
        }
        ActionList actions;
        for (uint32_t j = 0; j < count && s.ok(); ++j) {
            std::shared_ptr<NamedProperties> action;
            NamedProperties::load_shared(s, action);
            if (s.ok()) actions.push_back(std::move(action));
        }
        if (s.ok()) click_actions_[state] = std::move(actions);
    }
}

std::shared_ptr<RenderableSceneObjectPropHolder> MaterialSceneObject::create_property_holder() {
    if (!scene() || !has_property_manager(manager_id())) return nullptr;
    return std::make_shared<MaterialSceneObjectPropHolder>(*this);
}

void MaterialSceneObject::on_attached() {
    RenderableSceneObject::on_attached();
    if (const auto& holder = property_holder()) {
        if (!cursor_set_) cursor_ = holder->value("cursor", default_cursor());
        holder->value("contour", "", properties::make_value_updater(&contour_));
    }
    state_data_.clear();
    auto normal = std::make_shared<StateData>();
    state_data_["normal"] = normal;
    load_state_data("normal", normal);
}

void MaterialSceneObject::load_state_data(const std::string& state, const std::shared_ptr<StateData>& data) {
    const std::string base = state == "normal" ? property_path() : property_path() + "/states/" + state;
    const std::string manager = manager_id();
    std::weak_ptr<StateData> weak = data;
    struct Pair {
        ActionsPair StateData::*member;
        const char* node;
        bool click;
    };
    for (const Pair& pair : {Pair{&StateData::click, "/actions", true}, Pair{&StateData::over, "/on_over_actions", false},
                             Pair{&StateData::leave, "/on_leave_actions", false}}) {
        auto holder = make_scene_holder(base + pair.node, manager);
        (data.get()->*pair.member).holder = holder;
        if (!holder) continue;
        const std::string path = holder->path();
        const auto member = pair.member;
        const bool click = pair.click;
        holder->value("actions", "",
                      properties::make_property_value_updater<const std::string&>(
                          [this, weak, member, click, state, path, manager](const std::string& ids) {
                              auto live = weak.lock();
                              if (!live) return;
                              (live.get()->*member).actions = enum_actions(ids, path, manager);
                              if (click) click_actions_[state] = (live.get()->*member).actions;
                          }));
    }
}

std::shared_ptr<MaterialSceneObject::StateData> MaterialSceneObject::current_state_data() {
    if (auto found = state_data_.find(state()); found != state_data_.end()) return found->second;
    if (!scene()) return nullptr;
    auto data = std::make_shared<StateData>();
    state_data_[state()] = data;
    load_state_data(state(), data);
    return data;
}

const ActionList& MaterialSceneObject::current_state_actions() const {
    static const ActionList empty;
    const auto found = click_actions_.find(state());
    return found == click_actions_.end() ? empty : found->second;
}

void MaterialSceneObject::set_cursor(const std::string& name) {
    cursor_ = name;
    cursor_set_ = true;
}

void MaterialSceneObject::set_input_mask(std::shared_ptr<InputMaskImage> mask, math::Vector2<int> offset) {
    input_mask_ = std::move(mask);
    input_offset_ = offset;
}

bool MaterialSceneObject::inside(math::Point2<int> point) const {
    if (!input_mask_) return renderable() && renderable()->hit_test(point);
    math::Point2<int> p = point;
    const auto at = position();
    if (angle() != 0) {
        const auto rc = rotation_center();
        const float cx = rc.x + float(at.x), cy = rc.y + float(at.y);
        const float dx = float(point.x) - cx, dy = float(point.y) - cy;
        const float a = -angle();
        p = round_point({cx + dx * std::cos(a) - dy * std::sin(a), cy + dx * std::sin(a) + dy * std::cos(a)});
    }
    return input_mask_->bit(p.x - (at.x + input_offset_.x), p.y - (at.y + input_offset_.y));
}

void MaterialSceneObject::on_click(math::Point2<int>) {
    auto self = std::dynamic_pointer_cast<MaterialSceneObject>(shared_self());
    logic::ActionDispatcher* dispatcher = scene_dispatcher(*this);
    // An object outside its scene's list has nothing to announce.
    if (!self || !dispatcher) return;
    dispatcher->dispatch(ObjectAction(click_material_object_action(), self));
}

void MaterialSceneObject::run_actions(const ActionList& actions) {
    if (!actions.empty()) dispatch_custom_actions(actions, brevinor_scene());
}

void MaterialSceneObject::run_leave_actions() {
    if (auto data = current_state_data()) run_actions(data->leave.actions);
}

void MaterialSceneObject::add_contour(std::shared_ptr<AlphaFaderImageRenderable> renderable) {
    contour_renderable_ = std::move(renderable);
    logic::ActionDispatcher* dispatcher = scene_dispatcher(*this);
    if (!dispatcher) return;
    const BrevinorScene* owner = brevinor_scene();
    dispatcher->dispatch(logic::AddRenderableAction(contour_renderable_, 0, owner ? int(owner->reserved_word()) : 0));
}

void MaterialSceneObject::on_mouse_over() {
    hovered_ = true;
    if (auto data = current_state_data()) run_actions(data->over.actions);
    if (contour_renderable_) {
        contour_renderable_->finish();
        contour_renderable_.reset();
    }
    if (contour_.empty() || !renderable()) return;
    std::shared_ptr<Fw::MemoryImage> picture;
    if (auto* still = dynamic_cast<SceneObjectRenderable*>(renderable().get())) {
        picture = still->image();
    } else {
        picture = renderable_to_image(*renderable());
    }
    if (!picture || !fw::common_property_manager()) return;
    fw::FwPropertyHolder style("root/gui/contours/" + contour_, true);
    const Fw::Color color = style.color_value("color", Fw::Color(255, 200, 100, 255));
    const int min_alpha = style.int_value("min_alpha", 150);
    const int depth = style.int_value("depth", 10);
    const bool colorize = style.bool_value("colorize_min_alpha", true);
    const std::string type_text = style.value("contour_type", "outside");
    const int32_t type = type_text == "inside" ? contour_inside : type_text == "outside" ? contour_outside : contour_both;
    if (is_design_mode()) register_choice_list(style.path(), "contour_type", "inside; outside; both");
    math::Point2<int32_t> offset{0, 0};
    auto image = make_contour(*picture, color, type, uint8_t(std::clamp(min_alpha, 0, 255)),
                              uint32_t(std::max(depth, 0)), colorize, &offset);
    if (!image) return;
    auto fader = std::make_shared<AlphaFaderImageRenderable>(image, deep_level() + 1, 0.0f, 1.0f, 0.25f, false);
    const auto at = position();
    fader->set_position(math::Point2<int>{at.x + offset.x, at.y + offset.y});
    add_contour(std::move(fader));
}

void MaterialSceneObject::on_mouse_leave() {
    hovered_ = false;
    run_leave_actions();
    if (!contour_renderable_) return;
    contour_renderable_->finish();
    auto image = contour_renderable_->image();
    if (!image) {
        contour_renderable_.reset();
        return;
    }
    const float alpha = contour_renderable_->alpha();
    const auto at = contour_renderable_->exact_position();
    auto fader = std::make_shared<AlphaFaderImageRenderable>(image, deep_level() + 1, alpha, 0.0f, alpha * 0.25f, true);
    fader->set_position(at);
    add_contour(std::move(fader));
}

void MaterialSceneObject::init_properties() {
    RenderableSceneObject::init_properties();
    if (BrevinorScene* owner = brevinor_scene(); owner && owner->scene_resources()) {
        input_mask_ = std::dynamic_pointer_cast<InputMaskImage>(owner->scene_resources()->image("inputs/" + name() + "_input"));
        if (input_mask_ && property_holder())
            property_holder()->vector_value("input_offset", {0, 0}, properties::make_value_updater(&input_offset_));
    }
    const bool blink_enabled = property_holder() && property_holder()->bool_value("blink_enabled", false);
    if (blink_active_ || (blink_enabled && !blink_finished_)) load_blink_data();
    if (hovered_) {
        hovered_ = false;
        run_leave_actions();
    }
}

void MaterialSceneObject::load_blink_data() {
    blink_finished_ = false;
    blink_active_ = true;
    blink_data_ = std::make_shared<BlinkDataProp>();
    blink_data_->data = std::make_shared<BlinkData>();
    BlinkData& data = *blink_data_->data;
    data.offset = {dimensions().width / 2, dimensions().height / 2};
    if (is_design_mode() && input_mask_)
        data.offset = {input_offset_.x + input_mask_->GetWidth() / 2, input_offset_.y + input_mask_->GetHeight() / 2};
    blink_data_->holder = make_scene_holder(property_path() + "/blink", manager_id());
    if (const auto& holder = blink_data_->holder) {
        holder->value("blink_type", "small", properties::make_value_updater(&data.blink_type));
        holder->vector_value("offset", data.offset, properties::make_value_updater(&data.offset));
        holder->dimensions_value("area_dim", {0, 0},
                                 properties::make_property_value_updater<const math::Dimensions2<int>&>(
                                     [&data](const math::Dimensions2<int>& area) { data.area = area; }));
        if (is_design_mode()) register_choice_list(holder->path(), "blink_type", "small; hos");
    }
}

void MaterialSceneObject::clear_blink_data() {
    blink_data_.reset();
    blink_finished_ = true;
    blink_active_ = false;
}

void MaterialSceneObject::on_detached() {
    if (hovered_) {
        hovered_ = false;
        run_leave_actions();
    }
    RenderableSceneObject::on_detached();
    input_mask_.reset();
    blink_data_.reset();
    if (contour_renderable_) {
        contour_renderable_->finish();
        contour_renderable_.reset();
    }
    for (auto& [state, data] : state_data_) {
        data->click.holder.reset();
        data->over.holder.reset();
        data->leave.holder.reset();
    }
}

}  // namespace kolta::fw_game::lw_engine
