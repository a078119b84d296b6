#pragma once
// The screen as an image: drawing goes to the Direct3D interface, into an off-screen
// target of the logical size when the window's client area has another size; the frame
// end stretches that target into the letterbox rectangle of the back buffer. Also the
// software cursor drawers that the frame end draws on it.
#include <memory>

#include "framework/images/image.h"

namespace Fw {

class D3DInterface;

class D3dScreenImage : public Image {
public:
    explicit D3dScreenImage(D3DInterface* d3d);
    ~D3dScreenImage() override;

    // Sets the logical size and computes the letterbox rectangle on the back buffer.
    void Create(int32_t width, int32_t height) override;
    void begin_draw() override;
    void end_draw() override;

    void create_target();
    void copy_to_back_buffer();
    // Gives back the target and the saved references (device loss).
    void release_surfaces();

    // The letterbox rectangle: left, top, right, bottom on the back buffer.
    int32_t mLetterboxLeft = 0;
    int32_t mLetterboxTop = 0;
    int32_t mLetterboxRight = 0;
    int32_t mLetterboxBottom = 0;
    D3DInterface* mD3D = nullptr;
    int32_t mClientWidth = 0;
    int32_t mClientHeight = 0;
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
