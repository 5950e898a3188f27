// The scroll bar: geometry of its parts, the pointer with auto-repeat, and its attributes.

#include "UIScrollBar.h"

#include <algorithm>
#include <cwchar>

#include "CallOut.h"
#include "EventCodes.h"
#include "MarkupText.h"
#include "Scaling.h"
#include "UIContainer.h"
#include "UIParse.h"
#include "UIRender.h"
#include "UIWindow.h"

namespace {

// The period of the repeat timer, and the ticks that pass before a held part repeats.
const UINT kRepeatPeriod = 50;
const int kRepeatDelay = 5;
// The thickness of a fresh bar, in logical pixels.
const int kDefaultThickness = 4;

// A rectangle from a span along the bar's axis and a span across it.
CUIRect Oriented(bool horizontal, int64_t alongBegin, int64_t alongEnd, int64_t acrossBegin, int64_t acrossEnd)
{
    CUIRect rc;
    if (horizontal) {
        rc.left = alongBegin;
        rc.right = alongEnd;
        rc.top = acrossBegin;
        rc.bottom = acrossEnd;
    } else {
        rc.top = alongBegin;
        rc.bottom = alongEnd;
        rc.left = acrossBegin;
        rc.right = acrossEnd;
    }
    return rc;
}

int64_t AlongBegin(bool horizontal, const tagRECT& rc) { return horizontal ? rc.left : rc.top; }
int64_t AlongEnd(bool horizontal, const tagRECT& rc) { return horizontal ? rc.right : rc.bottom; }
int64_t Along(bool horizontal, const tagPOINT& pt) { return horizontal ? pt.x : pt.y; }

}  // namespace

CUIScrollBar::CUIScrollBar()
    : m_bHorizontal(false),
      m_nRange(100),
      m_nScrollPos(0),
      m_nLineSize(8),
      m_pOwner(nullptr),
      m_ptLastMouse{0, 0},
      m_nLastScrollPos(0),
      m_nLastScrollOffset(0),
      m_nScrollRepeatDelay(0),
      m_uTimerId(0),
      m_bShowButton1(false),
      m_uButton1State(0),
      m_bShowButton2(false),
      m_uButton2State(0),
      m_uThumbState(0),
      m_bShowScroll(true)
{
    m_cxyFixed.cx = kDefaultThickness;
}

// A timer still running is stopped by the base control, which every window forgets.
CUIScrollBar::~CUIScrollBar() {}

CUIString CUIScrollBar::GetClass() const { return L"ScrollBarUI"; }

void* CUIScrollBar::GetInterface(const CUIString& name)
{
    if (name == L"ScrollBar")
        return static_cast<CUIScrollBar*>(this);
    return CUIControl::GetInterface(name);
}

CUIContainer* CUIScrollBar::GetOwner() const { return m_pOwner; }

void CUIScrollBar::SetOwner(CUIContainer* owner) { m_pOwner = owner; }

bool CUIScrollBar::IsHorizontal() const { return m_bHorizontal; }

// Turning the bar moves the default thickness to the new cross axis, but only when that axis has
// no fixed size yet; a fresh vertical bar with cx=4, cy=0 becomes cx=0, cy=4. It then asks the
// owner, or else the parent, to redo layout.
void CUIScrollBar::SetHorizontal(bool horizontal)
{
    if (m_bHorizontal == horizontal)
        return;
    m_bHorizontal = horizontal;
    if (m_bHorizontal && m_cxyFixed.cy == 0) {
        m_cxyFixed.cx = 0;
        m_cxyFixed.cy = kDefaultThickness;
    } else if (!m_bHorizontal && m_cxyFixed.cx == 0) {
        m_cxyFixed.cx = kDefaultThickness;
        m_cxyFixed.cy = 0;
    }
    if (m_pOwner)
        m_pOwner->NeedUpdate();
    else
        NeedParentUpdate();
}

int CUIScrollBar::GetScrollRange() const { return m_nRange; }

// The early return compares the raw argument, so a negative range is clamped to 0 every time it is
// set. The position is pulled back inside the new range before the parts are laid out again.
void CUIScrollBar::SetScrollRange(int range)
{
    if (m_nRange == range)
        return;
    m_nRange = std::max(0, range);
    m_nScrollPos = std::min(m_nScrollPos, m_nRange);
    if (IsEnabled() && IsVisible())
        SetPos(m_rcItem, true);
}

