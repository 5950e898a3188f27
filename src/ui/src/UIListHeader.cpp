// The list header and its columns, the header items.

#include "UIListHeader.h"

#include <algorithm>

#include "CallOut.h"
#include "EventCodes.h"
#include "ListItems.h"
#include "MarkupText.h"
#include "ResourceMgr.h"
#include "UIRender.h"
#include "UIWindow.h"

// ---- the header ----

CListHeaderUI::CListHeaderUI() {}

CListHeaderUI::~CListHeaderUI() {}

CUIString CListHeaderUI::GetClass() const { return L"ListHeaderUI"; }

void* CListHeaderUI::GetInterface(const CUIString& name)
{
    // Answers "ListHeader" with this header and passes every other name to the horizontal layout,
    // so a header also answers the layout's names.
    if (name == L"ListHeader")
        return static_cast<CListHeaderUI*>(this);
    return CUIHorizontalLayout::GetInterface(name);
}

// Sums the widths of all columns in one walk and, when the header has no fixed height but has a
// window, takes the tallest column, raised to the default font height plus 6. For example, columns
// 100 and 80 wide and 20 and 24 tall, with a 16-pixel font, give 180 by max(24, 22) = 24. The sums
// run in 64 bits and are clamped to int, so many wide columns cannot overflow.
tagSIZE CListHeaderUI::EstimateSize(tagSIZE available)
{
    // One estimate of each column gives both the sum of the widths and the tallest.
    const bool measureHeight = m_cxyFixed.cy == 0 && m_pWindow;
    int64_t cx = 0;
    int64_t cy = m_cxyFixed.cy;
    // A column's estimate may call out: what a handler deleted is left out.
    const CWatched<CUIControl> alive(this);
    // WalkChildren returns false once this header itself has been deleted, and then nothing of it
    // may be read.
    const bool stayed = WalkChildren(alive, ChildrenIn(m_items), [&](auto& step) {
        CUIControl* column = step.Child();
        tagSIZE size{};
        // A column that did not survive its own estimate adds neither width nor height.
        if (!step.ChildSurvives([&] { size = column->EstimateSize(available); }))
            return;
        cx += size.cx;
        if (measureHeight)
            cy = std::max<int64_t>(cy, size.cy);
    });
    // A header deleted during the walk reports an empty size.
    if (!stayed)
        return {0, 0};
    if (measureHeight && m_pWindow)
        cy = std::max<int64_t>(cy, int64_t{m_pWindow->GetPaintManager()->GetDefaultFontHeight()} + 6);
    return {ClampToInt(cx), ClampToInt(cy)};
}

// Focus is dropped on any change of the own flag. Layout and the notification follow only when the
// effective visibility changed, since IsVisible can stay the same while the own flag flips.
void CListHeaderUI::SetVisible(bool visible)
{
    if (m_bVisible == visible)
        return;
    const bool wasVisible = IsVisible();
    m_bVisible = visible;
    m_bFocused = false;
    if (IsVisible() == wasVisible)
        return;
    // Marks the update path only on becoming visible. A hidden header needs no repaint path.
    if (IsVisible())
        MarkUpdatePath();
    NeedParentUpdate();
    VisibleChanged(IsVisible());
}

// Stores the inner visibility, then hands the same value to each column. The header's own change
// is reported after the columns have taken theirs.
void CListHeaderUI::SetInternVisible(bool visible)
{
    const bool wasVisible = IsVisible();
    m_bInternVisible = visible;
    if (!wasVisible && IsVisible())
        MarkUpdatePath();
    // The columns' visibility handlers may delete this header.
    const CWatched<CUIControl> alive(this);
    // Stops at once if a column's handler deleted the header, so no member is touched afterwards.
    if (!WalkChildren(alive, ChildrenIn(m_items), [visible](auto& step) { step.Child()->SetInternVisible(visible); }))
        return;
    if (IsVisible() != wasVisible)
        VisibleChanged(IsVisible());
}

// ---- the header's columns ----

namespace {

// How far a press may lie inside the column from its separator and still start a drag.
const int kSeparatorGrip = 4;

}  // namespace

// Columns start draggable with a 4-pixel separator, 2 pixels of text padding on the left and
// right, and a minimum width of 16.
CListHeaderItemUI::CListHeaderItemUI()
    : m_ptLastMouse{0, 0}, m_bDragable(true), m_uButtonState(0), m_iSepWidth(4), m_nDragWidth(0)
{
    SetTextPadding(CUIRect(2, 0, 2, 0));
    SetMinWidth(16);
}

CListHeaderItemUI::~CListHeaderItemUI() {}

CUIString CListHeaderItemUI::GetClass() const { return L"ListHeaderItemUI"; }

void* CListHeaderItemUI::GetInterface(const CUIString& name)
{
    if (name == L"ListHeaderItem")
        return static_cast<CListHeaderItemUI*>(this);
    return CUILabel::GetInterface(name);
}

// Gives 2 only while the column is enabled and has a separator, and 0 otherwise.
UINT CListHeaderItemUI::GetControlFlags() const { return IsEnabled() && m_iSepWidth != 0 ? 2 : 0; }

