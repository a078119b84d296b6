#pragma once
// The stock slider: a track of three cells (ends and a repeated middle) and a thumb that
// jumps where the track is clicked or follows a drag. The value lies in 0 .. 1.
#include <cstdint>
#include <memory>

#include "framework/widgets/widget.h"
#include "framework/widgets/widget_listeners.h"

namespace Fw {

class Graphics;
class Image;

class Slider : public Widget {
public:
    Slider(std::shared_ptr<Image> track_image, std::shared_ptr<Image> thumb_image, int32_t id,
           SliderListener* listener);
    ~Slider() override;

    void Draw(Graphics* g) override;
    void MouseLeave() override;
    void MouseMove(int32_t x, int32_t y) override;
    using Widget::MouseDown;
    using Widget::MouseUp;
    void MouseDown(int32_t x, int32_t y, int32_t click_code) override;
    void MouseUp(int32_t x, int32_t y) override;
    void MouseDrag(int32_t x, int32_t y) override;

    // Stores the value clamped to 0 .. 1 without telling the listener.
    virtual void SetValue(double value);
    virtual bool HasTransparencies() { return true; }

    // Where the thumb's left (horizontal) or top (vertical) edge lies.
    int32_t ThumbPosition() const;
    int32_t ThumbWidth() const;
    int32_t ThumbHeight() const;

    SliderListener* mListener;
    double mVal = 0;
    int32_t mId;
    std::shared_ptr<Image> mTrackImage;
    std::shared_ptr<Image> mThumbImage;
    bool mDragging = false;
    // Where inside the thumb the drag took hold.
    int32_t mRelX = 0;
    int32_t mRelY = 0;
    bool mHorizontal = true;

private:
    bool OnThumb(int32_t x, int32_t y) const;
};

}  // namespace Fw
