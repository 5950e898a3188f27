// The base container: inset, child padding, float placement, scroll bars and scrolling.

#include "UIContainer.h"

#include <algorithm>
#include <cwchar>

#include <utility/logger>

#include "CallOut.h"
#include "ContentArea.h"
#include "EventCodes.h"
#include "MarkupText.h"
#include "ResourceMgr.h"
#include "Scaling.h"
#include "TreeShape.h"
#include "UIParse.h"
#include "UIRender.h"
#include "UIScrollBar.h"
#include "UIWindow.h"

namespace {

// The horizontal line step, and the vertical one of a container without a window.
const int kLineStep = 8;


// Only whether the two rectangles overlap matters here; the common rectangle that UIIntersectRect
// fills is thrown away.
bool Intersects(const tagRECT& a, const tagRECT& b)
{
    CUIRect common;
    return UIIntersectRect(&common, &a, &b);
}

// Four bounded numbers are read in left, top, right, bottom order, so 2 4 6 8 gives left 2, top 4,
// right 6, bottom 8. With fewer than four the inset is left untouched and false is returned, so
// the caller can report the value instead of applying part of it.
bool ReadInset(const wchar_t* value, CUIRect& inset)
{
    int edges[4];
    if (ReadBoundedInts(L"inset", value, edges, 4, kLengthRange) < 4)
        return false;
    inset = CUIRect(edges[0], edges[1], edges[2], edges[3]);
    return true;
}

}  // namespace

// Both bars are created with the container and start hidden and disabled. Nothing scrolls until
// EnableScrollBar or markup enables a bar, and ProcessScrollBar shows a bar only once its range is
// at least 1.
CUIContainer::CUIContainer()
    : m_iChildPadding(0),
      m_pVerticalScrollBar(new CUIScrollBar),
      m_pHorizontalScrollBar(new CUIScrollBar),
      m_szOriginal(0, 0),
      m_bEnableSlider(false),
      m_bResetScrollPos(true),
      m_bAdaptToChildSize(false)
{
    m_pVerticalScrollBar->SetOwner(this);
    m_pVerticalScrollBar->SetHorizontal(false);
    m_pVerticalScrollBar->SetVisible(false);
    m_pVerticalScrollBar->SetEnabled(false);
    m_pHorizontalScrollBar->SetOwner(this);
    m_pHorizontalScrollBar->SetHorizontal(true);
    m_pHorizontalScrollBar->SetVisible(false);
    m_pHorizontalScrollBar->SetEnabled(false);
    // The bars are not put in m_items. Painting, hit testing and scrolling reach them through
    // their own pointers, apart from the children.
    TreeShape::AddPart(*this, *m_pVerticalScrollBar);
    TreeShape::AddPart(*this, *m_pHorizontalScrollBar);
}

// The children are left for the base control, which unlinks them without relayout
// requests; the bars go first, vertical before horizontal.
CUIContainer::~CUIContainer()
{
    m_pVerticalScrollBar.reset();
    m_pHorizontalScrollBar.reset();
}

CUIString CUIContainer::GetClass() const { return L"ContainerUI"; }

// The name "Container" yields this object as a CUIContainer; every other name is passed to the
// base control.
void* CUIContainer::GetInterface(const CUIString& name)
{
    if (name == L"Container")
        return static_cast<CUIContainer*>(this);
    return CUIControl::GetInterface(name);
}

// ---- window, mouse, visibility ----

void CUIContainer::SetOwnWindow(CUIWindow* window, CUIControl* parent, bool init)
{
    // The bars are the library's; only their init handlers run the application's code, which
    // may delete this container or the window.
    if (init) {
        // alive watches this container and given watches the window. After each bar's init the
        // call stops if the container went, or if a non-null window went. The base call, which
        // handles the container itself, runs only after both bars were initialised and both
        // survived.
        const CWatched<CUIControl> alive(this);
        const CWatched<CUIWindow> given(window);
        for (CUIScrollBar* bar : {m_pVerticalScrollBar.get(), m_pHorizontalScrollBar.get()}) {
            if (!Survives(alive, [&] { bar->SetOwnWindow(window, this, true); }) || (window && !given))
                return;
        }
    } else {
        // Without init, no handlers run, so the bars are given their window without any watching.
        m_pVerticalScrollBar->SetOwnWindow(window, this, false);
        m_pHorizontalScrollBar->SetOwnWindow(window, this, false);
    }
    CUIControl::SetOwnWindow(window, parent, init);
}

void CUIContainer::SetMouseEnabled(bool enabled)
{
    // The qualified calls run the CUIControl version on each bar, skipping any override a bar type
    // may have.
    m_pVerticalScrollBar->CUIControl::SetMouseEnabled(enabled);
    m_pHorizontalScrollBar->CUIControl::SetMouseEnabled(enabled);
    CUIControl::SetMouseEnabled(enabled);
}

