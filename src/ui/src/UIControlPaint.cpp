// The base control's painting, its input events with drag-scrolling, and hit testing.

#include "UIControl.h"

#include <cstdlib>

#include "CallOut.h"
#include "EventCodes.h"
#include "NumberRanges.h"
#include "Scaling.h"
#include "TreeLimits.h"
#include "TreeShape.h"
#include "UIContainer.h"
#include "UIRender.h"
#include "UIWindow.h"

namespace {

// Beyond this many pixels from the last drag point a move scrolls the owner.
constexpr int64_t kDragDeadZone = 3;

bool Intersects(const tagRECT& a, const tagRECT& b)
{
    tagRECT common;
    return UIIntersectRect(&common, &a, &b);
}

// Stores value when it differs; true when it did.
template <typename T>
bool StoreChanged(T& stored, const T& value)
{
    if (stored == value)
        return false;
    stored = value;
    return true;
}

}  // namespace

// ---- painting ----

void CUIControl::DoPaint(CUIRender* render, const CUIRect& paint)
{
    CUIRect area;
    // Only the part of paint that overlaps this control's rectangle is drawn. When they do not
    // overlap, the method returns before m_rcPaint is touched, so m_rcPaint keeps the area from an
    // earlier paint.
    if (!UIIntersectRect(&area, &paint, &m_rcItem))
        return;
    // DrawImage passes m_rcPaint to the renderer as the paint area, so every image drawn in the
    // steps of PaintSelf is cut to this overlap.
    m_rcPaint = area;

    // Painting runs the application's code, which may delete this control (a window deleted
    // meanwhile leaves render drawing nothing until the paint returns).
    const bool leaf = m_items.IsEmpty();
    render->GenerateClip(area);
    // A control without children touches only render after PaintSelf. It therefore needs no watch
    // over its own survival.
    if (leaf) {
        PaintSelf(render);
        render->ClearClip();
        return;
    }
    // When PaintSelf deleted this control, stayed is false and the children are not walked.
    const CWatched<CUIControl> alive(this);
    const bool stayed = Survives(alive, [&] { PaintSelf(render); });
    // The clip is cleared whether or not this control survived, so render is never left clipped to
    // a deleted control's area.
    render->ClearClip();
    if (!stayed)
        return;
    // The clip is set again for the children, so they draw inside the same area as this control.
    render->GenerateClip(area);
    (void)WalkChildren(alive, ChildrenIn(m_items), [&](auto& step) {
        CUIControl* child = step.Child();
        if (!child->IsVisible())
            return;
        const CUIRect pos = child->GetPos();
        // A child is painted only where it meets both the requested area and this control. It
        // still receives the whole paint rectangle and cuts it to its own rectangle at the top of
        // its DoPaint. Example: paint (0,0,100,100), this control (50,50,200,200), child
        // (150,150,180,180): the child overlaps this control but not paint, so it is skipped.
        if (Intersects(pos, paint) && Intersects(pos, m_rcItem))
            child->DoPaint(render, paint);
    });
    render->ClearClip();
}

// Draws background colour, background image, status image, text and border in that order, so the
// border lies over everything else. It stops after the first step that leaves this control
// deleted.
void CUIControl::PaintSelf(CUIRender* render)
{
    // Each step may be an application class's, whose code may delete this control.
    const CWatched<CUIControl> alive(this);
    for (void (CUIControl::*step)(CUIRender*) : {&CUIControl::PaintBkColor, &CUIControl::PaintBkImage,
                                                 &CUIControl::PaintStatusImage, &CUIControl::PaintText,
                                                 &CUIControl::PaintBorder}) {
        if (!Survives(alive, [&] { (this->*step)(render); }))
            return;
    }
}

void CUIControl::PaintBkColor(CUIRender* render)
{
    // A background colour of 0 is treated as no background, and nothing is drawn for it.
    if (m_dwBackColor != 0)
        render->DrawColor(m_rcItem, m_dwBackColor);
}

