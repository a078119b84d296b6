#include "fw_game/image_effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/fw_app_base.h"
#include "framework/images/image.h"
#include "framework/images/memory_image.h"
#include "kolta/math/vector2.h"

namespace kolta::fw_game {
namespace {

uint32_t alpha_of(uint32_t pixel) { return pixel >> 24; }

uint32_t argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

// The overlap of two rectangles; every empty overlap is the same zero rectangle.
Fw::Rect intersect(const Fw::Rect& a, const Fw::Rect& b) {
    const int32_t left = std::max(a.mX, b.mX), top = std::max(a.mY, b.mY);
    const int32_t right = std::min(a.mX + a.mWidth, b.mX + b.mWidth);
    const int32_t bottom = std::min(a.mY + a.mHeight, b.mY + b.mHeight);
    if (right <= left || bottom <= top) return Fw::Rect{};
    return Fw::Rect{left, top, right - left, bottom - top};
}

bool is_empty(const Fw::Rect& rect) { return rect.mWidth <= 0 || rect.mHeight <= 0; }

Fw::Rect placed(Fw::Image& image, math::Point2<int32_t> position) {
    return Fw::Rect{position.x, position.y, image.GetWidth(), image.GetHeight()};
}

// Pixels of a rectangle of an image, in the image's coordinates: locked for reading, or
// one by one through get_pixel when the lock gives no pixels.
class PixelReader {
public:
    PixelReader(Fw::Image& image, const Fw::Rect& rect) : image_(image), origin_{rect.mX, rect.mY}, lock_(&image, rect, 1) {}

    uint32_t at(int32_t x, int32_t y) const {
        if (!lock_.mBits) return image_.get_pixel(x, y).ToARGB();
        return lock_.mBits[size_t(y - origin_.y) * size_t(lock_.mPitch / 4) + size_t(x - origin_.x)];
    }

private:
    Fw::Image& image_;
    math::Point2<int32_t> origin_;
    Fw::Image::Lock lock_;
};

// The pixels of a whole memory image, locked for writing.
class PixelWriter {
public:
    explicit PixelWriter(Fw::MemoryImage& image)
        : lock_(&image, Fw::Rect{0, 0, image.GetWidth(), image.GetHeight()}, 0), row_(size_t(lock_.mPitch / 4)) {}
    uint32_t& at(int32_t x, int32_t y) { return lock_.mBits[size_t(y) * row_ + size_t(x)]; }

private:
    Fw::Image::Lock lock_;
    size_t row_;
};

std::shared_ptr<Fw::MemoryImage> new_image(int32_t width, int32_t height) {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(width, height);
    return image;
}

int32_t pulled(int32_t channel, int32_t grey, float factor) {
    const float d = float(grey - channel) * factor;
    const int32_t n = d >= 0 ? int32_t(d + 0.5f) : int32_t(d - 0.5f);
    // Factors beyond 0..1 would push a channel out of its byte.
    return std::clamp(channel + n, 0, 255);
}

}  // namespace

std::shared_ptr<Fw::MemoryImage> desaturate_image(Fw::Image& source, float factor) {
    const int32_t width = source.GetWidth(), height = source.GetHeight();
    auto result = new_image(width, height);
    if (width <= 0 || height <= 0) return result;
    PixelReader in(source, Fw::Rect{0, 0, width, height});
    PixelWriter out(*result);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t p = in.at(x, y);
            const int32_t a = int32_t(p >> 24), r = int32_t(p >> 16 & 0xFF), g = int32_t(p >> 8 & 0xFF),
                          b = int32_t(p & 0xFF);
            const int32_t grey = int32_t((r + g + b) / 3.0 + 0.5);
            if (factor == 1.0f)
                out.at(x, y) = argb(uint32_t(a), uint32_t(grey), uint32_t(grey), uint32_t(grey));
            else
                out.at(x, y) = argb(uint32_t(a), uint32_t(pulled(r, grey, factor)), uint32_t(pulled(g, grey, factor)),
                                    uint32_t(pulled(b, grey, factor)));
        }
    return result;
}

std::shared_ptr<Fw::MemoryImage> make_radial_spot(const Fw::Color& color, uint32_t radius) {
    const int32_t side = int32_t(2 * radius);
    auto result = new_image(side, side);
    if (radius == 0) {
        result->ClearBits();
        return result;
    }
    const uint32_t rgb = color.ToARGB() & 0xFFFFFFu;
    const float r = float(radius);
    PixelWriter out(*result);
    for (int32_t y = 0; y < side; ++y)
        for (int32_t x = 0; x < side; ++x) {
            const float dx = float(x) - r, dy = float(y) - r;
            const float distance = std::sqrt(dx * dx + dy * dy);
            const float v = 1.0f - distance / r;
            out.at(x, y) = v > 0 && v <= 1 ? uint32_t(v * 255.0f + 0.5f) << 24 | rgb : 0u;
        }
    return result;
}

