#pragma once
// The root of the widget tree and the one place where input enters it: finds the widget
// under the cursor, keeps the mouse capture while a button is held, tracks enter and
// leave, keeps the keyboard focus, a stack of modal widgets and one popup, and hands
// every event afterwards to the installed input processor. Also drives the update and
// draw passes of the tree.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/widgets/widget.h"

namespace Fw {

class AppHost;
class Image;

// Receives every input event after the widgets (the GUI framework installs one).
class InputProcessorBase {
public:
    virtual ~InputProcessorBase() = default;
    virtual void on_mouse_move(int32_t x, int32_t y) = 0;
    virtual void on_mouse_down(int32_t x, int32_t y, int32_t click_code) = 0;
    virtual void on_mouse_up(int32_t x, int32_t y, int32_t click_code) = 0;
    virtual void on_mouse_wheel(int32_t delta) = 0;
    virtual void on_mouse_hover(int32_t x, int32_t y) = 0;
    virtual void on_mouse_hover_end() = 0;
    virtual void on_key_up(int32_t key) = 0;
    virtual void on_key_down(int32_t key) = 0;
    virtual void on_char(wchar_t ch) = 0;
};

class WidgetManager : public WidgetContainer {
public:
    // Button sets: left 1, right 2, middle 4.
    static constexpr int32_t kLeftButton = 1;
    static constexpr int32_t kRightButton = 2;
    static constexpr int32_t kMiddleButton = 4;
    static constexpr int32_t kKeyCount = 255;

    struct PreModalInfo {
        Widget* mBaseModalWidget = nullptr;
        Widget* mPrevBaseModalWidget = nullptr;
        Widget* mPrevFocusWidget = nullptr;
        FlagsMod mPrevBelowModalFlagsMod;
    };

    explicit WidgetManager(AppHost* app);
    ~WidgetManager() override;

    void DisableWidget(Widget* widget) override;
    void SetFocus(Widget* widget) override;

    // Destination: the application's coordinate area; source: the window client area.
    void SetMouseRects(const Rect& destination, const Rect& source);
    const Rect& GetMouseDestRect() const { return mMouseDestRect; }
    const Rect& GetMouseSourceRect() const { return mMouseSourceRect; }
    // Window coordinates to application coordinates, clamped into the destination.
    void RemapMouse(int32_t& x, int32_t& y) const;

    virtual void MouseMove(int32_t x, int32_t y);
    virtual void MouseDown(int32_t x, int32_t y, int32_t click_code);
    virtual void MouseUp(int32_t x, int32_t y, int32_t click_code);
    virtual void MouseWheel(int32_t delta);
    virtual void MouseHover(int32_t x, int32_t y);
    virtual void MouseHoverLeave();
    virtual void MouseExit(int32_t x, int32_t y);
    virtual void KeyDown(int32_t key);
    virtual void KeyUp(int32_t key);
    virtual void KeyChar(wchar_t ch);
    virtual void GotFocus();
    virtual void LostFocus();
    virtual void ReleaseMouseCapture();

    virtual bool UpdateFrame();
    virtual bool UpdateFrameF(float fraction);
    virtual bool DrawScreen();
    virtual void DrawWidgetsTo(Graphics* g);
    // Draws the screen only within the areas (screen coordinates) over what it shows: the
    // widgets whose areas meet one, clipped to it; those outside are not walked. False
    // without a screen image.
    bool DrawScreenWithin(const std::vector<Rect>& areas);
    // Whether DrawScreenWithin draws what DrawScreen would within its areas: not while a
    // darkening effect captures the widgets under a shown widget.
    bool CanDrawWithin() const { return mFaderEffect == nullptr || mFaderWidget == nullptr || !mFaderWidget->mVisible; }

    // What the marks since the last TakeDamage say may look different (see ScreenDamage).
    void AddDamage(const Rect& area);
    ScreenDamage TakeDamage();
    // While DrawScreenWithin draws: widgets outside the clip are not walked.
    bool mDrawingWithin = false;

    void AddBaseModal(Widget* widget);
    void AddBaseModal(Widget* widget, const FlagsMod& below_flags_mod);
    void RemoveBaseModal(Widget* widget);
    void SetBaseModal(Widget* widget, const FlagsMod& below_flags_mod);

    void RehupMouse();
    void MousePosition(int32_t x, int32_t y);
    int32_t GetWidgetFlags() const;
    void InitModalFlags(ModalFlags& flags) const;
    Widget* GetAnyWidgetAt(int32_t x, int32_t y, int32_t* widget_x, int32_t* widget_y);
    bool IsLeftButtonDown() const { return (mActualDownButtons & kLeftButton) != 0; }
    void DoMouseUps(Widget* widget, int32_t buttons);

