// The label and the text control: attributes, text painting and the size estimates.

#include "UILabel.h"

#include <algorithm>
#include <cwchar>
#include <string_view>
#include <unordered_map>

#include <utility/logger>

#include "CallOut.h"
#include "EventCodes.h"
#include "MarkupText.h"
#include "SizeLimits.h"
#include "UIRender.h"
#include "UIWindow.h"

namespace {

// The extent of the rectangle that text is measured in where nothing limits it.
const int64_t kMeasureExtent = 9999;

UINT WithBit(UINT style, UINT bit, bool set) { return set ? style | bit : style & ~bit; }

bool SameSize(const tagSIZE& a, const tagSIZE& b) { return a.cx == b.cx && a.cy == b.cy; }

}  // namespace

// ---- the label ----

CUILabel::CUILabel()
    : m_dwTextColor(0),
      m_dwDisabledTextColor(0),
      m_uTextStyle(TEXTSTYLE_SINGLELINE | TEXTSTYLE_VCENTER | TEXTSTYLE_CENTER),
      m_bShowHtml(false),
      m_bAutoCalcWidth(false),
      m_bAutoCalcHeight(false),
      m_szAvailableLast{0, 0},
      m_cxyFixedLast{0, 0},
      m_bNeedEstimateSize(false),
      m_basisLast(CurrentBasis({0, 0}))
{
}

CUILabel::~CUILabel() {}

CUIString CUILabel::GetClass() const { return L"LabelUI"; }

void* CUILabel::GetInterface(const CUIString& name)
{
    if (name == L"Label")
        return static_cast<CUILabel*>(this);
    return CUIControl::GetInterface(name);
}

// Setting the text marks the cached estimate stale, so the next EstimateSize measures again
// instead of returning m_cxyFixedLast.
void CUILabel::SetText(const wchar_t* text)
{
    CUIControl::SetText(text);
    m_bNeedEstimateSize = true;
}

bool CUILabel::GetAutoCalcWidth() const { return m_bAutoCalcWidth; }
void CUILabel::SetAutoCalcWidth(bool autoCalcWidth) { m_bAutoCalcWidth = autoCalcWidth; }
bool CUILabel::GetAutoCalcHeight() const { return m_bAutoCalcHeight; }
void CUILabel::SetAutoCalcHeight(bool autoCalcHeight) { m_bAutoCalcHeight = autoCalcHeight; }

// Only the single-line bit changes; the alignment and ellipsis bits keep their values.
void CUILabel::SetSingleline(bool singleline) { m_uTextStyle = WithBit(m_uTextStyle, TEXTSTYLE_SINGLELINE, singleline); }

UINT CUILabel::GetTextStyle() const { return m_uTextStyle; }

void CUILabel::SetTextStyle(UINT style)
{
    m_uTextStyle = style;
    Invalidate();
}

unsigned long CUILabel::GetTextColor() const { return m_dwTextColor; }

void CUILabel::SetTextColor(unsigned long colour)
{
    m_dwTextColor = colour;
    Invalidate();
}

unsigned long CUILabel::GetDisabledTextColor() const { return m_dwDisabledTextColor; }

void CUILabel::SetDisabledTextColor(unsigned long colour)
{
    m_dwDisabledTextColor = colour;
    Invalidate();
}

CUIString CUILabel::GetFont() const { return m_sFont; }

void CUILabel::SetFont(const CUIString& fontName)
{
    m_sFont = fontName;
    Invalidate();
}

void CUILabel::SetFonts(const CUIString& groupName) { m_sFonts = groupName; }

// The stored padding is unscaled and bounded to kLengthRange when set; callers get it scaled by
// ScaleRect.
CUIRect CUILabel::GetTextPadding() const { return ScaleRect(m_rcTextPadding); }

void CUILabel::SetTextPadding(const CUIRect& padding)
{
    m_rcTextPadding = BoundedRect(padding, kLengthRange);
    Invalidate();
}

bool CUILabel::IsShowHtml() const { return m_bShowHtml; }

void CUILabel::SetShowHtml(bool showHtml)
{
    if (m_bShowHtml == showHtml)
        return;
    m_bShowHtml = showHtml;
    Invalidate();
}

void CUILabel::DrawTextWraper(CUIRender* render, const CUIRect& rect, const CUIString& text, unsigned long style,
                              unsigned long colour, bool html, CUIRect* out)
{
    // A non-empty font group takes precedence over the single font name, so once SetFonts has
    // stored a group, SetFont changes nothing that is drawn.
    if (!m_sFonts.IsEmpty())
        render->DrawTextFromFonts(rect, text, style, m_sFonts, colour, html, out);
    else
        render->DrawText(rect, text, style, m_sFont, colour, html, out);
}

