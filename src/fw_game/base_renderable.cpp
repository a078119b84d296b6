#include "fw_game/base_renderable.h"

#include "fw_game/render_layers.h"

namespace kolta::fw_game {

void BaseRenderable::finish() {
    if (finished_) return;
    finished_ = true;
    on_finished();
}

void BaseRenderable::set_deep_level(int32_t level) {
    if (level == deep_level_) return;
    deep_level_ = level;
    if (owner_) owner_->mark_unsorted();
}

void BaseRenderable::set_visible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    on_visibility_changed();
}

void BaseRenderable::hide() { set_visible(false); }

void BaseRenderable::render(Fw::Graphics& graphics) {
    if (visible_) draw(graphics);
}

}  // namespace kolta::fw_game
