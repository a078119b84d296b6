#include "fw_game/lw_engine/actions/trim_glue.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "framework/image_files/image_png_writer.h"
#include "framework/images/memory_image.h"
#include "fw_game/image_effects.h"
#include "fw_game/lw_engine/actions/design_edits.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/objects/core/input_mask_image.h"
#include "fw_game/lw_engine/objects/tasks/lantern_scene_objects.h"
#include "fw_game/lw_engine/objects/core/material_scene_object.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_renderables.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/string_helpers.h"
#include "platform/file_io.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

namespace {

constexpr uint8_t kSolid = 1;
constexpr uint8_t kSampleStep = 8;

SceneObjectRenderable* still_of(const RenderableSceneObject& object) {
    return dynamic_cast<SceneObjectRenderable*>(object.renderable().get());
}

// The source over the target at (x, y), straight (not premultiplied) alpha; pixels
// outside the target are left out.
void draw_over(Fw::MemoryImage& target, Fw::MemoryImage& source, int x, int y) {
    const int tw = target.GetWidth(), th = target.GetHeight();
    const int sw = source.GetWidth(), sh = source.GetHeight();
    uint32_t* to = target.GetBits();
    const uint32_t* from = source.GetBits();
    if (!to || !from) return;
    for (int row = std::max(0, -y); row < sh && row + y < th; ++row) {
        for (int column = std::max(0, -x); column < sw && column + x < tw; ++column) {
            const uint32_t s = from[size_t(row) * size_t(sw) + size_t(column)];
            uint32_t& d = to[size_t(row + y) * size_t(tw) + size_t(column + x)];
            const uint32_t sa = s >> 24, da = d >> 24;
            if (sa == 255 || da == 0) {
                d = s;
                continue;
            }
            if (sa == 0) continue;
            // out = s·sa + d·da·(1 − sa), over the combined alpha.
            const uint32_t keep = da * (255 - sa) / 255;
            const uint32_t oa = sa + keep;
            uint32_t out = oa << 24;
            for (int shift = 0; shift <= 16; shift += 8) {
                const uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
                out |= ((sc * sa + dc * keep + oa / 2) / oa) << shift;
            }
            d = out;
        }
    }
}

std::shared_ptr<Fw::MemoryImage> opaque_image(const math::Dimensions2<int>& size) {
    auto image = filled_picture(std::max(1, size.width), std::max(1, size.height), 0xFF000000u);
    return image;
}

bool placed_images_overlap(const std::shared_ptr<Fw::MemoryImage>& a, const math::Point2<int>& pa,
                           const std::shared_ptr<Fw::MemoryImage>& b, const math::Point2<int>& pb) {
    return a && b && images_overlap(*a, pa, *b, pb, kSolid, kSampleStep);
}

std::string size_text(const Fw::MemoryImage& image) {
    return std::to_string(image.GetWidth()) + "; " + std::to_string(image.GetHeight());
}

struct Glue {
    BrevinorScene& scene;
    WindowRect window;
    std::set<std::string> referenced;
    std::map<const RenderableSceneObject*, ObjectPicture> pictures;
    SceneToolResult result;

    const ObjectPicture& picture(const std::shared_ptr<RenderableSceneObject>& object) {
        auto found = pictures.find(object.get());
        if (found == pictures.end()) found = pictures.emplace(object.get(), make_object_picture(object)).first;
        return found->second;
    }

    bool glueable(const std::shared_ptr<RenderableSceneObject>& object) {
        if (!object->is_visible() || referenced.count(object->name())) return false;
        const ObjectPicture& seen = picture(object);
        if (!seen.image || seen.animated || !still_of(*object)) return false;
        return object->property_holder() && object_value(*object, "object_type", "") == "image";
    }

    bool overlaps_none(const std::shared_ptr<RenderableSceneObject>& object,
                       const std::vector<std::shared_ptr<RenderableSceneObject>>& blockers) {
        const ObjectPicture& seen = picture(object);
        return std::none_of(blockers.begin(), blockers.end(),
                            [&](const auto& blocker) { return pictures_overlap(seen, picture(blocker)); });
    }