void CUILabel::StoreColourDefaults()
{
    // A colour of 0 counts as unset and is replaced by the default, so the defaults are filled in
    // on the first paint.
    if (m_dwTextColor == 0)
        m_dwTextColor = kDefaultTextColor;
    if (m_dwDisabledTextColor == 0)
        m_dwDisabledTextColor = kDefaultDisabledTextColor;
}

CUIRect CUILabel::TextRect() const
{
    CUIRect rc = m_rcItem;
    // The text area is the item rectangle shrunk by the scaled padding on each edge.
    rc.Deflate(GetTextPadding());
    return rc;
}

void CUILabel::PaintText(CUIRender* render)
{
    // The defaults are stored before the empty-text check, so a label without text still has its
    // colours filled in.
    StoreColourDefaults();
    if (m_sText.IsEmpty())
        return;
    const unsigned long colour = IsEnabled() ? m_dwTextColor : m_dwDisabledTextColor;
    // No output rectangle is requested, because painting needs no measured extent.
    DrawTextWraper(render, TextRect(), m_sText, m_uTextStyle, colour, m_bShowHtml, nullptr);
}

void CUILabel::DoEvent(TEventUI& event)
{
    // Focus changes only update m_bFocused and stop here; every other event goes to the base
    // control.
    if (event.Type == EVENT_SETFOCUS) {
        m_bFocused = true;
        return;
    }
    if (event.Type == EVENT_KILLFOCUS) {
        m_bFocused = false;
        return;
    }
    CUIControl::DoEvent(event);
}

// ---- the estimate ----

bool CUILabel::EstimateBasis::operator==(const EstimateBasis& other) const
{
    // Two bases match only when all three sizes and both scale factors are equal.
    return SameSize(fixed, other.fixed) && SameSize(minimum, other.minimum) && SameSize(maximum, other.maximum) &&
           widthScale == other.widthScale && heightScale == other.heightScale;
}

CUILabel::EstimateBasis CUILabel::CurrentBasis(const tagSIZE& fixed) const
{
    return {fixed,
            {GetMinWidth(), GetMinHeight()},
            {GetMaxWidth(), GetMaxHeight()},
            WidthScale(),
            HeightScale()};
}

tagSIZE CUILabel::EstimateSize(tagSIZE available)
{
    const CUIRect pad = GetTextPadding();
    // The base estimate gives the fixed size; when both its extents are set, it is returned as is,
    // without measuring and without touching the cache.
    const tagSIZE fixed = CUIControl::EstimateSize(available);
    if (m_cxyFixed.cx > 0 && m_cxyFixed.cy > 0)
        return fixed;

    // Sizes, limits and scale factors that changed since the last measure make it stale too.
    const EstimateBasis basis = CurrentBasis(fixed);
    // A different available size, or a different fixed size, limit or scale factor, makes the
    // cached estimate stale even when the text is unchanged.
    if (!SameSize(available, m_szAvailableLast) || !(basis == m_basisLast))
        m_bNeedEstimateSize = true;
    if (!m_bNeedEstimateSize)
        return m_cxyFixedLast;

    // The inputs are recorded before measuring, so a repeat call with the same inputs returns the
    // same cached result.
    m_bNeedEstimateSize = false;
    m_szAvailableLast = available;
    m_basisLast = basis;
    m_cxyFixedLast = fixed;
    // Empty text leaves the base estimate as the result.
    if (m_sText.IsEmpty())
        return m_cxyFixedLast;

    tagSIZE estimate = fixed;
    MeasureInto(estimate, pad);
    // The measured size is clamped to the control's limits before it is cached.
    m_cxyFixedLast = ClampedSize(*this, estimate);
    return m_cxyFixedLast;
}

