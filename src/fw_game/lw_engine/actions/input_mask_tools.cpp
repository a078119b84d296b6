#include "fw_game/lw_engine/actions/input_mask_tools.h"

#include <algorithm>

#include "framework/fonts/font.h"
#include "framework/image_files/image_png_writer.h"
#include "framework/images/color.h"
#include "framework/images/geometry.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/image_renderable.h"
#include "fw_game/lw_engine/actions/design_edits.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/design_commands.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/objects/core/input_mask_image.h"
#include "fw_game/lw_engine/objects/core/material_scene_object.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/skins/sys_fonts.h"
#include "kolta/log_channels.h"
#include "platform/text.h"
#include "resources/group_resource_manager.h"

namespace kolta::fw_game::lw_engine {

namespace {
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr uint32_t kMapFill = 0x32FF0000u;

}  // namespace

std::string input_mask_file(const std::string& scene_name, const std::string& object_name) {
    if (!is_safe_path_component(scene_name) || !is_safe_path_component(object_name)) return std::string();
    return scene_objects_path(scene_name, "") + "/inputs/" + object_name + "_input.png";
}

MaterialObjectInputMaskRenderable::MaterialObjectInputMaskRenderable(std::weak_ptr<MaterialSceneObject> object)
    : object_(std::move(object)) {
    const auto owner = object_.lock();
    std::shared_ptr<Fw::MemoryImage> image = owner && owner->input_mask() ? owner->input_mask()->to_image() : nullptr;
    picture_ = std::make_unique<ImageRenderable>(std::move(image), 0);
    picture_->set_alpha(0.5f);
}

MaterialObjectInputMaskRenderable::~MaterialObjectInputMaskRenderable() = default;

const std::shared_ptr<Fw::MemoryImage>& MaterialObjectInputMaskRenderable::mask_image() const {
    return picture_->image();
}

void MaterialObjectInputMaskRenderable::update(float) {
    const auto owner = object_.lock();
    if (!owner || !owner->brevinor_scene()) {
        finish();
        return;
    }
    if (const auto& renderable = owner->renderable()) set_deep_level(renderable->deep_level() + 1);
}

void MaterialObjectInputMaskRenderable::draw(Fw::Graphics& graphics) {
    const auto owner = object_.lock();
    if (!owner || !owner->is_visible() || !picture_->image()) return;
    const math::Point2<int> at = owner->position();
    const math::Point2<int> p{at.x + owner->input_offset().x, at.y + owner->input_offset().y};
    picture_->set_position(p);
    if (owner->angle() != 0) {
        // Turned about the object's own centre, given from the mask's corner.
        const math::Vector2<float> centre = owner->rotation_center();
        picture_->set_rotation(owner->angle(), float(at.x) + centre.x - float(p.x), float(at.y) + centre.y - float(p.y));
    } else {
        picture_->set_angle(0);
    }
    picture_->draw(graphics);
}

CreateInputMaskControl::CreateInputMaskControl(std::shared_ptr<MaterialSceneObject> object) : object_(std::move(object)) {
    set_position({0, 0});
    set_dimensions(design_window_size());
    // The game screen lays the editor over the window; the system arrow shows meanwhile.
    pick_.begin();
}

CreateInputMaskControl::~CreateInputMaskControl() = default;

fw::VotingResult CreateInputMaskControl::catch_event(const fw::events::Event&) { return true; }

fw::HandlingResult CreateInputMaskControl::process_event(const fw::events::Event& event) {
    if (done_) return true;
    if (const auto* press = dynamic_cast<const fw::SelectPressEvent*>(&event)) {
        add_point(press->get_position());
    } else if (const auto* key = dynamic_cast<const fw::KeyPressEvent*>(&event)) {
        if (key->key() == kEnter) finish();
        if (key->key() == kEscape) cancel();
    }
    return true;
}

void CreateInputMaskControl::on_draw(Fw::Graphics* g) {
    if (!g) return;
    const Fw::Color saved = g->GetColor();
    const math::Dimensions2<int> size = get_dimensions();
    g->SetColor(Fw::Color(255, 255, 255, 100));
    g->FillRect(0, 0, size.width, size.height);
    g->SetColor(Fw::Color(0, 0, 0));
    for (size_t i = 0; i < points_.size(); ++i) {
        g->FillRect(points_[i].x - 1, points_[i].y - 1, 3, 3);
        if (i + 1 < points_.size()) g->DrawLine(points_[i].x, points_[i].y, points_[i + 1].x, points_[i + 1].y);
    }
    g->SetColor(saved);
}

void CreateInputMaskControl::finish() {
    if (done_) return;
    if (!points_.empty() && object_) {
        math::Point2<int> low = points_.front(), high = points_.front();
        for (const auto& point : points_) {
            low = {std::min(low.x, point.x), std::min(low.y, point.y)};
            high = {std::max(high.x, point.x), std::max(high.y, point.y)};
        }
        const int width = high.x - low.x, height = high.y - low.y;
        if (width > 0 && height > 0) {
            std::vector<Fw::Point> outline;
            for (const auto& point : points_) outline.push_back({point.x - low.x, point.y - low.y});
            const std::shared_ptr<Fw::MemoryImage> mask = filled_picture(width, height, 0);
            {
                Fw::Graphics g(mask.get());
                g.SetColor(Fw::Color(0, 0, 0, 255));
                g.FillPolygon(outline.data(), int32_t(outline.size()), false);
            }
            BrevinorScene* scene = object_->brevinor_scene();
            if (scene) {
                const std::string file = input_mask_file(scene->name(), object_->name());
                if (file.empty()) {
                    kolta::channels::error().stream() << "Input mask: \"" << object_->name()
                                                      << "\" cannot name a mask file\n";
                } else if (Fw::ReplaceImageWithPng(*mask, file)) {
                    written_file_ = file;
                } else {
                    show_design_message("Error", "Не удалось записать " + file);
                }
            }
            const math::Point2<int> at = object_->position();
            set_object_value(*object_, "input_offset", point_text({low.x - at.x, low.y - at.y}));
            if (scene && !written_file_.empty()) {
                // The scene reads its pictures again and the object takes its new mask.
                const auto keep = std::static_pointer_cast<MaterialSceneObject>(object_->shared_self());
                reload_scene_resources(*scene);
                if (resources::GroupResourceManager* manager = engine_group_manager()) manager->check_and_reload();
                if (keep) {
                    scene->remove_object(keep.get());
                    scene->add_object(keep);
                }
            }
        }
    }
    end();
}

void CreateInputMaskControl::cancel() { end(); }

void CreateInputMaskControl::end() {
    if (done_) return;
    done_ = true;
    pick_.end();
}

DeepLevelMapControl::DeepLevelMapControl(BrevinorScene& scene) : font_(fw::sys_fonts().get("Courier New", 12)) {
    const math::Dimensions2<int> window = design_window_size();
    set_position({0, 0});
    set_dimensions(window);
    std::vector<std::shared_ptr<RenderableSceneObject>> objects;
    scene.collect_renderable_objects(objects);
    for (const auto& object : objects) {
        if (!object->is_visible()) continue;
        const auto& renderable = object->renderable();
        math::Point2<int> at = renderable->position();
        math::Dimensions2<int> size = renderable->dimensions();
        if (size.width <= 0 || size.height <= 0) continue;
        if (auto* animation = dynamic_cast<Animation3dSceneObjectRenderable*>(renderable.get())) {
            float left = 0, top = 0, width = 0, height = 0;
            animation->out_box(left, top, width, height);
            at = round_point({left, top});
            size = {int(width + 0.5f), int(height + 0.5f)};
            if (size.width <= 0 || size.height <= 0) continue;
        }
        if (at.x < 0 || at.y < 0 || at.x + size.width > window.width || at.y + size.height > window.height)
            outside_.push_back(object->name());
        auto bounds = std::make_shared<ImageRenderable>(filled_picture(size.width, size.height, kMapFill), 0);
        bounds->set_position(at);
        entries_.emplace_back(object->name(), std::move(bounds));
    }
}

DeepLevelMapControl::~DeepLevelMapControl() = default;

fw::VotingResult DeepLevelMapControl::catch_event(const fw::events::Event& event) { return !event.processed_by(); }

fw::HandlingResult DeepLevelMapControl::process_event(const fw::events::Event& event) {
    if (event.processed_by()) return false;
    if (const auto* move = dynamic_cast<const fw::PositionEvent*>(&event)) {
        const math::Point2<int> at = move->get_position();
        const math::Point2<int> origin = get_position();
        point_at({at.x - origin.x, at.y - origin.y});
    }
    return true;
}

void DeepLevelMapControl::point_at(const math::Point2<int>& at) {
    under_cursor_.clear();
    highlighted_.clear();
    for (const auto& [name, bounds] : entries_) {
        const math::Point2<int> p = bounds->position();
        const math::Point2<int> size = bounds->image_size();
        if (p.x <= at.x && at.x < p.x + size.x && p.y <= at.y && at.y < p.y + size.y) {
            under_cursor_.push_back(name);
            highlighted_.insert(name);
        }
    }
}

void DeepLevelMapControl::on_draw(Fw::Graphics* g) {
    if (!g) return;
    const Fw::Color saved = g->GetColor();
    for (const auto& [name, bounds] : entries_) {
        bounds->draw(*g);
        if (!highlighted_.count(name)) continue;
        const math::Point2<int> p = bounds->position();
        const math::Point2<int> size = bounds->image_size();
        g->SetColor(Fw::Color(255, 255, 255));
        g->DrawRect(p.x, p.y, size.x - 1, size.y - 1);
    }
    if (font_) {
        const math::Dimensions2<int> size = get_dimensions();
        g->SaveState();
        g->SetClip(0, 0, size.width, size.height);
        g->SetFont(font_);
        g->SetColor(Fw::Color(255, 255, 255));
        const int line = font_->GetLineSpacing();
        int y = font_->GetAscent();
        for (const std::string& name : under_cursor_) {
            g->DrawString(platform::utf8_to_wide(name), 0, y);
            y += line;
        }
        if (!outside_.empty()) {
            y = font_->GetAscent();
            const auto right = [&](const std::string& text) {
                const std::wstring wide = platform::utf8_to_wide(text);
                g->DrawString(wide, size.width - font_->StringWidth(wide), y);
                y += line;
            };
            right("Выступают за края:");
            for (const std::string& name : outside_) right(name);
        }
        g->RestoreState();
    }
    g->SetColor(saved);
}

}  // namespace kolta::fw_game::lw_engine
