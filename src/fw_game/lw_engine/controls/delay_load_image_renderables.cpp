#include "fw_game/lw_engine/controls/delay_load_image_renderables.h"

#include <algorithm>

#include "framework/fonts/font.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/logic/base_scene.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/fw/gui/skins/sys_fonts.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

DelayLoadImageRenderable::DelayLoadImageRenderable(const std::shared_ptr<SceneResourcesObject>& resources,
                                                   int deep_level)
    : ImageRenderable(nullptr, deep_level), resources_(resources) {}

std::shared_ptr<Fw::MemoryImage> DelayLoadImageRenderable::make_placeholder(SceneResourcesObject* resources,
                                                                            const std::string& id) {
    std::string path = id;
    if (resources) resources->resource_path(id, path);
    const std::wstring text = to_wstring(path);
    auto font = fw::sys_fonts().get("Courier New", 12);
    const int width = std::max(1, font ? font->StringWidth(text) : 1);
    const int height = std::max(1, font ? font->GetHeight() : 1);
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(width, height);
    image->FillRect(Fw::Rect{0, 0, width, height}, Fw::Color(255, 255, 255), 0);
    if (font) {
        Fw::Graphics graphics(image.get());
        graphics.SetFont(font);
        graphics.SetColor(Fw::Color(0, 0, 0));
        graphics.DrawString(text, 0, font->GetAscent());
    }
    return image;
}

void DelayLoadImageRenderable::update(float) {
    if (image()) return;
    const auto set = resources_.lock();
    std::shared_ptr<Fw::MemoryImage> picture;
    if (!set) {
        // The set went before it loaded: the gap shows the id instead of staying blank.
        picture = make_placeholder(nullptr, image_id());
    } else {
        if (set->loaded_count() != set->total_count()) return;
        const std::string id = image_id();
        picture = std::dynamic_pointer_cast<Fw::MemoryImage>(set->image(id));
        if (!picture) picture = make_placeholder(set.get(), id);
    }
    set_image(picture);
    on_image_loaded();
}

DelayLoadImageWithShadowRenderable::DelayLoadImageWithShadowRenderable(
    const std::shared_ptr<SceneResourcesObject>& resources, int deep_level)
    : DelayLoadImageRenderable(resources, deep_level) {}

DelayLoadImageWithShadowRenderable::~DelayLoadImageWithShadowRenderable() { shadow_holder_.reset(); }

void DelayLoadImageWithShadowRenderable::on_finished() { shadow_holder_.reset(); }

void DelayLoadImageWithShadowRenderable::on_image_loaded() {
    const auto set = locked_resources();
    if (!set) return;
    shadow_ = std::dynamic_pointer_cast<Fw::MemoryImage>(set->image(shadow_image_id()));
    if (!shadow_) return;
    const logic::BaseScene* scene = set->scene();
    if (!scene || !has_property_manager(scene->name())) return;
    shadow_holder_ = std::make_shared<fw::FwPropertyHolder>(shadow_properties_path(), scene->name());
    shadow_holder_->vector_value("shadow_offset", {0, 0}, properties::make_value_updater(&shadow_offset_));
}

void DelayLoadImageWithShadowRenderable::draw(Fw::Graphics& graphics) {
    if (shadow_ && is_visible() && scale() > 0 && alpha() > 0) {
        const auto at = position();
        // draw_image_scaled draws unscaled at a scale of exactly 1.
        fw::draw_image_scaled(shadow_.get(), &graphics, at.x + shadow_offset_.x, at.y + shadow_offset_.y,
                              Fw::Color(255, 255, 255, color().mAlpha), scale(), 0);
    }
    ImageRenderable::draw(graphics);
}

}  // namespace kolta::fw_game::lw_engine
