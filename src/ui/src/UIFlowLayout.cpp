// The row and the column: the flow of children along one axis, the estimate that adapts
// to them, and the separator drag that resizes the layout.

#include "UIFlowLayout.h"

#include <algorithm>
#include <cwchar>

#include "CallOut.h"
#include "ContentArea.h"
#include "MarkupText.h"
#include "Scaling.h"
#include "SizeLimits.h"
#include "UIRender.h"
#include "UIScrollBar.h"
#include "UIWindow.h"

namespace {

// The colour of the ghost bar that a drag outside immediate mode moves.
const unsigned long kGhostColour = 0xAA000000;

// The axis a layout runs along, the main one: x for the row, y for the column.
struct Axis {
    bool row;

    // Main takes the component along the axis and Cross the other; for the column, Main(size) is
    // cy.
    int64_t Main(const tagSIZE& size) const { return row ? size.cx : size.cy; }
    int64_t Cross(const tagSIZE& size) const { return row ? size.cy : size.cx; }
    int64_t Main(const tagPOINT& pt) const { return row ? pt.x : pt.y; }
    // The edges of a rectangle (or the sides of a padding) along the main axis and across it.
    int64_t& Near(tagRECT& rc) const { return row ? rc.left : rc.top; }
    int64_t& Far(tagRECT& rc) const { return row ? rc.right : rc.bottom; }
    int64_t Near(const tagRECT& rc) const { return row ? rc.left : rc.top; }
    int64_t Far(const tagRECT& rc) const { return row ? rc.right : rc.bottom; }
    // The edges across the axis: top and bottom for the row, left and right for the column.
    int64_t& CrossNear(tagRECT& rc) const { return row ? rc.top : rc.left; }
    int64_t& CrossFar(tagRECT& rc) const { return row ? rc.bottom : rc.right; }
    int64_t CrossNear(const tagRECT& rc) const { return row ? rc.top : rc.left; }
    int64_t CrossFar(const tagRECT& rc) const { return row ? rc.bottom : rc.right; }
    // Example for the row: left 10, right 50 gives 40.
    int64_t Extent(const tagRECT& rc) const { return Far(rc) - Near(rc); }

