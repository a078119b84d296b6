#pragma once
// The test screen's panel of the game layer: renderables drawn through render layers in
// deep-level order, one carried to and fro by an arc controller, the sample arrow with
// its outside contour beside a grey copy, and a flame played frame by frame from the
// frame-animation data packed with the game's data.
#include <memory>

#include "verdane/samples/test_screen/test_screen.h"

namespace kolta::fw {
class AnimationData;
}

namespace kolta::verdane {

struct GameLayerPanelImages {
    std::shared_ptr<Fw::Image> sun;
    std::shared_ptr<Fw::Image> arrow;
    std::shared_ptr<Fw::Image> flame;
    // The flame's frames; a regular grid over the image when none is given.
    std::shared_ptr<kolta::fw::AnimationData> flame_frames;
};

// Places of what the panel draws, in panel coordinates.
namespace game_layer_panel {
constexpr int kBoxesX = 16, kBoxesY = 16, kBoxWidth = 60, kBoxHeight = 40, kBoxStep = 24;
constexpr int kArrowX = 150, kArrowY = 28, kGreyArrowX = 236;
constexpr int kContourDepth = 4;
constexpr unsigned kContourColor = 0xFFFFE600u;
constexpr int kFlameX = 260, kFlameY = 150;
constexpr int kArcFromX = 16, kArcToX = 200, kArcY = 150;
constexpr float kArcSeconds = 2.0f;
}  // namespace game_layer_panel

// Logs what it built on the information channel.
std::unique_ptr<TestPanel> MakeGameLayerPanel(const GameLayerPanelImages& images);

}  // namespace kolta::verdane
