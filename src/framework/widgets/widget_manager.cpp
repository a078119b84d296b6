#include "framework/widgets/widget_manager.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <ostream>

#include "framework/app_host.h"
#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "kolta/log_channels.h"
#include "platform/virtual_keys.h"

namespace Fw {

namespace {

int32_t ButtonBit(int32_t click_code) {
    if (click_code == 3) return WidgetManager::kMiddleButton;
    if (click_code < 0) return WidgetManager::kRightButton;
    return WidgetManager::kLeftButton;
}

int32_t ButtonId(int32_t click_code) {
    if (click_code == 3) return 2;
    if (click_code < 0) return -1;
    return 1;
}

}  // namespace

WidgetManager::WidgetManager(AppHost* app) : mApp(app) { mWidgetManager = this; }

WidgetManager::~WidgetManager() {
    mInputProcessor.reset();
    mFaderEffect.reset();
    mPreModalInfoList.clear();
}

int32_t WidgetManager::AppUpdateCount() const { return mApp != nullptr ? mApp->GetUpdateCount() : 0; }

void WidgetManager::LeaveOverWidget() {
    Widget* widget = mOverWidget;
    if (widget == nullptr) return;
    mOverWidget = nullptr;
    widget->mIsOver = false;
    widget->MouseLeave();
    if (widget->mDoFinger) widget->ShowHandCursor(false);
}

void WidgetManager::EnterOverWidget(Widget* widget) {
    mOverWidget = widget;
    widget->mIsOver = true;
    widget->MouseEnter();
    if (widget->mDoFinger) widget->ShowHandCursor(true);
}

void WidgetManager::DisableWidget(Widget* widget) {
    if (widget == nullptr) return;
    if (mOverWidget == widget) LeaveOverWidget();
    if (mLastDownWidget == widget) {
        mLastDownWidget = nullptr;
        DoMouseUps(widget, mDownButtons);
        mDownButtons = 0;
    }
    if (mFocusWidget == widget) {
        mFocusWidget = nullptr;
        widget->LostFocus();
    }
    if (mBaseModalWidget == widget) mBaseModalWidget = nullptr;
    if (mFaderWidget == widget) mFaderWidget = nullptr;
}

void WidgetManager::SetFocus(Widget* widget) {
    if (widget == mFocusWidget) return;
    if (mFocusWidget != nullptr) mFocusWidget->LostFocus();
    if (widget != nullptr && widget->mWidgetManager == this) {
        mFocusWidget = widget;
        if (mHasFocus) widget->GotFocus();
    } else {
        mFocusWidget = nullptr;
    }
}

void WidgetManager::SetMouseRects(const Rect& destination, const Rect& source) {
    mMouseDestRect = destination;
    mMouseSourceRect = source;
    mWidth = destination.mWidth + 2 * destination.mX;
    mHeight = destination.mHeight + 2 * destination.mY;
}

// A source of zero size (a window not yet sized, or minimised) cannot be scaled from: the
// position is then only clamped into the destination.
void WidgetManager::RemapMouse(int32_t& x, int32_t& y) const {
    const Rect& d = mMouseDestRect;
    const Rect& s = mMouseSourceRect;
    // Wide intermediates: the same results as 32-bit arithmetic wherever that does not overflow.
    int64_t wx = x, wy = y;
    if (s.mWidth != 0) wx = (wx - s.mX) * d.mWidth / s.mWidth + d.mX;
    if (s.mHeight != 0) wy = (wy - s.mY) * d.mHeight / s.mHeight + d.mY;
    x = static_cast<int32_t>(std::clamp<int64_t>(wx, 0, std::max(0, d.mWidth - 1)));
    y = static_cast<int32_t>(std::clamp<int64_t>(wy, 0, std::max(0, d.mHeight - 1)));
}

int32_t WidgetManager::GetWidgetFlags() const {
    return mHasFocus ? mWidgetFlags : GetModFlags(mWidgetFlags, mLostFocusFlagsMod);
}

void WidgetManager::InitModalFlags(ModalFlags& flags) const {
    flags.mIsOver = mBaseModalWidget == nullptr;
    flags.mOverFlags = GetWidgetFlags();
    flags.mUnderFlags = GetModFlags(flags.mOverFlags, mBelowModalFlagsMod);
}

Widget* WidgetManager::GetAnyWidgetAt(int32_t x, int32_t y, int32_t* widget_x, int32_t* widget_y) {
    return GetWidgetAt(x, y, GetWidgetFlags(), widget_x, widget_y);
}

void WidgetManager::MousePosition(int32_t x, int32_t y) {
    int32_t last_x = mLastMouseX, last_y = mLastMouseY;
    mLastMouseX = x;
    mLastMouseY = y;
    int32_t wx = 0, wy = 0;
    Widget* widget = GetAnyWidgetAt(x, y, &wx, &wy);
    if (widget != nullptr && widget->mDisabled) widget = nullptr;
    if (widget != mOverWidget) {
        LeaveOverWidget();
        if (widget != nullptr) {
            EnterOverWidget(widget);
            widget->MouseMove(wx, wy);
        }
    } else if (widget != nullptr && (last_x != x || last_y != y)) {
        widget->MouseMove(wx, wy);
    }
}

void WidgetManager::RehupMouse() {
    if (mLastDownWidget != nullptr) {
        if (mOverWidget != nullptr) {
            Widget* under = GetAnyWidgetAt(mLastMouseX, mLastMouseY, nullptr, nullptr);
            if (under != nullptr && under->mDisabled) under = nullptr;
            if (under != mLastDownWidget) LeaveOverWidget();
        }
    } else if (mMouseIn) {
        MousePosition(mLastMouseX, mLastMouseY);
    }
}

void WidgetManager::MouseMove(int32_t x, int32_t y) {
    mLastInputUpdateCnt = mUpdateCnt;
    if (mDownButtons != 0) {
        mMouseIn = true;
        mLastMouseX = x;
        mLastMouseY = y;
        if (mOverWidget != nullptr && mOverWidget != mLastDownWidget) LeaveOverWidget();
        if (mLastDownWidget != nullptr) {
            Point p = mLastDownWidget->GetAbsolutePosition();
            mLastDownWidget->MouseDrag(x - p.mX, y - p.mY);
        }
        Widget* under = GetAnyWidgetAt(x, y, nullptr, nullptr);
        if (under != nullptr && under->mDisabled) under = nullptr;
        if (under == mLastDownWidget && under != nullptr) {
            if (mOverWidget == nullptr) EnterOverWidget(under);
        } else {
            LeaveOverWidget();
        }
    } else {
        mMouseIn = true;
        MousePosition(x, y);
    }
    if (ScreensTakeInput()) mInputProcessor->on_mouse_move(x, y);
}

void WidgetManager::MouseDown(int32_t x, int32_t y, int32_t click_code) {
    kolta::channels::information().stream() << "MouseDown(" << x << ", " << y << "): " << AppUpdateCount()
                                            << std::endl;
    mLastInputUpdateCnt = mUpdateCnt;
    int32_t bit = ButtonBit(click_code);
    mActualDownButtons |= bit;
    MousePosition(x, y);
    if (mPopupCommandWidget != nullptr && !mPopupCommandWidget->Contains(x, y)) {
        Widget* popup = mPopupCommandWidget;
        mPopupCommandWidget = nullptr;
        RemoveWidget(popup);
    }
    int32_t wx = 0, wy = 0;
    Widget* found = GetAnyWidgetAt(x, y, &wx, &wy);
    if (found != nullptr && found->mDisabled) found = nullptr;
    Widget* widget = mLastDownWidget != nullptr ? mLastDownWidget : found;
    mDownButtons |= bit;
    mLastDownButtonId = ButtonId(click_code);
    mLastDownWidget = widget;
    if (widget != nullptr) {
        if (widget->WantsFocus()) SetFocus(widget);
        widget->mIsDown = true;
        if (widget == found) {
            widget->MouseDown(wx, wy, click_code);
        } else {
            widget->MouseDown(x - widget->mX, y - widget->mY, click_code);
        }
    }
    if (ScreensTakeInput()) mInputProcessor->on_mouse_down(x, y, click_code);
}

void WidgetManager::MouseUp(int32_t x, int32_t y, int32_t click_code) {
    kolta::channels::information().stream() << "MouseUp(" << x << ", " << y << "): " << AppUpdateCount()
                                            << std::endl;
    mLastInputUpdateCnt = mUpdateCnt;
    int32_t bit = ButtonBit(click_code);
    mActualDownButtons &= ~bit;
    if (mLastDownWidget != nullptr && (mDownButtons & bit) != 0) {
        Widget* widget = mLastDownWidget;
        mDownButtons &= ~bit;
        if (mDownButtons == 0) mLastDownWidget = nullptr;
        widget->mIsDown = false;
        widget->MouseUp(x - widget->mX, y - widget->mY, click_code);
    } else {
        mDownButtons &= ~bit;
    }
    MousePosition(x, y);
    if (mInputProcessor) mInputProcessor->on_mouse_up(x, y, click_code);
}

void WidgetManager::DoMouseUps(Widget* widget, int32_t buttons) {
    static const int32_t kCodes[3] = {1, -1, 3};
    static const int32_t kBits[3] = {kLeftButton, kRightButton, kMiddleButton};
    for (int i = 0; i < 3; ++i) {
        if (buttons & kBits[i]) {
            widget->mIsDown = false;
            widget->MouseUp(mLastMouseX - widget->mX, mLastMouseY - widget->mY, kCodes[i]);
        }
    }
}

// Buttons pressed where no widget took them are forgotten too: otherwise every later move
// would count as a drag until a release that may never come.
void WidgetManager::ReleaseMouseCapture() {
    Widget* widget = mLastDownWidget;
    int32_t buttons = mDownButtons;
    mDownButtons = 0;
    mLastDownWidget = nullptr;
    if (widget != nullptr && buttons != 0) DoMouseUps(widget, buttons);
}

void WidgetManager::MouseWheel(int32_t delta) {
    mLastInputUpdateCnt = mUpdateCnt;
    if (mFocusWidget != nullptr) mFocusWidget->MouseWheel(delta);
    if (ScreensTakeInput()) mInputProcessor->on_mouse_wheel(delta);
}

void WidgetManager::MouseHover(int32_t x, int32_t y) {
    if (ScreensTakeInput()) mInputProcessor->on_mouse_hover(x, y);
}

void WidgetManager::MouseHoverLeave() {
    if (mInputProcessor) mInputProcessor->on_mouse_hover_end();
}

void WidgetManager::MouseExit(int32_t x, int32_t y) {
    mLastInputUpdateCnt = mUpdateCnt;
    mMouseIn = false;
    LeaveOverWidget();
}

void WidgetManager::KeyDown(int32_t key) {
    mLastInputUpdateCnt = mUpdateCnt;
    if (key >= 0 && key < kKeyCount) mKeyDown[key] = true;
    if (mFocusWidget != nullptr) mFocusWidget->KeyDown(key);
    if (ScreensTakeInput()) mInputProcessor->on_key_down(key);
}

void WidgetManager::KeyUp(int32_t key) {
    mLastInputUpdateCnt = mUpdateCnt;
    if (key >= 0 && key < kKeyCount) mKeyDown[key] = false;
    if (key == platform::VK_TAB && mKeyDown[platform::VK_CONTROL]) return;
    if (mFocusWidget != nullptr) mFocusWidget->KeyUp(key);
    if (mInputProcessor) mInputProcessor->on_key_up(key);
}

void WidgetManager::KeyChar(wchar_t ch) {
    mLastInputUpdateCnt = mUpdateCnt;
    if (ch == platform::VK_TAB && mKeyDown[platform::VK_CONTROL]) {
        if (mDefaultTab != nullptr) mDefaultTab->KeyChar(ch);
        return;
    }
    if (mFocusWidget != nullptr) mFocusWidget->KeyChar(ch);
    if (ScreensTakeInput()) mInputProcessor->on_char(ch);
}

void WidgetManager::GotFocus() {
    if (mHasFocus) return;
    mHasFocus = true;
    if (mFocusWidget != nullptr) mFocusWidget->GotFocus();
}

void WidgetManager::LostFocus() {
    if (!mHasFocus) return;
    mActualDownButtons = 0;
    for (int32_t key = 0; key < kKeyCount; ++key) {
        if (mKeyDown[key]) KeyUp(key);
    }
    mHasFocus = false;
    if (mFocusWidget != nullptr) mFocusWidget->LostFocus();
}

void WidgetManager::AddBaseModal(Widget* widget) { AddBaseModal(widget, mDefaultBelowModalFlagsMod); }

void WidgetManager::AddBaseModal(Widget* widget, const FlagsMod& below_flags_mod) {
    PreModalInfo info;
    info.mBaseModalWidget = widget;
    info.mPrevBaseModalWidget = mBaseModalWidget;
    info.mPrevFocusWidget = mFocusWidget;
    info.mPrevBelowModalFlagsMod = mBelowModalFlagsMod;
    mPreModalInfoList.push_back(info);
    SetBaseModal(widget, below_flags_mod);
}

void WidgetManager::SetBaseModal(Widget* widget, const FlagsMod& below_flags_mod) {
    mBaseModalWidget = widget;
    mBelowModalFlagsMod = below_flags_mod;
    if (below_flags_mod.mRemoveFlags & WF_ALLOW_MOUSE) {
        if (mOverWidget != nullptr && IsBelow(mOverWidget, mBaseModalWidget)) LeaveOverWidget();
        if (mLastDownWidget != nullptr && IsBelow(mLastDownWidget, mBaseModalWidget)) {
            Widget* widget_down = mLastDownWidget;
            int32_t buttons = mDownButtons;
            mDownButtons = 0;
            mLastDownWidget = nullptr;
            DoMouseUps(widget_down, buttons);
        }
    }
    if ((below_flags_mod.mRemoveFlags & WF_ALLOW_FOCUS) && mFocusWidget != nullptr &&
        IsBelow(mFocusWidget, mBaseModalWidget)) {
        Widget* old = mFocusWidget;
        mFocusWidget = nullptr;
        old->LostFocus();
    }
}

void WidgetManager::RemoveBaseModal(Widget* widget) {
    bool first = true;
    while (!mPreModalInfoList.empty()) {
        PreModalInfo info = mPreModalInfoList.back();
        if (first && info.mBaseModalWidget != widget) return;
        first = false;
        bool last = info.mPrevBaseModalWidget != nullptr || mPreModalInfoList.size() == 1;
        SetBaseModal(info.mPrevBaseModalWidget, info.mPrevBelowModalFlagsMod);
        if (mFocusWidget == nullptr) {
            mFocusWidget = info.mPrevFocusWidget;
            if (mFocusWidget != nullptr) mFocusWidget->GotFocus();
        }
        mPreModalInfoList.pop_back();
        if (last) break;
    }
}

void WidgetManager::AddPopupCommandWidget(Widget* widget) {
    mPopupCommandWidget = widget;
    AddWidget(widget);
}

Widget* WidgetManager::RemovePopupCommandWidget() {
    Widget* widget = mPopupCommandWidget;
    mPopupCommandWidget = nullptr;
    if (widget != nullptr) RemoveWidget(widget);
    return widget;
}

void WidgetManager::SetWidgetsFader(Widget* widget, std::shared_ptr<WidgetsFaderEffect> effect) {
    mFaderWidget = widget;
    mFaderEffect = std::move(effect);
}

namespace {

// Whether the draw walk draws the marked container before the fader widget: an ancestor of
// the fader draws before it, but a mark reaches the ancestors of whatever was marked, so
// marks of the fader's ancestors themselves are left out (their own looks are drawn under
// the screens and change with them). Anything outside the fader's tree counts as under it.
bool DrawnUnderFader(const WidgetContainer* marked, const WidgetContainer* fader) {
    constexpr std::size_t kDeepest = 64;
    std::array<const WidgetContainer*, kDeepest> chain{};
    std::size_t depth = 0;
    for (const WidgetContainer* c = fader; c != nullptr && depth < kDeepest; c = c->mParent) chain[depth++] = c;
    const auto end = chain.begin() + std::ptrdiff_t(depth);
    const WidgetContainer* branch = nullptr;  // the marked one's side below the common container
    for (const WidgetContainer* c = marked; c != nullptr; c = c->mParent) {
        const auto at = std::find(chain.begin(), end, c);
        if (at == end) {
            branch = c;
            continue;
        }
        // The fader itself, within its subtree, or one of its ancestors.
        if (branch == nullptr || at == chain.begin()) return false;
        const WidgetContainer* fader_side = *(at - 1);
        for (const Widget* child : c->mWidgets) {
            const WidgetContainer* as_container = child;
            if (as_container == branch) return true;
            if (as_container == fader_side) return false;
        }
        return true;
    }
    return true;
}

}  // namespace

void WidgetManager::NoteMarkedForFader(const WidgetContainer* marked) {
    WidgetsFaderEffect* effect = mFaderEffect.get();
    if (effect == nullptr || effect->mMarkedUnder || mFaderWidget == nullptr) return;
    if (DrawnUnderFader(marked, mFaderWidget)) effect->mMarkedUnder = true;
}

void WidgetManager::NoteMarked(const WidgetContainer* marked) {
    if (HeldMove* held = Holding()) {
        held->marked = true;
        if (!held->marked_under && mFaderEffect && mFaderWidget != nullptr)
            held->marked_under = DrawnUnderFader(marked, mFaderWidget);
        return;
    }
    mMarkedSinceDraw = true;
    NoteMarkedForFader(marked);
}

void WidgetManager::BeginFrontMove(WidgetContainer* parent) {
    if (!mHolding.empty()) {
        mHolding.push_back(-1);
        return;
    }
    auto it = std::find_if(mHeldMoves.begin(), mHeldMoves.end(), [&](const HeldMove& h) { return h.parent == parent; });
    if (it == mHeldMoves.end()) {
        HeldMove held;
        held.parent = parent;
        held.order.assign(parent->mWidgets.begin(), parent->mWidgets.end());
        mHeldMoves.push_back(std::move(held));
        it = std::prev(mHeldMoves.end());
    }
    mHolding.push_back(static_cast<int>(it - mHeldMoves.begin()));
}

void WidgetManager::EndFrontMove() {
    if (!mHolding.empty()) mHolding.pop_back();
}

void WidgetManager::ReleaseHeldMove(HeldMove& held) {
    if (held.damage.all) {
        AddDamageTo(mDamage, Rect{0, 0, mWidth, mHeight});
    } else {
        for (const Rect& r : held.damage.rects) AddDamageTo(mDamage, r);
    }
    if (held.marked) mMarkedSinceDraw = true;
    if (held.marked_under && mFaderEffect) mFaderEffect->mMarkedUnder = true;
}

void WidgetManager::ForgetFrontMoves(const WidgetContainer* parent) {
    for (std::size_t i = 0; i < mHeldMoves.size(); ++i) {
        if (mHeldMoves[i].parent != parent) continue;
        ReleaseHeldMove(mHeldMoves[i]);
        // Held marks of a move still open go to the manager from now on.
        for (int& holding : mHolding)
            if (holding == int(i)) holding = -1;
        mHeldMoves[i].parent = nullptr;
    }
}

void WidgetManager::SettleFrontMoves() {
    // Moves still open settle when they end.
    if (mHeldMoves.empty() || !mHolding.empty()) return;
    for (HeldMove& held : mHeldMoves) {
        if (held.parent == nullptr) continue;
        const WidgetList& now = held.parent->mWidgets;
        if (!std::equal(now.begin(), now.end(), held.order.begin(), held.order.end())) ReleaseHeldMove(held);
    }
    mHeldMoves.clear();
}

void WidgetManager::SetInputProcessor(std::shared_ptr<InputProcessorBase> processor) {
    mInputProcessor = std::move(processor);
}

bool WidgetManager::UpdateFrame() {
    ModalFlags flags;
    InitModalFlags(flags);
    if (mFaderEffect) {
        int32_t frame_ms = mApp != nullptr ? mApp->GetFramePeriod() : 10;
        mFaderEffect->Update(static_cast<float>(frame_ms / 1000.0));
    }
    ++mUpdateCnt;
    mLastWMUpdateCount = mUpdateCnt;
    UpdateAll(flags);
    return mDirty;
}

bool WidgetManager::UpdateFrameF(float fraction) {
    ModalFlags flags;
    InitModalFlags(flags);
    UpdateFractionalAll(flags, fraction);
    return mDirty;
}

// Without a screen image there is nothing to draw into.
bool WidgetManager::DrawScreen() {
    if (mImage == nullptr) return false;
    Graphics g(mImage);
    mCurG = &g;
    g.SetFastStretch(false);
    g.SetLinearBlend(true);
    DrawWidgetsTo(&g);
    mCurG = nullptr;
    return true;
}

bool WidgetManager::DrawScreenWithin(const std::vector<Rect>& areas) {
    if (mImage == nullptr) return false;
    mDrawingWithin = true;
    for (const Rect& area : areas) {
        Graphics g(mImage);
        mCurG = &g;
        g.SetFastStretch(false);
        g.SetLinearBlend(true);
        g.SetClip(area);
        DrawWidgetsTo(&g);
    }
    mDrawingWithin = false;
    mCurG = nullptr;
    return true;
}

void WidgetManager::AddDamage(const Rect& area) {
    if (HeldMove* held = Holding()) {
        AddDamageTo(held->damage, area);
        return;
    }
    AddDamageTo(mDamage, area);
}

void WidgetManager::AddDamageTo(ScreenDamage& damage, const Rect& area) {
    if (damage.all) return;
    if (area.mX <= 0 && area.mY <= 0 && area.mX + area.mWidth >= mWidth && area.mY + area.mHeight >= mHeight) {
        damage.all = true;
        damage.rects.clear();
        return;
    }
    for (const Rect& r : damage.rects) {
        if (area.mX >= r.mX && area.mY >= r.mY && area.mX + area.mWidth <= r.mX + r.mWidth &&
            area.mY + area.mHeight <= r.mY + r.mHeight)
            return;
    }
    damage.rects.push_back(area);
    if (damage.rects.size() <= kMostDamageRects) return;
    int32_t left = area.mX, top = area.mY, right = area.mX + area.mWidth, bottom = area.mY + area.mHeight;
    for (const Rect& r : damage.rects) {
        left = std::min(left, r.mX);
        top = std::min(top, r.mY);
        right = std::max(right, r.mX + r.mWidth);
        bottom = std::max(bottom, r.mY + r.mHeight);
    }
    damage.rects.assign(1, Rect{left, top, right - left, bottom - top});
}

ScreenDamage WidgetManager::TakeDamage() {
    SettleFrontMoves();
    ScreenDamage taken = std::move(mDamage);
    mDamage = ScreenDamage{};
    return taken;
}

void WidgetManager::DrawWidgetsTo(Graphics* g) {
    ModalFlags flags;
    InitModalFlags(flags);
    mCurG = g;
    if (mFaderEffect) mFaderEffect->BeginFrame();
    for (Widget* widget : mWidgets) {
        if (!widget->mVisible) continue;
        if (mDrawingWithin && widget->mClip &&
            !RectsIntersect(g->GetClipRect(), Rect{widget->mX, widget->mY, widget->mWidth, widget->mHeight}))
            continue;
        Graphics copy(*g);
        copy.Translate(widget->mX, widget->mY);
        widget->ActivateTree();
        widget->DrawAll(flags, &copy);
    }
    // Otherwise the frame would stay in the effect's target, its drawing never ended.
    if (mFaderEffect && mFaderEffect->IsCapturing()) mFaderEffect->PresentUncovered(g);
    mCurG = nullptr;
}

}  // namespace Fw