    int64_t MinMain(const CUIControl& c) const { return row ? c.GetMinWidth() : c.GetMinHeight(); }
    int64_t MaxMain(const CUIControl& c) const { return row ? c.GetMaxWidth() : c.GetMaxHeight(); }
    // Clamps a main-axis value to the child's own limits: width for the row, height for the
    // column.
    int64_t ClampMain(const CUIControl& c, int64_t value) const
    {
        return row ? ClampedWidth(c, value) : ClampedHeight(c, value);
    }
    int64_t ClampCross(const CUIControl& c, int64_t value) const
    {
        return row ? ClampedHeight(c, value) : ClampedWidth(c, value);
    }
};

const Axis kRow{true};
const Axis kColumn{false};

// Where a child sits across the axis within the room its size leaves: the row centres
// every child, the column places it by its horizontal anchor.
int64_t CrossOffset(const Axis& axis, uint32_t anchor, int64_t room)
{
    // The room is halved for centring. Example: room 30 gives 15. A column child anchored left
    // gets 0, anchored right gets 30, and left wins when both are set. A negative room, the child
    // being larger, still gives 0 through the max.
    int64_t offset = room / 2;
    if (!axis.row && (anchor & ANCHOR_LEFT))
        offset = 0;
    else if (!axis.row && (anchor & ANCHOR_RIGHT))
        offset = room;
    return std::max<int64_t>(0, offset);
}

// The layout pass over items, the layout's own children: the fixed extents first, then
// what is left shared among the children that estimate 0 along the axis.
void LayOut(CUIContainer& layout, const Axis& axis, const CStdPtrArray& items, const CUIRect& rc, bool needInvalidate)
{
    // Size handlers, the layout's and its children's, may delete the layout.
    const CWatched<CUIControl> alive(&layout);
    // The layout takes rc first. The inner area is then read back from the position it kept, less
    // its inset.
    if (!Survives(alive, [&] { layout.UpdatePos(rc, needInvalidate); }))
        return;
    CUIRect inner = layout.GetPos();
    inner.Deflate(layout.GetInset());
    // With no children, the scroll bars are told that the content is 0 by 0.
    if (items.IsEmpty()) {
        layout.ProcessScrollBar(inner, 0, 0);
        return;
    }
    // The layout's own bars and gap, also where a subclass answers with another's (a list
    // hands out its body's).
    const CUIScrollBar* vertical = layout.CUIContainer::GetVerticalScrollBar();
    const CUIScrollBar* horizontal = layout.CUIContainer::GetHorizontalScrollBar();
    // The scroll bars' room comes off inner before the available size is read from it.
    TakeOffScrollBars(layout, inner);
    const tagSIZE available = {inner.right - inner.left, inner.bottom - inner.top};
    const int64_t gap = layout.CUIContainer::GetChildPadding();

    // fixedTotal sums each flowing child's main extent and both of its paddings along the axis. A
    // child estimating 0 adds only its paddings and is counted in stretchables.
    int64_t fixedTotal = 0;
    int64_t stretchables = 0;
    int64_t flowing = 0;
    const bool measured = WalkChildren(alive, ChildrenIn(items), [&](auto& step) {
        CUIControl* child = step.Child();
        if (!IsFlowing(child))
            return;
        tagSIZE size{};
        // A child deleted by its own estimate adds nothing to any total.
        if (!step.ChildSurvives([&] { size = child->EstimateSize(available); }))
            return;
        int64_t main = axis.Main(size);
        if (main == 0)
            ++stretchables;
        else
            main = axis.ClampMain(*child, main);
        const CUIRect pad = child->GetPadding();
        fixedTotal += main + axis.Near(pad) + axis.Far(pad);
        ++flowing;
    });
    // When the walk reports failure, the method returns before any child is placed or any scroll
    // bar is updated.
    if (!measured)
        return;
    // Example: 3 flowing children with a gap of 5 add 10.
    fixedTotal += (flowing - 1) * gap;
    // Example: available 300, fixedTotal 100, 2 stretchables gives a share of 100 each. A negative
    // leftover gives 0.
    const int64_t share =
        stretchables > 0 ? std::max<int64_t>(0, (axis.Main(available) - fixedTotal) / stretchables) : 0;

    // The fixed remainder still counts the paddings of the children already placed (the
    // row even those of fixed children twice), so the last stretchable child comes out
    // short by them when children have padding.
    int64_t remaining = axis.Main(available);
    int64_t fixedLeft = fixedTotal;
    int64_t stretched = 0;
    int64_t needed = 0;
    const CUIScrollBar* mainBar = axis.row ? horizontal : vertical;
    // Children start at the inner near edge, moved back by the scroll offset along the axis.
    int64_t position = axis.Near(inner) - ScrollOffset(mainBar);
    // Across the axis the row starts at inner.top with no scroll offset, while the column
    // subtracts the horizontal bar's offset.
    const int64_t crossOrigin = axis.row ? inner.top : inner.left - ScrollOffset(horizontal);
    const bool placed = PlaceChildren(alive, layout, items, [&](auto& step) {
        CUIControl* child = step.Child();
        const CUIRect pad = child->GetPadding();
        const int64_t lead = axis.Near(pad);
        const int64_t trail = axis.Far(pad);
        remaining -= lead;
        tagSIZE size{};
        if (!step.ChildSurvives([&] { size = child->EstimateSize(available); }))
            return;
        int64_t main = axis.Main(size);
        if (main == 0) {
            ++stretched;
            // Example, gap 0 and no padding: available 301, a fixed child of 100, two
            // stretchables, so share is (301-100)/2 = 100. After the fixed child, remaining is 201
            // and fixedLeft is 0. The first stretchable gets 100; the last gets 301 - 100 - 100 =
            // 101.
            main = stretched == stretchables ? std::max<int64_t>(0, remaining - trail - fixedLeft) : share;
            main = axis.ClampMain(*child, main);
        } else {
            main = axis.ClampMain(*child, main);
            fixedLeft += axis.row ? lead + trail - main : -main;
        }
        // Each placed child also takes one gap off the fixed part still to come.
        fixedLeft -= gap;

        const int64_t crossPads = axis.CrossNear(pad) + axis.CrossFar(pad);
        int64_t cross = axis.Cross(size);
        // A cross estimate of 0 fills the available cross size less the cross paddings. The result
        // is kept non-negative, then clamped to the child's limits.
        if (cross == 0)
            cross = axis.Cross(available) - crossPads;
        cross = axis.ClampCross(*child, std::max<int64_t>(0, cross));
        // Example for a column 200 wide, no padding, child 150 wide: room 50, so offset 50
        // anchored right, 0 anchored left, 25 otherwise.
        const int64_t offset = CrossOffset(axis, child->GetAnchorAlign(), axis.Cross(available) - crossPads - cross);

        CUIRect place;
        axis.Near(place) = position + lead;
        axis.Far(place) = axis.Near(place) + main;
        axis.CrossNear(place) = crossOrigin + axis.CrossNear(pad) + offset;
        axis.CrossFar(place) = axis.CrossNear(place) + cross;
        // Children are placed without invalidating each one.
        child->SetPos(place, false);

        // The next child starts past this one, both of its paddings and one gap.
        position += main + gap + lead + trail;
        // needed sums each child's extent with its paddings; the gaps are added after the loop. It
        // becomes the scroll extent along the axis, with 0 given across.
        needed += main + lead + trail;
        remaining -= main + gap + trail;
    });
    if (!placed)
        return;
    needed += (flowing - 1) * gap;
    const int extent = ClampToInt(needed);
    layout.ProcessScrollBar(inner, axis.row ? extent : 0, axis.row ? 0 : extent);
}

// What the visible children need side by side along the axis, with the insets and gaps;
// floating children only raise the result to their own size.
tagSIZE EstimateFromChildren(CUIContainer& layout, const Axis& axis, tagSIZE available)
{
    int64_t sum = 0;
    int64_t widest = 0;
    int64_t counted = 0;
    tagSIZE floating = {0, 0};
    const bool stayed = EstimateChildren(layout, available, [&](const CUIControl& child, tagSIZE size) {
        // Floating children add nothing to the sum; they can only raise the final size to their
        // own.
        if (child.IsFloat()) {
            floating.cx = std::max(floating.cx, size.cx);
            floating.cy = std::max(floating.cy, size.cy);
            return;
        }
        sum += axis.Main(size);
        widest = std::max(widest, axis.Cross(size));
        ++counted;
    });
    // When the estimate walk fails, the layout reports 0 by 0.
    if (!stayed)
        return {0, 0};
    const CUIRect inset = layout.GetInset();
    // Example for the row: insets 5 and 5, gap 4, three children 20, 30 and 40 wide gives 10 + 8 +
    // 90 = 108.
    const int64_t main = axis.Near(inset) + axis.Far(inset) + layout.GetChildPadding() * (counted - 1) + sum;
    const int64_t cross = widest + axis.CrossNear(inset) + axis.CrossFar(inset);
    const int64_t cx = axis.row ? main : cross;
    const int64_t cy = axis.row ? cross : main;
    return {std::max(cx, floating.cx), std::max(cy, floating.cy)};
}

// The separator on base, a layout's rectangle: at the far edge for a positive extent, at
// the near one for a negative extent. The column keeps it within base, the row does not.
CUIRect ThumbRect(const Axis& axis, int extent, const CUIRect& base)
{
    CUIRect thumb = base;
    // Example for the row: base from 0 to 100. Extent 4 gives a thumb from 96 to 100; extent -4
    // gives one from 0 to 4.
    if (extent >= 0)
        axis.Near(thumb) = axis.Far(base) - extent;
    else
        axis.Far(thumb) = axis.Near(base) - extent;
    // A column thumb is cut to base when the extent is larger than base's height; a row thumb is
    // not.
    if (!axis.row) {
        axis.Near(thumb) = std::max(axis.Near(thumb), axis.Near(base));
        axis.Far(thumb) = std::min(axis.Far(thumb), axis.Far(base));
    }
    return thumb;
}

// A row's or column's separator drag, over the fields of the layout that carries it.
struct Separator {
    // The fields refer to the layout's own members. A Separator built afresh for each event
    // therefore changes the layout's state directly: the captured flag, the last mouse point, the
    // dragged rectangle, m_rcItem and the fixed extent.
    const Axis& axis;
    CUIControl& layout;
    int extent;
    bool immediate;
    UINT& state;
    tagPOINT& last;
    CUIRect& newPos;
    CUIRect& item;
    // The layout's own fixed extent along the axis, in logical pixels.
    int64_t& fixed;

