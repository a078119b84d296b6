#pragma once
// A one-shot fade of a picture: the image's alpha moves in a straight line from a start
// to an end value over a time, then stays at the end or finishes the renderable, calling
// its callback once. Main thread only.
#include <functional>
#include <memory>

#include "fw_game/image_renderable.h"

namespace kolta::fw_game::lw_engine {

class AlphaFaderImageRenderable : public ImageRenderable {
public:
    // Start and end are clamped to 0..1; the image's alpha is untouched until the first update.
    AlphaFaderImageRenderable(std::shared_ptr<Fw::MemoryImage> image, int deep_level, float start_alpha,
                              float end_alpha, float duration, bool finish_when_done);

    void set_on_finished(std::function<void()> callback) { on_finished_ = std::move(callback); }
    void update(float dt) override;

    float start_alpha() const { return start_; }
    float end_alpha() const { return end_; }
    float duration() const { return duration_; }
    float time_left() const { return time_left_; }

private:
    float start_;
    float end_;
    float duration_;
    float time_left_;
    bool finish_when_done_;
    bool called_ = false;
    std::function<void()> on_finished_;
};

}  // namespace kolta::fw_game::lw_engine
