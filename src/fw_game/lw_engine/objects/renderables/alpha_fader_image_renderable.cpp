#include "fw_game/lw_engine/objects/renderables/alpha_fader_image_renderable.h"

#include <algorithm>

namespace kolta::fw_game::lw_engine {

AlphaFaderImageRenderable::AlphaFaderImageRenderable(std::shared_ptr<Fw::MemoryImage> image, int deep_level,
                                                     float start_alpha, float end_alpha, float duration,
                                                     bool finish_when_done)
    : ImageRenderable(std::move(image), deep_level),
      start_(std::clamp(start_alpha, 0.0f, 1.0f)),
      end_(std::clamp(end_alpha, 0.0f, 1.0f)),
      duration_(duration),
      time_left_(duration),
      finish_when_done_(finish_when_done) {}

void AlphaFaderImageRenderable::update(float dt) {
    time_left_ -= dt;
    if (time_left_ > 0) {
        set_alpha(start_ + (1.0f - time_left_ / duration_) * (end_ - start_));
        return;
    }
    set_alpha(end_);
    if (!finish_when_done_) return;
    // Updated again after its end, the fader must not report a second time.
    if (!called_) {
        called_ = true;
        if (on_finished_) {
            auto callback = on_finished_;
            callback();
        }
    }
    finish();
}

}  // namespace kolta::fw_game::lw_engine