void CUIContainer::VisibleChanged(bool visible)
{
    // The bars' size handlers may delete this container as its scroll resets.
    const CWatched<CUIControl> alive(this);
    // The scroll position resets only when the container is hidden and resetscrollpos is set,
    // which it is by default. A container deleted during the reset never reaches the base
    // notification.
    if (!visible && m_bResetScrollPos && !Survives(alive, [&] { ResetScrollPos(); }))
        return;
    CUIControl::VisibleChanged(visible);
}

// ---- inset, padding, sizes ----

CUIRect CUIContainer::GetInset() const
{
    // The stored inset is unscaled. Left and right are scaled by the window's width scale, and top
    // and bottom by its height scale. For example, a stored left of 4 at width scale 1.5 comes
    // back as about 6. Without a window the stored values are returned as they are.
    const double cx = m_pWindow ? m_pWindow->GetWidthScale() : 1.0;
    const double cy = m_pWindow ? m_pWindow->GetHeightScale() : 1.0;
    CUIRect inset;
    inset.left = ScaleInt(m_rcInset.left, cx);
    inset.top = ScaleInt(m_rcInset.top, cy);
    inset.right = ScaleInt(m_rcInset.right, cx);
    inset.bottom = ScaleInt(m_rcInset.bottom, cy);
    return inset;
}

void CUIContainer::SetInset(const CUIRect& inset)
{
    // The inset is stored unscaled and clamped to kLengthRange, and NeedUpdate asks for a new
    // layout.
    m_rcInset = BoundedRect(inset, kLengthRange);
    NeedUpdate();
}

int CUIContainer::GetChildPadding() const
{
    // Child padding is scaled by the width scale only, whatever direction the children run.
    return ScaleInt(m_iChildPadding, m_pWindow ? m_pWindow->GetWidthScale() : 1.0);
}

void CUIContainer::SetChildPadding(int padding)
{
    m_iChildPadding = Bounded(padding, kLengthRange);
    NeedUpdate();
}

void CUIContainer::SetOriginalWidth(int width)
{
    // A negative width is ignored rather than clamped, and a large one is capped at
    // kSizeRange.highest.
    if (width < 0)
        return;
    m_szOriginal.cx = std::min(width, kSizeRange.highest);
    NeedUpdate();
}

void CUIContainer::SetOriginalHeight(int height)
{
    if (height < 0)
        return;
    m_szOriginal.cy = std::min(height, kSizeRange.highest);
    NeedUpdate();
}

// None of these three setters requests an update. Each value only counts at the next size
// estimate, hide or hit test.
void CUIContainer::SetAdaptToChildSize(bool adapt) { m_bAdaptToChildSize = adapt; }
void CUIContainer::SetResetScrollPos(bool reset) { m_bResetScrollPos = reset; }
void CUIContainer::SetEnableSlider(bool enable) { m_bEnableSlider = enable; }

// ---- placement ----

void CUIContainer::SetPos(const CUIRect& rc, bool needInvalidate)
{
    // UpdatePos places the container itself. If it deleted the container, or there are no
    // children, nothing more is done. Otherwise every child gets the same inner rectangle (rc
    // minus the scaled inset), so the children lie on top of each other.
    const CWatched<CUIControl> alive(this);
    if (!Survives(alive, [&] { CUIControl::UpdatePos(rc, needInvalidate); }) || m_items.IsEmpty())
        return;
    CUIRect inner = rc;
    inner.Deflate(GetInset());
    PlaceChildren(alive, *this, m_items, [&inner](auto& step) { step.Child()->SetPos(inner, false); });
}