void CUIControl::PaintBkImage(CUIRender* render)
{
    if (!m_sBkImage.IsEmpty())
        DrawImage(render, m_sBkImage, nullptr);
}

// Draws nothing in the base control.
void CUIControl::PaintStatusImage(CUIRender*) {}

void CUIControl::PaintText(CUIRender*) {}

void CUIControl::PaintBorder(CUIRender* render)
{
    // The plain border is drawn first and the focus border after it, both on m_rcItem. A focused
    // control with both sizes set shows the focus border on top.
    if (m_nBorderSize > 0)
        render->DrawRect(m_rcItem, m_nBorderSize, m_dwBorderColor);
    if (IsFocused() && m_nFocusBorderSize > 0)
        render->DrawRect(m_rcItem, m_nFocusBorderSize, m_dwFocusBorderColor);
}

// Draws nothing in the base control; the row and the column use this hook for the ghost separator
// bar.
void CUIControl::DoPostPaint(CUIRender*, const CUIRect&) {}

// Draws within m_rcItem, cut to m_rcPaint, so the result only fits the current paint after DoPaint
// has set m_rcPaint.
bool CUIControl::DrawImage(CUIRender* render, const wchar_t* image, const wchar_t* modify)
{
    return render->DrawImageString(m_rcItem, m_rcPaint, image, modify);
}

// Returns true only when the image was drawn. After a failed draw with a render platform present,
// the image string is emptied, so later paints stop at the IsEmpty test instead of retrying it.
bool CUIControl::DrawImageOrForget(CUIRender* render, CUIString& image, const wchar_t* modify)
{
    if (image.IsEmpty())
        return false;
    if (DrawImage(render, image, modify))
        return true;
    // Without a renderer nothing can draw; the image itself is not at fault.
    if (render->HasRenderPlatform())
        image.Empty();
    return false;
}

unsigned long CUIControl::GetBkColor() const { return m_dwBackColor; }

void CUIControl::SetBkColor(unsigned long colour)
{
    // Each setter stores the value and repaints only on a real change; setting the same value
    // again causes no Invalidate.
    if (StoreChanged(m_dwBackColor, colour))
        Invalidate();
}

CUIString CUIControl::GetBkImage() const { return m_sBkImage; }

void CUIControl::SetBkImage(const CUIString& image)
{
    if (StoreChanged(m_sBkImage, image))
        Invalidate();
}

int CUIControl::GetBorderSize() const { return m_nBorderSize; }

void CUIControl::SetBorderSize(int size)
{
    // The size is bounded into kLengthRange before the comparison. An out-of-range value that
    // clamps to the current size therefore stores nothing and repaints nothing.
    if (StoreChanged(m_nBorderSize, Bounded(size, kLengthRange)))
        Invalidate();
}

unsigned long CUIControl::GetBorderColor() const { return m_dwBorderColor; }

void CUIControl::SetBorderColor(unsigned long colour)
{
    if (StoreChanged(m_dwBorderColor, colour))
        Invalidate();
}

// ---- events ----

void CUIControl::Event(TEventUI& event)
{
    // Events pass up to the parents through here. Twice as many nested as a control has
    // ancestors leave room for handlers that hand events on, and only a loop of parent
    // pointers goes further: the event is dropped there.
    static thread_local int nested = 0;
    // nested is shared by every control on the thread. The bound therefore counts Event calls
    // nested along the whole climb, not per control.
    const ClimbStep step(nested, 2 * kMaxAncestors);
    if (step.Lost()) {
        TreeShape::ReportParentLoop(*this);
        return;
    }
    const CWatched<CUIControl> alive(this);
    bool goOn = true;
    // InputEvent runs first. When it returns false, neither DoEvent nor the drag handling sees the
    // event.
    if (!Survives(alive, [&] { goOn = InputEvent(&event); }) || !goOn)
        return;
    if (!Survives(alive, [&] { DoEvent(event); }))
        return;
    // Drag handling runs only after DoEvent returned with this control still alive. Subclasses
    // thus see presses and moves before the owner scrolls.
    DragOwner(event);
}

