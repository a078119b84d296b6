#include "fw_game/resources_loader.h"

#include <mutex>

#include "fw_game/sound_layer.h"
#include "resources/fw_media.h"
#include "resources/resource.h"

namespace kolta::fw_game {
namespace {

// The use counts of sounds and music shared by every loader of the process.
struct UseCounts {
    std::mutex lock;
    std::map<int32_t, int32_t> counts;
};

UseCounts& sound_uses() {
    static UseCounts uses;
    return uses;
}

UseCounts& music_uses() {
    static UseCounts uses;
    return uses;
}

// One use less; true when that was the last one.
bool drop_use(UseCounts& uses, int32_t id) {
    auto found = uses.counts.find(id);
    if (found == uses.counts.end()) return false;
    if (--found->second > 0) return false;
    uses.counts.erase(found);
    return true;
}

AnimationOfResource animation_reader = nullptr;

}  // namespace

void set_animation_of_resource(AnimationOfResource reader) { animation_reader = reader; }

AnimationOfResource animation_of_resource() { return animation_reader; }

void ResourcesLoader::ResourceData::release() {
    image.reset();
    animation.reset();
    font.reset();
    if (sound_id != -1) {
        UseCounts& uses = sound_uses();
        std::lock_guard guard(uses.lock);
        if (drop_use(uses, sound_id)) sound_layer().unload_sound(sound_id);
        sound_id = -1;
    }
    if (music_id != -1) {
        UseCounts& uses = music_uses();
        std::lock_guard guard(uses.lock);
        if (drop_use(uses, music_id)) sound_layer().unload_music(music_id);
        music_id = -1;
    }
}

ResourcesLoader::ResourcesLoader() : cursor_(resources_.end()), last_(resources_.end()) {
    sound_uses();
    music_uses();
}

void ResourcesLoader::fill(const ResourcesWalker& walker) {
    std::map<std::string, Record> by_path;
    for (const ResourcesWalker::Entry& entry : walker.entries()) {
        Record& record = by_path[entry.path];
        if (!record) {
            record = std::make_shared<ResourceData>();
            record->name = entry.name;
            record->kind = entry.kind;
            record->pending = entry.delay_load;
            record->path = entry.path;
        }
        resources_[entry.name] = record;
    }
    cursor_ = resources_.begin();
    last_ = resources_.end();
    filled_ = true;
}

ResourcesLoader::Record ResourcesLoader::find(const std::string& name) const {
    auto found = resources_.find(lower_case_name(name));
    return found == resources_.end() ? nullptr : found->second;
}

std::shared_ptr<Fw::Image> ResourcesLoader::get_image(const std::string& name) {
    Record record = find(name);
    if (!record) return nullptr;
    load_image(*record);
    // The resource manager's cache keeps the image; the record keeps no reference.
    return std::move(record->image);
}

std::shared_ptr<fw::a3d::Animation> ResourcesLoader::get_animation(const std::string& name) {
    Record record = find(name);
    if (!record || !animation_reader) return nullptr;
    resources::ResourceManager* manager = Fw::GetMediaResourceManager();
    return manager ? animation_reader(manager->load("a3d::animation", record->path, "")) : nullptr;
}

std::shared_ptr<Fw::Font> ResourcesLoader::get_font(const std::string& name) {
    Record record = find(name);
    return record ? Fw::load_shared_font(record->path) : nullptr;
}

int32_t ResourcesLoader::get_sound(const std::string& name) {
    Record record = find(name);
    if (!record) return -1;
    if (record->pending) load_record(*record);
    if (record->sound_id == -1) load_sound(*record);
    return record->sound_id;
}

int32_t ResourcesLoader::get_music(const std::string& name) {
    Record record = find(name);
    if (!record) return -1;
    if (record->pending) load_record(*record);
    if (record->music_id == -1) load_music(*record);
    return record->music_id;
}

bool ResourcesLoader::get_info(const std::string& name, ResourcesWalker::Entry& info) const {
    auto found = resources_.find(lower_case_name(name));
    if (found == resources_.end()) return false;
    info = {found->second->kind, found->first, found->second->path, found->second->pending};
    return true;
}

void ResourcesLoader::list(std::vector<ResourcesWalker::Entry>& entries) const {
    entries.clear();
    for (const auto& [name, record] : resources_) entries.push_back({record->kind, name, record->path, record->pending});
}

void ResourcesLoader::unload(const std::string& name) {
    Record record = find(name);
    if (!record || record->pending) return;
    record->release();
    record->pending = true;
}

std::string ResourcesLoader::current_name() const { return cursor_ == resources_.end() ? std::string() : cursor_->first; }

bool ResourcesLoader::next() {
    if (cursor_ == resources_.end()) return false;
    ++visited_;
    last_ = cursor_;
    ++cursor_;
    return cursor_ != resources_.end();
}

void ResourcesLoader::load_record(ResourceData& record) {
    record.pending = false;
    switch (record.kind) {
        case ResourceKind::none: break;
        case ResourceKind::animation: load_animation(record); break;
        case ResourceKind::font: load_font(record); break;
        case ResourceKind::sound: load_sound(record); break;
        case ResourceKind::music: load_music(record); break;
        default: load_image(record); break;
    }
}

void ResourcesLoader::load_image(ResourceData& record) { record.image = Fw::load_shared_image(record.path); }

void ResourcesLoader::load_animation(ResourceData& record) {
    resources::ResourceManager* manager = Fw::GetMediaResourceManager();
    if (animation_reader && manager) record.animation = animation_reader(manager->load("a3d::animation", record.path, ""));
}

void ResourcesLoader::load_font(ResourceData& record) { record.font = Fw::load_shared_font(record.path); }

void ResourcesLoader::load_sound(ResourceData& record) {
    // Loading again would take a second use that no release gives back.
    if (record.sound_id != -1) return;
    UseCounts& uses = sound_uses();
    std::lock_guard guard(uses.lock);
    record.sound_id = sound_layer().load_sound(record.path, true);
    if (record.sound_id != -1) ++uses.counts[record.sound_id];
}

void ResourcesLoader::load_music(ResourceData& record) {
    if (record.music_id != -1) return;
    UseCounts& uses = music_uses();
    std::lock_guard guard(uses.lock);
    record.music_id = sound_layer().load_music(record.path);
    if (record.music_id != -1) ++uses.counts[record.music_id];
}

}  // namespace kolta::fw_game