void CUIContainer::SetFloatPos(int index)
{
    // Nothing happens for an index outside m_items, or for a child that is hidden or not float.
    if (index < 0 || index >= m_items.GetSize())
        return;
    CUIControl* child = static_cast<CUIControl*>(m_items[index]);
    if (!child->IsVisible() || !child->IsFloat())
        return;

    // The fixed offsets are read before the estimate, which can run the application's code.
    const tagSIZE xy = child->GetFixedXY();
    const CWatched<CUIControl> alive(this);
    tagSIZE size{};
    // After the estimate, the container must still exist and the same child must still sit at
    // index; otherwise the child is not placed.
    if (!Survives(alive, [&] { size = child->EstimateSize({0, 0}); }) || !StillListed(alive, m_items, index, child))
        return;
    const CUIRect pad = child->GetPadding();
    CUIRect r = m_rcItem;
    r.Deflate(GetInset());
    const uint32_t anchor = child->GetAnchorAlign();

    CUIRect place;
    // A fixed x of 1 or more wins, as an offset from the inner left; a fixed x of 0 falls through
    // to the anchors. The anchors are tried in the order left, right, center. For example, with an
    // inner span of 0..200, a width of 50 and padding of 10 on each side, center gives left
    // 0+(200-50-20)/2 = 65 and right 115.
    if (xy.cx >= 1)
        place.left = r.left + xy.cx;
    else if (anchor & ANCHOR_LEFT)
        place.left = r.left + pad.left;
    else if (anchor & ANCHOR_RIGHT)
        place.left = r.right - size.cx - pad.right;
    else if (anchor & ANCHOR_CENTER)
        place.left = r.left + (r.right - r.left - size.cx - pad.left - pad.right) / 2;
    place.right = place.left + size.cx;

    // The vertical rules are the same with top, bottom and vcenter. For example, bottom with an
    // inner bottom of 300, a height of 40 and a bottom padding of 5 gives top 255 and bottom 295.
    if (xy.cy >= 1)
        place.top = r.top + xy.cy;
    else if (anchor & ANCHOR_TOP)
        place.top = r.top + pad.top;
    else if (anchor & ANCHOR_BOTTOM)
        place.top = r.bottom - size.cy - pad.bottom;
    else if (anchor & ANCHOR_VCENTER)
        place.top = r.top + (r.bottom - r.top - size.cy - pad.top - pad.bottom) / 2;
    place.bottom = place.top + size.cy;

    CallOn(child)->SetPos(place, false);
}

tagSIZE CUIContainer::EstimateSize(tagSIZE available)
{
    // Without adapttochildsize the base estimate is used. Otherwise the widest and tallest child
    // are tracked separately for float and flowing children, and the inset is added to the flowing
    // size only.
    if (!m_bAdaptToChildSize)
        return CUIControl::EstimateSize(available);
    tagSIZE floating = {0, 0};
    tagSIZE flowing = {0, 0};
    const bool stayed = EstimateChildren(*this, available, [&](const CUIControl& child, tagSIZE size) {
        tagSIZE& biggest = child.IsFloat() ? floating : flowing;
        biggest.cx = std::max(biggest.cx, size.cx);
        biggest.cy = std::max(biggest.cy, size.cy);
    });
    if (!stayed)
        return {0, 0};
    const CUIRect inset = GetInset();
    flowing.cx += inset.left + inset.right;
    flowing.cy += inset.top + inset.bottom;
    // Each axis takes the larger of the two sizes. For example, a flowing child of 100x40, a float
    // child of 90x80 and an inset of 5 on every side give a flowing size of 110x50 and a result of
    // 110x80. If an estimate deleted the container, the result is 0x0.
    return {std::max(floating.cx, flowing.cx), std::max(floating.cy, flowing.cy)};
}

// ---- scroll bars ----

CUIScrollBar* CUIContainer::GetVerticalScrollBar() const { return m_pVerticalScrollBar.get(); }

CUIScrollBar* CUIContainer::GetHorizontalScrollBar() const { return m_pHorizontalScrollBar.get(); }

// Enabling a bar does not show it; ProcessScrollBar decides that from the range.
void CUIContainer::EnableScrollBar(bool vertical, bool horizontal)
{
    m_pVerticalScrollBar->SetEnabled(vertical);
    m_pHorizontalScrollBar->SetEnabled(horizontal);
    NeedUpdate();
}

// A bar stands beside the area that the caller left to the children, which is without the
// bars that showed when the children were placed. One that this call shows first was not
// taken off it: it stands inside the area's edge, over the children's, until the next pass
// leaves room for it, so that it is never placed outside its container.
void CUIContainer::ProcessScrollBar(tagRECT inner, int neededWidth, int neededHeight)
{
    // A bar's size and visibility handlers may delete this container, and the bars with it.
    const CWatched<CUIControl> alive(this);
    CUIScrollBar* vertical = m_pVerticalScrollBar.get();
    // The range is computed in 64 bits and then clamped to int. A needed height of 500 in an inner
    // height of 300 gives a range of 200, while a need of 250 gives -50. The bar is then hidden,
    // because the range it reports is below 1.
    const int verticalRange = ClampToInt(static_cast<int64_t>(neededHeight) - (inner.bottom - inner.top));
    if (!Survives(alive, [&] { vertical->SetScrollRange(verticalRange); }))
        return;
    // The range is set even on a disabled or unshown bar; only an enabled bar with show set is
    // made visible and placed.
    if (vertical->IsEnabled() && vertical->IsShowScroll()) {
        const bool shown = vertical->IsVisible();
        vertical->SetVisible(vertical->GetScrollRange() >= 1);
        if (vertical->IsVisible()) {
            const int64_t width = vertical->GetFixedWidth();
            // With an inner right of 300 and a bar width of 12, a bar that already showed goes at
            // 300..312. A bar shown for the first time goes at 288..300.
            const int64_t left = shown ? inner.right : inner.right - width;
            if (!Survives(alive, [&] { vertical->SetPos(CUIRect(left, inner.top, left + width, inner.bottom), true); }))
                return;
        }
    }
    CUIScrollBar* horizontal = m_pHorizontalScrollBar.get();
    const int horizontalRange = ClampToInt(static_cast<int64_t>(neededWidth) - (inner.right - inner.left));
    if (!Survives(alive, [&] { horizontal->SetScrollRange(horizontalRange); }))
        return;
    if (horizontal->IsEnabled() && horizontal->IsShowScroll()) {
        const bool shown = horizontal->IsVisible();
        horizontal->SetVisible(horizontal->GetScrollRange() >= 1);
        if (horizontal->IsVisible()) {
            const int64_t height = horizontal->GetFixedHeight();
            // The horizontal bar follows the same rule along the bottom edge, using its fixed
            // height.
            const int64_t top = shown ? inner.bottom : inner.bottom - height;
            horizontal->SetPos(CUIRect(inner.left, top, inner.right, top + height), true);
        }
    }
}

