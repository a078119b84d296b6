// Binding textures to an animation's maps, finding and replacing them by name, and the
// animation's memory estimate.
#include "kolta/fw/a3d/animation.h"
#include "kolta/profiler.h"

namespace kolta::fw::a3d {

void Material::load_textures(AnimationLoaderBase* owner, const std::string& folder, std::int32_t flags) {
    diffuse_map.load_textures(owner, folder, flags);
    opacity_map.load_textures(owner, folder, flags);
}

void Animation::load_textures(AnimationLoaderBase* owner, const std::string& directory, std::int32_t flags) {
    ProfileBlock scope("Animation::load_textures");
    for (const auto& object : objects)
        if (object) object->material.load_textures(owner, directory, flags);
}

bool Animation::set_texture(const std::string& name, const std::shared_ptr<Fw::Image>& image) {
    ProfileBlock scope("Animation::set_texture()");
    bool taken = false;
    for (const auto& object : objects)
        if (object && object->material.replace_image(name, image)) taken = true;
    return taken;
}

std::shared_ptr<Fw::Image> Animation::get_texture(const std::string& name) {
    ProfileBlock scope("Animation::set_texture()");
    for (const auto& object : objects) {
        if (!object) continue;
        if (std::shared_ptr<Fw::Image> found = object->material.find_image(name)) return found;
    }
    return nullptr;
}

std::int32_t Animation::memory_size() const {
    std::int32_t size = 272;
    for (const auto& object : objects)
        if (object) size += object->memory_size();
    return size;
}

}  // namespace kolta::fw::a3d
