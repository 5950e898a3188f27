// The progress bar and the slider: the range, the fill, the thumb under the pointer and
// the wheel, and their markup.

#include "UIProgress.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <string_view>
#include <unordered_map>

#include <utility/logger>

#include "CallOut.h"
#include "EventCodes.h"
#include "MarkupText.h"
#include "UIRender.h"
#include "UIWindow.h"

namespace {

// part / whole of a length, both within int, so that the product stays within 64 bits.
int64_t Share(int64_t length, int64_t part, int64_t whole)
{
    // Multiplying before dividing keeps the share exact to the unit: Share(90, 40, 100) gives 90 *
    // 40 / 100 = 36, and a zero whole gives 0 instead of dividing.
    return whole == 0 ? 0 : ClampToInt(length) * part / whole;
}

// The modifier that places an image at rc, relative to the control's corner.
CUIString DestModifier(const tagRECT& rc)
{
    CUIString modifier;
    modifier.Format(L"dest='%lld,%lld,%lld,%lld'", static_cast<long long>(rc.left), static_cast<long long>(rc.top),
                    static_cast<long long>(rc.right), static_cast<long long>(rc.bottom));
    return modifier;
}

// Judged against the range in force when the attribute arrives, as SetValue judges it; a
// value beyond it is a mistake of the markup's order or numbers, and is told.
void SetValueFromMarkup(CUIProgress& progress, int value)
{
    // Min and max are not reordered here, so markup that sets value before a widened max loses it:
    // with the default 0..100, value="150" ahead of max="200" is logged and left unset.
    if (value < progress.GetMinValue() || value > progress.GetMaxValue())
        UI_ERROR("%sprogress value %d is outside the range %d..%d in force, ignored ", MarkupWhere().c_str(), value,
                 progress.GetMinValue(), progress.GetMaxValue());
    progress.SetValue(value);
}

}  // namespace

// ---- the progress bar ----

CUIProgress::CUIProgress()
    : m_bHorizontal(true), m_bStretchForeImage(true), m_nMax(100), m_nMin(0), m_nValue(0), m_nForePadding(0)
{
    m_uTextStyle = TEXTSTYLE_SINGLELINE | TEXTSTYLE_CENTER;
    SetFixedHeight(12);
}

CUIProgress::~CUIProgress() {}

CUIString CUIProgress::GetClass() const { return L"ProgressUI"; }

void* CUIProgress::GetInterface(const CUIString& name)
{
    if (name == L"Progress")
        return static_cast<CUIProgress*>(this);
    return CUILabel::GetInterface(name);
}

bool CUIProgress::IsHorizontal() const { return m_bHorizontal; }

void CUIProgress::SetHorizontal(bool horizontal)
{
    if (m_bHorizontal == horizontal)
        return;
    m_bHorizontal = horizontal;
    Invalidate();
}

bool CUIProgress::IsStretchForeImage() const { return m_bStretchForeImage; }

void CUIProgress::SetStretchForeImage(bool stretch)
{
    if (m_bStretchForeImage == stretch)
        return;
    m_bStretchForeImage = stretch;
    Invalidate();
}

int CUIProgress::GetMinValue() const { return m_nMin; }

// Neither range setter checks against the other bound or the value; a crossed or empty range stays
// until OrderRange runs at paint time, and SetValue judges against the range as it stands.
void CUIProgress::SetMinValue(int value)
{
    m_nMin = value;
    Invalidate();
}

int CUIProgress::GetMaxValue() const { return m_nMax; }

void CUIProgress::SetMaxValue(int value)
{
    m_nMax = value;
    Invalidate();
}

int CUIProgress::GetValue() const { return m_nValue; }

void CUIProgress::SetValue(int value)
{
    // The value must already lie inside [m_nMin, m_nMax]; it is rejected, not clamped, so a caller
    // widening the range must do so before setting the value. An equal value skips the repaint.
    if (value == m_nValue || value < m_nMin || value > m_nMax)
        return;
    m_nValue = value;
    Invalidate();
}

CUIString CUIProgress::GetForeImage() const { return m_sForeImage; }

void CUIProgress::SetForeImage(const CUIString& image)
{
    if (m_sForeImage == image)
        return;
    m_sForeImage = image;
    Invalidate();
}

int CUIProgress::GetForePadding() const { return m_nForePadding; }

