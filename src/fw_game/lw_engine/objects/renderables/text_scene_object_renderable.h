#pragma once
// What the scene's texts and the scripts' texts draw: a markup text laid out into an
// image, placed in a text box by its alignments. Main thread only.
#include <cstdint>
#include <memory>

#include "fw_game/lw_engine/objects/renderables/scene_object_renderables.h"

namespace kolta::fw {
class TextMarkup;
}

namespace kolta::fw_game::lw_engine {

// A markup text laid out into an image when it changed, placed inside a text box by
// its alignments; its size is the box's.
class TextSceneObjectRenderable : public SceneObjectRenderable {
public:
    TextSceneObjectRenderable(std::shared_ptr<fw::TextMarkup> text, int32_t deep_level);
    ~TextSceneObjectRenderable() override;

    // Renders the text again when it was marked dirty.
    void update(float dt) override;
    using SceneObjectRenderable::set_position;
    void set_position(math::Point2<float> position) override;
    math::Point2<float> float_position() const override { return requested_position_; }
    math::Dimensions2<int> dimensions() override { return box_; }
    bool hit_test(math::Point2<int> point) override;

    // Every change of text, font, colour or width calls this.
    void mark_dirty() { dirty_ = true; }
    bool dirty() const { return dirty_; }
    // 0 left, 1 centre, 2 right; 0 top, 1 centre, 2 bottom.
    void set_h_align(int32_t align);
    void set_v_align(int32_t align);
    void set_box(math::Dimensions2<int> box) { box_ = box; }
    int32_t h_align() const { return h_align_; }
    int32_t v_align() const { return v_align_; }
    math::Point2<int> align_offset() const { return align_offset_; }
    const std::shared_ptr<fw::TextMarkup>& text() const { return text_; }

private:
    std::shared_ptr<fw::TextMarkup> text_;
    bool dirty_ = false;
    math::Dimensions2<int> box_{0, 0};
    int32_t h_align_ = 0;
    int32_t v_align_ = 0;
    math::Point2<float> requested_position_{0, 0};
    math::Point2<int> align_offset_{0, 0};
};

}  // namespace kolta::fw_game::lw_engine
