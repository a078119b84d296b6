#pragma once
// The studio's framework resource manager: language-aware sounds, the two counters of the
// group being loaded and a step-by-step loading operation.
#include <string>

#include "framework/resource_manager.h"

namespace kolta::fw {

class ResourceManager : public Fw::ResourceManager {
public:
    explicit ResourceManager(Fw::AppHost* app);

    [[nodiscard]] bool LoadImageEntry(ImageRes* entry) override;
    [[nodiscard]] bool LoadFontEntry(FontRes* entry) override;
    [[nodiscard]] bool LoadSoundEntry(SoundRes* entry) override;
    // The localized sound file when one exists, the given one otherwise.
    bool load_sound(SoundRes* entry);

    void start_loading(const std::string& group);
    // Loads one more resource of the group; false when none is left. A failed load
    // throws "Can't load resources" and the manager's error text.
    bool load_next();
    int total_count() const { return total_; }
    int loaded_count() const { return loaded_; }

    // The shared image of the localized path, else of the path itself.
    std::shared_ptr<Fw::Image> localized_shared_image(const std::string& path);

private:
    int total_ = 0;
    int loaded_ = 0;
};

// True when a disk file (not a folder) has the path's name, with any extension when the
// path has none.
bool find_with_any_extension(const std::string& path);
// Through the pak interface when there is one, else the disk.
bool pak_file_exists(const std::string& path);

// The skin's on-demand loading switch: images are fetched when first drawn.
bool skin_on_demand_loading();
void set_skin_on_demand_loading(bool on);

}  // namespace kolta::fw
