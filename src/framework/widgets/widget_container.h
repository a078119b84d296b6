#pragma once
// The retained widget tree: a container keeps its children in z-order (back first),
// marks what needs redrawing and walks its subtree for updates, drawing and hit tests.
// Containers never own their children; whoever made a widget removes and destroys it.
#include <cstdint>
#include <list>
#include <vector>

#include "framework/images/geometry.h"

namespace Fw {

class Graphics;
class Widget;
class WidgetManager;

// Permissions handed down the tree during the walks.
enum WidgetFlags : int32_t {
    WF_UPDATE = 1,
    WF_MARK_DIRTY = 2,
    WF_DRAW = 4,
    WF_CLIP = 8,
    WF_ALLOW_MOUSE = 16,
    WF_ALLOW_FOCUS = 32,
};

struct FlagsMod {
    int32_t mAddFlags = 0;
    int32_t mRemoveFlags = 0;
};

inline int32_t GetModFlags(int32_t flags, const FlagsMod& mod) {
    return (flags | mod.mAddFlags) & ~mod.mRemoveFlags;
}

// The walk state: widgets above the base modal widget use the over flags.
struct ModalFlags {
    int32_t mOverFlags = 0;
    int32_t mUnderFlags = 0;
    bool mIsOver = false;

    int32_t GetFlags() const { return mIsOver ? mOverFlags : mUnderFlags; }
    void ModFlags(const FlagsMod& mod) {
        mOverFlags = GetModFlags(mOverFlags, mod);
        mUnderFlags = GetModFlags(mUnderFlags, mod);
    }
};

// Strict comparisons: rectangles that only touch do not intersect.
inline bool RectsIntersect(const Rect& a, const Rect& b) {
    return a.mX < b.mX + b.mWidth && b.mX < a.mX + a.mWidth && a.mY < b.mY + b.mHeight &&
           b.mY < a.mY + a.mHeight;
}

inline bool RectContains(const Rect& r, int32_t x, int32_t y) {
    return x >= r.mX && x < r.mX + r.mWidth && y >= r.mY && y < r.mY + r.mHeight;
}

// What marks say may look different on the screen: the areas of the widgets marked (a few
// rectangles, in screen coordinates; many become the one around them), or all of it.
struct ScreenDamage {
    std::vector<Rect> rects;
    bool all = false;
    bool empty() const { return !all && rects.empty(); }
};

// How the draw walk hands drawing to a darkening effect (see WidgetManager::SetWidgetsFader).
class WidgetContainer;

class WidgetsFaderEffect {
public:
    virtual ~WidgetsFaderEffect() = default;
    virtual bool IsCapturing() = 0;
    virtual void Present(Graphics* g) = 0;
    virtual void Capture(WidgetContainer* widget) = 0;
    virtual void BeginFrame() = 0;
    virtual void Update(float seconds) = 0;
    // The draw walk ended without reaching the fader widget (a hidden ancestor kept it
    // out): what was captured goes on the screen as it is, without the cover.
    virtual void PresentUncovered(Graphics* g) {}

    // Set by the manager when a widget drawn under the fader widget is marked dirty; the
    // effect clears it when it draws them again.
    bool mMarkedUnder = true;
};

class WidgetContainer {
public:
    using WidgetList = std::list<Widget*>;

    WidgetContainer() = default;
    WidgetContainer(const WidgetContainer&) = delete;
    WidgetContainer& operator=(const WidgetContainer&) = delete;
    virtual ~WidgetContainer();

