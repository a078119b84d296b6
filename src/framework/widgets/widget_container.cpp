#include "framework/widgets/widget_container.h"

#include <algorithm>
#include <iterator>

#include "framework/images/graphics.h"
#include "framework/widgets/widget.h"
#include "framework/widgets/widget_manager.h"

namespace Fw {

namespace {

// Puts both flag sets back on exit, also when a handler throws; the is-over switch
// stays as the walk left it.
class FlagsRestorer {
public:
    explicit FlagsRestorer(ModalFlags& flags)
        : flags_(flags), over_(flags.mOverFlags), under_(flags.mUnderFlags) {}
    ~FlagsRestorer() {
        flags_.mOverFlags = over_;
        flags_.mUnderFlags = under_;
    }
    FlagsRestorer(const FlagsRestorer&) = delete;
    FlagsRestorer& operator=(const FlagsRestorer&) = delete;

private:
    ModalFlags& flags_;
    int32_t over_;
    int32_t under_;
};

Rect Intersection(const Rect& a, const Rect& b) {
    int32_t left = std::max(a.mX, b.mX);
    int32_t top = std::max(a.mY, b.mY);
    int32_t right = std::min(a.mX + a.mWidth, b.mX + b.mWidth);
    int32_t bottom = std::min(a.mY + a.mHeight, b.mY + b.mHeight);
    if (right <= left || bottom <= top) return Rect{};
    return Rect{left, top, right - left, bottom - top};
}

}  // namespace

WidgetContainer::~WidgetContainer() {
    // A parent that goes with a move of its children held lets the move count.
    if (mWidgetManager != nullptr && static_cast<WidgetContainer*>(mWidgetManager) != this)
        mWidgetManager->ForgetFrontMoves(this);
}

Rect WidgetContainer::GetRect() const { return Rect{mX, mY, mWidth, mHeight}; }

bool WidgetContainer::Intersects(const WidgetContainer* other) const {
    return RectsIntersect(GetRect(), other->GetRect());
}

WidgetContainer::WidgetList::iterator WidgetContainer::Find(const Widget* widget) {
    for (auto it = mWidgets.begin(); it != mWidgets.end(); ++it) {
        if (*it == widget) return it;
    }
    return mWidgets.end();
}

bool WidgetContainer::HasWidget(const Widget* widget) const {
    for (const Widget* w : mWidgets) {
        if (w == widget) return true;
    }
    return false;
}

// From the hint forward to the first child of equal or higher z-order: an equal one (or
// the very first child) gets the widget right before it. Otherwise the search goes back
// from there to the last child of equal or lower z-order and inserts after it.
void WidgetContainer::InsertWidgetHelper(WidgetList::iterator hint, Widget* widget) {
    auto it = hint;
    while (it != mWidgets.end() && (*it)->mPriority < widget->mPriority) ++it;
    if (it != mWidgets.end() && (it == mWidgets.begin() || (*it)->mPriority == widget->mPriority)) {
        mWidgets.insert(it, widget);
        return;
    }
    while (it != mWidgets.begin()) {
        --it;
        if ((*it)->mPriority <= widget->mPriority) {
            mWidgets.insert(std::next(it), widget);
            return;
        }
    }
    mWidgets.push_front(widget);
}

void WidgetContainer::EraseChild(WidgetList::iterator it) {
    if (it == mUpdateIterator) {
        mUpdateIterator = std::next(it);
        mUpdateIteratorModified = true;
    }
    mWidgets.erase(it);
}

void WidgetContainer::AddWidget(Widget* widget) {
    if (widget == nullptr || HasWidget(widget)) return;
    // The new child is activated by this widget's next update.
    WakeUpdates();
    InsertWidgetHelper(mWidgets.end(), widget);
    widget->mWidgetManager = mWidgetManager;
    widget->mParent = this;
    if (mWidgetManager != nullptr) {
        widget->AddedToManager(mWidgetManager);
        widget->MarkDirtyFull();
        mWidgetManager->RehupMouse();
    }
    MarkDirty();
}

void WidgetContainer::DetachSubtree(Widget* widget, WidgetManager* manager) {
    for (Widget* child : widget->mWidgets) {
        if (child->mWidgetManager != nullptr) DetachSubtree(child, manager);
    }
    manager->DisableWidget(widget);
    for (auto& info : manager->mPreModalInfoList) {
        if (info.mPrevBaseModalWidget == widget) info.mPrevBaseModalWidget = nullptr;
        if (info.mPrevFocusWidget == widget) info.mPrevFocusWidget = nullptr;
    }
    widget->RemovedFromManager(manager);
    widget->MarkDirtyFull();
    widget->mWidgetManager = nullptr;
}

void WidgetContainer::RemoveWidget(Widget* widget) {
    auto it = Find(widget);
    if (it == mWidgets.end()) return;
    if (widget->mWidgetManager != nullptr) DetachSubtree(widget, widget->mWidgetManager);
    widget->mParent = nullptr;
    // The handlers above may have reordered the list; look the widget up again.
    it = Find(widget);
    if (it != mWidgets.end()) EraseChild(it);
}

void WidgetContainer::RemoveAllWidgets(bool delete_widgets, bool recursive) {
    while (!mWidgets.empty()) {
        Widget* widget = mWidgets.front();
        RemoveWidget(widget);
        // A widget that refuses to leave would keep this loop going for ever.
        if (!mWidgets.empty() && mWidgets.front() == widget) mWidgets.pop_front();
        if (recursive) widget->RemoveAllWidgets(delete_widgets, recursive);
        if (delete_widgets) delete widget;
    }
}

bool WidgetContainer::IsBelowHelper(const WidgetContainer* node, const Widget* a, const Widget* b,
                                    bool& found_a, bool& found_b) const {
    for (const Widget* child : node->mWidgets) {
        if (child == a) {
            found_a = true;
            return true;
        }
        if (child == b) {
            found_b = true;
            return true;
        }
        if (IsBelowHelper(child, a, b, found_a, found_b)) return true;
    }
    return false;
}

bool WidgetContainer::IsBelow(const Widget* a, const Widget* b) const {
    bool found_a = false, found_b = false;
    IsBelowHelper(this, a, b, found_a, found_b);
    return found_a;
}

void WidgetContainer::NoteMarked() {
    if (mWidgetManager != nullptr) mWidgetManager->NoteMarked(this);
}

void WidgetContainer::MarkAllDirty() {
    NoteMarked();
    MarkDirty();
    for (Widget* child : mWidgets) {
        child->mDirty = true;
        child->MarkAllDirty();
    }
}

void WidgetContainer::BringToFront(Widget* widget) {
    auto it = Find(widget);
    if (it == mWidgets.end()) return;
    EraseChild(it);
    InsertWidgetHelper(mWidgets.end(), widget);
    widget->ZOrderChanged();
}

void WidgetContainer::BringToBack(Widget* widget) {
    auto it = Find(widget);
    if (it == mWidgets.end()) return;
    EraseChild(it);
    InsertWidgetHelper(mWidgets.begin(), widget);
    widget->ZOrderChanged();
}

void WidgetContainer::MoveBehind(Widget* widget, Widget* reference) {
    auto it = Find(widget);
    if (it == mWidgets.end()) return;
    EraseChild(it);
    InsertWidgetHelper(Find(reference), widget);
    widget->ZOrderChanged();
}

void WidgetContainer::MoveInFront(Widget* widget, Widget* reference) {
    auto it = Find(widget);
    if (it == mWidgets.end()) return;
    EraseChild(it);
    auto ref = Find(reference);
    if (ref != mWidgets.end()) ++ref;
    InsertWidgetHelper(ref, widget);
    widget->ZOrderChanged();
}

Point WidgetContainer::GetAbsolutePosition() const {
    if (mParent == nullptr) return Point{mX, mY};
    Point p = mParent->GetAbsolutePosition();
    return Point{p.mX + mX, p.mY + mY};
}

void WidgetContainer::NoteDamage() { NoteDamage(Rect{0, 0, mWidth, mHeight}); }

void WidgetContainer::NoteDamage(const Rect& part) {
    WidgetManager* manager = mWidgetManager;
    if (manager == nullptr) return;
    if (manager == this) {
        manager->AddDamage(Rect{0, 0, mWidth, mHeight});
        return;
    }
    // Up to the manager, each clipping ancestor cutting it down; a widget outside the tree
    // (or under one no longer in it) shows nowhere.
    Rect area = mClip ? Intersection(part, Rect{0, 0, mWidth, mHeight}) : part;
    if (area.mWidth <= 0 || area.mHeight <= 0) return;
    const WidgetContainer* c = this;
    for (; c != nullptr && c != manager; c = c->mParent) {
        area.mX += c->mX;
        area.mY += c->mY;
        const WidgetContainer* parent = c->mParent;
        if (parent != nullptr && parent != manager && parent->mClip)
            area = Intersection(area, Rect{0, 0, parent->mWidth, parent->mHeight});
        if (area.mWidth <= 0 || area.mHeight <= 0) return;
    }
    if (c != manager) return;
    area = Intersection(area, Rect{0, 0, manager->mWidth, manager->mHeight});
    if (area.mWidth > 0 && area.mHeight > 0) manager->AddDamage(area);
}

void WidgetContainer::MarkDirty(Widget* child) {
    NoteMarked();
    if (child->mDirty) return;
    MarkDirtyUp();
    child->mDirty = true;
    // Only the root tracks what overlaps.
    if (mParent != nullptr) return;
    if (child->mHasAlpha) {
        MarkDirtyFull(child);
        return;
    }
    auto it = Find(child);
    if (it == mWidgets.end()) return;
    for (++it; it != mWidgets.end(); ++it) {
        Widget* w = *it;
        if (w->mVisible && w->Intersects(child)) MarkDirty(w);
    }
}

void WidgetContainer::MarkDirty() {
    NoteDamage();
    MarkDirtyUp();
}

void WidgetContainer::MarkDirtyWithin(const Rect& area) {
    NoteDamage(area);
    MarkDirtyUp();
}

void WidgetContainer::MarkDirtyUp() {
    NoteMarked();
    if (mParent != nullptr) {
        mParent->MarkDirty(static_cast<Widget*>(this));
    } else {
        mDirty = true;
    }
}

void WidgetContainer::MarkDirtyFull(Widget* child) {
    NoteMarked();
    MarkDirtyFullUp();
    child->mDirty = true;
    if (mParent != nullptr) return;
    auto pos = Find(child);
    if (pos == mWidgets.end()) return;

    Rect area = Intersection(child->GetRect(), Rect{0, 0, mWidth, mHeight});
    for (auto it = pos; it != mWidgets.begin();) {
        --it;
        Widget* w = *it;
        if (!w->mVisible) continue;
        if (!w->mHasTransparencies && !w->mHasAlpha && w->Contains(area.mX, area.mY) &&
            w->Contains(area.mX + area.mWidth - 1, area.mY + area.mHeight - 1)) {
            // An opaque widget covering the whole area hides everything behind it.
            w->MarkDirty();
            break;
        }
        if (w->Intersects(child)) MarkDirty(w);
    }
    for (auto it = pos; it != mWidgets.end(); ++it) {
        Widget* w = *it;
        if (w->mVisible && w->Intersects(child)) MarkDirty(w);
    }
}

void WidgetContainer::MarkDirtyFull() {
    NoteDamage();
    MarkDirtyFullUp();
}

void WidgetContainer::MarkDirtyFullUp() {
    NoteMarked();
    if (mParent != nullptr) {
        mParent->MarkDirtyFull(static_cast<Widget*>(this));
    } else {
        mDirty = true;
    }
}

void WidgetContainer::AddedToManager(WidgetManager* manager) {
    for (Widget* child : mWidgets) {
        child->mWidgetManager = manager;
        child->AddedToManager(manager);
        MarkDirty();
    }
}

void WidgetContainer::RemovedFromManager(WidgetManager* manager) {
    manager->ForgetFrontMoves(this);
    for (Widget* child : mWidgets) {
        // Children detached already (depth first, by RemoveWidget) are not detached twice.
        if (child->mWidgetManager == nullptr) continue;
        manager->DisableWidget(child);
        child->RemovedFromManager(manager);
        child->mWidgetManager = nullptr;
    }
    if (manager->mPopupCommandWidget == this) manager->mPopupCommandWidget = nullptr;
}

void WidgetContainer::Update() { ++mUpdateCnt; }

void WidgetContainer::WakeUpdates() {
    for (WidgetContainer* c = this; c != nullptr && c->mIdleSubtree; c = c->mParent) c->mIdleSubtree = false;
}

namespace {

// Whether the widget lies in the subtree of root (root included).
bool InSubtree(const WidgetContainer* widget, const WidgetContainer* root) {
    for (; widget != nullptr; widget = widget->mParent)
        if (widget == root) return true;
    return false;
}

}  // namespace

void WidgetContainer::UpdateAll(ModalFlags& flags) {
    FlagsRestorer restore(flags);
    flags.ModFlags(mWidgetFlagsMod);
    WidgetManager* manager = mWidgetManager;
    if (flags.GetFlags() & WF_MARK_DIRTY) {
        // A mark made on every update says nothing of a change: neither the manager nor the
        // fader counts it (the application compares the frames themselves).
        const bool marked = manager != nullptr && manager->mMarkedSinceDraw;
        WidgetsFaderEffect* fader = manager != nullptr ? manager->mFaderEffect.get() : nullptr;
        const bool marked_under = fader != nullptr && fader->mMarkedUnder;
        // Nor need the fader look where the mark lies.
        if (fader != nullptr) fader->mMarkedUnder = true;
        MarkDirtyUp();
        if (manager != nullptr) manager->mMarkedSinceDraw = marked;
        if (fader != nullptr) fader->mMarkedUnder = marked_under;
    }
    if (manager == nullptr) return;
    if ((flags.GetFlags() & WF_UPDATE) && manager->mUpdateCnt != mLastWMUpdateCount) {
        mLastWMUpdateCount = manager->mUpdateCnt;
        Update();
    }
    // A child that removes itself or a sibling moves the iterator on through EraseChild;
    // the walk then neither skips nor repeats a child.
    mUpdateIterator = mWidgets.begin();
    while (mUpdateIterator != mWidgets.end()) {
        mUpdateIteratorModified = false;
        Widget* child = *mUpdateIterator;
        if (child == manager->mBaseModalWidget) flags.mIsOver = true;
        // A subtree holding the base modal widget is walked: reaching it switches the flags
        // for the rest of the walk.
        const bool skip = child->mIdleSubtree &&
                          (flags.mIsOver || !InSubtree(manager->mBaseModalWidget, child));
        if (!skip) child->UpdateAll(flags);
        if (!mUpdateIteratorModified) ++mUpdateIterator;
    }
    mUpdateIteratorModified = true;
    // Read after the walk: whatever woke a child meanwhile cleared its mark.
    bool idle = UpdateIsIdle();
    for (auto it = mWidgets.begin(); idle && it != mWidgets.end(); ++it) idle = (*it)->mIdleSubtree;
    mIdleSubtree = idle;
}

void WidgetContainer::UpdateFractionalAll(ModalFlags& flags, float fraction) {
    FlagsRestorer restore(flags);
    flags.ModFlags(mWidgetFlagsMod);
    WidgetManager* manager = mWidgetManager;
    if (manager == nullptr) return;
    if (flags.GetFlags() & WF_UPDATE) UpdateFractional(fraction);
    mUpdateIterator = mWidgets.begin();
    while (mUpdateIterator != mWidgets.end()) {
        mUpdateIteratorModified = false;
        Widget* child = *mUpdateIterator;
        if (child == manager->mBaseModalWidget) flags.mIsOver = true;
        child->UpdateFractionalAll(flags, fraction);
        if (!mUpdateIteratorModified) ++mUpdateIterator;
    }
    mUpdateIteratorModified = true;
}

void WidgetContainer::DrawAll(ModalFlags& flags, Graphics* g) {
    FlagsRestorer restore(flags);
    flags.ModFlags(mWidgetFlagsMod);
    if (mClip && (flags.GetFlags() & WF_CLIP)) g->IntersectClip(0, 0, mWidth, mHeight);

    WidgetsFaderEffect* effect = mWidgetManager ? mWidgetManager->mFaderEffect.get() : nullptr;
    Widget* fader_widget = mWidgetManager ? mWidgetManager->mFaderWidget : nullptr;
    bool capturing = effect != nullptr && effect->IsCapturing();
    if (capturing && fader_widget == this && fader_widget->mVisible) {
        g->SaveState();
        effect->Present(g);
        g->RestoreState();
        capturing = effect->IsCapturing();
    }
    if (capturing && fader_widget != nullptr && fader_widget->mVisible) {
        if (flags.GetFlags() & WF_DRAW) effect->Capture(this);
    } else if (flags.GetFlags() & WF_DRAW) {
        if (!mWidgets.empty()) {
            g->SaveState();
            Draw(g);
            g->RestoreState();
        } else {
            Draw(g);
        }
    }

    const bool within = mWidgetManager != nullptr && mWidgetManager->mDrawingWithin;
    for (Widget* child : mWidgets) {
        if (!child->mVisible) continue;
        if (mWidgetManager && child == mWidgetManager->mBaseModalWidget) flags.mIsOver = true;
        // Drawn only within a part of the screen: a child that clips and lies outside it
        // would draw nothing.
        if (within && child->mClip && (flags.GetFlags() & WF_CLIP) &&
            !RectsIntersect(g->GetClipRect(), Rect{static_cast<int32_t>(g->mTransX) + child->mX,
                                                   static_cast<int32_t>(g->mTransY) + child->mY, child->mWidth,
                                                   child->mHeight}))
            continue;
        Graphics copy(*g);
        copy.Translate(child->mX, child->mY);
        child->ActivateTree();
        child->DrawAll(flags, &copy);
        child->mDirty = false;
    }
}

void WidgetContainer::SystemColorsChangedAll() {
    SystemColorsChanged();
    for (Widget* child : mWidgets) child->SystemColorsChangedAll();
}

Widget* WidgetContainer::GetWidgetAt(int32_t x, int32_t y, int32_t flags, int32_t* widget_x,
                                     int32_t* widget_y) {
    flags = GetModFlags(flags, mWidgetFlagsMod);
    bool below_modal = false;
    for (auto it = mWidgets.rbegin(); it != mWidgets.rend(); ++it) {
        Widget* child = *it;
        int32_t child_flags = GetModFlags(flags, child->mWidgetFlagsMod);
        if (below_modal && mWidgetManager != nullptr)
            child_flags = GetModFlags(child_flags, mWidgetManager->mBelowModalFlagsMod);
        if ((child_flags & WF_ALLOW_MOUSE) && child->mVisible) {
            int32_t cx = x - child->mX, cy = y - child->mY;
            Widget* found = child->GetWidgetAt(cx, cy, child_flags, widget_x, widget_y);
            if (found != nullptr) return found;
            if (child->mMouseVisible && RectContains(child->GetInsetRect(), x, y) &&
                child->IsPointVisible(cx, cy)) {
                if (widget_x) *widget_x = cx;
                if (widget_y) *widget_y = cy;
                return child;
            }
        }
        if (mWidgetManager != nullptr && child == mWidgetManager->mBaseModalWidget) below_modal = true;
    }
    return nullptr;
}

}  // namespace Fw