bool CUIControl::PassOnWhileMouseDisabled(TEventUI& event)
{
    // Returns true when it took the event: a pointer event reaching a control whose mouse input is
    // off. The event goes to the parent's Event, or, with no parent, to the base DoEvent.
    if (IsMouseEnabled() || !IsPointerEvent(event))
        return false;
    if (m_pParent)
        CallOn(m_pParent)->Event(event);
    else
        CUIControl::DoEvent(event);
    return true;
}

void CUIControl::DoEvent(TEventUI& event)
{
    // Enter and leave notify only while the mouse is enabled. Focus changes set m_bFocused and
    // repaint, because PaintBorder draws the focus border from it. Timers notify; swallowed and
    // set-cursor events end here.
    switch (event.Type) {
    case EVENT_MOUSELEAVE:
        if (m_bMouseEnabled)
            SendOwnNotify(NOTIFY_MOUSE_LEAVE, event);
        return;
    case EVENT_MOUSEENTER:
        if (m_bMouseEnabled)
            SendOwnNotify(NOTIFY_MOUSE_ENTER, event);
        return;
    case EVENT_KILLFOCUS:
        m_bFocused = false;
        Invalidate();
        return;
    case EVENT_SETFOCUS:
        m_bFocused = true;
        Invalidate();
        return;
    case EVENT_TIMER:
        SendOwnNotify(NOTIFY_TIMER, event);
        return;
    case kEventSwallowed:
    case EVENT_SETCURSOR:
        return;
    default:
        // Every other event climbs to the parent through Event; at a control without a parent it
        // is dropped.
        if (m_pParent)
            CallOn(m_pParent)->Event(event);
        return;
    }
}

void CUIControl::SendOwnNotify(uint32_t type, const TEventUI& event)
{
    // Events delivered by hand to a control outside any window notify nobody.
    (void)Notify(*this, type, event.wParam, event.lParam);
}

// True only when the control is both visible and enabled.
bool CUIControl::Activate() { return IsVisible() && IsEnabled(); }

void CUIControl::AddMessageFilter(const CDelegateBase& filter)
{
    // Without a window nothing is registered, and the filter delegate is not kept either.
    if (m_pWindow == nullptr)
        return;
    m_pWindow->AddMessageFilter(this);
    // Adding a delegate equal to one already held keeps a single copy, since CEventSource's +=
    // looks it up first.
    MessageFilterEvent += filter;
}

// ---- drag-scrolling of the owning container ----

void CUIControl::SetOwnerDrag(CUIContainer* owner) { m_pOwnerDrag = owner; }

// True from the first move that scrolls the owner until the button is released.
bool CUIControl::IsPressedSlider() const { return m_bPressedSlider; }

// Returns the owner only while it is still one of this control's ancestors, compared through the
// ancestor's "Container" interface pointer. Otherwise the owner is forgotten and null is returned.
CUIContainer* CUIControl::LiveOwnerDrag()
{
    CUIContainer* const owner = m_pOwnerDrag;
    if (owner == nullptr)
        return nullptr;
    // This control may have moved elsewhere since a hit test made it the owner.
    CUIControl* parent = m_pParent;
    for (int steps = 0; parent && steps < kMaxAncestors; ++steps, parent = parent->GetParent()) {
        if (parent->GetInterface(L"Container") == static_cast<void*>(owner))
            return owner;
    }
    // A parent still left after kMaxAncestors steps means the chain is deeper than the limit or
    // loops, and it is reported as a parent loop.
    if (parent)
        TreeShape::ReportParentLoop(*this);
    // With the owner forgotten, later moves in this drag find no owner and scroll nothing.
    m_pOwnerDrag = nullptr;
    return nullptr;
}

