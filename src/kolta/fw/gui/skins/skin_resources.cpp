// The skin's way to pictures, fonts, frame animations, 3-D animations and particle
// descriptions: by resource id from the loaded groups, or by file path through caches
// that try the language's copy of a file first. The caches' locks are process-wide,
// shared by the main and the common skin.
#include <algorithm>
#include <cctype>
#include <mutex>

#include "framework/resource_manager.h"
#include "kolta/exception.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/resource_a3d.h"
#include "kolta/fw/animation_data.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/skins/skin_internal.h"
#include "kolta/log_channels.h"
#include "kolta/profiler.h"
#include "kolta/text_params.h"
#include "resources/app_paths.h"
#include "resources/fw_media.h"
#include "resources/studio_resource_manager.h"

namespace kolta::fw {

namespace {

std::recursive_mutex& image_lock() {
    static std::recursive_mutex lock;
    return lock;
}
std::recursive_mutex& frame_animation_lock() {
    static std::recursive_mutex lock;
    return lock;
}
std::recursive_mutex& animation_lock() {
    static std::recursive_mutex lock;
    return lock;
}
std::recursive_mutex& font_lock() {
    static std::recursive_mutex lock;
    return lock;
}
std::mutex& group_lock() {
    static std::mutex lock;
    return lock;
}

std::string normalized_path(const std::string& path) {
    std::string normal = path;
    for (char& c : normal) c = c == '\\' ? '/' : char(std::tolower(static_cast<unsigned char>(c)));
    return normal;
}

std::string replaced(std::string text, const Skin::Replacements& replacements) {
    StringParams params;
    for (const auto& [key, value] : replacements) params.set(key.c_str(), value);
    params.apply(text);
    return text;
}

// "data/fx/spark.png" -> "data/fx/spark_anim.dat".
std::string frame_animation_file(const std::string& image_path) {
    const std::size_t slash = image_path.find_last_of("/\\");
    const std::size_t dot = image_path.rfind('.');
    const bool has_extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (has_extension ? image_path.substr(0, dot) : image_path) + "_anim.dat";
}

[[noreturn]] void throw_not_found(const char* function, const char* kind, const std::string& id) {
    const std::string message = std::string(kind) + " resource not found: " + id;
    kolta::throw_runtime_error(SourceLocation{__FILE__, __LINE__, function}, message.c_str());
}

}  // namespace

void Skin::load_resources(const std::string& group) {
    std::lock_guard<std::mutex> guard(group_lock());
    if (!impl_->resources) return;
    if (impl_->resources->LoadGroup(group)) return;
    const std::string error = impl_->resources->ErrorText();
    channels::error().stream() << error << '\n';
    kolta::throw_runtime_error(SourceLocation{__FILE__, __LINE__, "kolta::fw::Skin::load_resources"}, error.c_str());
}

void Skin::unload_resources(const std::string& group) {
    if (impl_->resources) impl_->resources->UnloadGroup(group);
}

std::shared_ptr<Fw::Image> Skin::image(const std::string& id) {
    std::shared_ptr<Fw::Image> found = find_image(id);
    if (!found) throw_not_found("kolta::fw::Skin::image", "Image", id);
    return found;
}

std::shared_ptr<Fw::Font> Skin::font(const std::string& id) {
    std::shared_ptr<Fw::Font> found = find_font(id);
    if (!found) throw_not_found("kolta::fw::Skin::font", "Font", id);
    return found;
}

std::shared_ptr<Fw::Image> Skin::find_image(const std::string& id) {
    return impl_->resources ? impl_->resources->FindImage(id) : nullptr;
}

std::shared_ptr<Fw::Font> Skin::find_font(const std::string& id) {
    return impl_->resources ? impl_->resources->FindFont(id) : nullptr;
}

std::shared_ptr<Fw::Image> Skin::get_image(const std::string& path, bool do_not_cache) {
    ProfileBlock scope("Skin::get_image");
    std::lock_guard<std::recursive_mutex> guard(image_lock());
    const auto cached = impl_->images.find(path);
    if (cached != impl_->images.end()) {
        ProfileBlock hit("exists in cache");
        return cached->second;
    }
    std::shared_ptr<Fw::Image> image;
    {
        ProfileBlock local("load by resource_local_path");
        image = Fw::load_shared_image(resource_local_path(path));
    }
    if (!image) {
        ProfileBlock original("load by orig path");
        image = Fw::load_shared_image(path);
    }
    if (!do_not_cache) impl_->images[path] = image;
    return image;
}

std::shared_ptr<a3d::Animation> Skin::get_a3d_animation(const std::string& path, bool do_not_cache) {
    ProfileBlock scope("Skin::get_a3d_animation");
    std::lock_guard<std::recursive_mutex> guard(animation_lock());
    const auto cached = impl_->animations.find(path);
    if (cached != impl_->animations.end()) {
        ProfileBlock hit("exists in cache");
        return cached->second;
    }
    std::shared_ptr<a3d::Animation> animation;
    {
        ProfileBlock local("load by resource_local_path");
        animation = load_a3d_resource(resource_local_path(path));
    }
    if (!animation) {
        ProfileBlock original("load by orig path");
        animation = load_a3d_resource(path);
    }
    if (!do_not_cache) impl_->animations[path] = animation;
    return animation;
}

// Under a lock of its own: two threads filling the cache at once would race.
std::shared_ptr<Fw::Font> Skin::get_font(const std::string& path, bool do_not_cache) {
    const std::string normal = normalized_path(path);
    if (normal.empty()) return nullptr;
    const std::string local = resource_local_path(normal);
    std::lock_guard<std::recursive_mutex> guard(font_lock());
    for (const std::string* key : {&local, &normal}) {
        const auto cached = impl_->fonts.find(*key);
        if (cached != impl_->fonts.end()) return cached->second;
    }
    if (pak_file_exists(local)) {
        std::shared_ptr<Fw::Font> font = Fw::load_shared_font(local);
        if (!do_not_cache && font) impl_->fonts[local] = font;
        return font;
    }
    if (pak_file_exists(normal)) {
        std::shared_ptr<Fw::Font> font = Fw::make_image_font(normal);
        if (!do_not_cache && font) impl_->fonts[normal] = font;
        return font;
    }
    return nullptr;
}

std::shared_ptr<AnimationData> Skin::get_frame_animation(const std::shared_ptr<Fw::Image>& image, bool do_not_cache) {
    if (!image) return nullptr;
    std::lock_guard<std::recursive_mutex> guard(frame_animation_lock());
    const std::string& path = image->mName;
    if (path.empty()) return std::make_shared<AnimationRegularData>(*image);
    const auto cached = impl_->frame_animations.find(path);
    if (cached != impl_->frame_animations.end()) return cached->second;
    std::shared_ptr<AnimationData> data;
    auto optimized = std::make_shared<AnimationOptimizedData>();
    if (optimized->load(frame_animation_file(path))) {
        data = std::move(optimized);
    } else {
        data = std::make_shared<AnimationRegularData>(*image);
    }
    if (!do_not_cache) impl_->frame_animations[path] = data;
    return data;
}

std::string Skin::resource_path(const std::string& element_path) { return resource_path(element_path, {}); }

std::string Skin::resource_path(const std::string& element_path, const Replacements& replacements) {
    return data_folder() + replaced(string_value(element_path, "path", std::string()), replacements);
}

std::shared_ptr<Fw::Image> Skin::image_from_path(const std::string& element_path, bool do_not_cache) {
    return image_from_path(element_path, {}, do_not_cache);
}

std::shared_ptr<Fw::Image> Skin::image_from_path(const std::string& element_path, const Replacements& replacements,
                                                 bool do_not_cache) {
    const std::string value = string_value(element_path, "path", std::string());
    if (value.empty()) return nullptr;
    return get_image(data_folder() + replaced(value, replacements), do_not_cache);
}

std::shared_ptr<a3d::AnimationRender> Skin::a3d_animation(const std::string& element_path) {
    return a3d_animation(element_path, {});
}

std::shared_ptr<a3d::AnimationRender> Skin::a3d_animation(const std::string& element_path,
                                                          const Replacements& replacements) {
    auto render = std::make_shared<a3d::AnimationRender>();
    const std::string value = string_value(element_path, "path", std::string());
    if (!value.empty()) {
        if (auto animation = load_a3d_resource(data_folder() + replaced(value, replacements)))
            render->set_animation(std::move(animation));
    }
    return render;
}

std::shared_ptr<Fw::Font> Skin::font_from_id(const std::string& element_path) {
    const std::string id = string_value(element_path, "id", std::string());
    return id.empty() ? nullptr : font(id);
}

hgeParticleSystem::Info Skin::particles(const std::string& element_path) {
    return hgeParticleSystem::load_scaled_info(data_folder() + string_value(element_path, "psi", std::string()));
}

void Skin::clear_image_cache() {
    std::lock_guard<std::recursive_mutex> guard(image_lock());
    impl_->images.clear();
}

void Skin::clear_a3d_cache() {
    std::lock_guard<std::recursive_mutex> guard(animation_lock());
    impl_->animations.clear();
}

void Skin::clear_font_cache() {
    std::lock_guard<std::recursive_mutex> guard(font_lock());
    impl_->fonts.clear();
}

}  // namespace kolta::fw
