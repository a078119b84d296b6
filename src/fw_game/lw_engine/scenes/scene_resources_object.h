#pragma once
// The scene's resource list: every picture, animation, sound and music file of the
// scene's objects folder under its resource name, walked in small steps by a loader
// thread (or all at once), handed to the scene's objects by name, and the names released
// for good, which are saved so that a reloaded scene releases them again.
//
// Threads: a loader thread walks (load_step) while the main thread draws through image()
// and reads the two counts; every record access is under the object's lock and the
// loaded count is atomic.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "fw_game/logic/game_objects.h"
#include "fw_game/resources_loader.h"

namespace Fw {
class MemoryImage;
}

namespace kolta::fw_game::lw_engine {

// The engine's resource loader: names "inputs/<object>_input" are click masks.
class LWResourcesLoader : public ResourcesLoader {
public:
    static bool is_input_mask_name(const std::string& name);

protected:
    void load_image(ResourceData& record) override;
};

class SceneResourcesObject : public logic::BaseSceneObject {
public:
    SceneResourcesObject() = default;

    // Version 1: the released names in ascending order.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    // Both build the list when there is none yet.
    void on_attached() override;
    void activate() override;

    // A new list from the scene's objects folder ("layer_positions.xml" left out); the
    // walk starts at 0 and the released names stay.
    void prepare_load(const std::string& scene_name);
    // For the scene that holds the object.
    void prepare_load();
    // Passes one name, releasing it first when it is marked; true while names remain.
    bool load_step();
    void load_all();
    int32_t loaded_count() const { return loaded_.load(); }
    int32_t total_count() const { return total_.load(); }
    bool has_list() const;

    std::shared_ptr<Fw::Image> image(const std::string& name);
    std::shared_ptr<fw::a3d::Animation> animation(const std::string& name);
    int32_t sound_id(const std::string& name);
    int32_t music_id(const std::string& name);
    // False (path untouched) for a name not in the list.
    bool resource_path(const std::string& name, std::string& path) const;
    // The kind of the named resource; none for a name not in the list.
    ResourceKind resource_kind(const std::string& name) const;
    // Every resource in byte order of the names.
    void list(std::vector<ResourcesWalker::Entry>& entries) const;
    // Releases the file for good: every name of the same file is marked and released.
    void mark_unloaded(const std::string& name);

    const std::set<std::string>& unloaded_names() const { return unloaded_names_; }

    // Pictures of texts made for this scene (text cursors), by their whole name; main
    // thread only, never saved.
    std::shared_ptr<Fw::MemoryImage> cached_text_image(const std::string& key) const;
    void cache_text_image(const std::string& key, std::shared_ptr<Fw::MemoryImage> image);

private:
    mutable std::recursive_mutex lock_;
    std::shared_ptr<LWResourcesLoader> loader_;
    std::set<std::string> unloaded_names_;
    std::map<std::string, std::shared_ptr<Fw::MemoryImage>> text_images_;
    std::atomic<int32_t> loaded_{0};
    std::atomic<int32_t> total_{0};
};

}  // namespace kolta::fw_game::lw_engine