    bool Captured() const { return (state & BUTTONSTATE_CAPTURED) != 0; }

    // During a capture, the dragged thumb follows newPos; at rest, it sits on the layout's
    // rectangle.
    CUIRect Thumb(bool drag) const { return ThumbRect(axis, extent, drag && Captured() ? newPos : item); }

    // A disabled layout's separator catches nothing.
    bool OnThumb(const tagPOINT& pt) const { return layout.IsEnabled() && Thumb(false).IsPtIn(pt); }

    // True when the event ends at the separator.
    bool Handle(const TEventUI& event)
    {
        // A press on the thumb starts the capture, with newPos taken from the current rectangle.
        // In immediate mode the press still goes on to the container.
        if (event.Type == EVENT_BUTTONDOWN && OnThumb(event.ptMouse)) {
            state |= BUTTONSTATE_CAPTURED;
            last = event.ptMouse;
            newPos = item;
            return !immediate;
        }
        // Release commits the dragged rectangle. The row always asks its parent to lay out again;
        // the column does so only outside immediate mode.
        if (event.Type == EVENT_BUTTONUP && Captured()) {
            state &= ~BUTTONSTATE_CAPTURED;
            item = newPos;
            if (axis.row || !immediate)
                layout.NeedParentUpdate();
            return true;
        }
        if (event.Type == EVENT_MOUSEMOVE && Captured()) {
            Drag(event.ptMouse);
            return true;
        }
        // Set-cursor over the thumb ends here; every other event falls through to the container.
        return event.Type == EVENT_SETCURSOR && OnThumb(event.ptMouse);
    }