// ---- scroll position ----

tagSIZE CUIContainer::GetScrollPos() const
{
    // The x value comes from the horizontal bar and the y value from the vertical bar.
    return {m_pHorizontalScrollBar->GetScrollPos(), m_pVerticalScrollBar->GetScrollPos()};
}

tagSIZE CUIContainer::GetScrollRange() const
{
    return {m_pHorizontalScrollBar->GetScrollRange(), m_pVerticalScrollBar->GetScrollRange()};
}

void CUIContainer::SetScrollPos(tagSIZE pos)
{
    // The bars' size handlers may delete this container, and the bars with it.
    const CWatched<CUIControl> alive(this);
    // Each bar's position is set and then read again, so dx and dy are the moves the bars actually
    // made. For example, if the vertical bar is at 100 and a request for 250 leaves it at 200,
    // then dy is 100. The vertical bar is set first, and the horizontal bar only if the container
    // survived.
    const int oldY = m_pVerticalScrollBar->GetScrollPos();
    if (!Survives(alive, [&] { m_pVerticalScrollBar->SetScrollPos(ClampToInt(pos.cy)); }))
        return;
    const int dy = m_pVerticalScrollBar->GetScrollPos() - oldY;
    const int oldX = m_pHorizontalScrollBar->GetScrollPos();
    if (!Survives(alive, [&] { m_pHorizontalScrollBar->SetScrollPos(ClampToInt(pos.cx)); }))
        return;
    const int dx = m_pHorizontalScrollBar->GetScrollPos() - oldX;
    ScrollPage(dx, dy);
}

void CUIContainer::ScrollPage(int dx, int dy)
{
    // A zero move does nothing. Only children that IsFlowing accepts are moved, against the
    // scroll: with dy of 30, a child whose top was 50 moves to 20.
    if (dx == 0 && dy == 0)
        return;
    // Size and scroll handlers may delete this container.
    const CWatched<CUIControl> alive(this);
    const bool stayed = WalkChildren(alive, ChildrenIn(m_items), [&](auto& step) {
        CUIControl* child = step.Child();
        if (!IsFlowing(child))
            return;
        CUIRect pos = child->GetPos();
        pos.left -= dx;
        pos.right -= dx;
        pos.top -= dy;
        pos.bottom -= dy;
        child->SetPos(pos, true);
    });
    if (!stayed)
        return;
    TNotifyUI msg{};
    msg.pSender = this;
    // The signed moves go through int64 into the unsigned message fields. A dx of -8 is sent as
    // 2^64-8, and a handler that casts the field back to int64 reads -8 again.
    msg.wParam = static_cast<uint64_t>(static_cast<int64_t>(dx));
    msg.lParam = static_cast<uint64_t>(static_cast<int64_t>(dy));
    // Invalidate runs only when Fire returns true.
    if (!Fire(ScrollEvent, *this, &msg))
        return;
    Invalidate();
}

void CUIContainer::ResetScrollPos()
{
    // The vertical bar's size handler may delete this container, and the bars with it.
    const CWatched<CUIControl> alive(this);
    // The vertical bar resets first; the horizontal bar resets only if the container outlived the
    // first reset.
    if (Survives(alive, [&] { m_pVerticalScrollBar->SetScrollPos(0); }))
        m_pHorizontalScrollBar->SetScrollPos(0);
}

