#pragma once
// Where controls show: the content area of a container, where its children are laid out
// and painted, and the clip of a control's ancestors.

#include <algorithm>
#include <cstdint>
#include <utility>

#include "CallOut.h"
#include "TreeLimits.h"
#include "TreeShape.h"
#include "UIContainer.h"
#include "UIScrollBar.h"

// Takes the container's own scroll bars that show off inner: the vertical bar off its
// right edge, the horizontal one off its bottom. A subclass that answers the getters with
// other bars (a list hands out its body's) still has its own beside its children.
inline void TakeOffScrollBars(const CUIContainer& container, CUIRect& inner)
{
    const CUIScrollBar* vertical = container.CUIContainer::GetVerticalScrollBar();
    const CUIScrollBar* horizontal = container.CUIContainer::GetHorizontalScrollBar();
    if (vertical->IsVisible())
        inner.right -= vertical->GetFixedWidth();
    if (horizontal->IsVisible())
        inner.bottom -= horizontal->GetFixedHeight();
}

// The container's rectangle inside its inset, less its scroll bars that show.
inline CUIRect ContentArea(const CUIContainer& container)
{
    CUIRect area = container.GetPos();
    area.Deflate(container.GetInset());
    TakeOffScrollBars(container, area);
    return area;
}

// A child that takes part in its layout's flow: visible and not floating.
inline bool IsFlowing(const CUIControl* child) { return child->IsVisible() && !child->IsFloat(); }

// How far a bar has scrolled the content: its position, 0 without a bar. A layout counts it
// whether the bar shows or not, since the container's SetScrollPos moves the children by
// either bar; the list body counts only a bar that shows (see CListBodyUI::SetPos).
inline int64_t ScrollOffset(const CUIScrollBar* bar) { return bar ? bar->GetScrollPos() : 0; }

// What PlaceChildrenFrom answers when a size handler deleted the container on the way.
constexpr int kContainerGone = -1;

// Whether child is still items[index] of the container that watched watches: after a call on
// child that may have deleted either, the caller goes on with them only when this holds.
inline bool StillListed(const CWatched<CUIControl>& watched, const CStdPtrArray& items, int index,
                        const CUIControl* child)
{
    return watched && index >= 0 && index < items.GetSize() && items[index] == child;
}

// Runs call, which asks something of child (items[index] of the container that watched
// watches) that an override may answer with application code; true when both are still there.
template <typename Call>
[[nodiscard]] bool ChildSurvives(const CWatched<CUIControl>& watched, const CStdPtrArray& items, int index,
                                 const CUIControl* child, Call&& call)
{
    call();
    return StillListed(watched, items, index, child);
}

// The walk every layout makes over items, the children of the container that alive watches,
// from start on: a hidden child is passed over, a floating one placed by the container's
// SetFloatPos, and every other handed to place(child, index), which answers whether the walk
// goes on. Placing runs application code: the walk goes on after a child that it deleted or
// moved, and stops when the container went. It takes at most as many steps as there were
// children from start, and at most budget, a count of steps (each child one, hidden or not)
// shared by walks that go on from each other, which it lessens by each step it takes. Answers
// the index it stopped at (the child that ended it), the count of items when it went through,
// or kContainerGone, after which the caller touches nothing of the container.
template <typename Place>
int PlaceChildrenWithin(const CWatched<CUIControl>& alive, CUIContainer& container, const CStdPtrArray& items,
                        int start, int& budget, Place&& place)
{
    int i = std::max(start, 0);
    for (int steps = std::min(budget, items.GetSize() - i); steps > 0 && i < items.GetSize(); --steps) {
        --budget;
        CUIControl* child = static_cast<CUIControl*>(items[i]);
        if (!child->IsVisible()) {
            ++i;
            continue;
        }
        bool goOn = true;
        if (child->IsFloat())
            container.SetFloatPos(i);
        else
            goOn = place(child, i);
        if (!alive)
            return kContainerGone;
        const int now = PlaceNow(items, i, child);
        if (!goOn)
            return now < 0 ? i : now;
        i = now < 0 ? i : now + 1;
    }
    return i;
}

// The same walk with no budget but the count of children from start.
template <typename Place>
int PlaceChildrenFrom(const CWatched<CUIControl>& alive, CUIContainer& container, const CStdPtrArray& items,
                      int start, Place&& place)
{
    int budget = items.GetSize() - std::max(start, 0);
    return PlaceChildrenWithin(alive, container, items, start, budget, std::forward<Place>(place));
}

// The same walk over all of items, place(child, index) taking every flowing child; false when
// the container was deleted on the way.
template <typename Place>
bool PlaceChildren(const CWatched<CUIControl>& alive, CUIContainer& container, const CStdPtrArray& items,
                   Place&& place)
{
    return PlaceChildrenFrom(alive, container, items, 0, [&place](CUIControl* child, int index) {
        place(child, index);
        return true;
    }) != kContainerGone;
}

// The walk of the estimates that adapt to the children: take(child, size) receives the
// estimate of every visible child of container, with the child's padding added, as the
// container answers its children (GetCount and GetItemAt: a list answers its body's items). A
// child's estimate may call out: the walk leaves out a child that went or moved meanwhile, goes
// on after it, and stops when the container went, answering false.
template <typename Take>
[[nodiscard]] bool EstimateChildren(CUIContainer& container, tagSIZE available, Take&& take)
{
    const CWatched<CUIControl> alive(&container);
    return VisitEachChild(
        alive, [&container] { return container.GetCount(); },
        [&container](int index) { return container.GetItemAt(index); },
        [&](CUIControl* child, int index) {
            if (!child->IsVisible())
                return;
            tagSIZE size = child->EstimateSize(available);
            if (!alive || container.GetItemAt(index) != child)
                return;
            const CUIRect pad = child->GetPadding();
            size.cx += pad.left + pad.right;
            size.cy += pad.top + pad.bottom;
            take(*child, size);
        });
}

// The area clipped by the item rectangles of every ancestor; false when nothing is left, or
// when the parents lead round a loop.
inline bool ClipByAncestors(const CUIControl* control, CUIRect& area)
{
    const CUIControl* parent = control->GetParent();
    for (int steps = 0; parent && steps < kMaxAncestors; ++steps, parent = parent->GetParent()) {
        const CUIRect bounds = parent->GetPos();
        if (!UIIntersectRect(&area, &area, &bounds))
            return false;
    }
    if (parent)
        TreeShape::ReportParentLoop(*control);
    return parent == nullptr;
}
