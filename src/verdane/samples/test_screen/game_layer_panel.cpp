#include "verdane/samples/test_screen/game_layer_panel.h"

#include <algorithm>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "framework/images/memory_image.h"
#include "fw_game/base_renderable.h"
#include "fw_game/controllers.h"
#include "fw_game/image_effects.h"
#include "fw_game/render_layers.h"
#include "kolta/fw/animation_data.h"
#include "kolta/log_channels.h"
#include "resources/app.h"

namespace kolta::verdane {
namespace {

using namespace game_layer_panel;
using fw_game::BaseRenderable;

class BoxRenderable final : public BaseRenderable {
public:
    BoxRenderable(Fw::Rect rect, uint32_t color) : rect_(rect), color_(color) {}
    void draw(Fw::Graphics& g) override {
        g.SetColor(Fw::Color(color_));
        g.FillRect(rect_);
    }

private:
    Fw::Rect rect_;
    uint32_t color_;
};

// An image drawn with its top-left corner at a position, stretched to a size when one is given.
class PictureRenderable final : public BaseRenderable {
public:
    PictureRenderable(std::shared_ptr<Fw::Image> image, float x, float y, int width = 0, int height = 0)
        : image_(std::move(image)), x_(x), y_(y), width_(width), height_(height) {}
    void move_to(float x, float y) {
        x_ = x;
        y_ = y;
    }
    void draw(Fw::Graphics& g) override {
        if (!image_) return;
        if (width_ > 0)
            g.DrawImageStretched(image_.get(), int(x_), int(y_), width_, height_);
        else
            g.DrawImage(image_.get(), int(x_), int(y_));
    }

private:
    std::shared_ptr<Fw::Image> image_;
    float x_, y_;
    int width_, height_;
};

// Plays the frames of an image ten times a second, each shifted into its frame box.
class FrameAnimationRenderable final : public BaseRenderable {
public:
    FrameAnimationRenderable(std::shared_ptr<Fw::Image> image, std::shared_ptr<fw::AnimationData> frames, int x, int y)
        : image_(std::move(image)), frames_(std::move(frames)), x_(x), y_(y) {}
    void update(float elapsed_seconds) override { time_ += elapsed_seconds; }
    void draw(Fw::Graphics& g) override {
        const int32_t count = frames_->frame_count();
        if (!image_ || count == 0) return;
        const fw::AnimationFrame& frame = frames_->frame(int32_t(time_ * 10) % count);
        g.DrawImage(image_.get(), x_ + frame.offset_x, y_ + frame.offset_y,
                    Fw::Rect{frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top});
    }

private:
    std::shared_ptr<Fw::Image> image_;
    std::shared_ptr<fw::AnimationData> frames_;
    int x_, y_;
    float time_ = 0;
};

class GameLayerPanel final : public TestPanel {
public:
    explicit GameLayerPanel(const GameLayerPanelImages& images) {
        // Deep levels 3, 1, 3 in this order: the level-1 box goes under both others.
        const uint32_t colors[] = {0xFFD04040u, 0xFF40C060u, 0xFF4070E0u};
        const int levels[] = {3, 1, 3};
        for (int i = 0; i < 3; ++i) {
            auto box = std::make_shared<BoxRenderable>(
                Fw::Rect{kBoxesX + i * kBoxStep, kBoxesY + i * kBoxStep / 2, kBoxWidth, kBoxHeight}, colors[i]);
            box->set_deep_level(levels[i]);
            add(box, 0);
        }
        if (auto* arrow = dynamic_cast<Fw::MemoryImage*>(images.arrow.get())) {
            math::Point2<int32_t> offset{0, 0};
            auto contour = fw_game::make_contour(*arrow, Fw::Color(kContourColor), fw_game::contour_outside, 1,
                                                 kContourDepth, false, &offset);
            add(std::make_shared<PictureRenderable>(contour, float(kArrowX + offset.x), float(kArrowY + offset.y)), 1);
            add(std::make_shared<PictureRenderable>(images.arrow, float(kArrowX), float(kArrowY)), 1);
            add(std::make_shared<PictureRenderable>(fw_game::desaturate_image(*arrow, 1.0f), float(kGreyArrowX),
                                                    float(kArrowY)),
                1);
        }
        mover_ = std::make_shared<PictureRenderable>(images.sun, float(kArcFromX), float(kArcY), 32, 32);
        add(mover_, 2);
        start_arc(kArcFromX, kArcToX);

        std::shared_ptr<fw::AnimationData> frames = images.flame_frames;
        if (!frames && images.flame) frames = std::make_shared<fw::AnimationRegularData>(*images.flame);
        if (frames) {
            flame_frames_ = frames->frame_count();
            add(std::make_shared<FrameAnimationRenderable>(images.flame, frames, kFlameX, kFlameY), 2);
        }
        // Everything joins its layer at the first update.
        layers_.update(0);
    }

    void Update() override {
        TestPanel::Update();
        const auto* app = fw::studio_app();
        const float seconds = float(app ? app->frame_time() : 10) / 1000.0f;
        arc_->update(seconds);
        if (arc_->is_finished()) start_arc(to_x_, from_x_);
        layers_.update(seconds);
        MarkDirty();
    }

    int32_t flame_frames() const { return flame_frames_; }
    int renderables() const { return renderables_; }

protected:
    void DrawContent(Fw::Graphics* g) override { layers_.draw(*g); }

private:
    void add(std::shared_ptr<BaseRenderable> renderable, int32_t layer) {
        layers_.add(std::move(renderable), layer);
        ++renderables_;
    }

    // To and fro on an arc that rises above the straight line.
    void start_arc(int from_x, int to_x) {
        from_x_ = from_x;
        to_x_ = to_x;
        arc_ = std::make_shared<fw_game::ArcController>(ArcPoint{float(from_x), float(kArcY)},
                                                        ArcPoint{float(to_x), float(kArcY)}, kArcSeconds);
        arc_->set_y_ra(-120);
        arc_->set_y_rb(120);
        auto mover = mover_;
        arc_->on_position = [mover](ArcPoint p) { mover->move_to(p.x, p.y); };
    }

    using ArcPoint = fw_game::ArcController::Point;

    fw_game::RenderLayers layers_;
    std::shared_ptr<PictureRenderable> mover_;
    std::shared_ptr<fw_game::ArcController> arc_;
    int from_x_ = 0, to_x_ = 0;
    int32_t flame_frames_ = 0;
    int renderables_ = 0;
};

}  // namespace

std::unique_ptr<TestPanel> MakeGameLayerPanel(const GameLayerPanelImages& images) {
    auto panel = std::make_unique<GameLayerPanel>(images);
    kolta::channels::information().stream()
        << "Game layer panel: " << panel->renderables() << " renderables in 3 render layers, an arc controller, a contour of depth "
        << kContourDepth << ", a flame of " << panel->flame_frames() << " frames"
        << (images.flame_frames ? " from its \"_anim.dat\"" : " on a regular grid") << '\n';
    return panel;
}

}  // namespace kolta::verdane
