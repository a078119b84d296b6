#pragma once
// Pixel effects and hit tests of the game layer on images: grey copies, radial spots,
// contours (glows and outlines of an image's solid area), alpha masks, and whether
// placed images overlap each other or a 3-D animation on the screen. A pixel is solid
// for a threshold when its alpha is at least the threshold.
#include <cstdint>
#include <memory>

#include "framework/images/color.h"
#include "kolta/math/point2.h"

namespace Fw {
class Image;
class MemoryImage;
}  // namespace Fw

namespace kolta::fw_game {

enum ContourKind : int32_t { contour_inside = 0, contour_outside = 1, contour_both = 2 };
enum AlphaMaskMode : int32_t { alpha_mask_mul = 0, alpha_mask_add = 1, alpha_mask_sub = 2, alpha_mask_rep = 3 };

// A copy whose colours are pulled toward their grey by factor: 1 gives grey, 0 a copy.
// Channels stay within 0..255 whatever the factor.
std::shared_ptr<Fw::MemoryImage> desaturate_image(Fw::Image& source, float factor);

// A 2·radius square with a disc of the colour whose alpha falls from 255 at (radius,
// radius) to 0 at the rim; the colour's own alpha is not used.
std::shared_ptr<Fw::MemoryImage> make_radial_spot(const Fw::Color& color, uint32_t radius);

// Discs of the colour (radial spots of radius depth) stamped along the edges of the
// source's solid area: inside it (kind 0, the source's size), outside it (1) or both
// (2, the source grown by depth on every side). For kinds 1 and 2 the offset at which to
// draw the result beside the source, (-depth, -depth), goes to offset. With
// colorize_fringe the pixels below min_alpha but not clear take the colour with their
// own alpha. min_alpha 0 fills the whole result with the colour.
std::shared_ptr<Fw::MemoryImage> make_contour(Fw::Image& source, const Fw::Color& color, int32_t kind,
                                              uint8_t min_alpha, uint32_t depth, bool colorize_fringe,
                                              math::Point2<int32_t>* offset);

// Combines the alpha of the mask, placed at mask_position over the image, into the
// image's alpha by AlphaMaskMode; any other mode changes nothing.
void apply_alpha_mask(Fw::MemoryImage& image, Fw::MemoryImage& mask, math::Point2<int32_t> mask_position,
                      int32_t mode);

// What the hit test needs of a 3-D animation instance on the screen.
class AnimationHitTarget {
public:
    struct Box {
        float left = 0, top = 0, width = 0, height = 0;
    };
    virtual ~AnimationHitTarget() = default;
    virtual bool has_animation() const = 0;
    // The instance's screen bounding box at its current time.
    virtual Box out_box() const = 0;
    virtual bool hit_test(float x, float y) const = 0;
};

// Samples every 8th pixel of the overlap of the placed image and the animation's box:
// true at the first solid image pixel whose screen position hits the animation.
bool image_hits_animation(Fw::Image& image, math::Point2<int32_t> position, const AnimationHitTarget& animation,
                          uint8_t threshold);
// True at the first sample, every step pixels (1 when 0) of the overlap, solid in both.
bool images_overlap(Fw::Image& first, math::Point2<int32_t> first_position, Fw::Image& second,
                    math::Point2<int32_t> second_position, uint8_t threshold, uint8_t step);
// The inner image lies wholly inside the cover's rectangle and no sample (every 8th
// pixel) is solid in the inner image but not in the cover. With clip_to_screen both are
// first cut to the application's screen; an inner image wholly off the screen is covered.
bool image_covers_image(Fw::Image& cover, math::Point2<int32_t> cover_position, Fw::Image& inner,
                        math::Point2<int32_t> inner_position, uint8_t threshold, bool clip_to_screen);

}  // namespace kolta::fw_game
