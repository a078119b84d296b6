#include "verdane/farm/rain.h"

#include <algorithm>
#include <stdexcept>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "framework/transform.h"
#include "kolta/exception.h"
#include "kolta/fw_helpers/rand.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "resources/fw_media.h"

namespace kolta::verdane {

namespace {

int rounded_int(float v) { return static_cast<int>(v + 0.5f); }

}  // namespace

Rain::Rain(const std::string& path) : path_(path) {
    if (path.empty() || !fw::property_manager(fw::common_property_manager_id)) return;
    properties_ = std::make_shared<fw::FwPropertyHolder>(path, fw::common_property_manager_id);
    auto& p = *properties_;
    Settings& s = settings_;
    using properties::make_value_updater;
    p.int_value("count_drops", s.count_drops, make_value_updater(&s.count_drops));
    p.float_value("angle", s.angle, make_value_updater(&s.angle));
    p.float_value("accel_speed", s.accel_speed, make_value_updater(&s.accel_speed));
    p.int_value("max_alpha", s.max_alpha, make_value_updater(&s.max_alpha));
    p.int_value("min_alpha", s.min_alpha, make_value_updater(&s.min_alpha));
    p.color_value("color_drops", s.color_drops, make_value_updater(&s.color_drops));
    p.int_value("max_speed", s.max_speed, make_value_updater(&s.max_speed));
    p.int_value("min_speed", s.min_speed, make_value_updater(&s.min_speed));
    p.point_value("position", s.position, make_value_updater(&s.position));
    p.dimensions_value("dimensions", s.dimensions, make_value_updater(&s.dimensions));
    p.value("folder_name", s.folder_name, make_value_updater(&s.folder_name));
    p.value("imgs_names", s.imgs_names, make_value_updater(&s.imgs_names));
    p.float_value("drops_dim_width", s.drops_dim_width, make_value_updater(&s.drops_dim_width));
    p.float_value("drops_dim_height", s.drops_dim_height, make_value_updater(&s.drops_dim_height));
    p.float_value("min_scale", s.min_scale, make_value_updater(&s.min_scale));
    p.float_value("max_scale", s.max_scale, make_value_updater(&s.max_scale));
    p.bool_value("can_pour", s.can_pour, make_value_updater(&s.can_pour));
}

Rain::~Rain() = default;

void Rain::set_image_source(std::function<std::shared_ptr<Fw::Image>(const std::string&)> source) {
    image_source_ = std::move(source);
    images_.clear();
}

Fw::Image* Rain::random_drop_image() {
    if (images_.empty()) {
        for (const std::string& name : split_semicolon_list(settings_.imgs_names)) {
            const std::string file = settings_.folder_name + "/" + name;
            auto image = image_source_ ? image_source_(file) : Fw::load_shared_image(file);
            if (image) images_.push_back(std::move(image));
        }
    }
    if (images_.empty()) return nullptr;
    return images_[static_cast<std::size_t>(Fw::Rand()) % images_.size()].get();
}

void Rain::draw_drop(Drop& drop) {
    Settings& s = settings_;
    // A top speed of 0 would divide the alpha by zero, and bounds the wrong way round
    // would draw from an empty range: both are mended before the speed is drawn.
    if (s.max_speed == 0) s.max_speed = 1;
    drop.angle = s.angle;
    drop.speed = random_int_between(std::min(s.min_speed, s.max_speed), std::max(s.min_speed, s.max_speed));
    drop.color = s.color_drops;
    const float share = static_cast<float>(drop.speed) / static_cast<float>(s.max_speed);
    drop.color.mAlpha = std::max(s.min_alpha, rounded_int(static_cast<float>(s.max_alpha) * share));
    const float scale = random_between(s.min_scale, s.max_scale);
    drop.scale_x = s.drops_dim_width * scale;
    drop.scale_y = s.drops_dim_height * scale;
}

void Rain::add_drop() {
    const Settings& s = settings_;
    Drop drop;
    drop.x = random_between(static_cast<float>(s.position.x), static_cast<float>(s.dimensions.width));
    drop.y = -random_between(static_cast<float>(s.position.y), static_cast<float>(s.dimensions.height));
    draw_drop(drop);
    drop.image = random_drop_image();
    drops_.push_back(drop);
}

void Rain::update(float dt) {
    const Settings& s = settings_;
    if (starting_) {
        ramp_ += s.accel_speed;
        const int k = static_cast<int>(ramp_ * dt + 0.5f);
        for (int i = 0; i < k; ++i) {
            if (drops_count() >= s.count_drops) {
                starting_ = false;
                ramp_ = 0.0f;
                break;
            }
            add_drop();
        }
    }
    int leaving = 0;
    if (stopping_) {
        if (drops_.empty()) {
            stopping_ = false;
            ramp_ = 0.0f;
        }
        ramp_ += s.accel_speed;
        leaving = static_cast<int>(dt * ramp_ + 0.5f);
    }
    if (!random_drop_image()) return;
    const float width = static_cast<float>(s.dimensions.width);
    for (auto it = drops_.begin(); it != drops_.end();) {
        Drop& drop = *it;
        const float d = static_cast<float>(drop.speed) * dt;
        drop.y += d;
        drop.x += d * drop.angle;
        if (drop.x > width) drop.x = 0.0f;
        if (drop.x < 0.0f) drop.x = width;
        if (drop.y > static_cast<float>(s.dimensions.height)) {
            if (leaving > 0) {
                --leaving;
                it = drops_.erase(it);
                continue;
            }
            drop.x = random_between(static_cast<float>(s.position.x), width);
            drop.y = 0.0f;
            draw_drop(drop);
        }
        ++it;
    }
}

void Rain::reset() {
    stopping_ = true;
    drops_.clear();
    update(0.0f);
}

void Rain::draw(Fw::Graphics& g) {
    for (const Drop& drop : drops_) {
        Fw::Transform transform;
        transform.Scale(drop.scale_x, drop.scale_y);
        transform.RotateRad(drop.angle * 0.785f);
        const Fw::Color colour = g.GetColor();
        const bool colourise = g.GetColorizeImages();
        g.SetColorizeImages(true);
        g.SetColor(drop.color);
        if (drop.image) g.DrawImageWithTransformF(drop.image, transform, drop.x, drop.y);
        g.SetColor(colour);
        g.SetColorizeImages(colourise);
    }
}

WeatherCoefficients::WeatherCoefficients() {
    if (!fw::property_manager(fw::common_property_manager_id)) return;
    const char* const kinds[] = {"normal", "sun", "rain"};
    for (int kind = 0; kind < 3; ++kind) {
        auto holder = std::make_shared<fw::FwPropertyHolder>(std::string("root/common/whether/") + kinds[kind],
                                                             fw::common_property_manager_id);
        holder->float_value("bug_arrive", 1.0f, properties::make_value_updater(&bug_arrive_[kind]));
        holder->float_value("hungry", 1.0f, properties::make_value_updater(&hungry_[kind]));
        holder->float_value("product", 1.0f, properties::make_value_updater(&product_[kind]));
        holders_.push_back(std::move(holder));
    }
}

WeatherCoefficients::~WeatherCoefficients() = default;

std::vector<float>& WeatherCoefficients::table(const std::string& name) {
    if (name == "bug_arrive") return bug_arrive_;
    if (name == "hungry") return hungry_;
    if (name == "product") return product_;
    throw std::runtime_error("Unknown whether k type");
}

}  // namespace kolta::verdane