int CUIScrollBar::GetScrollPos() const { return m_nScrollPos; }

// The position is clamped to [0, range]. With range 100, 150 stores 100 and -3 stores 0. Parts are
// laid out again only while the bar is enabled and visible.
void CUIScrollBar::SetScrollPos(int pos)
{
    if (m_nScrollPos == pos)
        return;
    m_nScrollPos = std::max(0, std::min(pos, m_nRange));
    if (IsEnabled() && IsVisible())
        SetPos(m_rcItem, true);
}

int CUIScrollBar::GetLineSize() const { return m_nLineSize; }

void CUIScrollBar::SetLineSize(int size) { m_nLineSize = size; }

bool CUIScrollBar::GetShowButton1() { return m_bShowButton1; }

void CUIScrollBar::SetShowButton1(bool show)
{
    m_bShowButton1 = show;
    SetPos(m_rcItem, true);
}

bool CUIScrollBar::GetShowButton2() { return m_bShowButton2; }

void CUIScrollBar::SetShowButton2(bool show)
{
    m_bShowButton2 = show;
    SetPos(m_rcItem, true);
}

bool CUIScrollBar::IsShowScroll() const { return m_bShowScroll; }

void CUIScrollBar::SetScroolShow(bool show) { m_bShowScroll = show; }

void CUIScrollBar::SetFocus() {}

// The base handler is not called. Focus is dropped whenever the flag changes. The update path is
// marked only when IsVisible() turns from false to true, so it is compared before and after rather
// than the flag alone.
void CUIScrollBar::SetVisible(bool visible)
{
    if (m_bVisible == visible)
        return;
    const bool wasVisible = IsVisible();
    m_bVisible = visible;
    m_bFocused = false;
    if (!wasVisible && IsVisible())
        MarkUpdatePath();
}

// Disabling clears the hot, pushed and captured bits of each part and stops the repeat timer, so a
// press held at that moment cannot keep scrolling.
void CUIScrollBar::SetEnabled(bool enabled)
{
    CUIControl::SetEnabled(enabled);
    if (IsEnabled())
        return;
    m_uButton1State = 0;
    m_uButton2State = 0;
    m_uThumbState = 0;
    StopRepeat();
}

// ---- geometry ----

int CUIScrollBar::Thickness() const { return static_cast<int>(m_bHorizontal ? m_cxyFixed.cy : m_cxyFixed.cx); }

// The base control places m_rcItem first, and LayOutParts reads it. The parts are skipped when the
// size handler destroyed this bar.
void CUIScrollBar::SetPos(const CUIRect& rc, bool needInvalidate)
{
    // The bar's size handler may delete it, or the container that owns it.
    const CWatched<CUIControl> alive(this);
    if (Survives(alive, [&] { CUIControl::UpdatePos(rc, needInvalidate); }))
        LayOutParts();
}

