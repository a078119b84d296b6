#pragma once
// The star-sky mini game's pictures: a star, a delayed-load picture whose id and position
// are the star's properties, and the line between two stars, stamped pixel by pixel from
// the first centre towards the second. A new line grows to its full length over its
// appear time, and its colour can fade to another colour. Main thread only.
#include <memory>
#include <string>

#include "framework/images/color.h"
#include "fw_game/base_renderable.h"
#include "fw_game/lw_engine/controls/delay_load_image_renderables.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::fw_game::lw_engine {

class StarSkyStarImageRenderable : public DelayLoadImageRenderable {
public:
    // Binds the star's "image_id" and "position"; the holder must outlive the binding.
    StarSkyStarImageRenderable(const std::weak_ptr<fw::FwPropertyHolder>& star,
                               const std::shared_ptr<SceneResourcesObject>& resources, int deep_level);

    std::string image_id() const override { return image_id_; }
    // Drops the picture: the next update loads the new one.
    void set_image_id(const std::string& id);
    void set_position_point(const math::Point2<int>& position) { set_position(position); }

private:
    std::string image_id_;
};

// A star of the sky: its name (the picture's path in the star folder, without extension)
// and its rectangle; lines join the centres of two stars.
class StarSkyStar {
public:
    StarSkyStar() = default;
    explicit StarSkyStar(std::string name) : name_(std::move(name)) {}
    virtual ~StarSkyStar() = default;
    virtual math::Point2<int> star_position() const { return position_; }
    virtual math::Dimensions2<int> star_dimensions() const { return dimensions_; }

    const std::string& name() const { return name_; }
    void set_position(const math::Point2<int>& position) { position_ = position; }
    void set_dimensions(const math::Dimensions2<int>& dimensions) { dimensions_ = dimensions; }
    // The rectangle's centre, with whole-pixel halves.
    math::Point2<int> center() const {
        const auto at = star_position();
        const auto size = star_dimensions();
        return {at.x + size.width / 2, at.y + size.height / 2};
    }

private:
    std::string name_;
    math::Point2<int> position_{0, 0};
    math::Dimensions2<int> dimensions_{10, 10};
};

class StarSkyStarConnectionRenderable : public BaseRenderable {
public:
    StarSkyStarConnectionRenderable(std::shared_ptr<SceneResourcesObject> resources, std::string line_image_id,
                                    std::weak_ptr<StarSkyStar> first, std::weak_ptr<StarSkyStar> second,
                                    float appear_time);

    void update(float dt) override;
    void draw(Fw::Graphics& graphics) override;

    // At once; a running change goes on between two equal colours until its time is up.
    void set_color(const Fw::Color& color);
    // Nothing when the colour is the current one.
    void change_color(const Fw::Color& color, float time);
    bool is_changing_color() const { return color_change_time_ > 0; }
    const Fw::Color& color() const { return color_; }
    // The colour stamped now, part way through a running change.
    Fw::Color current_stamp_color() const;
    bool has_line_image() const { return line_image_ != nullptr; }
    // The dot picture when the caller already holds it; the id is then not looked up.
    void set_line_image(std::shared_ptr<Fw::MemoryImage> image) { line_image_ = std::move(image); }

private:
    std::shared_ptr<SceneResourcesObject> resources_;
    std::string line_image_id_;
    std::shared_ptr<Fw::MemoryImage> line_image_;
    std::weak_ptr<StarSkyStar> first_;
    std::weak_ptr<StarSkyStar> second_;
    float appear_time_;
    float appear_time_left_;
    Fw::Color color_{255, 255, 255, 255};
    Fw::Color target_color_{255, 255, 255, 255};
    float color_change_time_ = 0;
    float color_change_time_left_ = 0;
};

}  // namespace kolta::fw_game::lw_engine
