#include "kolta/fw/a3d/resource_a3d.h"

#include "framework/images/graphics.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_loader.h"
#include "kolta/fw/a3d/texture_cache.h"
#include "resources/fw_media.h"

namespace kolta::fw {

ResourceA3d::ResourceA3d(const std::string& path, const std::string& options) : resources::Resource(path, options) {
    animation_ = a3d::load_animation_shared(path, a3d::TextureCache::report_nothing);
    if (!animation_) return;
    watcher_.SetFileName(path);
    watcher_.SetCallback([this] { reload(); });
}

ResourceA3d::~ResourceA3d() = default;

std::uint32_t ResourceA3d::memory_size() const {
    return animation_ ? std::uint32_t(animation_->memory_size()) : 0;
}

bool ResourceA3d::is_empty() const { return !animation_; }

bool ResourceA3d::is_data_used() const { return animation_.use_count() > 1; }

void ResourceA3d::reload_if_changed() {
    if (animation_) watcher_.Poll();
}

void ResourceA3d::reload() {
    if (!animation_) return;
    auto fresh = a3d::load_animation_shared(file(), a3d::TextureCache::report_nothing);
    if (!fresh) return;
    animation_->swap(*fresh);
    notify_reloaded();
}

std::shared_ptr<resources::Resource> ResourceA3dLoader::create(const std::string& path, const std::string& options) {
    return std::make_shared<ResourceA3d>(path, options);
}

std::shared_ptr<a3d::Animation> load_a3d_resource(const std::string& path) {
    resources::ResourceManager* manager = Fw::GetMediaResourceManager();
    if (!manager) return nullptr;
    auto resource = std::dynamic_pointer_cast<ResourceA3d>(manager->load(ResourceA3d::type_name, path, ""));
    return resource ? resource->animation() : nullptr;
}

A3DCursorDrawer::A3DCursorDrawer(std::shared_ptr<a3d::Animation> animation) : animation_(std::move(animation)) {}

void A3DCursorDrawer::draw(Fw::Graphics* g, int x, int y) {
    if (!animation_ || !g) return;
    animation_->render_at(*g, float(x), float(y), time_, 1, 255, 255, 255, 255, -1);
}

}  // namespace kolta::fw