// Splits m_rcItem into the two button rects, the thumb rect and, between the buttons, the rail
// that the thumb travels. Press, Move and the painters all read these rects. Hidden buttons get a
// zero-length rect at their end, so the rail then reaches the bar's edge.
void CUIScrollBar::LayOutParts()
{
    const bool h = m_bHorizontal;
    const int64_t t = Thickness();
    const int64_t begin = AlongBegin(h, m_rcItem);
    const int64_t end = AlongEnd(h, m_rcItem);
    const int64_t across = h ? m_rcItem.top : m_rcItem.left;
    // The length as an int, so that the products below stay within 64 bits.
    const int64_t span = static_cast<int>(static_cast<uint64_t>(end) - static_cast<uint64_t>(begin));
    // n is the length left for the thumb after the shown buttons take t each. With span 200, t 10
    // and both buttons shown, n is 180.
    const int64_t n = span - (m_bShowButton1 ? t : 0) - (m_bShowButton2 ? t : 0);

    if (t >= n) {
        // No room for a thumb: the shown buttons share the length.
        const int64_t half = std::min(span / 2, t);
        m_rcButton1 = m_bShowButton1 ? Oriented(h, begin, begin + half, across, across + t)
                                     : Oriented(h, begin, begin, across, across);
        m_rcButton2 = m_bShowButton2 ? Oriented(h, end - half, end, across, across + t)
                                     : Oriented(h, end, end, across, across);
        m_rcThumb = CUIRect(0, 0, 0, 0);
        return;
    }

    m_rcButton1 = m_bShowButton1 ? Oriented(h, begin, begin + t, across, across + t)
                                 : Oriented(h, begin, begin, across, across);
    m_rcButton2 = m_bShowButton2 ? Oriented(h, end - t, end, across, across + t)
                                 : Oriented(h, end, end, across, across);
    const int64_t railBegin = AlongEnd(h, m_rcButton1);
    const int64_t railEnd = AlongBegin(h, m_rcButton2);
    // With no range there is nothing to scroll, so the thumb fills the whole rail.
    if (m_nRange < 1) {
        m_rcThumb = Oriented(h, railBegin, railEnd, across, across + t);
        return;
    }
    // The divisor is at least 1: the range is, and the length is not negative.
    int64_t size = static_cast<int>(n * span / (m_nRange + span));
    // The thumb never gets shorter than the bar is thick, so it stays large enough to grab.
    if (size < t)
        size = t;
    // The position maps linearly onto the thumb's free travel. With position 50, range 100, n 180
    // and size 120, the offset is 50*60/100 = 30, and the thumb spans 40..160 when the rail starts
    // at 10.
    const int64_t offset = m_nScrollPos * (n - size) / m_nRange;
    int64_t thumbBegin = railBegin + offset;
    int64_t thumbEnd = thumbBegin + size;
    // When the minimum length pushed the thumb past the rail's end, the thumb is slid back so that
    // it ends at the rail's end.
    if (thumbEnd > railEnd) {
        thumbEnd = railEnd;
        thumbBegin = thumbEnd - size;
    }
    m_rcThumb = Oriented(h, thumbBegin, thumbEnd, across, across + t);
}

// ---- input ----

void CUIScrollBar::DoEvent(TEventUI& event)
{
    // Events the bar does not use go to the owner container when there is one, or else to the base
    // control.
    const auto passOn = [this, &event]() {
        if (m_pOwner)
            CallOn(m_pOwner)->Event(event);
        else
            CUIControl::DoEvent(event);
    };
    // A bar that does not take the mouse forwards pointer events unhandled.
    if (!IsMouseEnabled() && IsPointerEvent(event)) {
        passOn();
        return;
    }
    switch (event.Type) {
    case EVENT_SETFOCUS:
    case EVENT_KILLFOCUS:
    case kEventSwallowed:
        return;
    // A double click counts as one more press, so rapid clicks on a button each step once.
    case EVENT_BUTTONDOWN:
    case EVENT_DBLCLICK:
        Press(event);
        return;
    case EVENT_BUTTONUP:
        Release();
        return;
    case EVENT_MOUSEMOVE:
        Move(event);
        return;
    // On entry both buttons turn hot whatever the pointer is over; the thumb turns hot only when
    // the pointer is on it.
    case EVENT_MOUSEENTER:
        if (!IsEnabled())
            return;
        m_uButton1State |= BUTTONSTATE_HOT;
        m_uButton2State |= BUTTONSTATE_HOT;
        if (m_rcThumb.IsPtIn(event.ptMouse))
            m_uThumbState |= BUTTONSTATE_HOT;
        Invalidate();
        return;
    case EVENT_MOUSELEAVE:
        if (!IsEnabled())
            return;
        m_uButton1State &= ~BUTTONSTATE_HOT;
        m_uButton2State &= ~BUTTONSTATE_HOT;
        m_uThumbState &= ~BUTTONSTATE_HOT;
        Invalidate();
        return;
    case EVENT_TIMER:
        // Only the bar's own repeat timer is handled here. An id of 0 means no timer is running,
        // and other timer events fall through to passOn.
        if (m_uTimerId != 0 && event.wParam == m_uTimerId) {
            Tick();
            return;
        }
        break;
    default:
        break;
    }
    passOn();
}

