#pragma once
// The falling drops of a location's rain, set up at "root/rain/<location>/rain". Started,
// it adds drops at a rate that grows every frame until "count_drops" fall, recycling each
// that falls out of the area; stopped, a growing share of the drops that fall out go,
// until none is left. "can_pour" lets the rain water thirsty plants.
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "framework/images/color.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"

namespace Fw {
class Graphics;
class Image;
}  // namespace Fw

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::verdane {

class Rain {
public:
    struct Settings {
        int count_drops = 0;
        float angle = 0.0f;
        float accel_speed = 30.0f;
        int max_alpha = 255;
        int min_alpha = 255;
        Fw::Color color_drops{255, 255, 255, 255};
        int max_speed = 1;
        int min_speed = 1;
        math::Point2<int> position;
        math::Dimensions2<int> dimensions;
        std::string folder_name = "data/game";
        std::string imgs_names = "rain_drop";
        float drops_dim_width = 0.0f;
        float drops_dim_height = 0.0f;
        float min_scale = 0.6f;
        float max_scale = 1.0f;
        bool can_pour = false;
    };

    struct Drop {
        float x = 0.0f;
        float y = 0.0f;
        float scale_x = 0.0f;
        float scale_y = 0.0f;
        int speed = 0;
        float angle = 0.0f;
        Fw::Image* image = nullptr;
        Fw::Color color;
    };

    // Reads the settings at path of the common database (the defaults without one).
    explicit Rain(const std::string& path);
    ~Rain();

    const std::string& path() const { return path_; }
    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }
    // Drop images by name; the default asks the media manager for "<folder>/<name>".
    void set_image_source(std::function<std::shared_ptr<Fw::Image>(const std::string&)> source);

    void start() { starting_ = true; }
    void stop() { stopping_ = true; }
    // The start of a day: stopping, no drops, the stop ramp ended.
    void reset();
    void clear() { reset(); }
    void update(float dt);
    void draw(Fw::Graphics& g);

    bool can_pour() const { return settings_.can_pour; }
    bool has_drops() const { return !drops_.empty(); }
    int drops_count() const { return static_cast<int>(drops_.size()); }
    const std::list<Drop>& drops() const { return drops_; }
    bool starting() const { return starting_; }
    bool stopping() const { return stopping_; }
    // Drops are still coming: started and not stopped.
    bool producing() const { return starting_ && !stopping_; }
    float ramp() const { return ramp_; }

private:
    void add_drop();
    // Speed, angle, colour and scale of a new or recycled drop.
    void draw_drop(Drop& drop);
    Fw::Image* random_drop_image();

    std::string path_;
    Settings settings_;
    std::shared_ptr<fw::FwPropertyHolder> properties_;
    std::list<Drop> drops_;
    float ramp_ = 0.0f;
    bool starting_ = false;
    bool stopping_ = false;
    std::function<std::shared_ptr<Fw::Image>(const std::string&)> image_source_;
    std::vector<std::shared_ptr<Fw::Image>> images_;
};

// The game's weather factors per weather kind (0 normal, 1 sun, 2 rain), bound to
// "root/common/whether/<kind>" ("bug_arrive", "hungry", "product", each 1.0 by default).
class WeatherCoefficients {
public:
    WeatherCoefficients();
    ~WeatherCoefficients();

    // "bug_arrive", "hungry" or "product"; any other name throws "Unknown whether k type".
    std::vector<float>& table(const std::string& name);
    // A kind outside 0..2 throws std::out_of_range.
    float product(int kind) const { return product_.at(kind); }
    float hungry(int kind) const { return hungry_.at(kind); }
    float bug_arrive(int kind) const { return bug_arrive_.at(kind); }
    // The factors as the plants and products take them: 1 for a kind outside the table.
    float product_factor(int kind) const { return factor_or_one(product_, kind); }
    float hungry_factor(int kind) const { return factor_or_one(hungry_, kind); }

private:
    static float factor_or_one(const std::vector<float>& table, int kind) {
        return kind >= 0 && static_cast<std::size_t>(kind) < table.size() ? table[static_cast<std::size_t>(kind)] : 1.0f;
    }

    std::vector<float> product_ = std::vector<float>(3, 1.0f);
    std::vector<float> hungry_ = std::vector<float>(3, 1.0f);
    std::vector<float> bug_arrive_ = std::vector<float>(3, 1.0f);
    std::vector<std::shared_ptr<fw::FwPropertyHolder>> holders_;
};

}  // namespace kolta::verdane