int CUIContainer::VerticalLineStep() const
{
    // The vertical step is the default font height plus 8, so a 16-pixel font gives 24. Without a
    // window the step is just 8.
    if (m_pWindow == nullptr)
        return kLineStep;
    // The sum is taken in 64 bits and clamped back to int.
    return ClampToInt(int64_t{m_pWindow->GetPaintManager()->GetDefaultFontHeight()} + kLineStep);
}

void CUIContainer::LineUp()
{
    const tagSIZE pos = GetScrollPos();
    // The request is one step less. The position that results is whatever the bar accepts in
    // SetScrollPos.
    SetScrollPos({pos.cx, pos.cy - VerticalLineStep()});
}

void CUIContainer::LineDown()
{
    const tagSIZE pos = GetScrollPos();
    SetScrollPos({pos.cx, pos.cy + VerticalLineStep()});
}

int CUIContainer::PageHeight() const
{
    const CUIRect inset = GetInset();
    // The page is the item height minus the scaled top and bottom insets: an item of 0..400 with
    // insets of 10 and 10 gives 380.
    return static_cast<int>(m_rcItem.bottom - m_rcItem.top - inset.top - inset.bottom);
}

int CUIContainer::PageWidth() const
{
    const CUIRect inset = GetInset();
    return static_cast<int>(m_rcItem.right - m_rcItem.left - inset.left - inset.right);
}

void CUIContainer::PageUp()
{
    const tagSIZE pos = GetScrollPos();
    // The request is floored at 0 before it is made: from a position of 100 with a page of 380,
    // max(0, -280) asks for 0.
    SetScrollPos({pos.cx, std::max<int64_t>(0, pos.cy - PageHeight())});
}

void CUIContainer::PageDown()
{
    const tagSIZE pos = GetScrollPos();
    // The request is capped at the range: from 100 with a page of 380 and a range of 600, it asks
    // for 480.
    SetScrollPos({pos.cx, std::min<int64_t>(GetScrollRange().cy, pos.cy + PageHeight())});
}

void CUIContainer::HomeUp() { SetScrollPos({GetScrollPos().cx, 0}); }

void CUIContainer::EndDown() { SetScrollPos({GetScrollPos().cx, GetScrollRange().cy}); }

void CUIContainer::LineLeft()
{
    const tagSIZE pos = GetScrollPos();
    // Horizontal line steps are always kLineStep; the font height plays no part.
    SetScrollPos({pos.cx - kLineStep, pos.cy});
}

void CUIContainer::LineRight()
{
    const tagSIZE pos = GetScrollPos();
    SetScrollPos({pos.cx + kLineStep, pos.cy});
}

void CUIContainer::PageLeft()
{
    const tagSIZE pos = GetScrollPos();
    // Unlike the vertical page moves, the horizontal page moves are not floored or capped before
    // they are requested.
    SetScrollPos({pos.cx - PageWidth(), pos.cy});
}

void CUIContainer::PageRight()
{
    const tagSIZE pos = GetScrollPos();
    SetScrollPos({pos.cx + PageWidth(), pos.cy});
}

void CUIContainer::HomeLeft() { SetScrollPos({0, GetScrollPos().cy}); }

void CUIContainer::EndRight() { SetScrollPos({GetScrollRange().cx, GetScrollPos().cy}); }

// The Can checks compare the current position with 0 or with the range, as each bar reports it.
bool CUIContainer::CanPageUp() { return GetScrollPos().cy > 0; }

bool CUIContainer::CanPageDown() { return GetScrollPos().cy < GetScrollRange().cy; }

// The line-down check counts a step of kLineStep, not the font-based vertical step.
bool CUIContainer::CanLineDown() { return GetScrollPos().cy + kLineStep <= GetScrollRange().cy; }

bool CUIContainer::CanPageLeft() { return GetScrollPos().cx > 0; }

bool CUIContainer::CanPageRight() { return GetScrollPos().cx < GetScrollRange().cx; }

// ---- sliding ----

void CUIContainer::StartListerSlider(CUIControl* control)
{
    // Only a non-null control, and only while sliderenable is set, is given this container as its
    // drag owner.
    if (control && m_bEnableSlider)
        control->SetOwnerDrag(this);
}

void CUIContainer::SliderContainer(int dx, int dy)
{
    // Drag moves are added to the current position and go through SetScrollPos like any other
    // scroll.
    const tagSIZE pos = GetScrollPos();
    SetScrollPos({pos.cx + dx, pos.cy + dy});
}

// ---- painting ----

