#pragma once
// Calls out of the library. Wherever code that is not the library's may run (a handler of an
// event source, a notifier, a timer, an override of a virtual operation of another control, the
// builder callback, a list's text callback, a comparator, a plug-in factory), that code may
// delete any control or window. Each such call goes through one of these, which answer whether
// what the caller watched outlived it. The library is compiled with -Werror=unused-result: an
// answer cannot be dropped.
//
// Each call of a helper here is a call-out site: it takes the file and line of its call, and a
// test lists the sites from the sources and sees which ones its script reaches (see
// docs/lifetime.md). A helper that passes its caller's file and line on is no site itself.

#include <algorithm>
#include <utility>

#include "UIControl.h"
#include "UIDelegate.h"
#include "UIWatched.h"
#include "UIWindow.h"

// A test program may define these to hear from which site the library calls out; elsewhere
// they are absent, and a site costs the library two tests of a null address.
extern "C" {
__attribute__((weak, visibility("default"))) void vonk_call_out_enter(const char* file, int line);
__attribute__((weak, visibility("default"))) void vonk_call_out_leave();
}

// While it lives, the library calls out from the site at file and line: a helper below, or a
// call that none of them fits (a plug-in's factory).
class CallOutSite {
public:
    explicit CallOutSite(const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        if (vonk_call_out_enter)
            vonk_call_out_enter(file, line);
    }
    ~CallOutSite()
    {
        if (vonk_call_out_leave)
            vonk_call_out_leave();
    }
    CallOutSite(const CallOutSite&) = delete;
    CallOutSite& operator=(const CallOutSite&) = delete;
};

// Runs call; true when the target of watched outlived it.
template <class Target, class Call>
[[nodiscard]] bool Survives(const CWatched<Target>& watched, Call&& call, const char* file = __builtin_FILE(),
                            int line = __builtin_LINE())
{
    {
        const CallOutSite site(file, line);
        std::forward<Call>(call)();
    }
    return watched.Get() != nullptr;
}

// A call out on target that the caller follows with nothing, or guards by its own means (a
// dispatch slot, its callback scope, a watch of its own): CallOn(target)->Operation(...).
template <class Target>
class CallOn {
public:
    explicit CallOn(Target* target, const char* file = __builtin_FILE(), int line = __builtin_LINE())
        : m_target(target), m_site(file, line)
    {
    }
    Target* operator->() const { return m_target; }

private:
    Target* m_target;
    CallOutSite m_site;
};

// Fires source, an event source of control, with param; true when control outlived its
// handlers.
[[nodiscard]] inline bool Fire(CEventSource& source, CUIControl& control, void* param,
                               const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    if (!source)
        return true;
    const CWatched<CUIControl> alive(&control);
    {
        const CallOutSite site(file, line);
        source(param);
    }
    return alive.Get() != nullptr;
}

// Fires source with param as the last thing its control does.
inline void FireLast(CEventSource& source, void* param, const char* file = __builtin_FILE(),
                     int line = __builtin_LINE())
{
    if (!source)
        return;
    const CallOutSite site(file, line);
    source(param);
}

// Sends a notification from sender through its window (nothing without one); true when
// sender outlived the receivers.
[[nodiscard]] inline bool Notify(CUIControl& sender, UINT type, unsigned long wParam = 0, unsigned long lParam = 0,
                                 const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    CUIWindow* window = sender.GetOwnWindow();
    if (window == nullptr)
        return true;
    const CWatched<CUIControl> alive(&sender);
    {
        const CallOutSite site(file, line);
        window->SendNotify(&sender, type, wParam, lParam, false);
    }
    return alive.Get() != nullptr;
}

// ---- the child walker ----

// How a walk reads the children of a control: Count() how many there are now, At(index) the
// one at index. Neither calls out, and both are safe while that control lives.
template <class CountFn, class AtFn>
class ChildrenRead {
public:
    ChildrenRead(CountFn count, AtFn at) : m_count(std::move(count)), m_at(std::move(at)) {}
    int Count() const { return m_count(); }
    CUIControl* At(int index) const { return m_at(index); }

    // Where child, At(index) before a call out, stands now: index when it stayed, its new place
    // when a handler moved it, -1 when it is gone.
    int PlaceNow(int index, const CUIControl* child) const { return PlaceNow(index, child, Count()); }
    // The same, for a caller that read Count() as size just now.
    int PlaceNow(int index, const CUIControl* child, int size) const
    {
        if (index < size && At(index) == child)
            return index;
        for (int i = 0; i < size; ++i) {
            if (At(i) == child)
                return i;
        }
        return -1;
    }

private:
    CountFn m_count;
    AtFn m_at;
};

