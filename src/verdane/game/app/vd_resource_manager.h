#pragma once
// The one place where farm code turns a resource name into an image, a 3-D animation or a
// font: every name is normalised first (forward slashes, no doubled separators, trimmed,
// lower case), font names go through a table of the font files under "data/fonts" with
// the "default" font as the fall-back, and the loading screen's animation of the run is
// picked here. A process-wide object made on first use. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "kolta/fw/gui/skins/font_loaders.h"
#include "kolta/fw/gui/skins/loaders.h"

namespace Fw {
class Font;
class Image;
}  // namespace Fw

namespace kolta::resources {
class GroupResourceManager;
}

namespace kolta::verdane {

// Records what the loads do in a resource group for as long as it lives (nothing without
// the application's group manager).
class CurrentGroup {
public:
    explicit CurrentGroup(const std::string& name);
    ~CurrentGroup();
    CurrentGroup(const CurrentGroup&) = delete;
    CurrentGroup& operator=(const CurrentGroup&) = delete;

private:
    resources::GroupResourceManager* manager_;
};

class VDResourceManager {
public:
    // Where files come from; the defaults are the skin's caches, the framework's shared
    // images and the pak interface's search. Tests replace them.
    struct Backend {
        std::function<std::shared_ptr<Fw::Image>(const std::string& path)> image;
        std::function<std::shared_ptr<Fw::Font>(const std::string& path)> font;
        std::function<std::shared_ptr<fw::a3d::Animation>(const std::string& path)> animation;
        // The file names (without folder) matching a pattern such as "data/fonts/*.txt".
        std::function<std::vector<std::string>(const std::string& pattern)> find_files;
        // The property "root/loading/anim_count" of the common properties.
        std::function<int()> loading_anim_count;
        // Queues "loading_random" with one animation resource of that path.
        std::function<void(const std::string& path)> queue_loading_animation;
    };

    static std::shared_ptr<VDResourceManager> instance();
    explicit VDResourceManager(Backend backend = {});
    ~VDResourceManager();

    // A picture or animation that is not found is null, and the log names its path once
    // ("Image resource not found: ...", "Animation resource not found: ..."): a screen that
    // shows without one is seen in the log.
    std::shared_ptr<Fw::Image> image(const std::string& name);
    // A name without a full stop is a font name looked up in the font table; any other
    // is a font file's path.
    std::shared_ptr<Fw::Font> font(const std::string& name);
    std::shared_ptr<fw::a3d::Animation> animation(const std::string& name);
    // The same, recorded in a resource group.
    std::shared_ptr<Fw::Image> image(const std::string& group, const std::string& name);
    std::shared_ptr<Fw::Font> font(const std::string& group, const std::string& name);
    std::shared_ptr<fw::a3d::Animation> animation(const std::string& group, const std::string& name);

    // The studio's loader interfaces over this manager, for controls that take them.
    fw::ImageLoader& image_loader() { return images_; }
    fw::FontLoader& font_loader() { return fonts_loader_; }
    fw::AnimationLoader& animation_loader() { return animations_; }

    // The font of a name, else the "default" font; null (and logged) without one.
    std::shared_ptr<Fw::Font> get_font(const std::string& name);
    // Lower-case font name -> "folder/file.txt", scanned on first use.
    const std::map<std::string, std::string>& font_table();
    // Picks and queues the run's loading animation ("data/load_a3d/load_<n>.a3d").
    void random_loading_animation();
    std::shared_ptr<fw::a3d::Animation> loading_animation();
    int loading_animation_index() const { return loading_index_; }
    static std::string resource_path(const std::string& path);
    // Empties the tables; the next use fills them again.
    void release();

private:
    struct Images : fw::ImageLoader {
        VDResourceManager* owner;
        explicit Images(VDResourceManager* o) : owner(o) {}
        std::shared_ptr<Fw::Image> load(const std::string& name) override { return owner->image(name); }
    };
    struct Fonts : fw::FontLoader {
        VDResourceManager* owner;
        explicit Fonts(VDResourceManager* o) : owner(o) {}
        std::shared_ptr<Fw::Font> load(const std::string& name) override { return owner->font(name); }
    };
    struct Animations : fw::AnimationLoader {
        VDResourceManager* owner;
        explicit Animations(VDResourceManager* o) : owner(o) {}
        std::shared_ptr<fw::a3d::Animation> load(const std::string& name) override { return owner->animation(name); }
    };
    void scan_fonts(const std::string& folder);
    // Logs the kind's missing path the first time it is asked for.
    void report_missing(const char* kind, const std::string& path);

    Backend backend_;
    std::map<std::string, std::string> fonts_;
    int loading_index_ = -1;
    bool default_font_missing_logged_ = false;
    std::mutex missing_lock_;
    std::set<std::string> missing_;
    Images images_{this};
    Fonts fonts_loader_{this};
    Animations animations_{this};
};

// The image of a name from the given manager; null without a manager or when the image is
// missing (an empty name is missing).
std::shared_ptr<Fw::Image> image_or_none(const std::shared_ptr<VDResourceManager>& resources, const std::string& name);
// The same from the game's manager.
std::shared_ptr<Fw::Image> image_or_none(const std::string& name);

// "A\\B//c d " -> "a/b/c d": backslashes and doubled separators become one forward slash,
// blanks at both ends go, letters are made lower case.
std::string normalize_resource_name(const std::string& name);

}  // namespace kolta::verdane