// Starts the repeat timer and then acts on the part under the pointer. A button steps one line;
// the thumb is captured, with the pointer and the position recorded for dragging; the rest of the
// bar pages toward the pointer. The pointer is kept for Tick to page again.
void CUIScrollBar::Press(const TEventUI& event)
{
    if (!IsEnabled())
        return;
    // A timer left from an earlier press is killed first, so only one timer is ever tracked in
    // m_uTimerId.
    StopRepeat();
    if (m_pWindow)
        m_uTimerId = static_cast<uint32_t>(m_pWindow->SetTimer(this, kRepeatPeriod));
    const tagPOINT pt = event.ptMouse;
    // Scrolling the owner reaches handlers that may delete it, and this bar with it.
    const CWatched<CUIControl> alive(this);
    bool stayed = true;
    if (m_rcButton1.IsPtIn(pt)) {
        m_uButton1State |= BUTTONSTATE_PUSHED;
        stayed = Survives(alive, [&] { StepLine(false); });
    } else if (m_rcButton2.IsPtIn(pt)) {
        m_uButton2State |= BUTTONSTATE_PUSHED;
        stayed = Survives(alive, [&] { StepLine(true); });
    } else if (m_rcThumb.IsPtIn(pt)) {
        m_uThumbState |= BUTTONSTATE_PUSHED | BUTTONSTATE_CAPTURED;
        m_ptLastMouse = pt;
        m_nLastScrollPos = m_nScrollPos;
    } else {
        m_ptLastMouse = pt;
        stayed = Survives(alive, [&] { PageTowards(pt); });
    }
    // Listeners hear of the scroll only when neither the bar nor, through it, the owner was
    // destroyed by the step.
    if (stayed)
        NotifyScroll();
}

// Ends the press. Only the first held part in the order thumb, button1, button2 is released, and
// nothing is repainted when no part was held.
void CUIScrollBar::Release()
{
    StopRepeat();
    if (m_uThumbState & BUTTONSTATE_CAPTURED)
        m_uThumbState &= ~(BUTTONSTATE_PUSHED | BUTTONSTATE_CAPTURED);
    else if (m_uButton1State & BUTTONSTATE_PUSHED)
        m_uButton1State &= ~BUTTONSTATE_PUSHED;
    else if (m_uButton2State & BUTTONSTATE_PUSHED)
        m_uButton2State &= ~BUTTONSTATE_PUSHED;
    else
        return;
    Invalidate();
}

// While the thumb is captured, only the offset from the press position is recorded; Tick applies
// it. Without a capture, the thumb's hot state follows the pointer.
void CUIScrollBar::Move(const TEventUI& event)
{
    const bool h = m_bHorizontal;
    if (m_uThumbState & BUTTONSTATE_CAPTURED) {
        // travel is the bar length minus the thumb and two bar thicknesses. With length 200, thumb
        // 120 and thickness 10 it is 60, so moving the pointer 30 pixels at range 100 gives an
        // offset of 50.
        const int64_t travel = (AlongEnd(h, m_rcItem) - AlongBegin(h, m_rcItem)) -
                               (AlongEnd(h, m_rcThumb) - AlongBegin(h, m_rcThumb)) - 2 * int64_t{Thickness()};
        // A thumb that fills the rail has nowhere to go.
        if (travel <= 0)
            return;
        const int64_t moved = Along(h, event.ptMouse) - Along(h, m_ptLastMouse);
        m_nLastScrollOffset = ClampToInt(moved * m_nRange / travel);
        return;
    }
    if (m_uThumbState & BUTTONSTATE_HOT) {
        if (!m_rcThumb.IsPtIn(event.ptMouse)) {
            m_uThumbState &= ~BUTTONSTATE_HOT;
            Invalidate();
        }
        return;
    }
    if (IsEnabled() && m_rcThumb.IsPtIn(event.ptMouse)) {
        m_uThumbState |= BUTTONSTATE_HOT;
        Invalidate();
    }
}