// Bounded keeps the padding inside kLengthRange whatever the caller passes.
void CUIProgress::SetForePadding(int padding) { m_nForePadding = Bounded(padding, kLengthRange); }

void CUIProgress::OrderRange()
{
    // A maximum at or below the minimum becomes minimum + 1, so the range is at least 1: min 5 and
    // max 5 give max 6; min INT_MAX gives min INT_MAX - 1 and max INT_MAX.
    if (m_nMax <= m_nMin) {
        // The largest minimum moves down one, so that a maximum above it exists.
        m_nMin = std::min(m_nMin, INT_MAX - 1);
        m_nMax = m_nMin + 1;
    }
    // A value left outside the range by the unchecked min and max setters is pulled back into it
    // here.
    m_nValue = std::clamp(m_nValue, m_nMin, m_nMax);
}

void CUIProgress::PaintStatusImage(CUIRender* render)
{
    // Ordering first gives a range of at least 1 for both Share calls below, and it runs even when
    // no fore image is set.
    OrderRange();
    const int64_t width = m_rcItem.right - m_rcItem.left;
    const int64_t height = m_rcItem.bottom - m_rcItem.top;
    const int64_t range = int64_t{m_nMax} - m_nMin;
    const int64_t padding = m_nForePadding;
    CUIRect fill;
    if (m_bHorizontal) {
        // Horizontal fill grows from the left: with width 100, padding 5, range 0..100 and value
        // 40, right = Share(90, 40, 100) = 36 before the padding is added.
        fill.right = Share(width - 2 * padding, int64_t{m_nValue} - m_nMin, range);
        fill.bottom = height;
    } else {
        // Vertical fill grows from the bottom, so top is the share of the unfilled part: height
        // 50, padding 5 and value 40 of 0..100 give top = Share(40, 60, 100) = 24.
        fill.top = Share(height - 2 * padding, int64_t{m_nMax} - m_nValue, range);
        fill.right = width;
        fill.bottom = height;
    }
    if (m_sForeImage.IsEmpty())
        return;

    CUIString modifier;
    // Stretch mode shifts the fill by the padding: horizontally both edges move right (36 becomes
    // 41), vertically the top moves down and the bottom up, and the image is scaled into that
    // rectangle.
    if (m_bStretchForeImage) {
        if (m_bHorizontal) {
            fill.left += padding;
            fill.right += padding;
        } else {
            fill.top += padding;
            fill.bottom -= padding;
        }
        modifier = DestModifier(fill);
    } else {
        // Without stretch only the moving edge gets the padding, and the same rectangle serves as
        // source, so the image is cut to the filled part rather than scaled.
        if (m_bHorizontal)
            fill.right += padding;
        else
            fill.top += padding;
        // The image's own part under the fill, unscaled.
        modifier.Format(L"dest='%lld,%lld,%lld,%lld' source='%lld,%lld,%lld,%lld'", static_cast<long long>(fill.left),
                        static_cast<long long>(fill.top), static_cast<long long>(fill.right),
                        static_cast<long long>(fill.bottom), static_cast<long long>(fill.left),
                        static_cast<long long>(fill.top), static_cast<long long>(fill.right),
                        static_cast<long long>(fill.bottom));
    }
    DrawImageOrForget(render, m_sForeImage, modifier.GetData());
}

void CUIProgress::SetAttribute(const wchar_t* name, const wchar_t* value)
{
    if (name == nullptr || value == nullptr)
        return;
    // The table is built once and shared by every bar; each lambda applies one attribute to the
    // object passed in.
    static const AttributeTable<CUIProgress> kAttributes = {
        {L"foreimage", [](CUIProgress& p, const wchar_t* v) { p.SetForeImage(v); }},
        {L"hor", [](CUIProgress& p, const wchar_t* v) { p.SetHorizontal(ReadBool(v)); }},
        {L"min", [](CUIProgress& p, const wchar_t* v) { p.SetMinValue(ReadBounded(L"min", v, kValueRange)); }},
        {L"max", [](CUIProgress& p, const wchar_t* v) { p.SetMaxValue(ReadBounded(L"max", v, kValueRange)); }},
        {L"value", [](CUIProgress& p, const wchar_t* v) { SetValueFromMarkup(p, ReadBounded(L"value", v, kValueRange)); }},
        {L"isstretchfore", [](CUIProgress& p, const wchar_t* v) { p.SetStretchForeImage(ReadBool(v)); }},
    };
    // Names not in the table fall through to the label's attributes.
    if (!ApplyAttribute(kAttributes, *this, name, value))
        CUILabel::SetAttribute(name, value);
}

