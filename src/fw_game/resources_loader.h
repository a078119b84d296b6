#pragma once
// A table of named resources filled from a folder walker and fetched on demand: images,
// 3-D animations and fonts through the application's group resource manager (whose
// cache keeps them alive), sounds and music through the sound layer with process-wide
// use counts, so that a sound shared by several loaders is freed only when the last one
// lets it go. A visiting cursor walks the table one record at a time. Names are
// lower-cased. A loader is used by one thread at a time; the use counts are locked.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/resources_walker.h"

namespace Fw {
class Font;
class Image;
}  // namespace Fw
namespace kolta::fw::a3d {
class Animation;
}
namespace kolta::resources {
class Resource;
}

namespace kolta::fw_game {

// How an "a3d::animation" resource gives its animation. The 3-D animation library
// registers it at start-up; until then animations come back empty and the resource
// manager is not asked for them.
using AnimationOfResource = std::shared_ptr<fw::a3d::Animation> (*)(const std::shared_ptr<resources::Resource>&);
void set_animation_of_resource(AnimationOfResource reader);
AnimationOfResource animation_of_resource();

class ResourcesLoader {
public:
    // One per resource file; several names may share it.
    struct ResourceData {
        std::string name;
        ResourceKind kind = ResourceKind::none;
        // Not loaded yet, or unloaded.
        bool pending = false;
        std::string path;
        std::shared_ptr<Fw::Image> image;
        std::shared_ptr<fw::a3d::Animation> animation;
        std::shared_ptr<Fw::Font> font;
        int32_t sound_id = -1;
        int32_t music_id = -1;

        ResourceData() = default;
        ResourceData(const ResourceData&) = delete;
        ResourceData& operator=(const ResourceData&) = delete;
        ~ResourceData() { release(); }
        // Drops the pointers and one use of the sound and the music, freeing them after the last.
        void release();
    };
    using Record = std::shared_ptr<ResourceData>;

    ResourcesLoader();
    virtual ~ResourcesLoader() = default;
    ResourcesLoader(const ResourcesLoader&) = delete;
    ResourcesLoader& operator=(const ResourcesLoader&) = delete;

    // Adds the walker's entries (entries of one path share a record; a later entry of a
    // name replaces an earlier one) and puts the cursor on the first record.
    void fill(const ResourcesWalker& walker);

    std::shared_ptr<Fw::Image> get_image(const std::string& name);
    std::shared_ptr<fw::a3d::Animation> get_animation(const std::string& name);
    std::shared_ptr<Fw::Font> get_font(const std::string& name);
    // -1 when the name is not in the table or the sound cannot be loaded.
    int32_t get_sound(const std::string& name);
    int32_t get_music(const std::string& name);
    // The record's kind, path and pending flag (as the delay-load field) under the name.
    bool get_info(const std::string& name, ResourcesWalker::Entry& info) const;
    // One entry per name in ascending name order.
    void list(std::vector<ResourcesWalker::Entry>& entries) const;
    void unload(const std::string& name);

    // The name at the cursor; "" at the end.
    std::string current_name() const;
    // Visits the record at the cursor and moves on; whether records remain.
    bool next();
    bool filled() const { return filled_; }
    int32_t visited() const { return visited_; }
    // The record visited last, or none.
    Record last() const { return last_ == resources_.end() ? nullptr : last_->second; }

    // Clears the pending flag and loads the record by its kind.
    void load_record(ResourceData& record);

protected:
    virtual void load_image(ResourceData& record);
    virtual void load_animation(ResourceData& record);
    virtual void load_font(ResourceData& record);
    virtual void load_sound(ResourceData& record);
    virtual void load_music(ResourceData& record);

private:
    Record find(const std::string& name) const;

    bool filled_ = false;
    std::map<std::string, Record> resources_;
    int32_t visited_ = 0;
    std::map<std::string, Record>::iterator cursor_;
    std::map<std::string, Record>::iterator last_;
};

}  // namespace kolta::fw_game