void CUILabel::MeasureInto(tagSIZE& estimate, const CUIRect& pad)
{
    // A label outside a window has no drawing wrapper to measure with: the text takes no room.
    if (m_pWindow == nullptr)
        return;
    CUIRender* render = m_pWindow->GetPaintContext();
    // Centre and right alignment are stripped so the measured rectangle starts at the left edge,
    // and TEXTSTYLE_CALCRECT makes the draw call measure instead of paint.
    const unsigned long style = (m_uTextStyle & ~(TEXTSTYLE_CENTER | TEXTSTYLE_RIGHT)) | TEXTSTYLE_CALCRECT;
    CUIRect measured(0, 0, 0, 0);
    if (m_uTextStyle & TEXTSTYLE_SINGLELINE) {
        // Single-line text is measured only when one extent is still 0; each extent is then
        // replaced only if its auto-calc flag is on. Example: measured 0..120 by 0..16 with
        // padding 2,0,2,0 gives cx 124 and cy 16.
        if (estimate.cx != 0 && estimate.cy != 0)
            return;
        DrawTextWraper(render, CUIRect(0, 0, kMeasureExtent, kMeasureExtent), m_sText, style, kDefaultTextColor,
                       m_bShowHtml, &measured);
        if (m_bAutoCalcWidth)
            estimate.cx = (measured.right - measured.left) + pad.left + pad.right;
        if (m_bAutoCalcHeight)
            estimate.cy = (measured.bottom - measured.top) + pad.top + pad.bottom;
        return;
    }
    // Multi-line text is measured only for an unset height with auto-calc height on; the width
    // stays as estimated and limits the wrap.
    if (estimate.cy != 0 || !m_bAutoCalcHeight)
        return;
    CUIRect area;
    area.left = pad.left;
    area.top = 0;
    // Example: cx 200 with left and right padding 2 gives a wrap area from 2 to 198.
    area.right = estimate.cx - pad.right;
    area.bottom = kMeasureExtent;
    DrawTextWraper(render, area, m_sText, style, kDefaultTextColor, m_bShowHtml, &measured);
    estimate.cy = (measured.bottom - measured.top) + pad.top + pad.bottom;
}

// ---- markup ----

void CUILabel::SetAttribute(const wchar_t* name, const wchar_t* value)
{
    // A null name or value is ignored.
    if (name == nullptr || value == nullptr)
        return;
    // The table is built once, on the first call; names it does not hold fall through to the base
    // control.
    static const AttributeTable<CUILabel> kAttributes = {
        {L"align", [](CUILabel& l, const wchar_t* v) { l.m_uTextStyle = ReadAlignWords(v, l.m_uTextStyle, true); }},
        {L"ellipsis",
         [](CUILabel& l, const wchar_t* v) {
             // Mode 1 sets the end-ellipsis bit and clears the mode-2 bit, mode 2 does the
             // reverse, and any other number clears both.
             const int mode = ReadInt(v);
             l.m_uTextStyle = WithBit(l.m_uTextStyle, TEXTSTYLE_END_ELLIPSIS, mode == 1);
             l.m_uTextStyle = WithBit(l.m_uTextStyle, TEXTSTYLE_ELLIPSIS_MODE2, mode == 2);
         }},
        {L"font",
         [](CUILabel& l, const wchar_t* v) {
             l.SetFont(v);
             // The last argument tells ReportUnknownFont whether the value names a single font
             // (false) or a group (true).
             ReportUnknownFont(l, v, false);
         }},
        {L"fonts",
         [](CUILabel& l, const wchar_t* v) {
             l.SetFonts(v);
             ReportUnknownFont(l, v, true);
         }},
        {L"textcolor", [](CUILabel& l, const wchar_t* v) { l.SetTextColor(ReadHexColour(v)); }},
        {L"disabledtextcolor", [](CUILabel& l, const wchar_t* v) { l.SetDisabledTextColor(ReadHexColour(v)); }},
        {L"textpadding",
         [](CUILabel& l, const wchar_t* v) {
             int edges[4];
             // With fewer than four numbers an error is logged, but the padding is still applied.
             if (ReadBoundedInts(L"textpadding", v, edges, 4, kLengthRange) < 4)
                 UI_ERROR("%stextpadding \"%S\" has fewer than four numbers, the missing ones are 0 ", MarkupWhere().c_str(), v);
             l.SetTextPadding(CUIRect(edges[0], edges[1], edges[2], edges[3]));
         }},
        {L"showhtml", [](CUILabel& l, const wchar_t* v) { l.SetShowHtml(ReadBool(v)); }},
        {L"autocalcwidth", [](CUILabel& l, const wchar_t* v) { l.SetAutoCalcWidth(ReadBool(v)); }},
        {L"autocalcheight", [](CUILabel& l, const wchar_t* v) { l.SetAutoCalcHeight(ReadBool(v)); }},
        {L"singleline", [](CUILabel& l, const wchar_t* v) { l.SetSingleline(ReadBool(v)); }},
    };
    if (!ApplyAttribute(kAttributes, *this, name, value))
        CUIControl::SetAttribute(name, value);
}

// ---- the text control ----

CUIText::CUIText() : m_nLinks(0), m_nHoverLink(-1)
{
    // Multi-line: no alignment, single-line or ellipsis bits.
    m_uTextStyle = 0x40;
    // Two units of padding left and right, none above or below.
    m_rcTextPadding = CUIRect(2, 0, 2, 0);
}