// ---- the slider ----

CUISlider::CUISlider()
    : m_szThumb(10, 10), m_uThumbState(0), m_nStep(1), m_bHidePending(false), m_nValueAtPress(0), m_bSendMove(false)
{
    m_uTextStyle = TEXTSTYLE_SINGLELINE | TEXTSTYLE_CENTER;
}

CUISlider::~CUISlider() {}

CUIString CUISlider::GetClass() const { return L"SliderUI"; }

void* CUISlider::GetInterface(const CUIString& name)
{
    if (name == L"Slider")
        return static_cast<CUISlider*>(this);
    return CUIProgress::GetInterface(name);
}

UINT CUISlider::GetControlFlags() const { return IsEnabled() ? 2 : 0; }

int CUISlider::GetChangeStep() const { return m_nStep; }

void CUISlider::SetChangeStep(int step) { m_nStep = step; }

// Each side of the thumb is kept within kSizeRange.
void CUISlider::SetThumbSize(tagSIZE size) { m_szThumb = {Bounded(size.cx, kSizeRange), Bounded(size.cy, kSizeRange)}; }

CUIString CUISlider::GetThumbImage() const { return m_sThumbImage; }

void CUISlider::SetThumbImage(const CUIString& image)
{
    m_sThumbImage = image;
    Invalidate();
}

CUIString CUISlider::GetThumbHotImage() const { return m_sThumbHotImage; }

void CUISlider::SetThumbHotImage(const CUIString& image)
{
    m_sThumbHotImage = image;
    Invalidate();
}

CUIString CUISlider::GetThumbPushedImage() const { return m_sThumbPushedImage; }

void CUISlider::SetThumbPushedImage(const CUIString& image)
{
    m_sThumbPushedImage = image;
    Invalidate();
}

void CUISlider::SetSendMove(bool sendMove) { m_bSendMove = sendMove; }

bool CUISlider::IsSendMove() const { return m_bSendMove; }

void CUISlider::SetValue(int value)
{
    // While the thumb is dragged the drag owns the value, so outside writes, the wheel through
    // Turn included, are dropped until the release.
    if (m_uThumbState & BUTTONSTATE_CAPTURED)
        return;
    CUIProgress::SetValue(value);
}

void CUISlider::SetVisible(bool visible)
{
    if (m_uThumbState & BUTTONSTATE_CAPTURED) {
        // A hide waits for the release; showing again calls it off.
        m_bHidePending = !visible;
        if (!visible)
            return;
    }
    CUIControl::SetVisible(visible);
}

void CUISlider::SetEnabled(bool enabled)
{
    CUIControl::SetEnabled(enabled);
    // Only a disable goes on: the capture is ended, which also carries out a hide deferred by
    // SetVisible, and the hot and captured bits are cleared so the thumb paints in its plain
    // state.
    if (IsEnabled())
        return;
    EndCapture();
    m_uThumbState = 0;
}

void CUISlider::EndCapture()
{
    // Release and SetEnabled call this; clearing the bit is what lets SetValue and SetVisible act
    // normally again.
    m_uThumbState &= ~BUTTONSTATE_CAPTURED;
    if (!m_bHidePending)
        return;
    m_bHidePending = false;
    CUIControl::SetVisible(false);
}

// ---- geometry ----

CUIRect CUISlider::GetThumbRect() const
{
    const tagRECT& rc = m_rcItem;
    // The range is not ordered here; a zero range makes Share return 0, putting the thumb at the
    // start.
    const int64_t range = int64_t{m_nMax} - m_nMin;
    const int64_t done = int64_t{m_nValue} - m_nMin;
    int64_t x = 0;
    int64_t y = 0;
    if (m_bHorizontal) {
        // The thumb travels over the track minus its own width: rc 0..110, thumb 10 and value 50
        // of 0..100 give x = 0 + Share(100, 50, 100) = 50; across the other axis it is centred.
        x = rc.left + Share((rc.right - rc.left) - m_szThumb.cx, done, range);
        y = ((rc.bottom + rc.top) - m_szThumb.cy) / 2;
    } else {
        x = ((rc.right + rc.left) - m_szThumb.cx) / 2;
        // Vertically the minimum sits at the bottom and the thumb rises with the value, as the
        // fill does in PaintStatusImage.
        y = rc.bottom - m_szThumb.cy - Share((rc.bottom - rc.top) - m_szThumb.cy, done, range);
    }
    return CUIRect(x, y, x + m_szThumb.cx, y + m_szThumb.cy);
}