void CUIContainer::DoPaint(CUIRender* render, const CUIRect& paint)
{
    CUIRect area;
    // When the paint rectangle misses the item, nothing is painted. m_rcPaint keeps the overlap,
    // and the children are painted against it.
    if (!UIIntersectRect(&area, &paint, &m_rcItem))
        return;
    m_rcPaint = area;
    // Painting runs the application's code, which may delete this container (a window
    // deleted meanwhile leaves render drawing nothing until the paint returns).
    const CWatched<CUIControl> alive(this);
    render->GenerateClip(m_rcPaint);
    const bool stayed = Survives(alive, [&] { PaintSelf(render); });
    // The clip is cleared before survival is checked, so the render drops this container's clip
    // whether or not the container still exists.
    render->ClearClip();
    if (!stayed)
        return;

    if (!m_items.IsEmpty()) {
        const CUIRect content = ContentArea(*this);
        CUIRect clip;
        // When the content area is not in the paint rectangle, no clip is set, and only float
        // children can still paint.
        const bool contentShows = UIIntersectRect(&clip, &m_rcPaint, &content);
        if (contentShows)
            render->GenerateClip(clip);
        const bool stayed = WalkChildren(alive, ChildrenIn(m_items), [&](auto& step) {
            CUIControl* child = step.Child();
            const CUIRect pos = child->GetPos();
            // Hidden children and children outside m_rcPaint are skipped. Float children are
            // tested against the whole item, and flowing children against the content area.
            if (!child->IsVisible() || !Intersects(pos, m_rcPaint))
                return;
            // Without a content area left only float children paint, and unclipped.
            const bool shows = child->IsFloat() ? Intersects(pos, m_rcItem) : contentShows && Intersects(pos, content);
            if (shows)
                child->DoPaint(render, m_rcPaint);
        });
        if (contentShows)
            render->ClearClip();
        if (!stayed)
            return;
    }

    // The bars are the library's own: their painting calls nothing out.
    for (CUIScrollBar* bar : {m_pVerticalScrollBar.get(), m_pHorizontalScrollBar.get()}) {
        // The bars are painted after the children, so they draw over them. They are tested against
        // the caller's paint rectangle rather than m_rcPaint.
        if (bar->IsVisible() && Intersects(bar->GetPos(), paint))
            bar->DoPaint(render, paint);
    }
}

// ---- input ----

void CUIContainer::DoEvent(TEventUI& event)
{
    // When this returns true, the event goes no further in this container.
    if (PassOnWhileMouseDisabled(event))
        return;
    if (event.Type == EVENT_SETFOCUS || event.Type == EVENT_KILLFOCUS) {
        // Focus events only record the focus state; they do not reach the base control.
        m_bFocused = event.Type == EVENT_SETFOCUS;
        return;
    }
    const bool wheelDown = WheelDirection(event) == kWheelDown;
    const bool wheelUp = WheelDirection(event) == kWheelUp;
    // An enabled vertical bar takes the keys and the wheel even while it is hidden. The horizontal
    // bar gets them only when it is both visible and enabled, and only if the vertical bar is
    // disabled.
    if (m_pVerticalScrollBar->IsEnabled()) {
        if (event.Type == EVENT_KEYDOWN) {
            switch (event.chKey) {
            case kKeyPageUp: PageUp(); return;
            case kKeyPageDown: PageDown(); return;
            case kKeyEnd: EndDown(); return;
            case kKeyHome: HomeUp(); return;
            case kKeyUp: LineUp(); return;
            case kKeyDown: LineDown(); return;
            default: break;
            }
        } else if (event.Type == EVENT_SCROLLWHEEL && (wheelUp || wheelDown)) {
            if (wheelUp)
                LineUp();
            else
                LineDown();
            return;
        }
    } else if (m_pHorizontalScrollBar->IsVisible() && m_pHorizontalScrollBar->IsEnabled()) {
        if (event.Type == EVENT_KEYDOWN) {
            switch (event.chKey) {
            case kKeyPageUp: PageLeft(); return;
            case kKeyPageDown: PageRight(); return;
            case kKeyEnd: EndRight(); return;
            case kKeyHome: HomeLeft(); return;
            case kKeyUp: LineLeft(); return;
            case kKeyDown: LineRight(); return;
            default: break;
            }
        } else if (event.Type == EVENT_SCROLLWHEEL && (wheelUp || wheelDown)) {
            if (wheelUp)
                LineLeft();
            else
                LineRight();
            return;
        }
    }
    // Keys with no scroll meaning, and every other event, go to the base control.
    CUIControl::DoEvent(event);
}

// ---- hit testing ----

