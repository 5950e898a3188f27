#pragma once
// Calls out of the library. Wherever code that is not the library's may run (a handler of an
// event source, a notifier, a timer, an override of a virtual operation of another control, the
// builder callback, a list's text callback, a comparator), that code may delete any control or
// window. Each such call that the caller follows with anything goes through one of these, which
// answer whether what the caller watched outlived it. The library is compiled with
// -Werror=unused-result: an answer cannot be dropped.

#include <utility>

#include "UIControl.h"
#include "UIDelegate.h"
#include "UIWatched.h"
#include "UIWindow.h"

// Runs call; true when the target of watched outlived it.
template <class Target, class Call>
[[nodiscard]] bool Survives(const CWatched<Target>& watched, Call&& call)
{
    std::forward<Call>(call)();
    return watched.Get() != nullptr;
}

// Fires source, an event source of control, with param; true when control outlived its
// handlers.
[[nodiscard]] inline bool Fire(CEventSource& source, CUIControl& control, void* param)
{
    if (!source)
        return true;
    const CWatched<CUIControl> alive(&control);
    source(param);
    return alive.Get() != nullptr;
}

// Sends a notification from sender through its window (nothing without one); true when
// sender outlived the receivers.
[[nodiscard]] inline bool Notify(CUIControl& sender, UINT type, unsigned long wParam = 0, unsigned long lParam = 0)
{
    CUIWindow* window = sender.GetOwnWindow();
    if (window == nullptr)
        return true;
    const CWatched<CUIControl> alive(&sender);
    window->SendNotify(&sender, type, wParam, lParam, false);
    return alive.Get() != nullptr;
}

// Where child, at(index) before a call out, stands now among the count() children that at
// reads: index when it stayed, its new place when a handler moved it, -1 when it is gone.
template <class Count, class At>
int PlaceNowIn(Count& count, At& at, int index, const CUIControl* child)
{
    const int size = count();
    if (index < size && at(index) == child)
        return index;
    for (int i = 0; i < size; ++i) {
        if (at(i) == child)
            return i;
    }
    return -1;
}

// The same for items.
inline int PlaceNow(const CStdPtrArray& items, int index, const CUIControl* child)
{
    auto count = [&items] { return items.GetSize(); };
    auto at = [&items](int i) { return static_cast<const CUIControl*>(items[i]); };
    return PlaceNowIn(count, at, index, child);
}

// Runs visit(child, index) over the children of a control, in order, where visit may call out:
// count() answers how many there are now and at(index) the one at index, both without calling
// out and both safe while the control that alive watches lives (a container's GetCount and
// GetItemAt, or reads through a watched link that answer none once it went). False as soon as
// that control went. The walk goes on after a child that a handler deleted or moved, and takes
// at most as many steps as there were children when it began, however many a handler adds.
template <class Count, class At, class Visit>
[[nodiscard]] bool VisitEachChild(const CWatched<CUIControl>& alive, Count&& count, At&& at, Visit&& visit)
{
    const int steps = count();
    for (int i = 0, step = 0; step < steps && i < count(); ++step) {
        CUIControl* child = at(i);
        visit(child, i);
        if (!alive)
            return false;
        const int now = PlaceNowIn(count, at, i, child);
        i = now < 0 ? i : now + 1;
    }
    return true;
}

// The same walk over items, the children of the control that alive watches.
template <class Visit>
[[nodiscard]] bool VisitChildren(const CWatched<CUIControl>& alive, const CStdPtrArray& items, Visit&& visit)
{
    return VisitEachChild(
        alive, [&items] { return items.GetSize(); },
        [&items](int index) { return static_cast<CUIControl*>(items[index]); }, std::forward<Visit>(visit));
}