std::shared_ptr<Fw::MemoryImage> make_contour(Fw::Image& source, const Fw::Color& color, int32_t kind,
                                              uint8_t min_alpha, uint32_t depth, bool colorize_fringe,
                                              math::Point2<int32_t>* offset) {
    const int32_t width = source.GetWidth(), height = source.GetHeight();
    const bool grows = kind == contour_outside || kind == contour_both;
    const int32_t border = grows ? int32_t(depth) : 0;
    if (grows && offset) *offset = {-int32_t(depth), -int32_t(depth)};
    auto result = new_image(width + 2 * border, height + 2 * border);
    if (depth == 0 || width <= 0 || height <= 0) return result;
    if (min_alpha == 0) {
        result->FillRect(Fw::Rect{0, 0, result->GetWidth(), result->GetHeight()}, color, 0);
        return result;
    }

    PixelReader in(source, Fw::Rect{0, 0, width, height});
    auto solid = [&](int32_t x, int32_t y) { return alpha_of(in.at(x, y)) >= min_alpha; };
    // The edge pixels are marked in a mask of their own: a colour used as the marker would
    // make every pixel look marked when the colour is transparent black.
    std::vector<uint8_t> marked(size_t(width) * size_t(height), 0);
    auto mark = [&](int32_t x, int32_t y) { marked[size_t(y) * size_t(width) + size_t(x)] = 1; };
    const uint32_t rgb = color.ToARGB() & 0xFFFFFFu;
    {
        PixelWriter out(*result);
        // The first and last pixel of every run of solid pixels, along rows and then columns.
        for (int32_t y = 0; y < height; ++y) {
            bool inside = false;
            for (int32_t x = 0; x < width; ++x) {
                const uint32_t a = alpha_of(in.at(x, y));
                if (colorize_fringe && a > 0 && a < min_alpha) out.at(x + border, y + border) = a << 24 | rgb;
                const bool is_solid = a >= min_alpha;
                if (inside && !is_solid) {
                    mark(x - 1, y);
                    inside = false;
                } else if (inside && x == width - 1) {
                    mark(x, y);
                    inside = false;
                } else if (!inside && is_solid) {
                    mark(x, y);
                    inside = true;
                }
            }
        }
        for (int32_t x = 0; x < width; ++x) {
            bool inside = false;
            for (int32_t y = 0; y < height; ++y) {
                const bool is_solid = solid(x, y);
                if (inside && !is_solid) {
                    mark(x, y - 1);
                    inside = false;
                } else if (inside && y == height - 1) {
                    mark(x, y);
                    inside = false;
                } else if (!inside && is_solid) {
                    mark(x, y);
                    inside = true;
                }
            }
        }

        auto brush = make_radial_spot(color, depth);
        PixelReader disc(*brush, Fw::Rect{0, 0, brush->GetWidth(), brush->GetHeight()});
        const int32_t d = int32_t(depth), side = 2 * d;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                if (!marked[size_t(y) * size_t(width) + size_t(x)]) continue;
                for (int32_t j = 0; j < side; ++j)
                    for (int32_t i = 0; i < side; ++i) {
                        const int32_t tx = x - d + i, ty = y - d + j;
                        const bool in_source = tx >= 0 && ty >= 0 && tx < width && ty < height;
                        const bool stamp = kind == contour_inside   ? in_source && solid(tx, ty)
                                           : kind == contour_outside ? !in_source || !solid(tx, ty)
                                                                     : kind == contour_both;
                        if (!stamp) continue;
                        const uint32_t pixel = disc.at(i, j);
                        uint32_t& target = out.at(tx + border, ty + border);
                        if (alpha_of(pixel) > alpha_of(target)) target = pixel;
                    }
            }
    }
    return result;
}

