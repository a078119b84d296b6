#include "fw_game/lw_engine/objects/renderables/text_scene_object_renderable.h"

#include <utility>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/gui/text/text_markup.h"

namespace kolta::fw_game::lw_engine {

TextSceneObjectRenderable::TextSceneObjectRenderable(std::shared_ptr<fw::TextMarkup> text, int32_t deep_level)
    : SceneObjectRenderable(nullptr, deep_level), text_(std::move(text)) {}

TextSceneObjectRenderable::~TextSceneObjectRenderable() = default;

void TextSceneObjectRenderable::update(float dt) {
    SceneObjectRenderable::update(dt);
    if (!dirty_) return;
    dirty_ = false;
    const auto [width, height] = text_ ? text_->get_text_dimensions() : std::pair<int, int>{0, 0};
    if (width <= 0 || height <= 0) {
        set_image(nullptr);
        return;
    }
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(width, height);
    image->ClearBits();
    {
        Fw::Graphics graphics(image.get());
        text_->set_position(0, 0);
        text_->draw(&graphics);
    }
    set_image(std::move(image));
    set_position(requested_position_);
}

void TextSceneObjectRenderable::set_position(math::Point2<float> position) {
    requested_position_ = position;
    const auto [text_width, text_height] = text_ ? text_->get_text_dimensions() : std::pair<int, int>{0, 0};
    const auto offset = [](int32_t align, int box, int text) {
        if (align == 1) return (box - text) / 2;
        if (align == 2) return box - text;
        return 0;
    };
    align_offset_ = {offset(h_align_, box_.width, text_width), offset(v_align_, box_.height, text_height)};
    SceneObjectRenderable::set_position(
        math::Point2<float>{position.x + float(align_offset_.x), position.y + float(align_offset_.y)});
}

bool TextSceneObjectRenderable::hit_test(math::Point2<int> point) {
    return SceneObjectRenderable::hit_test({point.x - align_offset_.x, point.y - align_offset_.y});
}

void TextSceneObjectRenderable::set_h_align(int32_t align) {
    h_align_ = align;
    set_position(requested_position_);
}

void TextSceneObjectRenderable::set_v_align(int32_t align) {
    v_align_ = align;
    set_position(requested_position_);
}

}  // namespace kolta::fw_game::lw_engine
