#pragma once
// The test screen's path panel: a route read out of a picture (its pixels' values give
// the order) drawn as dots, with the sun carried round it at a steady speed. In design
// mode the panel also saves its two layers, route and sun, as a layered document.
#include <memory>
#include <string>

#include "verdane/samples/test_screen/test_screen.h"

namespace Fw {
class Image;
}
namespace kolta::fw {
class PositionsPath;
class PositionsPathMover;
}  // namespace kolta::fw

namespace kolta::verdane {

class PathPanel final : public TestPanel {
public:
    static constexpr float kStep = 0.01f;     // seconds per update frame
    static constexpr float kSpeed = 120.0f;   // pixels per second
    static constexpr int kRouteX = 60, kRouteY = 60;

    // A missing picture leaves the route empty; a missing sun draws a dot instead.
    PathPanel(Fw::Image* route, std::shared_ptr<Fw::Image> sun);
    ~PathPanel() override;
    void Update() override;

    const kolta::fw::PositionsPath& Path() const { return *path_; }
    const kolta::fw::PositionsPathMover& Mover() const { return *mover_; }

    // Writes the route and the sun at its start as two layers; false when it cannot.
    bool ExportLayers(const std::string& file) const;

protected:
    void DrawContent(Fw::Graphics* g) override;

private:
    std::unique_ptr<kolta::fw::PositionsPath> path_;
    std::unique_ptr<kolta::fw::PositionsPathMover> mover_;
    std::shared_ptr<Fw::Image> sun_;
};

// The panel with the packed route picture; what loads is logged. With export_file not
// empty the layers are written there and the outcome logged.
std::unique_ptr<PathPanel> MakePathPanel(std::shared_ptr<Fw::Image> route, std::shared_ptr<Fw::Image> sun,
                                         const std::string& export_file);

}  // namespace kolta::verdane
