#pragma once
// The stock push button and its skinned variant for dialogs. A button draws from images
// (normal, over, down and disabled states, as separate images or as cells of the button
// image) or, without them, as a bevelled frame in the colours of its table; the label
// uses the button's font, or a system font it makes on first use.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/images/geometry.h"
#include "framework/widgets/widget.h"
#include "framework/widgets/widget_listeners.h"

namespace Fw {

class Font;
class Graphics;
class Image;

class ButtonWidget : public Widget {
public:
    // Colour table entries.
    enum {
        COLOR_LABEL = 0,
        COLOR_LABEL_HILITE = 1,
        COLOR_DARK_OUTLINE = 2,
        COLOR_LIGHT_OUTLINE = 3,
        COLOR_MEDIUM_OUTLINE = 4,
        COLOR_BKG = 5,
        NUM_COLORS = 6,
    };

    ButtonWidget(int32_t id, ButtonListener* listener);
    ~ButtonWidget() override;

    void Update() override;
    void Draw(Graphics* g) override;
    void SetDisabled(bool disabled) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseMove(int32_t x, int32_t y) override;
    using Widget::MouseDown;
    using Widget::MouseUp;
    void MouseDown(int32_t x, int32_t y, int32_t button, int32_t click_count) override;
    void MouseUp(int32_t x, int32_t y, int32_t button, int32_t click_count) override;

    // A rectangle of width 0 draws image whole; otherwise that cell of the button image.
    virtual void DrawButtonImage(Graphics* g, Image* image, const Rect& rect, int32_t x, int32_t y);
    virtual void SetFont(std::shared_ptr<Font> font);
    // Down with the cursor over it, and enabled.
    virtual bool IsButtonDown() const;

    bool HaveButtonImage() const { return mButtonImage != nullptr || mNormalRect.mWidth != 0; }
    bool HaveOverImage() const { return mOverImage != nullptr || mOverRect.mWidth != 0; }
    bool HaveDownImage() const { return mDownImage != nullptr || mDownRect.mWidth != 0; }
    bool HaveDisabledImage() const { return mDisabledImage != nullptr || mDisabledRect.mWidth != 0; }

    int32_t mId;
    std::wstring mLabel;
    // 0 centred, 1 right-aligned, anything else left-aligned.
    int32_t mLabelJustify = 0;
    std::shared_ptr<Font> mFont;
    std::shared_ptr<Image> mButtonImage;
    std::shared_ptr<Image> mOverImage;
    std::shared_ptr<Image> mDownImage;
    std::shared_ptr<Image> mDisabledImage;
    Rect mNormalRect;
    Rect mOverRect;
    Rect mDownRect;
    Rect mDisabledRect;
    // Draws pressed when up and up when pressed.
    bool mInverted = false;
    bool mBtnNoDraw = false;
    // Without images: the label only, no background and no bevel.
    bool mFrameNoDraw = false;
    ButtonListener* mButtonListener;
    // Opacity of the over state laid on the normal one, and its change per update frame
    // after the cursor left (speed) and while it is over (fade-in speed).
    double mOverAlpha = 0;
    double mOverAlphaSpeed = 0;
    double mOverAlphaFadeInSpeed = 0;

protected:
    // The label's left end and baseline for the current font.
    Point LabelPosition() const;
    void DrawFrame(Graphics* g, bool pressed, const Point& label);
    void DrawNormalState(Graphics* g, int32_t x, int32_t y) { DrawButtonImage(g, mButtonImage.get(), mNormalRect, x, y); }
    void DrawOverState(Graphics* g, int32_t x, int32_t y) { DrawButtonImage(g, mOverImage.get(), mOverRect, x, y); }
    void DrawLabel(Graphics* g, const Color& color, int32_t x, int32_t y);
    // The dirty rule of entering and leaving.
    void MarkDirtyOnHover();
};

// A button skinned from one component image, drawn as a box; used by framework dialogs.
class DialogButton : public ButtonWidget {
public:
    DialogButton(std::shared_ptr<Image> component_image, int32_t id, ButtonListener* listener);

    void Draw(Graphics* g) override;

    std::shared_ptr<Image> mComponentImage;
    // How far the label and image shift while pressed.
    int32_t mTranslateX = 1;
    int32_t mTranslateY = 1;
    int32_t mTextOffsetX = 0;
    int32_t mTextOffsetY = 0;
};

}  // namespace Fw
