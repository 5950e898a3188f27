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

// Where child, items[index] before a call out, stands now: index when it stayed, its new place
// when a handler moved it, -1 when it is gone.
inline int PlaceNow(const CStdPtrArray& items, int index, const CUIControl* child)
{
    if (index < items.GetSize() && items[index] == child)
        return index;
    return items.Find(const_cast<CUIControl*>(child));
}

// Runs visit(child, index) over items, the children of the control that alive watches, in order,
// where visit may call out: false as soon as that control went. The walk goes on after a child
// that a handler deleted or moved, and takes as many steps as there were children when it began.
template <class Visit>
[[nodiscard]] bool VisitChildren(const CWatched<CUIControl>& alive, const CStdPtrArray& items, Visit&& visit)
{
    const int steps = items.GetSize();
    for (int i = 0, step = 0; step < steps && i < items.GetSize(); ++step) {
        CUIControl* child = static_cast<CUIControl*>(items[i]);
        visit(child, i);
        if (!alive)
            return false;
        const int at = PlaceNow(items, i, child);
        i = at < 0 ? i : at + 1;
    }
    return true;
}
