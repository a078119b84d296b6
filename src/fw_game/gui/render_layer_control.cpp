#include "fw_game/gui/render_layer_control.h"

#include "framework/images/graphics.h"
#include "fw_game/base_renderable.h"

namespace kolta::fw_game::gui {

RenderLayerControl::RenderLayerControl() = default;

RenderLayerControl::~RenderLayerControl() { layers_.clear(); }

void RenderLayerControl::add(std::shared_ptr<BaseRenderable> renderable, int layer) {
    layers_.add(std::move(renderable), layer);
}

void RenderLayerControl::set_layer_min_deep_level(int layer, int level) { layers_.set_min_deep_level(layer, level); }

void RenderLayerControl::on_draw(Fw::Graphics* g) {
    layers_.update(pending_time_);
    pending_time_ = 0;
    if (g) layers_.draw(*g);
}

// Nothing is marked: renderables say nothing of whether they moved, and the application
// finds the frames that came out unchanged itself.
void RenderLayerControl::on_update(float) {}

}  // namespace kolta::fw_game::gui
