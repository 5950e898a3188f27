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

// Whether child is still items[index] of the container that watched watches: after a call out
// that may have deleted either, the caller goes on with them only when this holds.
inline bool StillListed(const CWatched<CUIControl>& watched, const CStdPtrArray& items, int index,
                        const CUIControl* child)
{
    return watched && index >= 0 && index < items.GetSize() && items[index] == child;
}

// The walk every layout makes over items, the children of the container that alive watches,
// from start on (WalkChildrenFrom, with its budget): a hidden child is passed over, a floating
// one placed by the container's SetFloatPos, and every other handed to place(step), which may
// stop the walk. Answers what the walk answers; after kWalkedGone the caller touches nothing of
// the container.
template <typename Place>
int PlaceChildrenWithin(const CWatched<CUIControl>& alive, CUIContainer& container, const CStdPtrArray& items,
                        int start, int& budget, Place&& place, const char* file = __builtin_FILE(),
                        int line = __builtin_LINE())
{
    return WalkChildrenFrom(
        alive, ChildrenIn(items), start, budget,
        [&](auto& step) {
            CUIControl* child = step.Child();
            if (!child->IsVisible())
                return;
            if (child->IsFloat())
                container.SetFloatPos(step.Index());
            else
                place(step);
        },
        file, line);
}

// The same walk over all of items; false when the container was deleted on the way.
template <typename Place>
bool PlaceChildren(const CWatched<CUIControl>& alive, CUIContainer& container, const CStdPtrArray& items,
                   Place&& place, const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    int budget = items.GetSize();
    return PlaceChildrenWithin(alive, container, items, 0, budget, std::forward<Place>(place), file, line) !=
           kWalkedGone;
}

// The walk of the estimates that adapt to the children: take(child, size) receives the
// estimate of every visible child of container, with the child's padding added, as the
// container answers its children (GetCount and GetItemAt: a list answers its body's items). A
// child's estimate may call out: the walk leaves out a child that went or moved meanwhile, goes
// on after it, and stops when the container went, answering false.
template <typename Take>
[[nodiscard]] bool EstimateChildren(CUIContainer& container, tagSIZE available, Take&& take,
                                    const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    const CWatched<CUIControl> alive(&container);
    return WalkChildren(
        alive, ChildrenOf(container),
        [&](auto& step) {
            CUIControl* child = step.Child();
            if (!child->IsVisible())
                return;
            tagSIZE size{};
            if (!step.ChildSurvives([&] { size = child->EstimateSize(available); }, file, line))
                return;
            const CUIRect pad = child->GetPadding();
            size.cx += pad.left + pad.right;
            size.cy += pad.top + pad.bottom;
            take(*child, size);
        },
        file, line);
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
