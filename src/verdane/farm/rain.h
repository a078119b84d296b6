#pragma once
// The falling drops of a location's rain. Started, it lets a drop fall every
// drop_period seconds; stopped, it makes no more while those falling finish.
#include <string>
#include <vector>

namespace kolta::verdane {

class Rain {
public:
    static constexpr float drop_period = 0.05f;
    static constexpr float fall_time = 1.0f;

    explicit Rain(const std::string& path) : path_(path) {}

    const std::string& path() const { return path_; }
    void start() { producing_ = true; }
    void stop() { producing_ = false; }
    // Stops and removes every drop at once.
    void clear();
    void update(float dt);
    bool producing() const { return producing_; }
    int drops_count() const { return static_cast<int>(drops_.size()); }

private:
    std::string path_;
    bool producing_ = false;
    float since_drop_ = drop_period;
    std::vector<float> drops_;  // time left to fall
};

}  // namespace kolta::verdane
