#include "verdane/farm/ridge.h"

#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/bouquets/decoration.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_animations.h"
#include "verdane/vegetation/vegetation.h"

namespace kolta::verdane {

namespace {

EditorScreens& screens() {
    static EditorScreens state;
    return state;
}

int truncated(float v) { return static_cast<int>(v); }

}  // namespace

RidgeRectangleHolder::RidgeRectangleHolder(const std::string& path, const PointI& position, const SizeI& size,
                                           const std::string& location)
    : fw::RectanglePropertyHolder(path, position, size, fw::common_property_manager_id), location_(location) {}

bool RidgeRectangleHolder::is_visible() { return screens().offers(location_); }

void RidgeRectangleHolder::set_current_location(const std::string& location) { screens().current_location = location; }
void RidgeRectangleHolder::set_game_screen_active(bool active) { screens().game_screen = active; }
void RidgeRectangleHolder::set_shop_screen_active(bool active) { screens().shop_screen = active; }

Ridge::Ridge(Farm* farm) : farm_(farm) {}

Ridge::Ridge(const PointI& position, const SizeI& size, std::shared_ptr<Obstacle> obstacle, const std::string& path,
             Farm* farm)
    : farm_(farm), position_(position), dimensions_(size), obstacle_(std::move(obstacle)), path_(path) {
    if (obstacle_) {
        obstacle_->set_position(position);
        obstacle_->set_dimensions(size);
    }
    init_properties(farm);
}

Ridge::~Ridge() = default;

void Ridge::init_properties(Farm* farm) {
    farm_ = farm;
    holder_.reset();
    if (!path_.empty() && fw::property_manager(fw::common_property_manager_id)) {
        holder_ = std::make_unique<RidgeRectangleHolder>(path_, position_, dimensions_, farm ? farm->location() : "");
        holder_->dimensions_value("dimensions", dimensions_,
                                  properties::make_property_value_updater<const SizeI&>(
                                      [this](const SizeI& size) { set_dimensions(size); }));
        holder_->value("image_a3d", "",
                       properties::make_property_value_updater<const std::string&>(
                           [this](const std::string& path) { set_image_a3d(path); }));
        holder_->value("veg_name", veg_name_, properties::make_value_updater(&veg_name_));
        holder_->point_value("position", position_,
                             properties::make_property_value_updater<const PointI&>(
                                 [this](const PointI& p) { set_position(p); }));
        holder_->float_value("zoom", 1.0f, properties::make_value_updater(&zoom_));
        holder_->vector_value("ridge_offset", {0, 0}, properties::make_value_updater(&ridge_offset_));
    }
    if (vegetation_) vegetation_->set_farm(farm);
}

void Ridge::set_position(const PointI& position) {
    position_ = position;
    center_position();
    if (obstacle_) obstacle_->set_position(position);
    if (change_handler_) change_handler_();
}

void Ridge::set_dimensions(const SizeI& size) {
    position_.x = position_.x - dimensions_.width / 2 + size.width / 2;
    position_.y = position_.y - dimensions_.height / 2 + size.height / 2;
    dimensions_ = size;
    center_position();
    if (obstacle_) obstacle_->set_dimensions(size);
}

std::string Ridge::vegetation_name() const { return vegetation_ ? vegetation_->name() : std::string(); }

void Ridge::remove_vegetation() {
    if (vegetation_) vegetation_->mark_removed();
    vegetation_.reset();
}

std::shared_ptr<fw::a3d::Animation> Ridge::chosen_animation() const {
    const Decoration* ridge_decoration = nullptr;
    if (farm_) {
        for (const auto& decoration : farm_->decorations()) {
            if (decoration && decoration->name() == "ridge") {
                ridge_decoration = decoration.get();
                break;
            }
        }
    }
    static const std::string kNoLocation;
    const std::string& location = ridge_decoration ? farm_->location() : kNoLocation;
    const int level = ridge_decoration ? ridge_decoration->level() : 0;
    const unsigned generation = farm_animations_generation();
    if (chosen_.valid && chosen_.generation == generation && chosen_.by_decoration == (ridge_decoration != nullptr) &&
        chosen_.level == level && chosen_.location == location && chosen_.image == image_a3d_)
        return chosen_.animation;
    std::shared_ptr<fw::a3d::Animation> animation;
    if (ridge_decoration) {
        const std::string& name = ridge_decoration->name();
        animation = farm_animation("data/game/farms/a3d/" + location + "/decoration/" + name + "/" + name + "_" +
                                   std::to_string(level) + ".a3d");
    } else {
        animation = farm_animation(image_a3d_);
    }
    chosen_ = Chosen{true, ridge_decoration != nullptr, level, generation, location, image_a3d_, animation};
    return animation;
}

void Ridge::load_animation() {
    auto animation = chosen_animation();
    if ((render_ && render_->animation() != animation) || (!render_ && animation)) {
        auto render = std::make_shared<fw::a3d::AnimationRender>();
        render->set_animation(std::move(animation));
        render_ = std::move(render);
    }
    if (render_) render_->set_scale(zoom_);
}

math::Vector2<float> Ridge::pivot_point() {
    if (!render_) load_animation();
    if (!render_ || !render_->animation() || !render_->animation()->has_node("pivot_point")) return {0.0f, 0.0f};
    return render_->animation()->get_object_position("pivot_point", render_->get_time());
}

PointI Ridge::center_position() {
    if (!render_) load_animation();
    const PointI corner{position_.x - ridge_offset_.x, position_.y - ridge_offset_.y};
    if (!render_) return corner;
    const auto pivot = pivot_point();
    return {corner.x + truncated(pivot.x + 0.5f), corner.y + truncated(pivot.y + 0.5f)};
}

PointF Ridge::center_position_f() {
    if (!render_) load_animation();
    return center_f();
}

PointF Ridge::center_f() const {
    PointF corner{static_cast<float>(position_.x - ridge_offset_.x), static_cast<float>(position_.y - ridge_offset_.y)};
    if (!render_ || !render_->animation() || !render_->animation()->has_node("pivot_point")) return corner;
    const auto pivot = render_->animation()->get_object_position("pivot_point", render_->get_time());
    return {corner.x + pivot.x, corner.y + pivot.y};
}

bool Ridge::contains(const PointI& p) {
    if (p.x < position_.x || p.x >= position_.x + dimensions_.width || p.y < position_.y ||
        p.y >= position_.y + dimensions_.height) {
        return false;
    }
    // A ridge that has not been updated yet (one for sale, as the purchase screen opens)
    // is hit by its picture all the same.
    if (!render_) load_animation();
    if (!render_) return false;
    // Where draw places the picture, whether or not it has been drawn yet.
    const math::Point2<std::int32_t> local{p.x - (position_.x - ridge_offset_.x), p.y - (position_.y - ridge_offset_.y)};
    return (render_->get_pixel(local) >> 24) != 0;
}

int Ridge::depth_key() const {
    const float cy = center_f().y;
    return truncated(cy + 0.5f - static_cast<float>(dimensions_.height / 2) - 1.0f) - 10000;
}

void Ridge::update(float dt) {
    cache_depth();
    load_animation();
    if (render_) render_->update(dt);
}

void Ridge::draw(Fw::Graphics& g) {
    if (!render_) return;
    render_->set_color(color_);
    render_->set_position(static_cast<float>(position_.x - ridge_offset_.x),
                          static_cast<float>(position_.y - ridge_offset_.y));
    render_->render(g);
}

io::OStream& operator<<(io::OStream& s, const Ridge& ridge) {
    s << std::uint32_t(1) << ridge.position_ << ridge.dimensions_;
    io::write_byte(s, ridge.installed_);
    io::write_string(s, ridge.path_);
    s << ridge.vegetation_;
    io::write_string(s, ridge.veg_name_);
    s << ridge.obstacle_;
    return s;
}

io::IStream& operator>>(io::IStream& s, Ridge& ridge) {
    std::uint32_t version = 0;
    s >> version >> ridge.position_ >> ridge.dimensions_;
    io::read_byte(s, ridge.installed_);
    io::read_string(s, ridge.path_);
    s >> ridge.vegetation_;
    io::read_string(s, ridge.veg_name_);
    s >> ridge.obstacle_;
    return s;
}

}  // namespace kolta::verdane
