#include "verdane/farm/farm_animations.h"

#include <cctype>
#include <map>

#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_loader.h"

namespace kolta::verdane {

namespace {

struct Cache {
    AnimationLoader loader;
    std::map<std::string, std::shared_ptr<fw::a3d::Animation>> animations;
    unsigned generation = 0;
};

Cache& cache() {
    static Cache state;
    return state;
}

}  // namespace

std::string normalised_animation_name(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        const char d = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (d == '/' && !out.empty() && out.back() == '/') continue;
        out.push_back(d);
    }
    return out;
}

std::shared_ptr<fw::a3d::Animation> farm_animation(const std::string& name) {
    if (name.empty()) return nullptr;
    const std::string key = normalised_animation_name(name);
    Cache& state = cache();
    auto found = state.animations.find(key);
    if (found != state.animations.end()) return found->second;
    auto animation = state.loader ? state.loader(key) : fw::a3d::load_animation_shared(key, 0);
    state.animations.emplace(key, animation);
    return animation;
}

void set_farm_animation_loader(AnimationLoader loader) {
    cache().loader = std::move(loader);
    clear_farm_animations();
}

void clear_farm_animations() {
    Cache& state = cache();
    state.animations.clear();
    ++state.generation;
}

unsigned farm_animations_generation() { return cache().generation; }

}  // namespace kolta::verdane