CUIText::~CUIText() {}

CUIString CUIText::GetClass() const { return L"TextUI"; }

void* CUIText::GetInterface(const CUIString& name)
{
    if (name == L"Text")
        return static_cast<CUIText*>(this);
    return CUILabel::GetInterface(name);
}

CUIString* CUIText::GetLinkContent(int i)
{
    // Out-of-range indices give null; otherwise the pointer addresses the stored link text.
    if (i < 0 || i >= m_nLinks)
        return nullptr;
    return &m_sLinks[i];
}

// The flag value 2 is reported only while the control is enabled and has links; otherwise 0.
UINT CUIText::GetControlFlags() const { return IsEnabled() && m_nLinks > 0 ? 2 : 0; }

int CUIText::LinkAt(tagPOINT pt) const
{
    // Checks the link rectangles in order and returns the first that holds the point, or -1 when
    // none does.
    for (int i = 0; i < m_nLinks; ++i) {
        CUIRect link = m_rcLinks[i];
        if (link.IsPtIn(pt))
            return i;
    }
    return -1;
}

void CUIText::DoEvent(TEventUI& event)
{
    if (PassOnWhileMouseDisabled(event))
        return;
    const bool enabled = IsEnabled();
    switch (event.Type) {
    case EVENT_SETCURSOR:
        // Over a link the cursor event is consumed, so the base control does not set its cursor.
        if (LinkAt(event.ptMouse) >= 0)
            return;
        break;
    case EVENT_BUTTONDOWN:
    case EVENT_DBLCLICK:
        // A press on a link only repaints and is consumed; the click itself is reported on
        // release.
        if (enabled && LinkAt(event.ptMouse) >= 0) {
            Invalidate();
            return;
        }
        break;
    case EVENT_BUTTONUP: {
        // A release over a link sends the link's index with NOTIFY_LINK_CLICK and does not reach
        // the label.
        const int link = enabled ? LinkAt(event.ptMouse) : -1;
        if (link >= 0) {
            (void)Notify(*this, NOTIFY_LINK_CLICK, static_cast<unsigned long>(link));
            return;
        }
        break;
    }
    // Swallowed events end here without reaching the label.
    case kEventSwallowed:
        return;
    case EVENT_MOUSEMOVE:
        if (enabled && m_nLinks > 0) {
            const int hover = LinkAt(event.ptMouse);
            // A repaint happens only when the hovered link index changes; moves within the same
            // link fall through to the label.
            if (hover != m_nHoverLink) {
                m_nHoverLink = hover;
                Invalidate();
                return;
            }
        }
        break;
    case EVENT_MOUSELEAVE:
        // Leaving resets the hover to -1 and repaints only if a link was hovered.
        if (enabled && m_nLinks > 0 && m_nHoverLink != -1) {
            m_nHoverLink = -1;
            Invalidate();
            return;
        }
        break;
    default:
        break;
    }
    CUILabel::DoEvent(event);
}

tagSIZE CUIText::EstimateSize(tagSIZE available)
{
    const CUIRect pad = GetTextPadding();
    // Example: available width 100 and padding 2,0,2,0 give the area 2..98; without a window,
    // measured stays equal to the area, so cx is 96 + 4 = 100 and cy is 9999 plus the top and
    // bottom padding.
    const int64_t width = std::max<int64_t>(available.cx, GetFixedWidth());
    CUIRect area;
    area.left = pad.left;
    area.top = 0;
    area.right = width - pad.right;
    area.bottom = kMeasureExtent;
    CUIRect measured = area;
    if (m_pWindow)
        DrawTextWraper(m_pWindow->GetPaintContext(), area, m_sText, m_uTextStyle | TEXTSTYLE_CALCRECT, m_dwTextColor,
                       m_bShowHtml, &measured);
    tagSIZE size;
    size.cx = (measured.right - measured.left) + pad.left + pad.right;
    // A set fixed height replaces the measured height.
    size.cy = m_cxyFixed.cy != 0 ? GetFixedHeight() : (measured.bottom - measured.top) + pad.top + pad.bottom;
    return size;
}

void CUIText::PaintText(CUIRender* render)
{
    // Empty text resets the link count to 0 and paints nothing; otherwise the count is set to
    // kMaxLinks before the label paints.
    if (m_sText.IsEmpty()) {
        m_nLinks = 0;
        return;
    }
    m_nLinks = kMaxLinks;
    CUILabel::PaintText(render);
}