template <class CountFn, class AtFn>
ChildrenRead<CountFn, AtFn> ChildrenBy(CountFn count, AtFn at)
{
    return {std::move(count), std::move(at)};
}

// The children that items holds.
inline auto ChildrenIn(const CStdPtrArray& items)
{
    return ChildrenBy([&items] { return items.GetSize(); },
                      [&items](int index) { return static_cast<CUIControl*>(items[index]); });
}

// The children as container answers them (GetCount, GetItemAt: a list answers its body's items).
inline auto ChildrenOf(const CUIControl& container)
{
    return ChildrenBy([&container] { return container.GetCount(); },
                      [&container](int index) { return container.GetItemAt(index); });
}

// One step of a walk: the child, where it stood, and what the visit may do.
template <class Children>
class ChildStep {
public:
    ChildStep(const CWatched<CUIControl>& walked, const Children& children, CUIControl* child, int index)
        : m_walked(walked), m_children(children), m_child(child), m_index(index)
    {
    }

    CUIControl* Child() const { return m_child; }
    int Index() const { return m_index; }

    // Runs call, which calls out about this child; true when the walked control lives and the
    // child still stands at its index, so that the visit may go on with both.
    template <class Call>
    [[nodiscard]] bool ChildSurvives(Call&& call, const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        {
            const CallOutSite site(file, line);
            std::forward<Call>(call)();
        }
        return m_walked && m_index < m_children.Count() && m_children.At(m_index) == m_child;
    }

    // Where the child stands now (see ChildrenRead::PlaceNow), while the walked control lives.
    int PlaceNow() const { return m_children.PlaceNow(m_index, m_child); }
    int PlaceNow(int count) const { return m_children.PlaceNow(m_index, m_child, count); }

    // Ends the walk after this step.
    void Stop() { m_stopped = true; }
    bool Stopped() const { return m_stopped; }

private:
    const CWatched<CUIControl>& m_walked;
    const Children& m_children;
    CUIControl* const m_child;
    const int m_index;
    bool m_stopped = false;
};

// What WalkChildrenFrom answers when the walked control went.
constexpr int kWalkedGone = -1;

// The one walk over children that calls out: visit(step) runs for each child of the control
// that walked watches, in order from start, as children reads them, and may run application
// code that deletes, adds or moves children or deletes that control. The walk goes on after a
// child that went or moved with the child that followed it (without visiting again one that
// moved further on), and stops when that control went or a visit stopped it. It takes
// at most as many steps as there were children from start when it began, however many a
// handler adds, and at most budget, a count of steps (each child one) shared by walks that go
// on from each other, which it lessens by each step it takes. Answers the index it stopped at
// (the child that stopped it, or the place of one that went), Count() when it went through,
// or kWalkedGone, after which the caller touches nothing of that control.
template <class Children, class Visit>
int WalkChildrenFrom(const CWatched<CUIControl>& walked, const Children& children, int start, int& budget,
                     Visit&& visit, const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    const CallOutSite site(file, line);
    int i = std::max(start, 0);
    int count = children.Count();
    // A child that a handler moved further on during its own step, which the walk passes
    // when it meets it again. One is kept: the walk's frame stays small in a deep tree.
    const CUIControl* movedOn = nullptr;
    for (int steps = std::min(budget, count - i); steps > 0 && i < count;) {
        CUIControl* const child = children.At(i);
        if (child == movedOn) {
            movedOn = nullptr;
            ++i;
            continue;
        }
        --steps;
        --budget;
        const CUIControl* const next = i + 1 < count ? children.At(i + 1) : nullptr;
        ChildStep<Children> step(walked, children, child, i);
        visit(step);
        if (!walked)
            return kWalkedGone;
        count = children.Count();
        const int now = step.PlaceNow(count);
        if (step.Stopped())
            return now < 0 ? i : now;
        if (now == i) {
            ++i;
            continue;
        }
        // The child went or moved, or children before it did: go on with the one that followed
        // it, unless a handler moved that one back before the child it followed.
        if (now > i)
            movedOn = child;
        const int after = next ? children.PlaceNow(i, next, count) : -1;
        if (after >= 0 && (now < 0 || after >= std::min(i, now)))
            i = after;
        else
            i = now < 0 ? i : std::max(now, i) + 1;
    }
    return i;
}

// The walk over all the children; false when the walked control went.
template <class Children, class Visit>
[[nodiscard]] bool WalkChildren(const CWatched<CUIControl>& walked, const Children& children, Visit&& visit,
                                const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    int budget = children.Count();
    return WalkChildrenFrom(walked, children, 0, budget, std::forward<Visit>(visit), file, line) != kWalkedGone;
}