    void Drag(const tagPOINT& pt)
    {
        const int64_t at = axis.Main(pt);
        const int64_t delta = at - axis.Main(last);
        // The reference point moves even when the move is then ignored, so delta always measures
        // from the last event.
        last = pt;
        const bool farEdge = extent >= 0;
        if (farEdge) {
            // Moves on the wrong side of the separator are ignored. Example: far edge at 200,
            // extent 4: moving right with the pointer at 190, before 196, does nothing.
            if ((delta > 0 && at < axis.Far(newPos) - extent) || (delta < 0 && at > axis.Far(newPos)))
                return;
        } else {
            if ((delta > 0 && at < axis.Near(newPos)) || (delta < 0 && at > axis.Near(newPos) - extent))
                return;
        }
        CUIRect candidate = newPos;
        (farEdge ? axis.Far(candidate) : axis.Near(candidate)) += delta;
        const auto setExtent = [&](int64_t size) {
            if (farEdge)
                axis.Far(candidate) = axis.Near(candidate) + size;
            else
                axis.Near(candidate) = axis.Far(candidate) - size;
        };
        const int64_t minimum = axis.MinMain(layout);
        // An extent falling to the minimum snaps to it, unless it was already there, in which case
        // the move is ignored. The maximum below works the same way.
        if (axis.Extent(candidate) <= minimum) {
            if (axis.Extent(newPos) <= minimum)
                return;
            setExtent(minimum);
        }
        const int64_t maximum = axis.MaxMain(layout);
        if (axis.Extent(candidate) >= maximum) {
            if (axis.Extent(newPos) >= maximum)
                return;
            setExtent(maximum);
        }

        // The repaint starts with the ghost bar's old place, taken before newPos changes.
        CUIRect repaint = Thumb(true);
        newPos = candidate;
        // The layout's fixed extent is updated on every accepted move, in logical units.
        fixed = Logical(axis.Extent(newPos));
        // Immediate mode moves the layout itself at once and draws no ghost.
        if (immediate) {
            item = newPos;
            layout.NeedParentUpdate();
            return;
        }
        // Otherwise the old ghost, the new ghost and the separator at rest are repainted together.
        repaint.Join(Thumb(true));
        repaint.Join(Thumb(false));
        if (CUIWindow* window = layout.GetOwnWindow())
            window->Invalidate(repaint);
    }

