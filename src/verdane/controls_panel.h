#pragma once
// The test screen's page of the GUI's texts and controls: a line of text cut to its
// spot, a centred line and a turning one, drawn through spots over the system fonts.
#include <memory>

#include "verdane/test_screen.h"

namespace kolta::fw {
class StringSpot;
}

namespace kolta::verdane {

class ControlsPanel final : public TestPanel {
public:
    ControlsPanel();
    ~ControlsPanel() override;

    void Update() override;

protected:
    void DrawContent(Fw::Graphics* g) override;

private:
    std::unique_ptr<kolta::fw::StringSpot> cut_line_;
    std::unique_ptr<kolta::fw::StringSpot> centred_line_;
    std::unique_ptr<kolta::fw::StringSpot> turning_line_;
    float angle_ = 0;
    bool logged_ = false;
};

}  // namespace kolta::verdane