// Runs on each timer tick. A captured thumb moves to its press position plus the drag offset on
// every tick. A held button or rail waits until the counter passes kRepeatDelay, so with 5 it
// first repeats on the sixth tick and then on every tick after that.
void CUIScrollBar::Tick()
{
    ++m_nScrollRepeatDelay;
    if (!(m_uThumbState & BUTTONSTATE_CAPTURED) && m_nScrollRepeatDelay <= kRepeatDelay)
        return;
    // Scrolling the owner reaches handlers that may delete it, and this bar with it.
    const CWatched<CUIControl> alive(this);
    if (m_uThumbState & BUTTONSTATE_CAPTURED) {
        // The target is computed in 64 bits from the position saved at the press, so it does not
        // drift while the drag offset is held.
        const int pos = ClampToInt(static_cast<int64_t>(m_nLastScrollPos) + m_nLastScrollOffset);
        const bool stayed = Survives(alive, [&] {
            if (m_pOwner == nullptr)
                SetScrollPos(pos);
            else if (m_bHorizontal)
                m_pOwner->SetScrollPos({pos, m_pOwner->GetScrollPos().cy});
            else
                m_pOwner->SetScrollPos({m_pOwner->GetScrollPos().cx, pos});
        });
        if (!stayed)
            return;
        Invalidate();
    } else {
        // Holding the rail pages again on each tick toward the point first pressed; PageTowards
        // stops once the thumb covers that point.
        const bool stayed = Survives(alive, [&] {
            if (m_uButton1State & BUTTONSTATE_PUSHED)
                StepLine(false);
            else if (m_uButton2State & BUTTONSTATE_PUSHED)
                StepLine(true);
            else
                PageTowards(m_ptLastMouse);
        });
        if (!stayed)
            return;
    }
    NotifyScroll();
}

// Without an owner the position moves by m_nLineSize; SetScrollPos then clamps it to [0, range].
// With an owner, the container's line step in the bar's direction is used instead, and its result
// reaches this bar through the owner.
void CUIScrollBar::StepLine(bool forward)
{
    if (m_pOwner == nullptr)
        SetScrollPos(ClampToInt(m_nScrollPos + (forward ? 1 : -1) * static_cast<int64_t>(m_nLineSize)));
    else if (m_bHorizontal && forward)
        CallOn(m_pOwner)->LineRight();
    else if (m_bHorizontal)
        CallOn(m_pOwner)->LineLeft();
    else if (forward)
        CallOn(m_pOwner)->LineDown();
    else
        CallOn(m_pOwner)->LineUp();
}

// Without an owner one page is the bar's own length along its axis, so a vertical bar 200 high
// moves the position by 200 before clamping. Otherwise the owner's page step is used.
void CUIScrollBar::StepPage(bool forward)
{
    if (m_pOwner == nullptr) {
        const int64_t page = AlongEnd(m_bHorizontal, m_rcItem) - AlongBegin(m_bHorizontal, m_rcItem);
        SetScrollPos(ClampToInt(m_nScrollPos + (forward ? page : -page)));
    } else if (m_bHorizontal && forward) {
        CallOn(m_pOwner)->PageRight();
    } else if (m_bHorizontal) {
        CallOn(m_pOwner)->PageLeft();
    } else if (forward) {
        CallOn(m_pOwner)->PageDown();
    } else {
        CallOn(m_pOwner)->PageUp();
    }
}

// A point before the thumb pages back and a point after it pages forward. A point on the thumb,
// edges included, does nothing, and that ends a held paging.
void CUIScrollBar::PageTowards(tagPOINT held)
{
    const int64_t at = Along(m_bHorizontal, held);
    if (at < AlongBegin(m_bHorizontal, m_rcThumb))
        StepPage(false);
    else if (at > AlongEnd(m_bHorizontal, m_rcThumb))
        StepPage(true);
}

// Only a standalone bar sends the scroll notification; an owned bar leaves reporting to its
// container.
void CUIScrollBar::NotifyScroll()
{
    if (m_pOwner == nullptr)
        (void)Notify(*this, NOTIFY_SCROLL);
}

// Kills the timer if the bar still has a window, then resets the id, the tick count and the drag
// offset, so each press starts from a clean state.
void CUIScrollBar::StopRepeat()
{
    if (m_uTimerId != 0 && m_pWindow)
        m_pWindow->KillTimer(this, m_uTimerId);
    m_uTimerId = 0;
    m_nScrollRepeatDelay = 0;
    m_nLastScrollOffset = 0;
}

// ---- painting ----