void CUIControl::DragOwner(const TEventUI& event)
{
    switch (event.Type) {
    case EVENT_BUTTONDOWN: {
        CUIRect item = m_rcItem;
        // The drag arms only when the press lies inside this control and the owner is still an
        // ancestor.
        if (item.IsPtIn(event.ptMouse) && LiveOwnerDrag()) {
            m_bDragArmed = true;
            m_ptLastDrag = event.ptMouse;
        }
        return;
    }
    case EVENT_MOUSEMOVE: {
        if (!m_bDragArmed)
            return;
        CUIContainer* owner = LiveOwnerDrag();
        if (owner == nullptr)
            return;
        // dx is the last point minus the current one: moving the pointer 10 right gives dx = -10
        // for SliderContainer.
        const int64_t dx = m_ptLastDrag.x - event.ptMouse.x;
        const int64_t dy = m_ptLastDrag.y - event.ptMouse.y;
        // Both offsets within 3 are ignored, and m_ptLastDrag stays put, so small moves add up
        // until one passes the zone. Example: last (100,100), now (103,96): |dx| = 3, |dy| = 4, so
        // the owner scrolls by (-3, 4).
        if (std::llabs(dx) <= kDragDeadZone && std::llabs(dy) <= kDragDeadZone)
            return;
        m_ptLastDrag = event.ptMouse;
        m_bPressedSlider = true;
        // Last, as the scroll may reach handlers that delete this control.
        owner->SliderContainer(ClampToInt(dx), ClampToInt(dy));
        return;
    }
    case EVENT_BUTTONUP:
        if (!m_bDragArmed || m_pOwnerDrag == nullptr)
            return;
        // Release resets all drag state, the owner included, so a later hit test must set an owner
        // before the next drag.
        m_bDragArmed = false;
        m_ptLastDrag = {0, 0};
        m_pOwnerDrag = nullptr;
        m_bPressedSlider = false;
        return;
    default:
        return;
    }
}

// ---- hit testing ----

CUIControl* CUIControl::HitCheck(FINDCONTROLPROC proc, void* data, UINT flags)
{
    // Tests this control alone, never its children, against the flags, then lets proc decide and
    // returns what proc returns.
    if ((flags & FINDFLAG_VISIBLE) && !IsVisible())
        return nullptr;
    if ((flags & FINDFLAG_ENABLED) && !IsEnabled())
        return nullptr;
    // With FINDFLAG_HITTEST, data must point to a tagPOINT, and a control with mouse input off
    // never matches.
    if ((flags & FINDFLAG_HITTEST) && (!m_bMouseEnabled || !m_rcItem.IsPtIn(*static_cast<tagPOINT*>(data))))
        return nullptr;
    return proc(this, data);
}

CUIControl* CUIControl::FindControl(FINDCONTROLPROC proc, void* data, UINT flags)
{
    if ((flags & FINDFLAG_VISIBLE) && !IsVisible())
        return nullptr;
    if ((flags & FINDFLAG_ENABLED) && !IsEnabled())
        return nullptr;
    // A point outside this control rules out all its children. With m_bMouseChildEnabled off, only
    // this control itself is tested.
    if (flags & FINDFLAG_HITTEST) {
        if (!m_rcItem.IsPtIn(*static_cast<tagPOINT*>(data)))
            return nullptr;
        if (!m_bMouseChildEnabled)
            return HitCheck(proc, data, flags);
    }
    // With SELF_FIRST this control is tried before its children; otherwise after them, so by
    // default the deepest match wins.
    const bool selfFirst = (flags & FINDFLAG_SELF_FIRST) != 0;
    if (selfFirst) {
        if (CUIControl* found = HitCheck(proc, data, flags))
            return found;
    }
    const int count = m_items.GetSize();
    for (int n = 0; n < count; ++n) {
        // FINDFLAG_LAST_CHILD_FIRST walks the children from the end. With 3 children, i runs 2, 1,
        // 0.
        const int i = (flags & FINDFLAG_LAST_CHILD_FIRST) ? count - 1 - n : n;
        if (CUIControl* found = static_cast<CUIControl*>(m_items[i])->FindControl(proc, data, flags))
            return found;
    }
    // In self-first order this control already failed its test, so nothing is left to try.
    return selfFirst ? nullptr : HitCheck(proc, data, flags);
}