    // Moves glueable objects that overlap nothing in between to just before each object
    // that cannot be glued.
    void gather(std::vector<std::shared_ptr<RenderableSceneObject>>& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (glueable(list[i])) continue;
            std::vector<std::shared_ptr<RenderableSceneObject>> blockers{list[i]};
            size_t at = i;
            for (size_t j = i + 1; j < list.size(); ++j) {
                if (glueable(list[j]) && overlaps_none(list[j], blockers)) {
                    auto moved = list[j];
                    list.erase(list.begin() + std::ptrdiff_t(j));
                    list.insert(list.begin() + std::ptrdiff_t(at), std::move(moved));
                    ++at;
                } else {
                    blockers.push_back(list[j]);
                }
            }
            i = at;
        }
    }

    bool glue_run(const std::vector<std::shared_ptr<RenderableSceneObject>>& run) {
        if (run.size() < 2) return false;
        int left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
        const auto extend = [&](const std::shared_ptr<Fw::MemoryImage>& image, const math::Point2<int>& at) {
            if (!image) return;
            left = std::min(left, at.x);
            top = std::min(top, at.y);
            right = std::max(right, at.x + image->GetWidth());
            bottom = std::max(bottom, at.y + image->GetHeight());
        };
        for (const auto& member : run) {
            const SceneObjectRenderable* still = still_of(*member);
            const math::Point2<int> at = member->position();
            const math::Point2<int> offset = still->shadow_offset();
            extend(still->image(), at);
            extend(still->shadow_image(), {at.x + offset.x, at.y + offset.y});
        }
        int width = std::min(right, window.right) - left, height = std::min(bottom, window.bottom) - top;
        const int x0 = std::max(left, 0), y0 = std::max(top, 0);
        if (left < 0) width += left;
        if (top < 0) height += top;
        if (width <= 0 || height <= 0) return false;
        const std::shared_ptr<Fw::MemoryImage> merged = filled_picture(width, height, 0);
        std::vector<std::string> files;
        for (const auto& member : run) {
            SceneObjectRenderable* still = still_of(*member);
            const math::Point2<int> at = member->position();
            const math::Point2<int> offset = still->shadow_offset();
            if (still->shadow_image()) draw_over(*merged, *still->shadow_image(), at.x + offset.x - x0, at.y + offset.y - y0);
            draw_over(*merged, *still->image(), at.x - x0, at.y - y0);
        }
        const std::string target = object_picture_file(*run.front());
        if (target.empty() || !Fw::ReplaceImageWithPng(*merged, target)) {
            result.error = "the glued picture is not written to " + (target.empty() ? run.front()->name() : target);
            return false;
        }
        // Only now that the merged picture is in place do the members' files go.
        for (size_t i = 0; i < run.size(); ++i) {
            const RenderableSceneObject& member = *run[i];
            if (i > 0) platform::remove_file(object_picture_file(member));
            if (still_of(member)->shadow_image()) platform::remove_file(object_shadow_file(member));
        }
        set_object_value(*run.front(), "position", point_text({x0, y0}));
        set_object_value(*run.front(), "dimensions", size_text(*merged));
        for (size_t i = 1; i < run.size(); ++i)
            if (properties::Properties* set = run[i]->property_holder() ? run[i]->property_holder()->properties() : nullptr)
                set->set_transient();
        return true;
    }

    void glue_runs(const std::vector<std::shared_ptr<RenderableSceneObject>>& list) {
        for (size_t i = 0; i < list.size() && result.error.empty();) {
            if (!glueable(list[i])) {
                ++i;
                continue;
            }
            std::vector<std::shared_ptr<RenderableSceneObject>> run{list[i]};
            size_t next = i + 1;
            while (next < list.size() && glueable(list[next])) run.push_back(list[next++]);
            if (glue_run(run)) result.changed = true;
            i = next;
        }
    }

    void renumber(const std::vector<std::shared_ptr<RenderableSceneObject>>& list) {
        int level = 0;
        for (const auto& object : list) {
            const auto& holder = object->property_holder();
            properties::Properties* set = holder ? holder->properties() : nullptr;
            if (!set || set->is_transient() || !set->property("deep_level")) continue;
            set_object_value(*object, "deep_level", std::to_string(level));
            level += 10;
        }
    }
};

}  // namespace

WindowRect design_window_rect() {
    const math::Dimensions2<int> size = design_window_size();
    return {0, 0, size.width, size.height};
}