int CUISlider::ValueAt(tagPOINT pt) const
{
    const tagRECT& rc = m_rcItem;
    const int64_t range = int64_t{m_nMax} - m_nMin;
    const int64_t halfWidth = m_szThumb.cx / 2;
    const int64_t halfHeight = m_szThumb.cy / 2;
    // Within the track the divisor is above 0: the track is longer than the thumb there.
    if (m_bHorizontal) {
        // ValueAt inverts GetThumbRect, measuring from the thumb centre: with rc 0..110 and thumb
        // 10, pt.x 55 gives along 50 and value 0 + 100 * 50 / 100 = 50; points within half a thumb
        // of an end snap to that end.
        if (pt.x >= rc.right - halfWidth)
            return m_nMax;
        if (pt.x <= rc.left + halfWidth)
            return m_nMin;
        const int64_t along = ClampToInt((pt.x - rc.left) - halfWidth);
        return ClampToInt(m_nMin + range * along / ClampToInt((rc.right - rc.left) - m_szThumb.cx));
    }
    // The vertical axis is flipped: the bottom end gives the minimum and the top gives the
    // maximum.
    if (pt.y >= rc.bottom - halfHeight)
        return m_nMin;
    if (pt.y <= rc.top + halfHeight)
        return m_nMax;
    const int64_t along = ClampToInt((rc.bottom - pt.y) - halfHeight);
    return ClampToInt(m_nMin + range * along / ClampToInt((rc.bottom - rc.top) - m_szThumb.cy));
}

// ---- input ----

void CUISlider::DoEvent(TEventUI& event)
{
    if (PassOnWhileMouseDisabled(event))
        return;
    switch (event.Type) {
    // A double click presses like a button down, so a quick second click on the thumb still starts
    // a drag.
    case EVENT_BUTTONDOWN:
    case EVENT_DBLCLICK:
        Press(event);
        return;
    case EVENT_BUTTONUP:
        Release(event);
        return;
    // Swallowed events end here without reaching CUIControl::DoEvent.
    case kEventSwallowed:
        return;
    case EVENT_SCROLLWHEEL:
        // Only up and down turns move the value; other wheel directions go on to the base handler.
        if (WheelDirection(event) == kWheelUp || WheelDirection(event) == kWheelDown) {
            Turn(event);
            return;
        }
        break;
    case EVENT_MOUSEMOVE:
        Move(event);
        return;
    case EVENT_MOUSEENTER:
    case EVENT_MOUSELEAVE:
        // The hot bit changes only when enabled, but enter and leave reach the base handler either
        // way.
        if (IsEnabled()) {
            if (event.Type == EVENT_MOUSEENTER)
                m_uThumbState |= BUTTONSTATE_HOT;
            else
                m_uThumbState &= ~BUTTONSTATE_HOT;
            Invalidate();
        }
        break;
    default:
        break;
    }
    CUIControl::DoEvent(event);
}

void CUISlider::Press(const TEventUI& event)
{
    // Only a press on the thumb itself starts a drag; a press elsewhere on the track does nothing.
    // The value at press is kept for Release to compare.
    if (!IsEnabled() || !GetThumbRect().IsPtIn(event.ptMouse))
        return;
    m_uThumbState |= BUTTONSTATE_CAPTURED;
    m_nValueAtPress = m_nValue;
}

void CUISlider::Release(const TEventUI& event)
{
    // A release that ends no drag of the thumb changes nothing.
    if (!(m_uThumbState & BUTTONSTATE_CAPTURED))
        return;
    // The capture ends before the notification, so SetValue works again in the handler and any
    // deferred hide has already happened.
    EndCapture();
    // The release point sets the final value, as one last move would.
    const int value = ValueAt(event.ptMouse);
    if (value >= m_nMin && value <= m_nMax)
        m_nValue = value;
    // Reported when the drag as a whole changed the value, whatever the moves reported.
    if (m_nValue != m_nValueAtPress && !Notify(*this, NOTIFY_VALUE_CHANGED))
        return;
    // Invalidate is skipped when Notify returns false.
    Invalidate();
}

