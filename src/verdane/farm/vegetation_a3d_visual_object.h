#pragma once
// A linked part of a plant: an extra animation of one state of a kind (a layer in front
// of or behind the plant) drawn as a visual object of its own, so that it sorts in depth
// apart from the plant: at the plant's key plus its "draw_priority". It stands at the
// plant's place plus its "offset", at the plant's zoom, tinted like the plant when thirsty.
#include <memory>
#include <string>

#include "framework/images/color.h"
#include "kolta/math/point2.h"
#include "kolta/math/vector2.h"
#include "verdane/farm/visual_object.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::fw::a3d {
class AnimationRender;
}

namespace kolta::verdane {

class Vegetation;

class VegetationA3dVisualObject : public VisualObject {
public:
    // The location is not used: the part's animation is shared by every location.
    VegetationA3dVisualObject(const std::string& animation_path, const std::string& location,
                              const std::string& property_path, int number, Vegetation* plant);
    ~VegetationA3dVisualObject() override;

    int depth_key() const override;
    void update(float dt) override;
    void draw(Fw::Graphics& g) override;

    // Kept for the callers; only the colour shows.
    void set_position(const math::Point2<int>& p) { position_ = p; }
    void set_scale(float scale) { scale_ = scale; }
    void set_color(const Fw::Color& colour) { color_ = colour; }
    const Fw::Color& color() const { return color_; }
    const math::Vector2<int>& offset() const { return offset_; }
    int draw_priority() const { return draw_priority_; }
    const std::shared_ptr<fw::a3d::AnimationRender>& render() const { return render_; }
    int number() const { return number_; }

private:
    void init_properties();

    std::shared_ptr<fw::a3d::AnimationRender> render_;
    math::Point2<int> position_;
    math::Vector2<int> offset_;
    int draw_priority_ = 0;
    float scale_ = 1.0f;
    Fw::Color color_{255, 255, 255, 255};
    int number_ = 0;
    std::unique_ptr<fw::FwPropertyHolder> holder_;
    Vegetation* plant_ = nullptr;
};

}  // namespace kolta::verdane
