#pragma once
// The 3-D animations of the farm's objects by file name. Ridges and plants ask for theirs
// every frame, so the lookup is cached: a name is normalised (backslashes become "/",
// doubled separators collapse, letters go lower case) and loaded once; an empty name or a
// missing file gives none. The game may put its resource manager in the loader's place.
#include <functional>
#include <memory>
#include <string>

namespace kolta::fw::a3d {
class Animation;
}

namespace kolta::verdane {

using AnimationLoader = std::function<std::shared_ptr<fw::a3d::Animation>(const std::string& normalised_name)>;

std::string normalised_animation_name(const std::string& name);
std::shared_ptr<fw::a3d::Animation> farm_animation(const std::string& name);
// Replaces the loader (an empty one restores loading from the data) and empties the cache.
void set_farm_animation_loader(AnimationLoader loader);
void clear_farm_animations();
// Counts the emptyings: an animation kept from a lookup stands while the count is the same.
unsigned farm_animations_generation();

}  // namespace kolta::verdane
