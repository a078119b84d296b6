#pragma once
// The test screen's page of the GUI's texts: a line of text cut to its spot, a centred
// line and a turning one drawn through string spots; a text revealed letter by letter;
// a tagged markup text; a framed text tooltip while the pointer is over the markup; and
// a ring and an arc drawn round the pointer by the field's circle helpers.
// The texts come from the skins, so they are made at the first update after the skins
// started.
#include <memory>

#include "kolta/math/point2.h"
#include "verdane/samples/test_screen/test_screen.h"

namespace kolta::fw {
class StaticTextMarkup;
class StringSpot;
class TextSpotProp;
class TextTooltip;
}  // namespace kolta::fw

namespace kolta::verdane {

class ControlsPanel final : public TestPanel {
public:
    // Layout and texts of the skin-made parts, and the panel's resource group.
    static constexpr const char* kPath = "root/controls_panel";
    static constexpr const char* kRevealPath = "root/controls_panel/reveal";
    static constexpr const char* kMarkupPath = "root/controls_panel/markup";
    static constexpr const char* kTooltipPath = "root/controls_panel/tooltip";
    static constexpr const char* kTooltipText = "root/controls_panel/tip";

    ControlsPanel();
    ~ControlsPanel() override;

    void Update() override;
    void MouseMove(int32_t x, int32_t y) override;
    void MouseLeave() override;

protected:
    void DrawContent(Fw::Graphics* g) override;

private:
    void make_skin_texts();
    bool over_markup() const;

    std::unique_ptr<kolta::fw::StringSpot> cut_line_;
    std::unique_ptr<kolta::fw::StringSpot> centred_line_;
    std::unique_ptr<kolta::fw::StringSpot> turning_line_;
    std::unique_ptr<kolta::fw::TextSpotProp> reveal_;
    std::unique_ptr<kolta::fw::StaticTextMarkup> markup_;
    std::shared_ptr<kolta::fw::TextTooltip> tooltip_;
    math::Point2<int> pointer_{-1, -1};
    float angle_ = 0;
    float pause_ = 0;
    bool logged_ = false;
    bool tooltip_logged_ = false;
};

}  // namespace kolta::verdane
