#pragma once
// A garden bed of the farm: a rectangle of the field that carries at most one plant. It
// reads its place, size and look from its configuration node ("position", "dimensions",
// "image_a3d", "veg_name", "zoom", "ridge_offset"), blocks the walk grid with its obstacle
// while installed and draws its animation before the plants and creatures.
#include <functional>
#include <memory>
#include <string>

#include "framework/images/color.h"
#include "kolta/math/vector2.h"
#include "verdane/farm/obstacle.h"
#include "verdane/farm/visual_object.h"

namespace kolta::fw::a3d {
class Animation;
class AnimationRender;
}  // namespace kolta::fw::a3d

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::verdane {

class Farm;
class Vegetation;

// The rectangle holder of a ridge's node: the editor offers it only on the farm that is
// shown, while the game screen or the farm shop is up.
class RidgeRectangleHolder : public fw::RectanglePropertyHolder {
public:
    RidgeRectangleHolder(const std::string& path, const PointI& position, const SizeI& size,
                         const std::string& location);
    bool is_visible() override;

    static void set_current_location(const std::string& location);
    static void set_game_screen_active(bool active);
    static void set_shop_screen_active(bool active);

private:
    std::string location_;
};

class Ridge : public VisualObject {
public:
    // An empty ridge to read a saved one into.
    explicit Ridge(Farm* farm = nullptr);
    // A configured ridge: binds its node at path (when the common database is there).
    Ridge(const PointI& position, const SizeI& size, std::shared_ptr<Obstacle> obstacle, const std::string& path,
          Farm* farm);
    ~Ridge() override;

    // Binds the configuration and hands the farm to the plant on the bed.
    void init_properties(Farm* farm);

    void set_farm(Farm* farm) { farm_ = farm; }
    Farm* farm() const { return farm_; }
    const std::string& path() const { return path_; }
    PointI position() const { return position_; }
    const SizeI& dimensions() const { return dimensions_; }
    SizeI size() const { return dimensions_; }
    // Moves the ridge and its obstacle; the change handler hears it.
    void set_position(const PointI& position);
    // Keeps the centre: half the change in each direction moves the corner. The obstacle is
    // resized where it stands.
    void set_dimensions(const SizeI& size);
    void set_image_a3d(const std::string& path) { image_a3d_ = path; }
    const std::string& image_a3d() const { return image_a3d_; }
    const std::string& veg_name() const { return veg_name_; }
    float zoom() const { return zoom_; }
    const math::Vector2<int>& ridge_offset() const { return ridge_offset_; }
    const Fw::Color& color() const { return color_; }
    void set_color(const Fw::Color& color) { color_ = color; }
    void set_change_handler(std::function<void()> handler) { change_handler_ = std::move(handler); }

    bool installed() const { return installed_; }
    bool is_installed() const { return installed_; }
    void set_installed(bool installed) { installed_ = installed; }

    const std::shared_ptr<Vegetation>& vegetation() const { return vegetation_; }
    void set_vegetation(std::shared_ptr<Vegetation> plant) { vegetation_ = std::move(plant); }
    std::string vegetation_name() const;
    std::string plant_name() const { return vegetation_name(); }
    // Marks the plant's item removed and empties the bed.
    void remove_vegetation();
    void start_day() {}

    const std::shared_ptr<Obstacle>& obstacle() const { return obstacle_; }

    // The animation's "pivot_point" at the render's time; (0, 0) without one.
    math::Vector2<float> pivot_point();
    // Where the plant stands.
    PointI center_position();
    PointF center_position_f();
    // Inside the rectangle and on an opaque pixel of the animation.
    bool contains(const PointI& p);
    // Chooses the animation (a "ridge" decoration of the farm wins over image_a3d) and
    // makes a new render only when it changed.
    void load_animation();
    const std::shared_ptr<fw::a3d::AnimationRender>& render() const { return render_; }

    int depth_key() const override;
    void update(float dt) override;
    void draw(Fw::Graphics& g) override;

    friend io::OStream& operator<<(io::OStream& s, const Ridge& ridge);
    friend io::IStream& operator>>(io::IStream& s, Ridge& ridge);

private:
    std::shared_ptr<fw::a3d::Animation> chosen_animation() const;
    PointF center_f() const;

    Farm* farm_ = nullptr;
    PointI position_;
    SizeI dimensions_;
    std::shared_ptr<Obstacle> obstacle_;
    std::shared_ptr<Vegetation> vegetation_;
    std::string path_;
    bool installed_ = false;
    std::string veg_name_;
    std::string image_a3d_;
    float zoom_ = 1.0f;
    math::Vector2<int> ridge_offset_;
    Fw::Color color_{255, 255, 255, 255};
    std::unique_ptr<RidgeRectangleHolder> holder_;
    std::shared_ptr<fw::a3d::AnimationRender> render_;
    std::function<void()> change_handler_;
    // The animation last chosen and what it was chosen by: the ridge asks every frame, and
    // the answer changes only with the farm's ridge decoration level or the ridge's picture.
    struct Chosen {
        bool valid = false;
        bool by_decoration = false;
        int level = 0;
        unsigned generation = 0;
        std::string location, image;
        std::shared_ptr<fw::a3d::Animation> animation;
    };
    mutable Chosen chosen_;
};

// The saved form: u32 version 1, position, dimensions, installed byte, path, the plant as a
// shared reference, veg_name, the obstacle as a shared reference.
io::OStream& operator<<(io::OStream& s, const Ridge& ridge);
io::IStream& operator>>(io::IStream& s, Ridge& ridge);

}  // namespace kolta::verdane