void apply_alpha_mask(Fw::MemoryImage& image, Fw::MemoryImage& mask, math::Point2<int32_t> mask_position,
                      int32_t mode) {
    const Fw::Rect overlap = intersect(Fw::Rect{0, 0, image.GetWidth(), image.GetHeight()}, placed(mask, mask_position));
    if (is_empty(overlap)) return;
    PixelReader alpha(mask, Fw::Rect{overlap.mX - mask_position.x, overlap.mY - mask_position.y, overlap.mWidth,
                                     overlap.mHeight});
    PixelWriter out(image);
    for (int32_t y = overlap.mY; y < overlap.mY + overlap.mHeight; ++y)
        for (int32_t x = overlap.mX; x < overlap.mX + overlap.mWidth; ++x) {
            uint32_t& pixel = out.at(x, y);
            const int32_t a = int32_t(alpha_of(pixel));
            const int32_t m = int32_t(alpha_of(alpha.at(x - mask_position.x, y - mask_position.y)));
            int32_t result = a;
            switch (mode) {
                case alpha_mask_mul: result = int32_t(float(m / 255.0f) * float(a) + 0.5f); break;
                case alpha_mask_add: result = std::min(a + m, 255); break;
                case alpha_mask_sub: result = std::max(a - m, 0); break;
                case alpha_mask_rep: result = m; break;
                default: break;
            }
            pixel = uint32_t(result) << 24 | (pixel & 0xFFFFFFu);
        }
}

bool image_hits_animation(Fw::Image& image, math::Point2<int32_t> position, const AnimationHitTarget& animation,
                          uint8_t threshold) {
    if (!animation.has_animation()) return false;
    const AnimationHitTarget::Box box = animation.out_box();
    const math::Point2<int> corner = math::round_to_point({box.left, box.top});
    const math::Point2<int> size = math::round_to_point({box.width, box.height});
    const Fw::Rect overlap = intersect(placed(image, position), Fw::Rect{corner.x, corner.y, size.x, size.y});
    if (is_empty(overlap)) return false;
    PixelReader in(image, Fw::Rect{overlap.mX - position.x, overlap.mY - position.y, overlap.mWidth, overlap.mHeight});
    for (int32_t y = overlap.mY; y < overlap.mY + overlap.mHeight; y += 8)
        for (int32_t x = overlap.mX; x < overlap.mX + overlap.mWidth; x += 8)
            if (alpha_of(in.at(x - position.x, y - position.y)) >= threshold && animation.hit_test(float(x), float(y)))
                return true;
    return false;
}

bool images_overlap(Fw::Image& first, math::Point2<int32_t> first_position, Fw::Image& second,
                    math::Point2<int32_t> second_position, uint8_t threshold, uint8_t step) {
    const int32_t stride = step ? step : 1;
    const Fw::Rect overlap = intersect(placed(first, first_position), placed(second, second_position));
    if (is_empty(overlap)) return false;
    auto local = [&](math::Point2<int32_t> position) {
        return Fw::Rect{overlap.mX - position.x, overlap.mY - position.y, overlap.mWidth, overlap.mHeight};
    };
    PixelReader a(first, local(first_position)), b(second, local(second_position));
    for (int32_t y = overlap.mY; y < overlap.mY + overlap.mHeight; y += stride)
        for (int32_t x = overlap.mX; x < overlap.mX + overlap.mWidth; x += stride)
            if (alpha_of(a.at(x - first_position.x, y - first_position.y)) >= threshold &&
                alpha_of(b.at(x - second_position.x, y - second_position.y)) >= threshold)
                return true;
    return false;
}

bool image_covers_image(Fw::Image& cover, math::Point2<int32_t> cover_position, Fw::Image& inner,
                        math::Point2<int32_t> inner_position, uint8_t threshold, bool clip_to_screen) {
    const Fw::Rect inner_rect = placed(inner, inner_position);
    Fw::Rect overlap = intersect(placed(cover, cover_position), inner_rect);
    if (!clip_to_screen) {
        if (!(overlap == inner_rect)) return false;
    } else {
        const Fw::FwAppBase* app = Fw::GetApp();
        const Fw::Rect screen{0, 0, app ? app->GetWidth() : 0, app ? app->GetHeight() : 0};
        overlap = intersect(overlap, screen);
        if (!(overlap == intersect(inner_rect, screen))) return false;
        if (is_empty(overlap)) return true;
    }
    if (is_empty(overlap)) return true;
    auto local = [&](math::Point2<int32_t> position) {
        return Fw::Rect{overlap.mX - position.x, overlap.mY - position.y, overlap.mWidth, overlap.mHeight};
    };
    PixelReader over(cover, local(cover_position)), under(inner, local(inner_position));
    for (int32_t y = overlap.mY; y < overlap.mY + overlap.mHeight; y += 8)
        for (int32_t x = overlap.mX; x < overlap.mX + overlap.mWidth; x += 8)
            if (alpha_of(under.at(x - inner_position.x, y - inner_position.y)) >= threshold &&
                alpha_of(over.at(x - cover_position.x, y - cover_position.y)) < threshold)
                return false;
    return true;
}

}  // namespace kolta::fw_game
