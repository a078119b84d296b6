#pragma once
// A control that owns render layers: time given to it gathers until it is drawn, then the
// layers are updated by the gathered time and drawn. Until the GUI's controls stand
// under the game layer it is a framework widget; it is frozen while disabled and hidden
// while not visible, like any widget.
#include "framework/widgets/widget.h"
#include "fw_game/render_layers.h"
#include "kolta/vitality.h"

namespace kolta::fw_game::gui {

class RenderLayerControl : public Fw::Widget, public VitalityInformer {
public:
    RenderLayerControl();
    ~RenderLayerControl() override;

    RenderLayers& layers() { return layers_; }
    void add_time(float seconds);
    float gathered_time() const { return gathered_; }

    void Update() override;
    void Draw(Fw::Graphics* g) override;

private:
    RenderLayers layers_;
    float gathered_ = 0;
};

}  // namespace kolta::fw_game::gui