void CUISlider::Move(const TEventUI& event)
{
    if (!(m_uThumbState & BUTTONSTATE_CAPTURED))
        return;
    const int value = ValueAt(event.ptMouse);
    // The value moves only when the point maps to a new value inside the range; the repaint below
    // happens on every captured move.
    if (value != m_nValue && value >= m_nMin && value <= m_nMax) {
        m_nValue = value;
        // Moves notify only with sendmove on.
        if (m_bSendMove && !Notify(*this, NOTIFY_VALUE_CHANGED))
            return;
    }
    Invalidate();
}

void CUISlider::Turn(const TEventUI& event)
{
    // The step is widened to 64 bits so that negating it and adding it to the value cannot
    // overflow before ClampToInt.
    const int64_t step = WheelDirection(event) == kWheelUp ? m_nStep : -int64_t{m_nStep};
    // SetValue drops a result outside the range instead of clamping: value 98, max 100 and step 5
    // give 103, and the value stays 98. A notification follows every up or down turn, changed or
    // not.
    SetValue(ClampToInt(GetValue() + step));
    (void)Notify(*this, NOTIFY_VALUE_CHANGED);
}

// ---- painting ----

void CUISlider::PaintStatusImage(CUIRender* render)
{
    // The fill is painted first so the thumb lands on top of it.
    CUIProgress::PaintStatusImage(render);
    CUIRect thumb = GetThumbRect();
    // The thumb rectangle shares m_rcItem's coordinates; the dest modifier wants offsets from the
    // control's corner, so that corner is subtracted.
    thumb.left -= m_rcItem.left;
    thumb.right -= m_rcItem.left;
    thumb.top -= m_rcItem.top;
    thumb.bottom -= m_rcItem.top;
    // The modifier is kept in a member so the pointer taken from it stays valid across both draws.
    m_sImageModify = DestModifier(thumb);
    const wchar_t* modifier = m_sImageModify.GetData();
    // A captured thumb never shows the hot image.
    CUIString* stateImage = nullptr;
    if (m_uThumbState & BUTTONSTATE_CAPTURED)
        stateImage = &m_sThumbPushedImage;
    else if (m_uThumbState & BUTTONSTATE_HOT)
        stateImage = &m_sThumbHotImage;
    // When the state image is not drawn, the plain thumb image is drawn instead.
    if (stateImage && DrawImageOrForget(render, *stateImage, modifier))
        return;
    DrawImageOrForget(render, m_sThumbImage, modifier);
}

// ---- markup ----

void CUISlider::SetAttribute(const wchar_t* name, const wchar_t* value)
{
    if (name == nullptr || value == nullptr)
        return;
    // Built once and shared by every slider; names it lacks go to the bar's table, then the
    // label's.
    static const AttributeTable<CUISlider> kAttributes = {
        {L"thumbimage", [](CUISlider& s, const wchar_t* v) { s.SetThumbImage(v); }},
        {L"thumbhotimage", [](CUISlider& s, const wchar_t* v) { s.SetThumbHotImage(v); }},
        {L"thumbpushedimage", [](CUISlider& s, const wchar_t* v) { s.SetThumbPushedImage(v); }},
        {L"thumbsize",
         [](CUISlider& s, const wchar_t* v) {
             int size[2];
             // Fewer than two numbers read is logged, and the size is still applied.
             if (ReadBoundedInts(L"thumbsize", v, size, 2, kSizeRange) < 2)
                 UI_ERROR("%sthumbsize \"%S\" has one number, the height is 0 ", MarkupWhere().c_str(), v);
             s.SetThumbSize({size[0], size[1]});
         }},
        {L"step", [](CUISlider& s, const wchar_t* v) { s.SetChangeStep(ReadBounded(L"step", v, kValueRange)); }},
        {L"forepadding", [](CUISlider& s, const wchar_t* v) { s.SetForePadding(ReadBounded(L"forepadding", v, kLengthRange)); }},
        {L"sendmove", [](CUISlider& s, const wchar_t* v) { s.SetSendMove(ReadBool(v)); }},
    };
    if (!ApplyAttribute(kAttributes, *this, name, value))
        CUIProgress::SetAttribute(name, value);
}
