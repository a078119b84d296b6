#pragma once
// A value against its maximum as a row of hearts centred on a point: whole hearts for
// the whole part and one shrunk heart for the rest, "max_hearts" hearts standing for the
// whole maximum. The HUD's hint layer shows bug life, plant damage and the helper's
// hunger with it. Configuration (language properties of the given path, kept bound):
// "max_hearts", "center_offset" ("x; y") and "image", the heart picture. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "kolta/math/point2.h"
#include "kolta/math/vector2.h"

namespace Fw {
class Graphics;
class Image;
}  // namespace Fw

namespace kolta::fw {
class FwPropertyHolder;
class ImageLoader;
}  // namespace kolta::fw

namespace kolta::verdane {

class HeartProgress {
public:
    // One heart as drawn: its rectangle, and whether it is whole (drawn unscaled).
    struct Heart {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool whole = false;
    };

    // Images come from the loader (the game's resource manager when null), which must
    // outlive the indicator.
    explicit HeartProgress(const std::string& path, fw::ImageLoader* images = nullptr);
    ~HeartProgress();
    HeartProgress(const HeartProgress&) = delete;
    HeartProgress& operator=(const HeartProgress&) = delete;

    void set_max(float max) { max_value_ = max; }
    void set_value(float value) { value_ = value; }
    void set_position(const math::Point2<int>& position) { position_ = position; }
    // Kept within 0 and 1.
    void set_alpha(float alpha);
    // An empty name, or one the loader does not know, leaves no image.
    void set_image(const std::string& name);

    float alpha() const { return alpha_; }
    int max_hearts() const { return max_hearts_; }
    const math::Vector2<int>& center_offset() const { return center_offset_; }
    const std::shared_ptr<Fw::Image>& image() const { return image_; }

    // The hearts draw would draw, left to right.
    std::vector<Heart> hearts() const;
    void draw(Fw::Graphics& g);

private:
    float max_value_ = 0.0f;
    float value_ = 0.0f;
    int max_hearts_ = 0;
    float alpha_ = 1.0f;
    math::Point2<int> position_;
    math::Vector2<int> center_offset_;
    std::shared_ptr<Fw::Image> image_;
    fw::ImageLoader* images_;
    // Its updaters write into the fields above: it goes first.
    std::unique_ptr<fw::FwPropertyHolder> properties_;
};

}  // namespace kolta::verdane
