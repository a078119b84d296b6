#pragma once
// The process-wide cache of animation textures, keyed by the normalised folder (slashes,
// lower case, ending in "/") plus the name without extension. An image still alive under
// its key is handed out again; otherwise the loader's image provider is asked.
//
// Threads: any; the cache is guarded by one lock, not held while a texture is decoded. It
// is emptied at application shutdown.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Fw {
class Image;
}

namespace kolta {
class LogChannel;
}

namespace kolta::fw::a3d {

class AnimationLoaderBase;

// The log channel "animationA3d" of missing textures.
LogChannel& animation_log();

class TextureCache {
public:
    // What a missing texture does, by the flags handed to load.
    static constexpr std::int32_t report_to_log = 0;
    static constexpr std::int32_t report_in_box = 1;
    // The resource loader's flags: a missing texture is not reported.
    static constexpr std::int32_t report_nothing = 2;

    using MessageBox = std::function<void(const std::string& caption, const std::string& text)>;

    static TextureCache& instance();

    // The image for name in directory. A missing one gives empty, and the text "File :" +
    // folder + name + " not found!" goes to the log (flags 0), into an "Error" box
    // (flags 1) or nowhere (any other flags).
    std::shared_ptr<Fw::Image> load(const std::string& name, const std::string& directory,
                                    AnimationLoaderBase* owner, std::int32_t flags);
    void clear();

    // The box of flags 1; by default the platform's error box, or the log without a display.
    void set_message_box(MessageBox box);

    // "dir\Sub" -> "dir/sub/"; an empty folder stays empty.
    static std::string normalised_directory(const std::string& directory);
    // The lower-cased name without its extension.
    static std::string normalised_name(const std::string& name);

private:
    TextureCache();

    std::mutex mutex_;
    std::unordered_map<std::string, std::weak_ptr<Fw::Image>> images_;
    MessageBox box_;
};

}  // namespace kolta::fw::a3d