    void AddPopupCommandWidget(Widget* widget);
    Widget* RemovePopupCommandWidget();
    void SetWidgetsFader(Widget* widget, std::shared_ptr<WidgetsFaderEffect> effect);
    void SetInputProcessor(std::shared_ptr<InputProcessorBase> processor);
    // The screens under every widget take presses, moves, the wheel and keys only while no
    // modal widget is shown: a dialog in front keeps them to itself. Releases always reach
    // them, so that a press made before the dialog came ends.
    bool ScreensTakeInput() const { return mInputProcessor && mBaseModalWidget == nullptr; }
    void SetScreenImage(Image* image) { mImage = image; }

    bool IsKeyDown(int32_t key) const { return key >= 0 && key < kKeyCount && mKeyDown[key]; }
    void SetKeyDown(int32_t key, bool down) {
        if (key >= 0 && key < kKeyCount) mKeyDown[key] = down;
    }
    int32_t GetDownButtons() const { return mDownButtons; }
    bool AppHasFocus() const { return mHasFocus; }

    Widget* mDefaultTab = nullptr;
    Graphics* mCurG = nullptr;
    AppHost* mApp;
    Image* mImage = nullptr;
    Widget* mPopupCommandWidget = nullptr;
    bool mHasFocus = true;
    Widget* mFocusWidget = nullptr;
    Widget* mLastDownWidget = nullptr;  // the capture widget
    Widget* mOverWidget = nullptr;
    Widget* mBaseModalWidget = nullptr;
    Widget* mFaderWidget = nullptr;
    std::shared_ptr<WidgetsFaderEffect> mFaderEffect;
    FlagsMod mLostFocusFlagsMod;
    FlagsMod mBelowModalFlagsMod;
    FlagsMod mDefaultBelowModalFlagsMod{0, WF_ALLOW_MOUSE | WF_ALLOW_FOCUS};
    std::vector<PreModalInfo> mPreModalInfoList;
    Rect mMouseDestRect;
    Rect mMouseSourceRect;
    bool mMouseIn = false;
    int32_t mLastMouseX = 0, mLastMouseY = 0;
    int32_t mDownButtons = 0;
    int32_t mActualDownButtons = 0;
    int32_t mLastInputUpdateCnt = 0;
    // The update (mUpdateCnt) whose frame was on the screen before the input now being
    // handed in could begin: the application sets it as it reads its messages (the frame
    // shown when it last read them), a demo's playback from the recording. -1: not known.
    int32_t mShownBeforeInput = -1;
    bool mKeyDown[kKeyCount] = {};
    int32_t mLastDownButtonId = 0;
    int32_t mWidgetFlags = WF_UPDATE | WF_DRAW | WF_CLIP | WF_ALLOW_MOUSE | WF_ALLOW_FOCUS;
    // Set by any dirty marking anywhere in the tree (a widget that changes its looks marks
    // itself); the application reads and clears it with TakeMarked when it draws.
    bool mMarkedSinceDraw = true;
    bool TakeMarked() {
        SettleFrontMoves();
        const bool marked = mMarkedSinceDraw;
        mMarkedSinceDraw = false;
        return marked;
    }
    std::shared_ptr<InputProcessorBase> mInputProcessor;
    ScreenDamage mDamage;
    static constexpr std::size_t kMostDamageRects = 8;
    // A widget or container was marked dirty (NoteMarked): the manager hears of it, and the
    // fader effect when the marked one is drawn before (under) the fader widget.
    void NoteMarked(const WidgetContainer* marked);
    void NoteMarkedForFader(const WidgetContainer* marked);

    // A child already under the parent brought to the front of its siblings (detached and
    // added again) changes the picture only if the siblings' order at the next draw differs
    // from the one before: two children that each come to the front on every update leave
    // the frames as they were. What such a move marks, from BeginFrontMove to EndFrontMove,
    // is held with the parent's order before its first move since the last draw, and counts
    // (TakeDamage, TakeMarked) only if that order changed. A parent that leaves the tree
    // lets what it held count (ForgetFrontMoves).
    void BeginFrontMove(WidgetContainer* parent);
    void EndFrontMove();
    void ForgetFrontMoves(const WidgetContainer* parent);

private:
    struct HeldMove {
        WidgetContainer* parent = nullptr;
        std::vector<Widget*> order;
        ScreenDamage damage;
        bool marked = false;
        bool marked_under = false;
    };
    std::vector<HeldMove> mHeldMoves;
    // The held move that marks go to now, -1 for none; one per BeginFrontMove still open
    // (a move within a move marks as any change does).
    std::vector<int> mHolding;
    HeldMove* Holding() {
        return !mHolding.empty() && mHolding.back() >= 0 ? &mHeldMoves[std::size_t(mHolding.back())] : nullptr;
    }
    void ReleaseHeldMove(HeldMove& held);
    void AddDamageTo(ScreenDamage& damage, const Rect& area);
    void SettleFrontMoves();
    int32_t AppUpdateCount() const;
    void LeaveOverWidget();
    void EnterOverWidget(Widget* widget);
};

}  // namespace Fw
