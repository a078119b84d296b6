#include "fw_game/lw_engine/objects/renderables/scene_object_controllers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "kolta/fw_helpers/rand.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"

namespace kolta::fw_game::lw_engine {

namespace {

constexpr float pi = 3.14159265358979f;

bool parse_two_ints(const std::string& text, int& a, int& b) {
    const char* p = text.c_str();
    char* end = nullptr;
    const long first = std::strtol(p, &end, 10);
    if (end == p) return false;
    p = end;
    while (*p == ' ' || *p == '\t' || *p == ';') ++p;
    const long second = std::strtol(p, &end, 10);
    if (end == p) return false;
    a = int(first);
    b = int(second);
    return true;
}

}  // namespace

float read_wave_number(const std::string& text) {
    if (text.find(';') == std::string::npos) return float(std::atof(text.c_str()));
    int a = 0, b = 0;
    if (!parse_two_ints(text, a, b)) return 0;
    if (b <= a) return float(a);
    return float(a) + float(b - a) * (float(Fw::Rand() % 101) / 100.0f);
}

RenderableSceneObjectWaveController::RenderableSceneObjectWaveController(std::string wave_name)
    : wave_name_(std::move(wave_name)), alive_(std::make_shared<RenderableSceneObjectWaveController*>(this)) {}

RenderableSceneObjectWaveController::~RenderableSceneObjectWaveController() = default;

void RenderableSceneObjectWaveController::start() {
    const std::string manager = owner() ? owner()->manager_id() : std::string();
    holder_ = make_scene_holder("root/scenes/" + manager + "/waves/" + wave_name_, manager);
    if (holder_) {
        std::weak_ptr<RenderableSceneObjectWaveController*> alive = alive_;
        auto bind = [alive](void (*apply)(RenderableSceneObjectWaveController&, const std::string&)) {
            return properties::make_property_value_updater<const std::string&>([alive, apply](const std::string& v) {
                if (auto self = alive.lock()) apply(**self, v);
            });
        };
        holder_->value("amplitude", "0", bind([](RenderableSceneObjectWaveController& c, const std::string& v) {
            c.amplitude_ = read_wave_number(v);
        }));
        holder_->value("shift", "0", bind([](RenderableSceneObjectWaveController& c, const std::string& v) {
            c.shift_ = read_wave_number(v);
        }));
        holder_->value("avail_on", "", bind([](RenderableSceneObjectWaveController& c, const std::string& v) {
            c.set_avail_on(v);
        }));
        holder_->float_value("speed_k", 1.0f, properties::make_value_updater(&speed_k_));
        register_choice_list(holder_->path(), "avail_on", "x; y; xy; scale; alpha; angle");
    }
    time_ = 0;
    last_value_ = std::sin(shift_) * amplitude_;
}

void RenderableSceneObjectWaveController::set_avail_on(const std::string& text) {
    on_x_ = text == "x" || text == "xy";
    on_y_ = text == "y" || text == "xy";
    on_scale_ = text == "scale";
    on_alpha_ = text == "alpha";
    on_angle_ = text == "angle";
}

void RenderableSceneObjectWaveController::update(float dt) {
    time_ += speed_k_ * dt;
    const float value = std::sin(time_ + shift_) * amplitude_;
    apply(value - last_value_);
    last_value_ = value;
}

void RenderableSceneObjectWaveController::apply(float delta) {
    RenderableSceneObject* object = owner();
    if (!object) return;
    if (on_x_ || on_y_) {
        auto at = object->float_position();
        if (on_x_) at.x += delta;
        if (on_y_) at.y += delta;
        object->set_position(at);
    }
    if (on_scale_) {
        object->set_scale(object->scale() + delta);
        const auto centre = object->rotation_center();
        auto at = object->float_position();
        object->set_position(math::Point2<float>{at.x - delta * centre.x, at.y - delta * centre.y});
    }
    if (on_alpha_) object->set_alpha(object->alpha() + delta);
    if (on_angle_) object->set_angle(object->angle() + delta / 180.0f * pi, object->rotation_center());
}

RenderableSceneObjectFadeController::RenderableSceneObjectFadeController(float from_alpha, float to_alpha,
                                                                         float fade_time)
    : from_alpha_(from_alpha), alpha_(from_alpha), to_alpha_(to_alpha), fade_time_(fade_time) {}

void RenderableSceneObjectFadeController::start() {
    from_alpha_ = std::clamp(from_alpha_, 0.0f, 1.0f);
    to_alpha_ = std::clamp(to_alpha_, 0.0f, 1.0f);
    alpha_ = from_alpha_;
    if (owner() && owner()->renderable()) owner()->renderable()->set_alpha(alpha_);
    if (to_alpha_ == from_alpha_ || fade_time_ <= 0) complete();
}

void RenderableSceneObjectFadeController::update(float dt) {
    if (done_) return;
    const float step = dt / fade_time_;
    if (to_alpha_ > from_alpha_) {
        alpha_ = std::min(alpha_ + step, to_alpha_);
    } else {
        alpha_ = std::max(alpha_ - step, to_alpha_);
    }
    if (owner() && owner()->renderable()) owner()->renderable()->set_alpha(alpha_);
    if (alpha_ == to_alpha_) complete();
}

void RenderableSceneObjectFadeController::complete() {
    if (done_) return;
    done_ = true;
    finish();
    if (on_done_) {
        // The callback may drop the last owner of this controller.
        auto callback = on_done_;
        callback();
    }
}

}  // namespace kolta::fw_game::lw_engine
