#pragma once
// The base of everything the game layer draws in render layers (dialog spots, hints,
// scene objects, progress bars, ...): a deep level that orders it inside its layer, a
// visible flag, and a finished flag after which its layer drops it. Held by shared
// pointers; main thread only.
#include <cstdint>

namespace Fw {
class Graphics;
}

namespace kolta::fw_game {

class RenderLayers;

class BaseRenderable {
public:
    BaseRenderable() = default;
    virtual ~BaseRenderable() = default;
    BaseRenderable(const BaseRenderable&) = delete;
    BaseRenderable& operator=(const BaseRenderable&) = delete;

    virtual void update(float elapsed_seconds) {}
    virtual void on_finished() {}
    virtual void on_visibility_changed() {}
    virtual void draw(Fw::Graphics& graphics) = 0;

    // Marks the renderable finished and tells it, once; after reset_finished it can finish again.
    void finish();
    void reset_finished() { finished_ = false; }
    // A change re-sorts the owner's layers at their next update.
    void set_deep_level(int32_t level);
    void set_visible(bool visible);
    void hide();
    // The drawing entry of the layers: draw, only while visible.
    void render(Fw::Graphics& graphics);

    int32_t deep_level() const { return deep_level_; }
    bool is_visible() const { return visible_; }
    bool is_finished() const { return finished_; }
    RenderLayers* owner() const { return owner_; }

private:
    friend class RenderLayers;

    RenderLayers* owner_ = nullptr;
    int32_t deep_level_ = 0;
    bool visible_ = true;
    bool finished_ = false;
};

}  // namespace kolta::fw_game
