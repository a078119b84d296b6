#include "fw_game/lw_engine/scenes/scene_resources_object.h"

#include "fw_game/logic/base_scene.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/objects/core/input_mask_image.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"
#include "kolta/profiler.h"

namespace kolta::fw_game::lw_engine {

bool LWResourcesLoader::is_input_mask_name(const std::string& name) {
    static const std::string suffix = "_input";
    return name.size() >= 7 && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
           name.rfind("inputs/") == 0;
}

void LWResourcesLoader::load_image(ResourceData& record) {
    if (!is_input_mask_name(record.name)) {
        ResourcesLoader::load_image(record);
        return;
    }
    record.image = get_input_mask(record.path);
}

void SceneResourcesObject::save(io::OStream& s) const {
    std::lock_guard guard(lock_);
    s << uint32_t(1);
    write_name_set(s, unloaded_names_);
}

void SceneResourcesObject::load(io::IStream& s) {
    std::lock_guard guard(lock_);
    uint32_t version = 0;
    s >> version;
    if (!s.ok() || version == 0) return;
    read_name_set(s, unloaded_names_, false);
}

void SceneResourcesObject::on_attached() {
    if (!has_list()) prepare_load();
}

void SceneResourcesObject::activate() {
    if (!has_list()) prepare_load();
}

bool SceneResourcesObject::has_list() const {
    std::lock_guard guard(lock_);
    return loader_ != nullptr;
}

void SceneResourcesObject::prepare_load(const std::string& scene_name) {
    kolta::ProfileBlock scope("SceneResourcesObject::prepare_load()");
    ResourcesWalkerUseLang walker(scene_objects_path(scene_name, ""), data_folder(), language_data_folder());
    walker.walk("", "layer_positions.xml", "*");
    auto loader = std::make_shared<LWResourcesLoader>();
    loader->fill(walker);
    std::vector<ResourcesWalker::Entry> entries;
    loader->list(entries);
    std::lock_guard guard(lock_);
    loader_ = std::move(loader);
    loaded_ = 0;
    total_ = static_cast<int32_t>(entries.size());
}

void SceneResourcesObject::prepare_load() {
    if (scene()) prepare_load(scene()->name());
}

bool SceneResourcesObject::load_step() {
    std::lock_guard guard(lock_);
    if (!loader_) return false;
    const std::string name = loader_->current_name();
    if (!name.empty() && unloaded_names_.count(name)) loader_->unload(name);
    if (!name.empty()) {
        loader_->next();
        ++loaded_;
    }
    return !loader_->current_name().empty();
}

void SceneResourcesObject::load_all() {
    while (load_step()) {
    }
}

std::shared_ptr<Fw::Image> SceneResourcesObject::image(const std::string& name) {
    std::lock_guard guard(lock_);
    if (!loader_) return nullptr;
    // The record keeps no reference: each call asks for the picture anew.
    auto picture = loader_->get_image(name);
    return picture;
}

std::shared_ptr<fw::a3d::Animation> SceneResourcesObject::animation(const std::string& name) {
    std::lock_guard guard(lock_);
    return loader_ ? loader_->get_animation(name) : nullptr;
}

int32_t SceneResourcesObject::sound_id(const std::string& name) {
    std::lock_guard guard(lock_);
    return loader_ ? loader_->get_sound(name) : -1;
}

int32_t SceneResourcesObject::music_id(const std::string& name) {
    std::lock_guard guard(lock_);
    return loader_ ? loader_->get_music(name) : -1;
}

bool SceneResourcesObject::resource_path(const std::string& name, std::string& path) const {
    std::lock_guard guard(lock_);
    ResourcesWalker::Entry entry;
    if (!loader_ || !loader_->get_info(name, entry)) return false;
    path = entry.path;
    return true;
}

ResourceKind SceneResourcesObject::resource_kind(const std::string& name) const {
    std::lock_guard guard(lock_);
    ResourcesWalker::Entry entry;
    if (!loader_ || !loader_->get_info(name, entry)) return ResourceKind::none;
    return entry.kind;
}

void SceneResourcesObject::list(std::vector<ResourcesWalker::Entry>& entries) const {
    std::lock_guard guard(lock_);
    entries.clear();
    if (loader_) loader_->list(entries);
}

void SceneResourcesObject::mark_unloaded(const std::string& name) {
    kolta::ProfileBlock scope("SceneResourcesObject::mark_unloaded");
    std::lock_guard guard(lock_);
    ResourcesWalker::Entry found;
    if (!loader_ || !loader_->get_info(name, found)) return;
    std::vector<ResourcesWalker::Entry> entries;
    loader_->list(entries);
    for (const auto& entry : entries) {
        if (entry.path != found.path) continue;
        unloaded_names_.insert(entry.name);
        loader_->unload(entry.name);
    }
}

std::shared_ptr<Fw::MemoryImage> SceneResourcesObject::cached_text_image(const std::string& key) const {
    auto found = text_images_.find(key);
    return found == text_images_.end() ? nullptr : found->second;
}

void SceneResourcesObject::cache_text_image(const std::string& key, std::shared_ptr<Fw::MemoryImage> image) {
    text_images_[key] = std::move(image);
}

}  // namespace kolta::fw_game::lw_engine
