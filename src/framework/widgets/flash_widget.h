#pragma once
// The movie widget: hosts a movie control inside the widget tree without a window of its
// own, forwards the left button and the cursor to it, follows its cursor, pauses it while
// the application is inactive, and reports the movie's end and commands to a listener.
// There is no movie player on this platform: the default control plays nothing, so a
// started movie ends on the first update that asks it (unless paused or inactive), and
// the widget draws only its background colour and image.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/images/color.h"
#include "framework/widgets/widget.h"

namespace Fw {

class FlashListener;
class Graphics;

// The calls the widget makes of its movie control (window messages use the system's
// mouse message numbers and a position packed as low and high 16 bits).
class FlashControl {
public:
    virtual ~FlashControl() = default;
    virtual void SetMovie(const std::string& absolute_path) {}
    // False when the control refused to play.
    virtual bool Play() { return true; }
    virtual void StopPlay() {}
    virtual bool IsPlaying() { return false; }
    virtual void OnWindowMessage(std::uint32_t message, std::uint64_t wparam, std::int64_t lparam) {}
    virtual void SetObjectRects(const Rect& position) {}
    // A shape other than the standard arrow while the cursor is over the movie.
    virtual bool ShowsNonArrowCursor() { return false; }
};

// An object the widget owns and destroys with itself.
class FlashOwnedObject {
public:
    virtual ~FlashOwnedObject() = default;
};

class FlashWidget : public Widget {
public:
    enum State : int32_t { STATE_IDLE = 0, STATE_PLAYING = 1, STATE_ENDED = 2 };

    // listener may be null; it is not owned.
    FlashWidget(int32_t id, FlashListener* listener);
    ~FlashWidget() override;

    // Replaces the movie control (the default one plays nothing).
    void SetControl(std::unique_ptr<FlashControl> control);
    FlashControl* GetControl() const { return mControl.get(); }

    // Gives the control the movie, made absolute against the working folder, and plays it
    // unless paused; false when the control refuses to play.
    bool StartAnimation(const std::string& path);
    // Pauses nest: only the first stops the movie, only the last resume plays it again.
    // An ended movie is neither paused nor resumed.
    void PauseAnimation();
    void ResumeAnimation();
    // Shows the hand cursor while the control shows a non-arrow one, the pointer otherwise.
    void CheckCursor();
    // The background colour (unless transparent), then the image (or its source part).
    void DrawFlash(Graphics* g);

    void Update() override;
    void Resize(int32_t x, int32_t y, int32_t width, int32_t height) override;
    using Widget::Resize;
    void SystemColorsChanged() override;
    void MouseMove(int32_t x, int32_t y) override;
    void MouseDown(int32_t x, int32_t y, int32_t button, int32_t click_count) override;
    using Widget::MouseDown;
    void MouseUp(int32_t x, int32_t y, int32_t button, int32_t click_count) override;
    using Widget::MouseUp;
    void MouseDrag(int32_t x, int32_t y) override;
    void MouseLeave() override;
    void Draw(Graphics* g) override {}

    const std::string& GetMoviePath() const { return mMoviePath; }
    int32_t GetId() const { return mId; }
    FlashListener* GetListener() const { return mListener; }
    int32_t GetState() const { return mState; }
    int32_t GetPauseCount() const { return mPauseCount; }
    bool IsPausedForInactivity() const { return mPausedForInactivity; }
    bool IsHandCursorShown() const { return mHandCursorShown != 0; }
    const Rect& GetDirtyRect() const { return mDirtyRect; }

    bool mPauseWhileInactive = true;
    bool mRepaintEveryFrame = true;
    Image* mImage = nullptr;
    Rect mImageSrcRect;
    Color mBackgroundColor{0, 0, 0, 0};
    std::unique_ptr<FlashOwnedObject> mOwnedObject;

private:
    // A mouse message to the control at widget coordinates (x, y).
    void SendMouse(std::uint32_t message, std::uint64_t buttons, int32_t x, int32_t y);

    int32_t mState = STATE_IDLE;
    int32_t mId;
    FlashListener* mListener;
    std::unique_ptr<FlashControl> mControl;
    std::string mMoviePath;
    int32_t mPauseCount = 0;
    Rect mDirtyRect;
    int32_t mHandCursorShown = 0;
    bool mPausedForInactivity = false;
};

}  // namespace Fw