bool CListHeaderItemUI::IsDragable() const { return m_bDragable; }

void CListHeaderItemUI::SetDragable(bool dragable)
{
    // Turning dragging off also ends a drag in progress by dropping the captured bit.
    m_bDragable = dragable;
    if (!m_bDragable)
        m_uButtonState &= ~BUTTONSTATE_CAPTURED;
}

int CListHeaderItemUI::GetSepWidth() const { return m_iSepWidth; }
void CListHeaderItemUI::SetSepWidth(int width) { m_iSepWidth = Bounded(width, kLengthRange); }

CUIString CListHeaderItemUI::GetNormalImage() const { return m_sNormalImage; }
void CListHeaderItemUI::SetNormalImage(const CUIString& image) { StoreAndRepaint(*this, m_sNormalImage, image); }
CUIString CListHeaderItemUI::GetHotImage() const { return m_sHotImage; }
void CListHeaderItemUI::SetHotImage(const CUIString& image) { StoreAndRepaint(*this, m_sHotImage, image); }
CUIString CListHeaderItemUI::GetPushedImage() const { return m_sPushedImage; }
void CListHeaderItemUI::SetPushedImage(const CUIString& image) { StoreAndRepaint(*this, m_sPushedImage, image); }
CUIString CListHeaderItemUI::GetFocusedImage() const { return m_sFocusedImage; }
void CListHeaderItemUI::SetFocusedImage(const CUIString& image) { StoreAndRepaint(*this, m_sFocusedImage, image); }
CUIString CListHeaderItemUI::GetSepImage() const { return m_sSepImage; }
void CListHeaderItemUI::SetSepImage(const CUIString& image) { StoreAndRepaint(*this, m_sSepImage, image); }

// A disabled column loses every button state: hot, pushed, captured and focused.
void CListHeaderItemUI::SetEnabled(bool enabled)
{
    CUILabel::SetEnabled(enabled);
    if (!IsEnabled())
        m_uButtonState = 0;
}

// A positive separator width is a strip at the right edge, and a negative one is a strip of the
// same size at the left edge. For an item from 0 to 100: width 4 gives 96..100, and width -4 gives
// 0..4.
CUIRect CListHeaderItemUI::GetThumbRect() const
{
    if (m_iSepWidth >= 0)
        return CUIRect(m_rcItem.right - m_iSepWidth, m_rcItem.top, m_rcItem.right, m_rcItem.bottom);
    return CUIRect(m_rcItem.left, m_rcItem.top, m_rcItem.left - m_iSepWidth, m_rcItem.bottom);
}

// The grip reaches kSeparatorGrip further into the column than the thumb itself. With separator
// width 4 on an item from 0 to 100, presses from 92 to 100 count.
bool CListHeaderItemUI::OnSeparator(const tagPOINT& pt) const
{
    CUIRect grip = GetThumbRect();
    if (m_iSepWidth >= 0)
        grip.left -= kSeparatorGrip;
    else
        grip.right += kSeparatorGrip;
    return grip.IsPtIn(pt);
}

// Without a fixed height but with a window, the column is its fixed width by the default font
// height plus 14. For example, a 16-pixel font gives 30.
tagSIZE CListHeaderItemUI::EstimateSize(tagSIZE available)
{
    if (m_cxyFixed.cy != 0 || m_pWindow == nullptr)
        return CUILabel::EstimateSize(available);
    return {m_cxyFixed.cx, ClampToInt(int64_t{m_pWindow->GetPaintManager()->GetDefaultFontHeight()} + 14)};
}

void CListHeaderItemUI::Press(const TEventUI& event)
{
    if (!IsEnabled())
        return;
    // A press on the separator never counts as a click, even when dragging is off.
    if (OnSeparator(event.ptMouse)) {
        if (m_bDragable) {
            m_uButtonState |= BUTTONSTATE_CAPTURED;
            m_ptLastMouse = event.ptMouse;
            // The drag starts from the column's laid-out width, not its fixed width.
            m_nDragWidth = m_rcItem.right - m_rcItem.left;
        }
        return;
    }
    m_uButtonState |= BUTTONSTATE_PUSHED;
    // Repaints only if Notify returns true.
    if (Notify(*this, NOTIFY_HEADER_CLICK))
        Invalidate();
}

// Each step measures from the width the drag has reached, so that steps that come faster
// than the relayouts still add up; a width at or below the minimum is refused, and the
// drag goes on from the last point taken.
void CListHeaderItemUI::Drag(const tagPOINT& pt)
{
    // Example: separator width 4, drag width 100, last x 200, new x 230 gives 130. With a negative
    // separator the same move gives 70. With minimum width 16, a result of 16 is refused.
    const int64_t delta = pt.x - m_ptLastMouse.x;
    const int64_t width = m_iSepWidth >= 0 ? m_nDragWidth + delta : m_nDragWidth - delta;
    if (width <= GetMinWidth())
        return;
    m_nDragWidth = width;
    m_cxyFixed.cx = width;
    m_ptLastMouse = pt;
    // The header, as parent, is asked to relayout so the columns after this one move.
    if (m_pParent)
        m_pParent->NeedParentUpdate();
}

