#include "fw_game/lw_engine/scenes/object_pictures.h"

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/image_effects.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/objects/core/input_mask_image.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"
#include "kolta/profiler.h"

namespace kolta::fw_game::lw_engine {

std::shared_ptr<Fw::MemoryImage> renderable_to_image(SceneObjectRenderableInterface& renderable) {
    if (auto* picture = dynamic_cast<SceneObjectRenderable*>(&renderable)) return picture->image();
    auto image = std::make_shared<Fw::MemoryImage>();
    const auto size = renderable.dimensions();
    if (size.width <= 0 || size.height <= 0) return image;
    image->Create(size.width, size.height);
    image->ClearBits();
    const auto position = renderable.float_position();
    renderable.set_position(math::Point2<float>{0, 0});
    Fw::Graphics graphics(image.get());
    renderable.render(graphics);
    renderable.set_position(position);
    return image;
}

bool placed_picture(const RenderableSceneObject& object, std::shared_ptr<Fw::Image>& image,
                    math::Point2<int>& position, bool any_renderable) {
    if (const auto* material = dynamic_cast<const MaterialSceneObject*>(&object); material && material->input_mask()) {
        image = material->input_mask();
        const auto at = object.position();
        position = {at.x + material->input_offset().x, at.y + material->input_offset().y};
        return true;
    }
    const auto& renderable = object.renderable();
    if (!renderable) return false;
    position = renderable->position();
    if (auto* picture = dynamic_cast<SceneObjectRenderable*>(renderable.get())) {
        image = picture->image();
    } else if (any_renderable) {
        image = renderable_to_image(*renderable);
    }
    return image != nullptr;
}

bool objects_overlap(const RenderableSceneObject& a, const RenderableSceneObject& b, bool precise) {
    std::shared_ptr<Fw::Image> first, second;
    math::Point2<int> first_at{0, 0}, second_at{0, 0};
    if (!placed_picture(a, first, first_at, true) || !placed_picture(b, second, second_at, true)) return false;
    return images_overlap(*first, first_at, *second, second_at, 1, precise ? 1 : 8);
}

bool covers(const RenderableSceneObject& coverer, const RenderableSceneObject& target) {
    std::shared_ptr<Fw::Image> cover, inner;
    math::Point2<int> cover_at{0, 0}, inner_at{0, 0};
    if (!placed_picture(coverer, cover, cover_at, false) || !placed_picture(target, inner, inner_at, false)) {
        return false;
    }
    return image_covers_image(*cover, cover_at, *inner, inner_at, 1, true);
}

bool is_uncovered(const std::vector<std::shared_ptr<RenderableSceneObject>>& objects,
                  const RenderableSceneObject& target) {
    bool after_target = false;
    for (const auto& object : objects) {
        if (!after_target) {
            after_target = object.get() == &target;
            continue;
        }
        if (object->is_visible() && covers(*object, target)) return false;
    }
    return true;
}

void ObjectsCoverMask::make(const BrevinorScene& scene) {
    kolta::ProfileBlock scope("ObjectsCoverMask::make");
    names_.clear();
    std::vector<std::shared_ptr<RenderableSceneObject>> ordered;
    for (size_t i = 0; i < scene.ordered_objects_size(); ++i) {
        if (auto object = scene.ordered_object(i).lock()) ordered.push_back(object);
    }
    for (const auto& object : ordered) {
        if (is_uncovered(ordered, *object)) names_.insert(object->name());
    }
}

void ObjectsCoverMask::save(io::OStream& s) const {
    s << uint32_t(0);
    write_name_set(s, names_);
}

void ObjectsCoverMask::load(io::IStream& s) {
    if (!read_block_version(s, 0)) return;
    read_name_set(s, names_, false);
}

}  // namespace kolta::fw_game::lw_engine