void CUIScrollBar::DoPaint(CUIRender* render, const CUIRect& paint)
{
    // Nothing is drawn when the dirty rect misses the bar. The clipped area is kept in m_rcPaint
    // for the drawing that follows.
    CUIRect area;
    if (!UIIntersectRect(&area, &paint, &m_rcItem))
        return;
    m_rcPaint = area;
    // The background is drawn first and the rail grip last, so the grip lands on top of the thumb.
    PaintBk(render);
    PaintButton1(render);
    PaintButton2(render);
    PaintThumb(render);
    PaintRail(render);
}

// Image destinations are given relative to the bar's top-left corner. With the bar at (100,50) and
// a button at (100,50,110,60), the string is dest='0,0,10,10'.
void CUIScrollBar::SetDestModify(const tagRECT& rc)
{
    m_sImageModify.Format(L"dest='%d,%d,%d,%d'", static_cast<int>(rc.left - m_rcItem.left),
                          static_cast<int>(rc.top - m_rcItem.top), static_cast<int>(rc.right - m_rcItem.left),
                          static_cast<int>(rc.bottom - m_rcItem.top));
}

// The caller's state gets its disabled bit synced to IsEnabled(). An image is then chosen in the
// order disabled, pushed, hot. The normal image is tried when none applies or the chosen one does
// not draw. A false result tells the caller that no image was drawn.
bool CUIScrollBar::DrawPart(CUIRender* render, PartImages& images, uint32_t& state, bool withModify)
{
    if (IsEnabled())
        state &= ~BUTTONSTATE_DISABLED;
    else
        state |= BUTTONSTATE_DISABLED;
    CUIString* stateImage = nullptr;
    if (state & BUTTONSTATE_DISABLED)
        stateImage = &images.disabled;
    else if (state & BUTTONSTATE_PUSHED)
        stateImage = &images.pushed;
    else if (state & BUTTONSTATE_HOT)
        stateImage = &images.hot;
    const wchar_t* modify = withModify ? m_sImageModify.GetData() : nullptr;
    if (stateImage && DrawImageOrForget(render, *stateImage, modify))
        return true;
    return DrawImageOrForget(render, images.normal, modify);
}

// The background is drawn with the thumb's state bits and without a destination string.
void CUIScrollBar::PaintBk(CUIRender* render) { DrawPart(render, m_bkImages, m_uThumbState, false); }

void CUIScrollBar::PaintButton1(CUIRender* render)
{
    if (!m_bShowButton1)
        return;
    // The destination string must be set before DrawPart, which reads m_sImageModify; a button
    // without a drawable image falls back to a plain outline.
    SetDestModify(m_rcButton1);
    if (!DrawPart(render, m_button1Images, m_uButton1State, true))
        render->DrawRect(m_rcButton1, 2, 0xFF85E4FF);
}

void CUIScrollBar::PaintButton2(CUIRender* render)
{
    if (!m_bShowButton2)
        return;
    SetDestModify(m_rcButton2);
    if (!DrawPart(render, m_button2Images, m_uButton2State, true))
        render->DrawRect(m_rcButton2, 2, 0xFF85E4FF);
}

void CUIScrollBar::PaintThumb(CUIRender* render)
{
    if (m_rcThumb.IsNull())
        return;
    SetDestModify(m_rcThumb);
    if (!DrawPart(render, m_thumbImages, m_uThumbState, true))
        render->DrawColor(m_rcThumb, 0xFFBBC1CD);
}

// Draws a grip exactly one thickness long, centred on the thumb along its axis. For odd t the
// extra pixel goes after the middle: with t 5 and middle 100 it spans 98..103. The grip shares the
// thumb's state bits.
void CUIScrollBar::PaintRail(CUIRender* render)
{
    if (m_rcThumb.IsNull())
        return;
    const int64_t t = Thickness();
    CUIRect grip;
    if (m_bHorizontal) {
        const int64_t middle = (m_rcThumb.left + m_rcThumb.right) / 2;
        grip = CUIRect(middle - t / 2, m_rcThumb.top, middle + t - t / 2, m_rcThumb.bottom);
    } else {
        const int64_t middle = (m_rcThumb.top + m_rcThumb.bottom) / 2;
        grip = CUIRect(m_rcThumb.left, middle - t / 2, m_rcThumb.right, middle + t - t / 2);
    }
    SetDestModify(grip);
    DrawPart(render, m_railImages, m_uThumbState, true);
}

