#pragma once
// Renderables in numbered layers, updated and drawn layer by layer in ascending deep
// level; finished ones are dropped at the next update. Renderables may be added at any
// time, even during an update: they join their layer at the start of the next update.
// Main thread only.
#include <climits>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Fw {
class Graphics;
}

namespace kolta::fw_game {

class BaseRenderable;

class RenderLayers {
public:
    struct Layer {
        // Ascending deep level after each sort; equal levels keep the order they came in.
        std::vector<std::shared_ptr<BaseRenderable>> renderables;
        bool drawn = true;
        // Off: neither updated nor cleared of finished renderables.
        bool updated = true;
        // Renderables below it are neither drawn nor updated.
        int32_t min_deep_level = INT32_MIN;
    };

    RenderLayers() = default;
    // Finishes every renderable still held.
    ~RenderLayers();
    RenderLayers(const RenderLayers&) = delete;
    RenderLayers& operator=(const RenderLayers&) = delete;

    // A negative layer number is refused: the renderable is not taken.
    void add(std::shared_ptr<BaseRenderable> renderable, int32_t layer);
    void update(float elapsed_seconds);
    // Neither sorts nor takes in pending renderables.
    void draw(Fw::Graphics& graphics);
    // Drops the pending renderables, finishes every held one and removes all layers.
    void clear();
    // Fewer layers drop the last ones without finishing their renderables.
    void resize(size_t count);
    void set_min_deep_level(int32_t layer, int32_t level);
    void mark_unsorted() { needs_sort_ = true; }

    size_t layer_count() const { return layers_.size(); }
    // The owner switches a layer's drawn and updated flags directly.
    Layer& layer(size_t index) { return layers_.at(index); }
    const Layer& layer(size_t index) const { return layers_.at(index); }

private:
    void flush_pending();
    void grow_to(int32_t layer);
    void keep_while_updating(std::vector<Layer>& layers);

    std::vector<Layer> layers_;
    std::vector<std::pair<std::shared_ptr<BaseRenderable>, int32_t>> pending_;
    bool needs_sort_ = false;
    bool updating_ = false;
    // Layers cleared or cut off during an update, kept until it ends.
    std::vector<Layer> dropped_;
};

}  // namespace kolta::fw_game
