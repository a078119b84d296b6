#include "fw_game/render_layers.h"

#include <algorithm>

#include "fw_game/base_renderable.h"

namespace kolta::fw_game {

RenderLayers::~RenderLayers() { clear(); }

void RenderLayers::add(std::shared_ptr<BaseRenderable> renderable, int32_t layer) {
    if (!renderable || layer < 0) return;
    pending_.emplace_back(std::move(renderable), layer);
}

void RenderLayers::grow_to(int32_t layer) {
    if (size_t(layer) + 1 > layers_.size()) layers_.resize(size_t(layer) + 1);
}

void RenderLayers::flush_pending() {
    if (pending_.empty()) return;
    // Taken out first: a renderable added while these join waits for the next update.
    auto joining = std::move(pending_);
    pending_.clear();
    for (auto& [renderable, layer] : joining) {
        renderable->owner_ = this;
        grow_to(layer);
        layers_[size_t(layer)].renderables.push_back(std::move(renderable));
    }
    needs_sort_ = true;
}

void RenderLayers::update(float elapsed_seconds) {
    flush_pending();
    const bool sort_now = needs_sort_;
    needs_sort_ = false;
    updating_ = true;
    for (size_t index = 0; index < layers_.size(); ++index) {
        if (sort_now)
            std::stable_sort(layers_[index].renderables.begin(), layers_[index].renderables.end(),
                             [](const auto& a, const auto& b) { return a->deep_level_ < b->deep_level_; });
        if (!layers_[index].updated) continue;
        // Looked up afresh after every update: a renderable may grow, shrink or clear the layers.
        size_t kept = 0;
        for (size_t i = 0; index < layers_.size() && i < layers_[index].renderables.size(); ++i) {
            BaseRenderable* renderable = layers_[index].renderables[i].get();
            if (renderable->finished_) {
                renderable->owner_ = nullptr;
                continue;
            }
            if (renderable->deep_level_ >= layers_[index].min_deep_level) renderable->update(elapsed_seconds);
            if (index >= layers_.size()) break;
            auto& list = layers_[index].renderables;
            if (kept != i) list[kept] = std::move(list[i]);
            ++kept;
        }
        if (index < layers_.size()) layers_[index].renderables.resize(kept);
    }
    updating_ = false;
    dropped_.clear();
}

void RenderLayers::draw(Fw::Graphics& graphics) {
    for (Layer& layer : layers_) {
        if (!layer.drawn) continue;
        for (const auto& renderable : layer.renderables)
            if (!renderable->finished_ && renderable->deep_level_ >= layer.min_deep_level) renderable->render(graphics);
    }
}

void RenderLayers::clear() {
    pending_.clear();
    // Moved out first, so that a renderable finishing into these layers meets an empty object.
    auto layers = std::move(layers_);
    layers_.clear();
    for (Layer& layer : layers)
        for (const auto& renderable : layer.renderables) {
            renderable->owner_ = nullptr;
            renderable->finish();
        }
    keep_while_updating(layers);
}

void RenderLayers::keep_while_updating(std::vector<Layer>& layers) {
    // A renderable that clears its own layers is still running: it lives to the end of the update.
    if (updating_)
        for (Layer& layer : layers) dropped_.push_back(std::move(layer));
}

void RenderLayers::resize(size_t count) {
    if (count < layers_.size()) {
        std::vector<Layer> removed(std::make_move_iterator(layers_.begin() + std::ptrdiff_t(count)),
                                   std::make_move_iterator(layers_.end()));
        for (Layer& layer : removed)
            for (const auto& renderable : layer.renderables) renderable->owner_ = nullptr;
        keep_while_updating(removed);
    }
    layers_.resize(count);
}

void RenderLayers::set_min_deep_level(int32_t layer, int32_t level) {
    if (layer < 0) return;
    grow_to(layer);
    layers_[size_t(layer)].min_deep_level = level;
}

}  // namespace kolta::fw_game
