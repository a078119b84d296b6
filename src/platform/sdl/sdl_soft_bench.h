#pragma once
// A yardstick for the software device's benchmark: the same sprites drawn by SDL's own
// software renderer into a surface in memory. Kept here so that benchmark code stays
// free of SDL.
#include <cstdint>
#include <memory>

namespace platform {

enum class SpriteBlend { none, blend, add };

struct BenchSprite {
    float x = 0, y = 0;         // top-left corner of the unrotated square
    float size = 0;             // side in pixels
    float angle = 0;            // degrees, clockwise, about the centre
    SpriteBlend blend = SpriteBlend::none;
    bool linear = false;        // linear filtering, else nearest
};

class SoftSpriteRenderer {
public:
    virtual ~SoftSpriteRenderer() = default;
    // Clears to 0xAARRGGBB clear and draws the sprites in order.
    virtual void draw_frame(const BenchSprite* sprites, int count, std::uint32_t clear) = 0;
    // Fills the whole frame with 0xAARRGGBB color: stored as it is, or blended over the
    // frame by its alpha.
    virtual void fill_frame(std::uint32_t color, bool blend) = 0;
    // The frame: width x height words, rows packed, top first.
    virtual const std::uint32_t* pixels() const = 0;
};

// Null when SDL cannot make the renderer. sprite: sprite_width x sprite_height
// 0xAARRGGBB words, rows packed.
std::unique_ptr<SoftSpriteRenderer> create_sdl_soft_sprite_renderer(int width, int height,
                                                                    const std::uint32_t* sprite,
                                                                    int sprite_width, int sprite_height);

// The yardstick of the game's start-up: a bare SDL window of that size (SDL's video
// started, the window made, one black frame shown in it), as fast as SDL shows one. The
// wall clock (nanoseconds since the epoch) when the frame was shown; 0 when SDL cannot.
std::int64_t show_bare_sdl_window_frame(int width, int height);

// The yardstick of a game at rest in a window: a bare SDL window of that size whose
// renderer (SDL's default, with vsync where it gives it, else paced to the display's
// rate) presents one still texture for the given seconds. The frames presented; 0 when
// SDL cannot.
int present_still_sdl_texture(int width, int height, int seconds);

}  // namespace platform
