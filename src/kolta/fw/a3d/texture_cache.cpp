#include "kolta/fw/a3d/texture_cache.h"

#include "framework/images/image.h"
#include "kolta/fw/a3d/image_provider.h"
#include "kolta/fw_helpers/string_helpers.h"
#include "kolta/log.h"
#include "platform/message_box.h"
#include "resources/fw_media.h"

namespace kolta::fw::a3d {

LogChannel& animation_log() {
    static LogChannel channel("animationA3d", 2);
    return channel;
}

std::shared_ptr<Fw::Image> DefaultAnimationLoader::get_image(const std::string& file_name) {
    return Fw::load_shared_image(file_name);
}

TextureCache::TextureCache() = default;

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

std::string TextureCache::normalised_directory(const std::string& directory) {
    if (directory.empty()) return directory;
    std::string out = Fw::Lower(directory);
    for (char& c : out)
        if (c == '\\') c = '/';
    if (out.back() != '/') out += '/';
    return out;
}

std::string TextureCache::normalised_name(const std::string& name) {
    std::string out = Fw::Lower(name);
    for (char& c : out)
        if (c == '\\') c = '/';
    const std::size_t dot = out.rfind('.');
    if (dot != std::string::npos && out.find('/', dot) == std::string::npos) out.erase(dot);
    return out;
}

std::shared_ptr<Fw::Image> TextureCache::load(const std::string& name, const std::string& directory,
                                              AnimationLoaderBase* owner, std::int32_t flags) {
    const std::string folder = normalised_directory(directory);
    const std::string base = normalised_name(name);
    const std::string key = folder + base;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = images_.find(key);
        if (it != images_.end()) {
            if (std::shared_ptr<Fw::Image> alive = it->second.lock()) return alive;
        }
    }
    // Decoded outside the lock: the loader threads and the main thread each load their own
    // textures at once, and a texture two of them asked for is kept once.
    std::string file = name;
    const std::size_t dot = file.rfind('.');
    if (dot != std::string::npos && file.find_first_of("/\\", dot) == std::string::npos) file.erase(dot);
    std::shared_ptr<Fw::Image> image = owner ? owner->get_image(directory + file) : nullptr;
    MessageBox box;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (image) {
            std::weak_ptr<Fw::Image>& kept = images_[key];
            if (std::shared_ptr<Fw::Image> first = kept.lock()) return first;
            kept = image;
            return image;
        }
        box = box_;
    }
    const std::string text = "File :" + folder + base + " not found!";
    if (flags == report_to_log) {
        animation_log().stream() << text << '\n';
    } else if (flags == report_in_box) {
        if (box) {
            box("Error", text);
        } else if (platform::show_error_box("Error", text, platform::MessageBoxButtons::ok) ==
                   platform::MessageBoxChoice::none) {
            animation_log().stream() << text << '\n';
        }
    }
    return nullptr;
}

void TextureCache::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    images_.clear();
}

void TextureCache::set_message_box(MessageBox box) {
    std::lock_guard<std::mutex> lock(mutex_);
    box_ = std::move(box);
}

}  // namespace kolta::fw::a3d