bool crop_to_rect(math::Point2<int>& p, std::shared_ptr<Fw::MemoryImage>& image, const WindowRect& clip) {
    if (!image) return false;
    const WindowRect r{p.x, p.y, p.x + image->GetWidth(), p.y + image->GetHeight()};
    WindowRect n{std::max(r.left, clip.left), std::max(r.top, clip.top), std::min(r.right, clip.right),
                 std::min(r.bottom, clip.bottom)};
    if (n == r || n.right <= n.left || n.bottom <= n.top) return false;
    const int width = n.right - n.left, height = n.bottom - n.top;
    auto cut = filled_picture(width, height, 0);
    const uint32_t* from = image->GetBits();
    uint32_t* to = cut->GetBits();
    if (!from || !to) return false;
    for (int y = 0; y < height; ++y)
        std::copy_n(from + size_t(y + n.top - r.top) * size_t(image->GetWidth()) + size_t(n.left - r.left),
                    size_t(width), to + size_t(y) * size_t(width));
    p = {n.left, n.top};
    image = std::move(cut);
    return true;
}

namespace {

// A file of the object in its scene's objects folder, or empty when a name on the way could
// leave the folder.
std::string object_file(const RenderableSceneObject& object, const std::string& name,
                        std::string (*file)(const std::string&, const std::string&, const std::string&)) {
    const BrevinorScene* scene = object.brevinor_scene();
    if (!scene || !is_safe_path_component(scene->name()) || !is_safe_path_name(name) ||
        (!object.sub_scene().empty() && !is_safe_path_component(object.sub_scene())))
        return std::string();
    return file(scene->name(), object.sub_scene(), name);
}

}  // namespace

std::string object_picture_file(const RenderableSceneObject& object) {
    return object_file(object, object.resource_name(), object_image_file);
}

std::string object_shadow_file(const RenderableSceneObject& object) {
    return object_file(object, object.name(), object_shadow_image_file);
}

SceneToolResult trim_objects(BrevinorScene& scene) { return trim_objects(scene, design_window_rect()); }

SceneToolResult trim_objects(BrevinorScene& scene, const WindowRect& window) {
    SceneToolResult result;
    std::vector<std::shared_ptr<RenderableSceneObject>> objects;
    scene.collect_renderable_objects(objects);
    for (const auto& object : objects) {
        if (dynamic_cast<DarknessSceneObject*>(object.get())) continue;
        SceneObjectRenderable* still = still_of(*object);
        if (!still) continue;
        const math::Point2<int> old = object->position();
        math::Point2<int> moved = old;
        std::shared_ptr<Fw::MemoryImage> image = still->image();
        const std::string file = object_picture_file(*object);
        if (image && image->GetWidth() > 1 && image->GetHeight() > 1 && !file.empty() && platform::file_exists(file) &&
            crop_to_rect(moved, image, window)) {
            // The file first: a failed write leaves the picture and its properties as they were.
            if (!Fw::ReplaceImageWithPng(*image, file)) {
                result.error = "the trimmed picture is not written to " + file;
                return result;
            }
            const auto* material = dynamic_cast<const MaterialSceneObject*>(object.get());
            const math::Vector2<int> mask_offset = material ? material->input_offset() : math::Vector2<int>{0, 0};
            set_object_value(*object, "position", point_text(moved));
            set_object_value(*object, "dimensions", size_text(*image));
            still->set_image(image);
            result.changed = true;
            // The click area stays where it was on the screen.
            if (material && material->input_mask() && (old.x < moved.x || old.y < moved.y))
                set_object_value(*object, "input_offset",
                                 point_text({mask_offset.x + old.x - moved.x, mask_offset.y + old.y - moved.y}));
        }
        std::shared_ptr<Fw::MemoryImage> shadow = still->shadow_image();
        const std::string shadow_file = object_shadow_file(*object);
        if (shadow && !shadow_file.empty() && platform::file_exists(shadow_file)) {
            const math::Point2<int> offset = still->shadow_offset();
            math::Point2<int> at{old.x + offset.x, old.y + offset.y};
            const bool cut = crop_to_rect(at, shadow, window);
            if (cut && !Fw::ReplaceImageWithPng(*shadow, shadow_file)) {
                result.error = "the trimmed shadow is not written to " + shadow_file;
                return result;
            }
            set_object_value(*object, "shadow_offset", point_text({at.x - moved.x, at.y - moved.y}));
            if (cut) {
                still->set_shadow_image(shadow);
                result.changed = true;
            }
        }
    }
    return result;
}