// ---- images ----

void CUIScrollBar::SetImage(CUIString& field, const CUIString& image)
{
    field = image;
    Invalidate();
}

CUIString CUIScrollBar::GetButton1NormalImage() { return m_button1Images.normal; }
void CUIScrollBar::SetButton1NormalImage(const CUIString& image) { SetImage(m_button1Images.normal, image); }
CUIString CUIScrollBar::GetButton1HotImage() { return m_button1Images.hot; }
void CUIScrollBar::SetButton1HotImage(const CUIString& image) { SetImage(m_button1Images.hot, image); }
CUIString CUIScrollBar::GetButton1PushedImage() { return m_button1Images.pushed; }
void CUIScrollBar::SetButton1PushedImage(const CUIString& image) { SetImage(m_button1Images.pushed, image); }
CUIString CUIScrollBar::GetButton1DisabledImage() { return m_button1Images.disabled; }
void CUIScrollBar::SetButton1DisabledImage(const CUIString& image) { SetImage(m_button1Images.disabled, image); }
CUIString CUIScrollBar::GetButton2NormalImage() { return m_button2Images.normal; }
void CUIScrollBar::SetButton2NormalImage(const CUIString& image) { SetImage(m_button2Images.normal, image); }
CUIString CUIScrollBar::GetButton2HotImage() { return m_button2Images.hot; }
void CUIScrollBar::SetButton2HotImage(const CUIString& image) { SetImage(m_button2Images.hot, image); }
CUIString CUIScrollBar::GetButton2PushedImage() { return m_button2Images.pushed; }
void CUIScrollBar::SetButton2PushedImage(const CUIString& image) { SetImage(m_button2Images.pushed, image); }
CUIString CUIScrollBar::GetButton2DisabledImage() { return m_button2Images.disabled; }
void CUIScrollBar::SetButton2DisabledImage(const CUIString& image) { SetImage(m_button2Images.disabled, image); }
CUIString CUIScrollBar::GetThumbNormalImage() { return m_thumbImages.normal; }
void CUIScrollBar::SetThumbNormalImage(const CUIString& image) { SetImage(m_thumbImages.normal, image); }
CUIString CUIScrollBar::GetThumbHotImage() { return m_thumbImages.hot; }
void CUIScrollBar::SetThumbHotImage(const CUIString& image) { SetImage(m_thumbImages.hot, image); }
CUIString CUIScrollBar::GetThumbPushedImage() { return m_thumbImages.pushed; }
void CUIScrollBar::SetThumbPushedImage(const CUIString& image) { SetImage(m_thumbImages.pushed, image); }
CUIString CUIScrollBar::GetThumbDisabledImage() { return m_thumbImages.disabled; }
void CUIScrollBar::SetThumbDisabledImage(const CUIString& image) { SetImage(m_thumbImages.disabled, image); }
CUIString CUIScrollBar::GetRailNormalImage() { return m_railImages.normal; }
void CUIScrollBar::SetRailNormalImage(const CUIString& image) { SetImage(m_railImages.normal, image); }
CUIString CUIScrollBar::GetRailHotImage() { return m_railImages.hot; }
void CUIScrollBar::SetRailHotImage(const CUIString& image) { SetImage(m_railImages.hot, image); }
CUIString CUIScrollBar::GetRailPushedImage() { return m_railImages.pushed; }
void CUIScrollBar::SetRailPushedImage(const CUIString& image) { SetImage(m_railImages.pushed, image); }
CUIString CUIScrollBar::GetRailDisabledImage() { return m_railImages.disabled; }
void CUIScrollBar::SetRailDisabledImage(const CUIString& image) { SetImage(m_railImages.disabled, image); }
CUIString CUIScrollBar::GetBkNormalImage() { return m_bkImages.normal; }
void CUIScrollBar::SetBkNormalImage(const CUIString& image) { SetImage(m_bkImages.normal, image); }
CUIString CUIScrollBar::GetBkHotImage() { return m_bkImages.hot; }
void CUIScrollBar::SetBkHotImage(const CUIString& image) { SetImage(m_bkImages.hot, image); }
CUIString CUIScrollBar::GetBkPushedImage() { return m_bkImages.pushed; }
void CUIScrollBar::SetBkPushedImage(const CUIString& image) { SetImage(m_bkImages.pushed, image); }
CUIString CUIScrollBar::GetBkDisabledImage() { return m_bkImages.disabled; }
void CUIScrollBar::SetBkDisabledImage(const CUIString& image) { SetImage(m_bkImages.disabled, image); }