    // A dragged extent in window pixels as the fixed extent that the getter scales back to it.
    int64_t Logical(int64_t pixels) const
    {
        // Divides by the window's scale along the axis, or by the smaller of both scales with
        // IsUseSmallScale, rounding up. Example: 301 pixels at 1.5 gives 200.67, stored as 201.
        // Without a window or a positive factor, pixels are kept as they are.
        const CUIWindow* window = layout.GetOwnWindow();
        if (window == nullptr)
            return pixels;
        const double along = axis.row ? window->GetWidthScale() : window->GetHeightScale();
        const double factor =
            layout.IsUseSmallScale() ? std::min(window->GetWidthScale(), window->GetHeightScale()) : along;
        return factor > 0 ? CeilClamped<int64_t>(static_cast<double>(pixels) / factor) : pixels;
    }
};

// 2 while the layout is enabled and has a separator, 0 otherwise.
UINT ControlFlags(const CUIControl& layout, int extent) { return layout.IsEnabled() && extent != 0 ? 2 : 0; }

}  // namespace

// ---- the row ----

CUIHorizontalLayout::CUIHorizontalLayout()
    : m_iSepWidth(0), m_uButtonState(0), m_ptLastMouse{0, 0}, m_bImmMode(false)
{
}

CUIHorizontalLayout::~CUIHorizontalLayout() = default;

CUIString CUIHorizontalLayout::GetClass() const { return L"HorizontalLayoutUI"; }

void* CUIHorizontalLayout::GetInterface(const CUIString& name)
{
    // Only "HorizontalLayout" is answered here; any other name goes to the container.
    if (name == L"HorizontalLayout")
        return static_cast<CUIHorizontalLayout*>(this);
    return CUIContainer::GetInterface(name);
}

// The width is bounded into kLengthRange; 0 turns the separator off.
void CUIHorizontalLayout::SetSepWidth(int width) { m_iSepWidth = Bounded(width, kLengthRange); }
int CUIHorizontalLayout::GetSepWidth() const { return m_iSepWidth; }
void CUIHorizontalLayout::SetSepImmMode(bool immediate) { m_bImmMode = immediate; }
bool CUIHorizontalLayout::IsSepImmMode() const { return m_bImmMode; }
UINT CUIHorizontalLayout::GetControlFlags() const { return ControlFlags(*this, m_iSepWidth); }

CUIRect CUIHorizontalLayout::GetThumbRect(bool drag) const
{
    const bool dragging = drag && (m_uButtonState & BUTTONSTATE_CAPTURED);
    // Same thumb as Separator::Thumb, for callers outside event handling.
    return ThumbRect(kRow, m_iSepWidth, dragging ? m_rcNewPos : m_rcItem);
}

void CUIHorizontalLayout::SetPos(const CUIRect& rc, bool needInvalidate)
{
    LayOut(*this, kRow, m_items, rc, needInvalidate);
}

tagSIZE CUIHorizontalLayout::EstimateSize(tagSIZE available)
{
    // Without m_bAdaptToChildSize, the base control's estimate is used and the children are
    // ignored.
    if (!m_bAdaptToChildSize)
        return CUIControl::EstimateSize(available);
    return EstimateFromChildren(*this, kRow, available);
}

void CUIHorizontalLayout::DoEvent(TEventUI& event)
{
    // The row's separator writes its dragged width into m_cxyFixed.cx.
    Separator separator{kRow,          *this,     m_iSepWidth, m_bImmMode, m_uButtonState,
                        m_ptLastMouse, m_rcNewPos, m_rcItem,   m_cxyFixed.cx};
    // With no separator width, every event goes straight to the container.
    if (m_iSepWidth != 0 && separator.Handle(event))
        return;
    CUIContainer::DoEvent(event);
}

