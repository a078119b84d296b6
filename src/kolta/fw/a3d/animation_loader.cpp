#include "kolta/fw/a3d/animation_loader.h"

#include <exception>

#include "framework/paks/pak_stream.h"
#include "kolta/file_paths.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/sound_backend.h"
#include "kolta/fw/a3d/texture_cache.h"
#include "kolta/fw_helpers/string_helpers.h"
#include "kolta/log.h"
#include "resources/studio_resource_manager.h"

namespace kolta::fw::a3d {

namespace {

std::string folder_of(const std::string& path) { return std::string(split_path(path).folder); }

bool any_sample_file(const std::string& base) {
    for (const char* extension : {".wav", ".ogg", ".mp3", ".au"})
        if (kolta::fw::pak_file_exists(base + extension)) return true;
    return false;
}

// A cue name reaches sample files beside the animation only: no folders, no way up.
bool safe_cue_name(const std::string& name) {
    return name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

void reject(Animation& animation, const std::string& path, const std::string& reason) {
    animation_log().stream() << "can't load animation: " << path << " (" << reason << ")\n";
    animation.clear();
}

}  // namespace

std::string sound_list_path(const std::string& animation_path) {
    const SplitPath parts = split_path(animation_path);
    return std::string(parts.folder) + "/" + std::string(parts.name) + ".snd";
}

void load_cue_samples(Animation& animation, const std::string& path) {
    const std::string folder = folder_of(path);
    SoundBackend& sounds = sound_backend();
    for (auto it = animation.sounds.begin(); it != animation.sounds.end();) {
        Animation::SoundInfo& cue = **it;
        if (!safe_cue_name(cue.name)) {
            animation_log().stream() << "Sound cue \"" << cue.name << "\" of " << path << " ignored.\n";
            it = animation.sounds.erase(it);
            continue;
        }
        if (Fw::Lower(cue.name).find("loop") != std::string::npos) cue.fade_in = cue.loop = true;
        // Sounds are searched, never required: a required load would write a placeholder
        // file into the data folder.
        for (int i = 0;; ++i) {
            const std::string base = folder + "/" + cue.name + "_" + std::to_string(i);
            if (!any_sample_file(base)) break;
            const std::int32_t id = sounds.load_sound(base, false);
            if (id != -1) cue.samples.push_back(id);
        }
        if (cue.samples.empty()) {
            const std::int32_t id = sounds.load_sound(folder + "/" + cue.name, false);
            if (id != -1) cue.samples.push_back(id);
        }
        if (cue.samples.empty()) {
            it = animation.sounds.erase(it);
            continue;
        }
        ++it;
    }
}

bool load_animation(Animation& animation, const std::string& path, std::int32_t texture_flags,
                    AnimationLoaderBase& provider) {
    if (!kolta::fw::pak_file_exists(path)) return false;
    try {
        kolta::fw::PakIFStream stream(path);
        if (!stream.file_buf().is_open()) return false;
        animation.read(stream);
        if (!stream.ok()) {
            reject(animation, path, "damaged animation record");
            return false;
        }
        const std::string folder = folder_of(path);
        animation.load_textures(&provider, folder.empty() ? std::string() : folder + "/", texture_flags);
    } catch (const std::exception& e) {
        reject(animation, path, e.what());
        return false;
    }
    const std::string sounds_path = sound_list_path(path);
    try {
        kolta::fw::PakIFStream list(sounds_path);
        if (list.file_buf().is_open()) {
            animation.read_sounds(list);
            if (!list.ok()) {
                animation_log().stream() << "can't read sound list: " << sounds_path << '\n';
                animation.sounds.clear();
            }
        }
    } catch (const std::exception& e) {
        animation_log().stream() << "can't read sound list: " << sounds_path << " (" << e.what() << ")\n";
        animation.sounds.clear();
    }
    load_cue_samples(animation, path);
    return true;
}

bool load_animation(Animation& animation, const std::string& path, std::int32_t texture_flags) {
    DefaultAnimationLoader provider;
    return load_animation(animation, path, texture_flags, provider);
}

std::shared_ptr<Animation> load_animation_shared(const std::string& path, std::int32_t texture_flags,
                                                 AnimationLoaderBase& provider) {
    auto animation = std::make_shared<Animation>();
    if (!load_animation(*animation, path, texture_flags, provider)) return nullptr;
    return animation;
}

std::shared_ptr<Animation> load_animation_shared(const std::string& path, std::int32_t texture_flags) {
    DefaultAnimationLoader provider;
    return load_animation_shared(path, texture_flags, provider);
}

}  // namespace kolta::fw::a3d