CUIControl* CUIContainer::FindControl(FINDCONTROLPROC proc, void* data, UINT flags)
{
    if ((flags & FINDFLAG_VISIBLE) && !IsVisible())
        return nullptr;
    if ((flags & FINDFLAG_ENABLED) && !IsEnabled())
        return nullptr;
    const bool hitTest = (flags & FINDFLAG_HITTEST) != 0;
    if (hitTest) {
        // In a hit test, data points to a tagPOINT, and a point outside the item finds nothing.
        if (!m_rcItem.IsPtIn(*static_cast<tagPOINT*>(data)))
            return nullptr;
        // When the children's mouse input is off, only the bars and the container itself are
        // tested, never the children. Whatever is found is offered to the slider.
        if (!m_bMouseChildEnabled) {
            CUIControl* found = m_pVerticalScrollBar->FindControl(proc, data, flags);
            if (found == nullptr)
                found = m_pHorizontalScrollBar->FindControl(proc, data, flags);
            if (found == nullptr)
                found = CUIControl::HitCheck(proc, data, flags);
            StartListerSlider(found);
            return found;
        }
    }
    // The bars are searched before the children, so a bar lying over children wins.
    if (CUIControl* bar = m_pVerticalScrollBar->FindControl(proc, data, flags))
        return bar;
    if (CUIControl* bar = m_pHorizontalScrollBar->FindControl(proc, data, flags))
        return bar;

    const bool selfFirst = (flags & FINDFLAG_SELF_FIRST) != 0;
    if (selfFirst) {
        if (CUIControl* found = CUIControl::HitCheck(proc, data, flags))
            return found;
    }
    CUIRect inner = m_rcItem;
    inner.Deflate(GetInset());
    const bool lastFirst = (flags & FINDFLAG_LAST_CHILD_FIRST) != 0;
    const int count = m_items.GetSize();
    for (int n = 0; n < count; ++n) {
        // With last-child-first set, the children are searched from the end, which is the reverse
        // of their order in m_items.
        CUIControl* child = static_cast<CUIControl*>(m_items[lastFirst ? count - 1 - n : n]);
        CUIControl* found = child->FindControl(proc, data, flags);
        if (found == nullptr)
            continue;
        // In a hit test, a found control that is not float is ignored when the point is outside
        // the inset area. A point in the inset therefore reaches only float controls or the
        // container.
        if (hitTest && !found->IsFloat() && !inner.IsPtIn(*static_cast<tagPOINT*>(data)))
            continue;
        // Only last-child-first searches offer the found control to the slider.
        if (lastFirst)
            StartListerSlider(found);
        return found;
    }
    // When the container was already tested first, nothing is left to try.
    return selfFirst ? nullptr : CUIControl::HitCheck(proc, data, flags);
}

// ---- child lookups ----

int CUIContainer::FindSelectable(int start, bool forward) const
{
    const int count = GetCount();
    if (count == 0)
        return -1;
    // start is clamped into the list: with 5 children, a start of 9 becomes 4. A child is
    // selectable when it has the ListItem interface, is visible and is enabled. With no children,
    // the result is -1.
    start = std::max(0, std::min(start, count - 1));
    const auto selectable = [this](int i) {
        CUIControl* child = GetItemAt(i);
        return child->GetInterface(L"ListItem") != nullptr && child->IsVisible() && child->IsEnabled();
    };
    if (forward) {
        for (int i = start; i < count; ++i) {
            if (selectable(i))
                return i;
        }
        return -1;
    }
    for (int i = start; i >= 0; --i) {
        if (selectable(i))
            return i;
    }
    // A backward scan that finds nothing falls back to the first selectable child found scanning
    // forward from 0. The result is -1 only if none exists.
    return FindSelectable(0, true);
}

CUIControl* CUIContainer::GetVisbledItemAt(int i) const
{
    const int count = m_items.GetSize();
    if (i < 0 || i >= count)
        return nullptr;
    // The first visible child that overlaps the item marks the start of the view, and the child i
    // places after it is returned. For example, if child 3 is the first in view, i of 2 gives
    // child 5, whether or not child 5 is visible. An index past the end gives null.
    for (int j = 0; j < count; ++j) {
        const CUIControl* child = static_cast<CUIControl*>(m_items[j]);
        if (child->IsVisible() && Intersects(child->GetPos(), m_rcItem))
            return j + i < count ? static_cast<CUIControl*>(m_items[j + i]) : nullptr;
    }
    return nullptr;
}

CUIControl* CUIContainer::GetVisbledItemAtEnd()
{
    // This returns the first visible child after a run of visible children that overlap the item,
    // meaning the first one past the view. It returns null when no child is in view, or when every
    // visible child after the view start is also in view. Hidden children are skipped without
    // ending the run.
    bool inside = false;
    for (int i = 0; i < m_items.GetSize(); ++i) {
        CUIControl* child = static_cast<CUIControl*>(m_items[i]);
        if (!child->IsVisible())
            continue;
        const bool intersects = Intersects(child->GetPos(), m_rcItem);
        if (inside && !intersects)
            return child;
        inside = inside || intersects;
    }
    return nullptr;
}

