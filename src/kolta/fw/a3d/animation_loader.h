#pragma once
// Loading an animation by path: the ".a3d" stream through the pak file system (archives
// first, then the disk), its textures through an image provider, its ".snd" sound list
// beside it, and one or more numbered sample files per cue ("Wind_0.ogg", "Wind_1.wav",
// or "Wind.wav" alone).
#include <cstdint>
#include <memory>
#include <string>

#include "kolta/fw/a3d/image_provider.h"

namespace kolta::fw::a3d {

class Animation;

// Reads the file at path into animation, which is cleared first. False when the file is
// missing or does not open, and when it is damaged: the failure and the path go to the
// log and the animation is left empty. A missing sound list is not an error.
bool load_animation(Animation& animation, const std::string& path, std::int32_t texture_flags,
                    AnimationLoaderBase& provider);
bool load_animation(Animation& animation, const std::string& path, std::int32_t texture_flags);
// A new animation, or empty on failure.
std::shared_ptr<Animation> load_animation_shared(const std::string& path, std::int32_t texture_flags,
                                                 AnimationLoaderBase& provider);
std::shared_ptr<Animation> load_animation_shared(const std::string& path, std::int32_t texture_flags);

// The sound list beside an animation: its folder, "/", its name and ".snd" (so that an
// animation given without a folder looks for "/" + name + ".snd").
std::string sound_list_path(const std::string& animation_path);

// Loads the samples of every cue of the animation at path; cues without any sample, and
// cues whose names hold a path separator or "..", are dropped.
void load_cue_samples(Animation& animation, const std::string& path);

}  // namespace kolta::fw::a3d