    virtual Rect GetRect() const;
    virtual bool Intersects(const WidgetContainer* other) const;
    virtual void AddWidget(Widget* widget);
    virtual void RemoveWidget(Widget* widget);
    virtual bool HasWidget(const Widget* widget) const;
    virtual void DisableWidget(Widget* widget) {}
    virtual void RemoveAllWidgets(bool delete_widgets = false, bool recursive = false);
    virtual void SetFocus(Widget* widget) {}
    virtual bool IsBelow(const Widget* a, const Widget* b) const;
    virtual void MarkAllDirty();
    virtual void BringToFront(Widget* widget);
    virtual void BringToBack(Widget* widget);
    virtual void MoveBehind(Widget* widget, Widget* reference);
    virtual void MoveInFront(Widget* widget, Widget* reference);
    virtual Point GetAbsolutePosition() const;
    virtual void MarkDirty(Widget* child);
    virtual void MarkDirty();
    virtual void MarkDirtyFull(Widget* child);
    virtual void MarkDirtyFull();
    // MarkDirty, saying that only the area (in the widget's coordinates) may look
    // different: only it joins the damage.
    void MarkDirtyWithin(const Rect& area);
    virtual void AddedToManager(WidgetManager* manager);
    virtual void RemovedFromManager(WidgetManager* manager);
    virtual void Update();
    // The update walk skips a subtree in which no widget has anything to do (see
    // mIdleSubtree); a widget tells it so by this, false unless a class knows better.
    // Idle also promises that the widget is active: Activate would change nothing.
    virtual bool UpdateIsIdle() const { return false; }
    virtual void UpdateAll(ModalFlags& flags);
    virtual void UpdateFractional(float fraction) {}
    virtual void UpdateFractionalAll(ModalFlags& flags, float fraction);
    virtual void Draw(Graphics* g) {}
    virtual void DrawAll(ModalFlags& flags, Graphics* g);
    virtual void SystemColorsChangedAll();
    virtual void SystemColorsChanged() {}

    // The frontmost widget under (x, y) that the flags let the mouse reach, with the point
    // in that widget's coordinates; null when there is none.
    Widget* GetWidgetAt(int32_t x, int32_t y, int32_t flags, int32_t* widget_x, int32_t* widget_y);

    const WidgetList& GetWidgets() const { return mWidgets; }
    WidgetManager* GetManager() const { return mWidgetManager; }
    WidgetContainer* GetParent() const { return mParent; }
    bool IsDirty() const { return mDirty; }
    // Something in this subtree may have work in the next update again (a child added, a
    // widget deactivated, an effect set): the walk goes down to it and its ancestors again.
    void WakeUpdates();

    WidgetList mWidgets;
    WidgetManager* mWidgetManager = nullptr;
    WidgetContainer* mParent = nullptr;
    bool mUpdateIteratorModified = false;
    WidgetList::iterator mUpdateIterator = mWidgets.end();
    int32_t mLastWMUpdateCount = 0;
    int32_t mUpdateCnt = 0;
    bool mDirty = false;
    // Left by the last update walk: this widget and all below it were idle (UpdateIsIdle),
    // so that an update would change nothing, and nothing woke them since. The walk's
    // marking of its subtree dirty, which no draw and no frame comparison reads, is
    // skipped with it.
    bool mIdleSubtree = false;
    int32_t mX = 0, mY = 0, mWidth = 0, mHeight = 0;
    bool mHasAlpha = false;
    bool mClip = true;
    FlagsMod mWidgetFlagsMod;
    int32_t mPriority = 0;  // z-order

protected:
    // Tells the manager that something was marked, even a widget already dirty: the next
    // drawn frame may differ from the last.
    void NoteMarked();
    // The widget's area on the screen (or that part of it, in its coordinates), within the
    // ancestors that clip it, joins the manager's damage (what a mark says may look
    // different now).
    void NoteDamage();
    void NoteDamage(const Rect& part);
    // The marks without damage: what a mark of a child asks of its ancestors.
    void MarkDirtyUp();
    void MarkDirtyFullUp();
    // Inserts keeping ascending z-order; see the .cpp for how the hint decides among equals.
    void InsertWidgetHelper(WidgetList::iterator hint, Widget* widget);
    // Takes a child out of the list, keeping a running update walk on the next child.
    void EraseChild(WidgetList::iterator it);
    WidgetList::iterator Find(const Widget* widget);

private:
    void DetachSubtree(Widget* widget, WidgetManager* manager);
    bool IsBelowHelper(const WidgetContainer* node, const Widget* a, const Widget* b, bool& found_a,
                       bool& found_b) const;
};

}  // namespace Fw