// ---- markup ----

void CUIScrollBar::SetAttribute(const wchar_t* name, const wchar_t* value)
{
    if (name == nullptr || value == nullptr)
        return;
    // Each entry joins an attribute name to one of the four state images of one part through
    // pointers to members. The expression (this->*part).*state picks the matching string field on
    // this bar.
    struct ImageAttribute {
        const wchar_t* name;
        CUIString PartImages::*state;
        PartImages CUIScrollBar::*part;
    };
    static const ImageAttribute kImages[] = {
        {L"button1normalimage", &PartImages::normal, &CUIScrollBar::m_button1Images},
        {L"button1hotimage", &PartImages::hot, &CUIScrollBar::m_button1Images},
        {L"button1pushedimage", &PartImages::pushed, &CUIScrollBar::m_button1Images},
        {L"button1disabledimage", &PartImages::disabled, &CUIScrollBar::m_button1Images},
        {L"button2normalimage", &PartImages::normal, &CUIScrollBar::m_button2Images},
        {L"button2hotimage", &PartImages::hot, &CUIScrollBar::m_button2Images},
        {L"button2pushedimage", &PartImages::pushed, &CUIScrollBar::m_button2Images},
        {L"button2disabledimage", &PartImages::disabled, &CUIScrollBar::m_button2Images},
        {L"thumbnormalimage", &PartImages::normal, &CUIScrollBar::m_thumbImages},
        {L"thumbhotimage", &PartImages::hot, &CUIScrollBar::m_thumbImages},
        {L"thumbpushedimage", &PartImages::pushed, &CUIScrollBar::m_thumbImages},
        {L"thumbdisabledimage", &PartImages::disabled, &CUIScrollBar::m_thumbImages},
        {L"railnormalimage", &PartImages::normal, &CUIScrollBar::m_railImages},
        {L"railhotimage", &PartImages::hot, &CUIScrollBar::m_railImages},
        {L"railpushedimage", &PartImages::pushed, &CUIScrollBar::m_railImages},
        {L"raildisabledimage", &PartImages::disabled, &CUIScrollBar::m_railImages},
        {L"bknormalimage", &PartImages::normal, &CUIScrollBar::m_bkImages},
        {L"bkhotimage", &PartImages::hot, &CUIScrollBar::m_bkImages},
        {L"bkpushedimage", &PartImages::pushed, &CUIScrollBar::m_bkImages},
        {L"bkdisabledimage", &PartImages::disabled, &CUIScrollBar::m_bkImages},
    };
    // Names are matched case-sensitively and in full; the first match sets the image and ends the
    // call.
    for (const ImageAttribute& image : kImages) {
        if (wcscmp(name, image.name) == 0) {
            SetImage((this->*image.part).*image.state, value);
            return;
        }
    }
    // Numeric attributes are read through ReadBounded under their own names, and unknown names go
    // to the base control. Setting "value" before "range" clamps it against the range in force at
    // that time, 100 on a fresh bar.
    if (wcscmp(name, L"hor") == 0)
        SetHorizontal(ReadBool(value));
    else if (wcscmp(name, L"linesize") == 0)
        SetLineSize(ReadBounded(L"linesize", value, kValueRange));
    else if (wcscmp(name, L"range") == 0)
        SetScrollRange(ReadBounded(L"range", value, kValueRange));
    else if (wcscmp(name, L"value") == 0)
        SetScrollPos(ReadBounded(L"value", value, kValueRange));
    else if (wcscmp(name, L"showbutton1") == 0)
        SetShowButton1(ReadBool(value));
    else if (wcscmp(name, L"showbutton2") == 0)
        SetShowButton2(ReadBool(value));
    else
        CUIControl::SetAttribute(name, value);
}
