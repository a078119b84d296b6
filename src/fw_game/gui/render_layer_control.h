#pragma once
// Render layers in the control tree: renderables are drawn at the control's place in
// the GUI's drawing order. Time handed in gathers until the control is drawn, and the
// drawing spends it in one update of the layers, so a hidden control keeps its time.
// Main thread only.
#include <memory>

#include "fw_game/render_layers.h"
#include "kolta/fw/gui/controls/control.h"

namespace kolta::fw_game {
class BaseRenderable;
}

namespace kolta::fw_game::gui {

class RenderLayerControl : public fw::Control {
public:
    RenderLayerControl();
    // Every renderable still held is finished.
    ~RenderLayerControl() override;

    void add_time(float dt) { pending_time_ += dt; }
    // Joins its layer at the next drawing.
    void add(std::shared_ptr<BaseRenderable> renderable, int layer);
    // Renderables of the layer below the level are neither updated nor drawn.
    void set_layer_min_deep_level(int layer, int level);

    // The gathered time updates the layers, then they are drawn.
    void on_draw(Fw::Graphics* g) override;
    // Renderables may move in any frame; what the control draws is compared by the
    // application with the frame before, so an update marks nothing.
    void on_update(float seconds) override;

    RenderLayers& layers() { return layers_; }
    float pending_time() const { return pending_time_; }

private:
    RenderLayers layers_;
    float pending_time_ = 0;
};

}  // namespace kolta::fw_game::gui
