#include "fw_game/gui/render_layer_control.h"

#include "framework/images/graphics.h"

namespace kolta::fw_game::gui {

RenderLayerControl::RenderLayerControl() {
    // Clicks go through to what lies below the layers.
    mMouseVisible = false;
    mHasAlpha = true;
}

RenderLayerControl::~RenderLayerControl() = default;

void RenderLayerControl::add_time(float seconds) { gathered_ += seconds; }

void RenderLayerControl::Update() {
    Fw::Widget::Update();
    // Renderables move every frame: the layers are drawn again each time.
    MarkDirty();
}

void RenderLayerControl::Draw(Fw::Graphics* g) {
    layers_.update(gathered_);
    gathered_ = 0;
    if (g) layers_.draw(*g);
}

}  // namespace kolta::fw_game::gui