CUIControl* CUIContainer::FindSubControl(const wchar_t* name)
{
    // The lookup is done by the window; without a window nothing is found.
    return m_pWindow ? m_pWindow->FindSubControlByName(this, name) : nullptr;
}

bool CUIContainer::SetSubControlText(const wchar_t* name, const wchar_t* text)
{
    CUIControl* found = FindSubControl(name);
    // Each setter applies the value only to a control that was found, and reports whether one was.
    if (found)
        found->SetText(text);
    return found != nullptr;
}

bool CUIContainer::SetSubControlFixedHeight(const wchar_t* name, int height)
{
    CUIControl* found = FindSubControl(name);
    if (found)
        found->SetFixedHeight(height);
    return found != nullptr;
}

bool CUIContainer::SetSubControlFixedWdith(const wchar_t* name, int width)
{
    CUIControl* found = FindSubControl(name);
    if (found)
        found->SetFixedWidth(width);
    return found != nullptr;
}

CUIString CUIContainer::GetSubControlText(const wchar_t* name)
{
    const CUIControl* found = FindSubControl(name);
    return found ? found->GetText() : CUIString();
}

int CUIContainer::GetSubControlFixedHeight(const wchar_t* name)
{
    const CUIControl* found = FindSubControl(name);
    // A missing control gives -1, and a missing control's text is an empty string.
    return found ? found->GetFixedHeight() : -1;
}

int CUIContainer::GetSubControlFixedWdith(const wchar_t* name)
{
    const CUIControl* found = FindSubControl(name);
    return found ? found->GetFixedWidth() : -1;
}

// ---- markup ----

// The scroll-bar attributes reach the bars through the virtual getters, so that a list
// styles the bars of its body, the ones it shows.
void CUIContainer::SetAttribute(const wchar_t* name, const wchar_t* value)
{
    // A null name or a null value is ignored.
    if (name == nullptr || value == nullptr)
        return;
    // The static table is built once, on first use, and is shared by all containers.
    static const AttributeTable<CUIContainer> kAttributes = {
        {L"inset",
         [](CUIContainer& c, const wchar_t* v) {
             CUIRect inset;
             // An inset with fewer than four numbers is logged with its markup location, and the
             // old inset is kept.
             if (ReadInset(v, inset))
                 c.SetInset(inset);
             else
                 UI_ERROR("%sinset \"%S\" has fewer than four numbers ", MarkupWhere().c_str(), v);
         }},
        {L"vscrollbar",
         [](CUIContainer& c, const wchar_t* v) { c.EnableScrollBar(ReadBool(v), c.GetHorizontalScrollBar() != nullptr); }},
        {L"vscrollbarstyle",
         [](CUIContainer& c, const wchar_t* v) {
             // Setting a style first turns the vertical bar on, then styles it.
             c.EnableScrollBar(true, c.GetHorizontalScrollBar() != nullptr);
             c.GetVerticalScrollBar()->SetStyle(v);
         }},
        {L"vscrollbarshow", [](CUIContainer& c, const wchar_t* v) { c.GetVerticalScrollBar()->SetScroolShow(ReadBool(v)); }},
        {L"hscrollbar", [](CUIContainer& c, const wchar_t* v) { c.EnableScrollBar(true, ReadBool(v)); }},
        {L"hscrollbarstyle",
         [](CUIContainer& c, const wchar_t* v) {
             // A horizontal style turns both bars on before styling the horizontal one.
             c.EnableScrollBar(true, true);
             c.GetHorizontalScrollBar()->SetStyle(v);
         }},
        {L"hscrollbarshow",
         [](CUIContainer& c, const wchar_t* v) { c.GetHorizontalScrollBar()->SetScroolShow(ReadBool(v)); }},
        {L"childpadding", [](CUIContainer& c, const wchar_t* v) { c.SetChildPadding(ReadBounded(L"childpadding", v, kLengthRange)); }},
        {L"originalwidth", [](CUIContainer& c, const wchar_t* v) { c.SetOriginalWidth(ReadSize(L"originalwidth", v)); }},
        {L"originalHeight", [](CUIContainer& c, const wchar_t* v) { c.SetOriginalHeight(ReadSize(L"originalHeight", v)); }},
        {L"sliderenable", [](CUIContainer& c, const wchar_t* v) { c.SetEnableSlider(ReadBool(v)); }},
        {L"resetscrollpos", [](CUIContainer& c, const wchar_t* v) { c.SetResetScrollPos(ReadBool(v)); }},
        {L"adapttochildsize", [](CUIContainer& c, const wchar_t* v) { c.SetAdaptToChildSize(ReadBool(v)); }},
    };
    // Names that the table does not hold go to the base control's attributes.
    if (!ApplyAttribute(kAttributes, *this, name, value))
        CUIControl::SetAttribute(name, value);
}
