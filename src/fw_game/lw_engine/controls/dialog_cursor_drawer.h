#pragma once
// The cursor shown while a scene dialog's page can be skipped: the picture
// "cursors/skip_dialog_page", or, when there is none, the 3-D animation of that name,
// with the skin text "root/dialog/@skip_page_cursor_text" beside it. Offsets, font and
// colour come from "root/gui/dialog/skip_page_cursor". Drawn by the application in
// place of framework cursor 12. Main thread only.
#include <memory>

#include "framework/render/d3d_screen_image.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/math/vector2.h"

namespace Fw {
class Image;
}
namespace kolta::fw::a3d {
class AnimationRender;
}
namespace kolta::fw_game::gui {
class DialogResources;
}

namespace kolta::fw_game::lw_engine {

class DialogCursorDrawer : public Fw::BaseCursorDrawer {
public:
    explicit DialogCursorDrawer(gui::DialogResources& resources);
    ~DialogCursorDrawer() override;

    void update(float elapsed_seconds) override;
    void draw(Fw::Graphics* g, int x, int y) override;

    const std::shared_ptr<Fw::Image>& image() const { return image_; }
    const std::shared_ptr<fw::a3d::AnimationRender>& animation_render() const { return animation_render_; }
    const fw::TextSpot& text() const { return text_; }
    math::Vector2<int> cursor_offset() const { return cursor_offset_; }
    math::Vector2<int> text_offset() const { return text_offset_; }

private:
    std::shared_ptr<Fw::Image> image_;
    std::shared_ptr<fw::a3d::AnimationRender> animation_render_;
    fw::TextSpot text_;
    math::Vector2<int> cursor_offset_{0, 0};
    math::Vector2<int> text_offset_{0, 0};
};

}  // namespace kolta::fw_game::lw_engine
