#pragma once
// The test screen's dock panel: a row of icons that grow as the pointer comes near them,
// a spots panel of a title and a badge, and tiles laid out in columns by an arranger that
// glide to their places when the order changes. When asked, start-up walks the pointer
// over the dock and reshuffles the tiles once, logging what it sees.
#include <memory>
#include <vector>

#include "verdane/samples/test_screen/test_screen.h"

namespace kolta::fw {
class Control;
class MacOSLikePanel;
}  // namespace kolta::fw

namespace kolta::fw_game::gui {
class ColumnArranger;
class StaticSpotsPanel;
}  // namespace kolta::fw_game::gui

namespace kolta::verdane {

class DockPanel final : public TestPanel {
public:
    static constexpr int kIcons = 6;
    static constexpr int kTiles = 6;
    static constexpr const char* kTitlePath = "root/dock_panel/title";
    static constexpr const char* kBadgePath = "root/dock_panel/badge";

    // Needs the language property database for the spots. walk: the start-up walk runs.
    explicit DockPanel(bool walk = false);
    ~DockPanel() override;
    void Update() override;

    kolta::fw::MacOSLikePanel& dock() { return *dock_; }
    kolta::fw::Control& icon(int index) { return *icons_[index]; }
    kolta::fw::Control& tile(int index) { return *tiles_[index]; }
    kolta::fw_game::gui::StaticSpotsPanel& spots() { return *spots_; }
    // Moves the pointer to (x, y) in panel coordinates, as the screen would.
    void point_at(int x, int y);
    // Reverses the tiles' order; they glide to their new places.
    void reshuffle();

protected:
    void DrawContent(Fw::Graphics* g) override {}

private:
    void walk();

    std::unique_ptr<kolta::fw::Control> root_;
    std::unique_ptr<kolta::fw::MacOSLikePanel> dock_;
    std::vector<std::unique_ptr<kolta::fw::Control>> icons_;
    std::unique_ptr<kolta::fw_game::gui::StaticSpotsPanel> spots_;
    std::vector<std::unique_ptr<kolta::fw::Control>> tiles_;
    std::unique_ptr<kolta::fw_game::gui::ColumnArranger> arranger_;
};

}  // namespace kolta::verdane
