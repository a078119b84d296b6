#pragma once
// Something the game field draws in depth order: ridges, plants and their parts, bugs.
// The field updates each one, which caches its depth key, then draws them in ascending
// order of the cached keys (a stable sort).
namespace Fw {
class Graphics;
}

namespace kolta::verdane {

class VisualObject {
public:
    virtual ~VisualObject() = default;
    virtual int depth_key() const = 0;
    // Caches the depth key.
    virtual void update(float dt) { cache_depth(); }
    virtual void draw(Fw::Graphics& g) = 0;

    int cached_depth() const { return depth_cache_; }

protected:
    void cache_depth() { depth_cache_ = depth_key(); }

private:
    int depth_cache_ = 0;
};

}  // namespace kolta::verdane