void CUIHorizontalLayout::DoPostPaint(CUIRender* render, const CUIRect&)
{
    // The ghost bar is drawn only during a capture outside immediate mode.
    if ((m_uButtonState & BUTTONSTATE_CAPTURED) && !m_bImmMode)
        render->DrawColor(GetThumbRect(true), kGhostColour);
}

void CUIHorizontalLayout::SetAttribute(const wchar_t* name, const wchar_t* value)
{
    // A null name or value is ignored. Names not handled here pass to the container.
    if (name == nullptr || value == nullptr)
        return;
    if (IsNamed(name, L"sepwidth"))
        SetSepWidth(ReadBounded(L"sepwidth", value, kLengthRange));
    else if (IsNamed(name, L"sepimm"))
        SetSepImmMode(ReadBool(value));
    else
        CUIContainer::SetAttribute(name, value);
}

// ---- the column ----

CUIVerticalLayout::CUIVerticalLayout()
    : m_iSepHeight(0), m_uButtonState(0), m_ptLastMouse{0, 0}, m_bImmMode(false)
{
}

CUIVerticalLayout::~CUIVerticalLayout() = default;

CUIString CUIVerticalLayout::GetClass() const { return L"VerticalLayoutUI"; }

void* CUIVerticalLayout::GetInterface(const CUIString& name)
{
    // Only "VerticalLayout" is answered here; any other name goes to the container.
    if (name == L"VerticalLayout")
        return static_cast<CUIVerticalLayout*>(this);
    return CUIContainer::GetInterface(name);
}

// The height is bounded into kLengthRange; 0 turns the separator off.
void CUIVerticalLayout::SetSepHeight(int height) { m_iSepHeight = Bounded(height, kLengthRange); }
int CUIVerticalLayout::GetSepHeight() const { return m_iSepHeight; }
void CUIVerticalLayout::SetSepImmMode(bool immediate) { m_bImmMode = immediate; }
bool CUIVerticalLayout::IsSepImmMode() const { return m_bImmMode; }
UINT CUIVerticalLayout::GetControlFlags() const { return ControlFlags(*this, m_iSepHeight); }

CUIRect CUIVerticalLayout::GetThumbRect(bool drag) const
{
    const bool dragging = drag && (m_uButtonState & BUTTONSTATE_CAPTURED);
    return ThumbRect(kColumn, m_iSepHeight, dragging ? m_rcNewPos : m_rcItem);
}

void CUIVerticalLayout::SetPos(const CUIRect& rc, bool needInvalidate)
{
    LayOut(*this, kColumn, m_items, rc, needInvalidate);
}

tagSIZE CUIVerticalLayout::EstimateSize(tagSIZE available)
{
    // Without m_bAdaptToChildSize, the base control's estimate is used and the children are
    // ignored.
    if (!m_bAdaptToChildSize)
        return CUIControl::EstimateSize(available);
    return EstimateFromChildren(*this, kColumn, available);
}

void CUIVerticalLayout::DoEvent(TEventUI& event)
{
    // The column's separator writes its dragged height into m_cxyFixed.cy.
    Separator separator{kColumn,       *this,     m_iSepHeight, m_bImmMode, m_uButtonState,
                        m_ptLastMouse, m_rcNewPos, m_rcItem,    m_cxyFixed.cy};
    // With no separator height, every event goes straight to the container.
    if (m_iSepHeight != 0 && separator.Handle(event))
        return;
    CUIContainer::DoEvent(event);
}

void CUIVerticalLayout::DoPostPaint(CUIRender* render, const CUIRect&)
{
    // The ghost bar is drawn only during a capture outside immediate mode.
    if ((m_uButtonState & BUTTONSTATE_CAPTURED) && !m_bImmMode)
        render->DrawColor(GetThumbRect(true), kGhostColour);
}

void CUIVerticalLayout::SetAttribute(const wchar_t* name, const wchar_t* value)
{
    // A null name or value is ignored. Names not handled here pass to the container.
    if (name == nullptr || value == nullptr)
        return;
    if (IsNamed(name, L"sepheight"))
        SetSepHeight(ReadBounded(L"sepheight", value, kLengthRange));
    else if (IsNamed(name, L"sepimm"))
        SetSepImmMode(ReadBool(value));
    else
        CUIContainer::SetAttribute(name, value);
}
