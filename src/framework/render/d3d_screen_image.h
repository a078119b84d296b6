#pragma once
// The screen as an image: drawing goes to the Direct3D interface, into an off-screen
// target of the logical size when the window's client area has another size; the frame
// end stretches that target into the letterbox rectangle of the back buffer. Also the
// software cursor drawers that the frame end draws on it.
#include <memory>

#include "d3d/d3d9_types.h"
#include "framework/images/image.h"
#include "framework/render/d3d_drawn_image.h"

namespace kolta::g::d3d::dev {
class Surface;
class Texture;
}  // namespace kolta::g::d3d::dev

namespace Fw {

class D3DInterface;

class D3dScreenImage : public D3dDrawnImage<Image> {
public:
    explicit D3dScreenImage(D3DInterface* d3d);
    ~D3dScreenImage() override;

    // Sets the logical size and computes the letterbox rectangle on the back buffer.
    void Create(int32_t width, int32_t height) override;
    void begin_draw() override;
    void end_draw() override;

    // The screen cannot be read or cleared through the image.
    void do_lock(Lock& lock, const Rect& rect, int32_t mode) override;
    void do_unlock(Lock& lock) override;
    void ClearRect(const Rect& rect) override;
    void FillSpansCovered(const Span* spans, int32_t count, const Color& color, int32_t draw_mode,
                          const uint8_t* coverage, int32_t coverage_x, int32_t coverage_y,
                          int32_t coverage_width, int32_t coverage_height) override;

    // Screen draws open at the moment in the process, and the most ever open at once.
    static int OpenDraws();
    static int MaxOpenDraws();

    void create_target();
    void copy_to_back_buffer();
    // Gives back the target and the saved references (device loss).
    void release_surfaces();

    // The letterbox rectangle: left, top, right, bottom on the back buffer.
    int32_t mLetterboxLeft = 0;
    int32_t mLetterboxTop = 0;
    int32_t mLetterboxRight = 0;
    int32_t mLetterboxBottom = 0;
    int32_t mClientWidth = 0;
    int32_t mClientHeight = 0;

    // The off-screen target of the logical size (none when it equals the client size),
    // its surface while bound, and what the binding replaced.
    std::shared_ptr<kolta::g::d3d::dev::Texture> mTarget;
    std::shared_ptr<kolta::g::d3d::dev::Surface> mTargetSurface;
    kolta::g::d3d::D3DVIEWPORT9 mTargetViewport;
    kolta::g::d3d::D3DVIEWPORT9 mSavedViewport;
    std::shared_ptr<kolta::g::d3d::dev::Surface> mSavedTarget;
    std::shared_ptr<kolta::g::d3d::dev::Surface> mSavedDepth;
    // Nested draws bind the target once, at the outermost.
    int32_t mBindDepth = 0;
    bool mBound = false;
};

class BaseCursorDrawer {
public:
    virtual ~BaseCursorDrawer() = default;
    virtual void update(float elapsed_seconds) {}
    virtual void draw(Graphics* g, int x, int y) = 0;
};

class CursorImageDrawer : public BaseCursorDrawer {
public:
    explicit CursorImageDrawer(std::shared_ptr<Image> image) : image_(std::move(image)) {}
    void draw(Graphics* g, int x, int y) override;
    const std::shared_ptr<Image>& image() const { return image_; }

private:
    std::shared_ptr<Image> image_;
};

}  // namespace Fw
