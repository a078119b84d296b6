#include "verdane/farm/interpolator_manager.h"

namespace kolta::verdane {

namespace {

std::shared_ptr<FlightArc::Interpolator> at_rest_interpolator() {
    auto interpolator = std::make_shared<FlightArc::Interpolator>();
    interpolator->set_ra({0.0f, 0.0f});
    interpolator->set_rb({0.0f, 0.0f});
    return interpolator;
}

}  // namespace

FlightArc::FlightArc() : interpolator_(at_rest_interpolator()) {}

FlightArc::FlightArc(const PointF& start, const PointF& end, float duration, float height) : FlightArc() {
    start_ = start;
    end_ = end;
    duration_ = duration;
    height_ = height;
    rebuild();
}

// Copies fly on their own: the interpolator is not shared between them.
FlightArc::FlightArc(const FlightArc& other)
    : interpolator_(std::make_shared<Interpolator>(*other.interpolator_)),
      start_(other.start_),
      end_(other.end_),
      elapsed_(other.elapsed_),
      duration_(other.duration_),
      height_(other.height_) {}

FlightArc& FlightArc::operator=(const FlightArc& other) {
    if (this != &other) *this = FlightArc(other);
    return *this;
}

FlightArc::~FlightArc() = default;

void FlightArc::rebuild() {
    Interpolator fresh;
    fresh.bias = interpolator_->bias;
    fresh.tension = interpolator_->tension;
    fresh.continuity = interpolator_->continuity;
    fresh.set_ra({0.0f, 0.0f});
    fresh.set_rb({0.0f, 0.0f});
    fresh.add_key({start_.x, start_.y}, 0.0f);
    fresh.add_key({(start_.x + end_.x) * 0.5f, (end_.y + start_.y) * 0.5f - height_}, duration_ * 0.5f);
    fresh.add_key({end_.x, end_.y}, duration_);
    *interpolator_ = fresh;
}

void FlightArc::advance(float dt) {
    elapsed_ += dt;
    if (elapsed_ > duration_) elapsed_ = duration_;
}

float FlightArc::progress() const { return duration_ == 0.0f ? 1.0f : elapsed_ / duration_; }

PointF FlightArc::position_at(float t) const {
    math::Vector2<float> v;
    if (interpolator_->tangents_ready()) {
        v = interpolator_->value(t);
    } else {
        Interpolator prepared = *interpolator_;
        v = prepared.value(t);
    }
    return {v.x, v.y};
}

}  // namespace kolta::verdane