void CListHeaderItemUI::DoEvent(TEventUI& event)
{
    // Events that PassOnWhileMouseDisabled takes are not handled here at all.
    if (PassOnWhileMouseDisabled(event))
        return;
    switch (event.Type) {
    case EVENT_SETFOCUS:
    case EVENT_KILLFOCUS:
        Invalidate();
        break;
    case EVENT_BUTTONDOWN:
    // A double click is handled exactly like a press.
    case EVENT_DBLCLICK:
        Press(event);
        return;
    case EVENT_BUTTONUP:
        // A drag takes precedence: ending it relayouts the header. Otherwise a pending push is
        // released and repainted.
        if (m_uButtonState & BUTTONSTATE_CAPTURED) {
            m_uButtonState &= ~BUTTONSTATE_CAPTURED;
            if (m_pParent)
                m_pParent->NeedParentUpdate();
        } else if (m_uButtonState & BUTTONSTATE_PUSHED) {
            m_uButtonState &= ~BUTTONSTATE_PUSHED;
            Invalidate();
        }
        return;
    case EVENT_MOUSEMOVE:
        if (m_uButtonState & BUTTONSTATE_CAPTURED)
            Drag(event.ptMouse);
        return;
    case EVENT_SETCURSOR:
        // Over a draggable separator the event ends here and does not reach the label.
        if (IsEnabled() && m_bDragable && OnSeparator(event.ptMouse))
            return;
        break;
    case EVENT_MOUSEENTER:
    case EVENT_MOUSELEAVE:
        // The hot state changes only while enabled. Either way the event does not reach the label.
        if (IsEnabled()) {
            if (event.Type == EVENT_MOUSEENTER)
                m_uButtonState |= BUTTONSTATE_HOT;
            else
                m_uButtonState &= ~BUTTONSTATE_HOT;
            Invalidate();
        }
        return;
    default:
        break;
    }
    CUILabel::DoEvent(event);
}

void CListHeaderItemUI::PaintStatusImage(CUIRender* render)
{
    // The focused bit is resynced from the real focus on every paint, since nothing else keeps it
    // current.
    if (IsFocused())
        m_uButtonState |= BUTTONSTATE_FOCUSED;
    else
        m_uButtonState &= ~BUTTONSTATE_FOCUSED;

    CUIString* state = nullptr;
    // Precedence is pushed, then hot, then focused, then normal.
    if (m_uButtonState & BUTTONSTATE_PUSHED)
        state = &m_sPushedImage;
    else if (m_uButtonState & BUTTONSTATE_HOT)
        state = &m_sHotImage;
    else if (m_uButtonState & BUTTONSTATE_FOCUSED)
        state = &m_sFocusedImage;
    if (state == nullptr) {
        DrawImageOrForget(render, m_sNormalImage, nullptr);
    } else {
        // A state with no image of its own shows the normal image underneath. A state image that
        // is present is drawn over it.
        if (state->IsEmpty() && !m_sNormalImage.IsEmpty())
            DrawImage(render, m_sNormalImage, nullptr);
        DrawImageOrForget(render, *state, nullptr);
    }

    if (m_sSepImage.IsEmpty())
        return;
    const CUIRect thumb = GetThumbRect();
    // The destination is relative to the item's top-left. For an item at 10..110 by 0..24 with
    // separator width 4, the thumb is 106..110, giving dest='96,0,100,24'.
    m_sSepImageModify.Format(L"dest='%d,%d,%d,%d'", ClampToInt(thumb.left - m_rcItem.left),
                             ClampToInt(thumb.top - m_rcItem.top), ClampToInt(thumb.right - m_rcItem.left),
                             ClampToInt(thumb.bottom - m_rcItem.top));
    DrawImageOrForget(render, m_sSepImage, m_sSepImageModify);
}

void CListHeaderItemUI::SetAttribute(const wchar_t* name, const wchar_t* value)
{
    if (name == nullptr || value == nullptr)
        return;
    static const AttributeTable<CListHeaderItemUI> kAttributes = {
        {L"dragable", [](CListHeaderItemUI& c, const wchar_t* v) { c.SetDragable(ReadBool(v)); }},
        {L"sepwidth", [](CListHeaderItemUI& c, const wchar_t* v) { c.SetSepWidth(ReadBounded(L"sepwidth", v, kLengthRange)); }},
        {L"normalimage", [](CListHeaderItemUI& c, const wchar_t* v) { c.SetNormalImage(v); }},
        {L"hotimage", [](CListHeaderItemUI& c, const wchar_t* v) { c.SetHotImage(v); }},
        {L"pushedimage", [](CListHeaderItemUI& c, const wchar_t* v) { c.SetPushedImage(v); }},
        {L"focusedimage", [](CListHeaderItemUI& c, const wchar_t* v) { c.SetFocusedImage(v); }},
        {L"sepimage", [](CListHeaderItemUI& c, const wchar_t* v) { c.SetSepImage(v); }},
    };
    // Names missing from the table fall through to the label.
    if (!ApplyAttribute(kAttributes, *this, name, value))
        CUILabel::SetAttribute(name, value);
}
