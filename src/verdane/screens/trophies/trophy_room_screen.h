#pragma once
// The player's trophies as pictures in a room: the room's 3-D animation behind, and for
// every enabled trophy the picture of its current level at its place. The cursor over a
// trophy's solid pixels outlines it with a glowing contour and fades in a tooltip with
// its name, description, level, progress and bonus; the tooltip follows the cursor,
// mirrors at the left and top edges and is clamped at the right and bottom ones. Back,
// Escape and Enter leave. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "kolta/math/point2.h"
#include "kolta/math/vector2.h"
#include "verdane/screens/base/vd_basic_screen.h"

namespace Fw {
class Image;
class MemoryImage;
}
namespace kolta::fw {
class BasicSpot;
class Control;
class FwPropertyHolder;
class PropertySpotHolder;
class Tooltip;
namespace a3d {
class AnimationRender;
}
}  // namespace kolta::fw
namespace kolta::fw_game {
class LayerPositions;
}

namespace kolta::verdane {

class ScreenHost;
struct TrophyRoomEntry;
class VDStaticTextMarkup;
class VDStringButton;

inline constexpr const char* kTrophyRoomScreenName = "trophy_room_screen";
inline constexpr const char* kTrophyRoomLayout = "root/trophy_room_screen";

// The offsets a tooltip keeps from the cursor.
struct TooltipOffsets {
    int baloon = 38;
    math::Vector2<int> tooltip{10, 10};
    math::Vector2<int> flipped{10, 10};
};
// Places the tooltip for the cursor in a window of the size given: above and left of the
// cursor first, clamped at the right and bottom edges (losing the tooltip offset there),
// mirrored when it would leave at the left or the top.
void place_tooltip(fw::Tooltip& tooltip, const math::Point2<int>& cursor, const TooltipOffsets& offsets, int width,
                   int height);

class TrophyRoomScreen : public VDBasicScreen {
public:
    static constexpr float kTooltipFade = 0.2f;

    struct TrophyImage {
        std::string name;
        std::shared_ptr<fw::BasicSpot> spot;
        // Binds the picture's place to its node, so that the designer can move it.
        std::shared_ptr<fw::PropertySpotHolder> holder;
        std::shared_ptr<Fw::Image> image;
        std::shared_ptr<fw::Control> hit_control;
        std::shared_ptr<fw::Tooltip> tooltip;
        std::shared_ptr<VDStaticTextMarkup> tooltip_text;
        bool hovered = false;
    };

    explicit TrophyRoomScreen(std::shared_ptr<ScreenHost> host);
    ~TrophyRoomScreen() override;

    void on_deactivate() override;
    // Nothing: the cursor is left as it is.
    void on_focus() override {}
    void on_calculate() override;
    void on_resources_ready() override;
    void on_escape() override { close(true); }
    void on_enter() override { close(true); }
    void draw(Fw::Graphics* g) override;

    // The cached contour of the picture, built when the picture is not the cached one.
    const std::shared_ptr<Fw::MemoryImage>& contour(const std::shared_ptr<Fw::Image>& picture);
    // The hover handling of one trophy for a cursor move to the point; true when it
    // opened the tooltip.
    bool hover(TrophyImage& trophy, const math::Point2<int>& cursor);
    // The pointer is off the trophy: no outline, its tooltip fades out.
    void leave(TrophyImage& trophy);

    const std::vector<std::shared_ptr<TrophyImage>>& trophy_images() const { return trophy_images_; }
    int contour_builds() const { return contour_builds_; }
    const TooltipOffsets& offsets() const { return offsets_; }
    VDStringButton& back_button() { return *back_button_; }
    // The tooltip's text of an entry.
    static std::wstring tooltip_text(const TrophyRoomEntry& entry);

private:
    void build_trophies();

    std::shared_ptr<ScreenHost> host_;
    std::unique_ptr<VDStringButton> back_button_;
    std::unique_ptr<fw::FwPropertyHolder> properties_;
    std::shared_ptr<Fw::Image> contour_source_;
    std::shared_ptr<Fw::MemoryImage> contour_image_;
    std::vector<std::shared_ptr<TrophyImage>> trophy_images_;
    TooltipOffsets offsets_;
    math::Point2<int> contour_offset_{0, 0};
    int contour_alpha_ = 255;
    std::shared_ptr<fw::a3d::AnimationRender> room_;
    std::shared_ptr<fw_game::LayerPositions> room_positions_;
    int contour_builds_ = 0;
};

}  // namespace kolta::verdane
