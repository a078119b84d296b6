#include "fw_game/lw_engine/actions/object_selecter.h"

#include <algorithm>
#include <climits>

#include "framework/fonts/font.h"
#include "framework/images/color.h"
#include "framework/images/graphics.h"
#include "fw_game/lw_engine/actions/design_edits.h"
#include "fw_game/lw_engine/actions/scene_selecters.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/objects/core/material_scene_object.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/skins/sys_fonts.h"
#include "kolta/string_helpers.h"
#include "resources/visual_holders_manager.h"

namespace kolta::fw_game::lw_engine {

namespace {
constexpr int kEscape = 27;
constexpr int kEnter = 13;
// The hovered object grows by this many pixels on each side.
constexpr int kGrow = 3;

std::wstring widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The object's own look: its scale, its place and its depth.
void restore_look(MaterialSceneObject& object) {
    if (const auto& renderable = object.renderable()) {
        renderable->set_scale(object.scale());
        renderable->set_position(object.float_position());
        renderable->set_deep_level(object.deep_level());
    }
}
}  // namespace

using Control = SelectMaterialObjectPropertyValueSelecter::ObjectSelecterControl;

Control::ObjectSelecterControl(BrevinorScene& scene, const std::string& value, bool multi)
    : multi_(multi), font_(fw::sys_fonts().get("Courier New", 12)) {
    set_position({0, 0});
    set_dimensions(design_window_size());
    std::vector<std::shared_ptr<RenderableSceneObject>> ordered;
    for (size_t i = 0; i < scene.ordered_objects_size(); ++i)
        if (auto object = scene.ordered_object(i).lock()) ordered.push_back(object);
    std::stable_sort(ordered.begin(), ordered.end(), SceneObjectDepthOrder(false));
    for (const auto& object : ordered) candidates_.push_back(std::static_pointer_cast<MaterialSceneObject>(object));
    for (const std::string& name : kolta::split_semicolon_list(value))
        if (auto found = find_scene_object(scene, name)) selected_.insert(found);
}

Control::~ObjectSelecterControl() { restore_hovered(); }

void Control::restore_hovered() {
    if (auto object = hovered_.lock()) restore_look(*object);
    hovered_.reset();
}

void Control::hover(const math::Point2<int>& at) {
    std::erase_if(candidates_, [](const auto& object) { return !object->brevinor_scene(); });
    for (const auto& object : candidates_) {
        if (!object->is_visible() || !object->inside(at)) continue;
        if (object == hovered_.lock()) return;
        restore_hovered();
        hovered_ = object;
        // A zero-width object has no scale to grow by: it is only raised.
        const int width = object->renderable()->dimensions().width;
        if (width > 0) object->renderable()->set_scale(float(width + 2 * kGrow) / float(width) * object->scale());
        const math::Point2<float> at_object = object->float_position();
        object->renderable()->set_position(math::Point2<float>{at_object.x - kGrow, at_object.y - kGrow});
        object->renderable()->set_deep_level(INT_MAX);
        return;
    }
    restore_hovered();
}

fw::VotingResult Control::catch_event(const fw::events::Event&) { return true; }

fw::HandlingResult Control::process_event(const fw::events::Event& event) {
    if (const auto* key = dynamic_cast<const fw::KeyPressEvent*>(&event)) {
        if (key->key() == kEscape) cancelled_ = true;
        if (key->key() == kEnter && multi_) accepted_ = true;
    } else if (const auto* move = dynamic_cast<const fw::PositionEvent*>(&event)) {
        if (!cancelled_ && !accepted_) hover(move->get_position());
    } else if (dynamic_cast<const fw::SelectPressEvent*>(&event)) {
        if (auto object = hovered_.lock()) {
            if (!multi_) {
                selected_.insert(object);
                accepted_ = true;
                restore_hovered();
            } else if (!selected_.erase(object)) {
                selected_.insert(object);
            }
        }
    }
    return true;
}

std::string Control::value() const {
    std::string text;
    for (const auto& object : selected_) {
        if (!text.empty()) text += "; ";
        text += object->name();
    }
    return text;
}

void Control::on_draw(Fw::Graphics* g) {
    if (!g) return;
    const Fw::Color saved = g->GetColor();
    const auto hovered = hovered_.lock();
    g->SetColor(Fw::Color(255, 255, 255));
    for (const auto& object : selected_) {
        if (object == hovered) continue;
        const math::Point2<int> at = object->position();
        const math::Dimensions2<int> size = object->dimensions();
        g->DrawRect(at.x, at.y, size.width, size.height);
    }
    if (font_) g->SetFont(font_);
    if (!hovered) {
        const math::Dimensions2<int> size = get_dimensions();
        g->SetColor(Fw::Color(255, 255, 255, 100));
        g->FillRect(0, 0, size.width, size.height);
        if (font_) {
            const std::wstring title = widen("Select Object Mode");
            g->SetColor(Fw::Color(0, 0, 0));
            g->DrawString(title, (size.width - font_->StringWidth(title)) / 2, (size.height - font_->GetHeight()) / 2);
        }
    } else {
        const math::Point2<int> at = hovered->position();
        const math::Dimensions2<int> size = hovered->dimensions();
        g->SetColor(Fw::Color(0, 255, 0));
        g->DrawRect(at.x, at.y, size.width, size.height);
        if (font_) {
            const std::wstring name = widen(hovered->name());
            g->SetColor(Fw::Color(255, 255, 255));
            g->FillRect(at.x, at.y - font_->GetAscent(), font_->StringWidth(name), font_->GetHeight());
            g->SetColor(Fw::Color(0, 0, 0));
            g->DrawString(name, at.x, at.y);
        }
    }
    g->SetColor(saved);
}

SelectMaterialObjectPropertyValueSelecter::~SelectMaterialObjectPropertyValueSelecter() { stop_select(); }

void SelectMaterialObjectPropertyValueSelecter::start_select(const std::string& value) {
    if (const std::shared_ptr<BrevinorScene> scene = played_scene()) start_select(*scene, value);
}

void SelectMaterialObjectPropertyValueSelecter::start_select(BrevinorScene& scene, const std::string& value) {
    stop_select();
    if (fw::FwVisualHoldersManager* overlay = fw::FwVisualHoldersManager::instance(); overlay && overlay->active())
        overlay->deactivate();
    control_ = std::make_unique<ObjectSelecterControl>(scene, value, multi_);
    // The system arrow shows while picking.
    pick_.begin(control_.get());
}

void SelectMaterialObjectPropertyValueSelecter::stop_select() {
    if (!control_) return;
    pick_.end();
    control_.reset();
}

std::shared_ptr<SelectMaterialObjectPropertyValueSelecter> make_select_material_object_selecter(bool multi) {
    return std::make_shared<SelectMaterialObjectPropertyValueSelecter>(multi);
}

void register_object_picker(const std::string& path, const std::string& name, bool multi) {
    if (!is_design_mode()) return;
    if (properties::PropertyValueSelecters* selecters = properties::property_value_selecters())
        selecters->set(path, name, make_select_material_object_selecter(multi));
}

}  // namespace kolta::fw_game::lw_engine
