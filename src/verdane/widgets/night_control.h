#pragma once
// The night overlay over the field: it darkens as the day's time runs out.
namespace kolta::verdane {

class Farm;

class NightControl {
public:
    explicit NightControl(Farm* farm) : farm_(farm) {}
    virtual ~NightControl() = default;
    virtual void set_time_left(float seconds) { time_left_ = seconds; }
    float time_left() const { return time_left_; }

private:
    Farm* farm_;
    float time_left_ = 0.0f;
};

}  // namespace kolta::verdane