ObjectPicture make_object_picture(const std::shared_ptr<RenderableSceneObject>& object) {
    ObjectPicture picture;
    picture.object = object;
    if (!object) return picture;
    const auto* material = dynamic_cast<const MaterialSceneObject*>(object.get());
    const math::Point2<int> at = object->position();
    if (material && material->input_mask()) {
        picture.image = material->input_mask()->to_image();
        picture.position = {at.x + material->input_offset().x, at.y + material->input_offset().y};
        return picture;
    }
    if (const SceneObjectRenderable* still = still_of(*object)) {
        picture.image = still->image();
        picture.position = at;
        picture.shadow = still->shadow_image();
        picture.shadow_position = {at.x + still->shadow_offset().x, at.y + still->shadow_offset().y};
        return picture;
    }
    if (auto* animation = dynamic_cast<Animation3dSceneObjectRenderable*>(object->renderable().get())) {
        picture.animated = true;
        const float saved = animation->time();
        float low_x = 0, low_y = 0, high_x = 0, high_y = 0;
        bool first = true;
        const float length = animation->play_time();
        for (int step = 0; first || float(step) * 0.01f < length; ++step) {
            animation->set_time(float(step) * 0.01f);
            float left = 0, top = 0, width = 0, height = 0;
            animation->out_box(left, top, width, height);
            const float l = std::round(left), t = std::round(top), r = std::round(left + width),
                        b = std::round(top + height);
            low_x = first ? l : std::min(low_x, l);
            low_y = first ? t : std::min(low_y, t);
            high_x = first ? r : std::max(high_x, r);
            high_y = first ? b : std::max(high_y, b);
            first = false;
        }
        animation->set_time(saved);
        picture.position = {at.x + int(low_x), at.y + int(low_y)};
        picture.bounds = {int(high_x - low_x), int(high_y - low_y)};
    }
    return picture;
}

bool pictures_overlap(const ObjectPicture& a, const ObjectPicture& b) {
    if (a.animated && b.animated) {
        const int left = std::max(a.position.x, b.position.x), top = std::max(a.position.y, b.position.y);
        const int right = std::min(a.position.x + a.bounds.width, b.position.x + b.bounds.width);
        const int bottom = std::min(a.position.y + a.bounds.height, b.position.y + b.bounds.height);
        return right > left && bottom > top;
    }
    const auto image_of = [](const ObjectPicture& p) { return p.animated ? opaque_image(p.bounds) : p.image; };
    const std::shared_ptr<Fw::MemoryImage> ai = image_of(a), bi = image_of(b);
    return placed_images_overlap(ai, a.position, bi, b.position) ||
           placed_images_overlap(a.shadow, a.shadow_position, bi, b.position) ||
           placed_images_overlap(ai, a.position, b.shadow, b.shadow_position) ||
           placed_images_overlap(a.shadow, a.shadow_position, b.shadow, b.shadow_position);
}

std::set<std::string> collect_referenced_names(const BrevinorScene& scene) {
    std::set<std::string> names;
    auto* registry = fw::PropertyManagerSelecter::instance();
    if (!registry) return names;
    for (const std::string& id : {scene.name(), common_scene_name()}) {
        const properties::PropertyManager* manager = registry->manager(id);
        if (!manager) continue;
        for (const auto& [path, set] : manager->all_properties()) {
            if (!set) continue;
            for (const properties::PropertyPtr& property : set->property_order())
                for (std::string& item : kolta::split_semicolon_list(property->value())) names.insert(std::move(item));
        }
    }
    return names;
}

SceneToolResult glue_objects(BrevinorScene& scene) { return glue_objects(scene, design_window_rect()); }

SceneToolResult glue_objects(BrevinorScene& scene, const WindowRect& window) {
    Glue glue{scene, window, collect_referenced_names(scene), {}, {}};
    std::vector<std::shared_ptr<RenderableSceneObject>> list;
    scene.collect_renderable_objects(list);
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->deep_level() < b->deep_level(); });
    glue.gather(list);
    glue.glue_runs(list);
    if (glue.result.changed) glue.renumber(list);
    return glue.result;
}

}  // namespace kolta::fw_game::lw_engine
