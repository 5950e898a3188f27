// The push button: its state under the pointer, the click, the state images and colours,
// and the binding to a tab layout.

#include "UIButton.h"

#include <cwchar>
#include <string>
#include <string_view>
#include <unordered_map>

#include "CallOut.h"
#include "EventCodes.h"
#include "MarkupText.h"
#include "UIRender.h"
#include "UITabLayout.h"
#include "UIWindow.h"

namespace {

const wchar_t* OrEmpty(const wchar_t* text) { return text ? text : L""; }

}  // namespace

// Starts with no state bits and no state-dependent look, so state changes repaint nothing until a
// state colour or image is set. A bound index of -1 means no index is bound, and clicks activate
// by default.
CUIButton::CUIButton()
    : m_uButtonState(0),
      m_uLookStates(0),
      m_dwHotBkColor(0),
      m_dwHotTextColor(0),
      m_dwPushedTextColor(0),
      m_dwFocusedTextColor(0),
      m_dwPushedBkColor(0),
      m_iBindTabIndex(-1),
      m_bSliderAndSelect(false),
      m_bCandActive(true)
{
    // Replaces the label's text style: one line, centred both ways.
    m_uTextStyle = TEXTSTYLE_SINGLELINE | TEXTSTYLE_VCENTER | TEXTSTYLE_CENTER;
}

CUIButton::~CUIButton() {}

CUIString CUIButton::GetClass() const { return L"ButtonUI"; }

void* CUIButton::GetInterface(const CUIString& name)
{
    // Answers "Button" with this object and passes every other name to CUILabel, so a button also
    // answers the label's names.
    if (name == L"Button")
        return static_cast<CUIButton*>(this);
    return CUILabel::GetInterface(name);
}

// A disabled button reports no flags.
UINT CUIButton::GetControlFlags() const { return IsEnabled() ? 2 : 0; }

// ---- state ----

void CUIButton::SetButtonState(uint32_t state)
{
    // Replaces the whole state, then pushes the same value into each child that uses its parent's
    // state and answers "Button", recursively, so nested buttons show the same look; other
    // children are skipped.
    m_uButtonState = state;
    for (int i = 0; i < m_items.GetSize(); ++i) {
        CUIControl* child = static_cast<CUIControl*>(m_items[i]);
        if (child == nullptr || !child->IsUseParentState())
            continue;
        if (auto* button = static_cast<CUIButton*>(child->GetInterface(L"Button")))
            button->SetButtonState(state);
    }
}

uint32_t CUIButton::GetButtonState() const { return m_uButtonState; }

// Tests m_uLookStates, the bits that the colour and image setters have added, so a state change
// repaints only when some look depends on it. For example, with only hotimage set, m_uLookStates
// is HOT, so pressing the button does not invalidate it.
bool CUIButton::HasState(uint32_t bits) const { return (m_uLookStates & bits) != 0; }

void CUIButton::SetSliderAndSelect(bool sliderAndSelect) { m_bSliderAndSelect = sliderAndSelect; }

void CUIButton::SetCandActive(bool candActive) { m_bCandActive = candActive; }

void CUIButton::SetEnabled(bool enabled)
{
    CUIControl::SetEnabled(enabled);
    // Checks the result rather than the argument; once disabled, every state bit (hot, pushed,
    // captured) is dropped, so the button cannot stay pushed.
    if (!IsEnabled())
        m_uButtonState = 0;
}

void CUIButton::RefreshFocusAndEnabled()
{
    // Recomputes only the focused and disabled bits from the control itself and keeps the rest.
    // The paint methods call this first so their images and colours match the current focus and
    // enabled state.
    uint32_t state = m_uButtonState & ~(BUTTONSTATE_FOCUSED | BUTTONSTATE_DISABLED);
    if (IsFocused())
        state |= BUTTONSTATE_FOCUSED;
    if (!IsEnabled())
        state |= BUTTONSTATE_DISABLED;
    SetButtonState(state);
}

// ---- input ----

void CUIButton::SetHot(bool hot)
{
    // Hot is never set or cleared while the button is disabled.
    if (IsEnabled()) {
        SetButtonState(hot ? m_uButtonState | BUTTONSTATE_HOT : m_uButtonState & ~BUTTONSTATE_HOT);
        if (HasState(BUTTONSTATE_HOT))
            Invalidate();
    }
}

void CUIButton::DoEvent(TEventUI& event)
{
    if (PassOnWhileMouseDisabled(event))
        return;
    CUIRect item = m_rcItem;
    // Computed once from the event's pointer position and used by the press, move and release
    // cases.
    const bool inside = item.IsPtIn(event.ptMouse);
    switch (event.Type) {
    case EVENT_SETFOCUS:
    case EVENT_KILLFOCUS:
        if (HasState(BUTTONSTATE_FOCUSED))
            Invalidate();
        CUILabel::DoEvent(event);
        return;
    case EVENT_BUTTONDOWN:
    case EVENT_DBLCLICK:
        if (inside && IsEnabled()) {
            // A double click counts as a press. CAPTURED records that the press began on this
            // button; moves and releases act only while it is set.
            SetButtonState(m_uButtonState | BUTTONSTATE_PUSHED | BUTTONSTATE_CAPTURED);
            if (HasState(BUTTONSTATE_PUSHED | BUTTONSTATE_CAPTURED))
                Invalidate();
        }
        return;
    case EVENT_MOUSEMOVE: {
        if (!(m_uButtonState & BUTTONSTATE_CAPTURED))
            return;
        const uint32_t before = m_uButtonState;
        // While captured, PUSHED follows the pointer: dragging out clears it and coming back sets
        // it again.
        SetButtonState(inside ? m_uButtonState | BUTTONSTATE_PUSHED : m_uButtonState & ~BUTTONSTATE_PUSHED);
        if (m_uButtonState != before && HasState(BUTTONSTATE_PUSHED))
            Invalidate();
        return;
    }
    case EVENT_BUTTONUP: {
        if (!(m_uButtonState & BUTTONSTATE_CAPTURED))
            return;
        // The click's handlers may delete this button.
        const CWatched<CUIControl> alive(this);
        // Activates only if activation is allowed, the pointer is still inside, and the button is
        // not a pressed slider (unless slider-and-select is on). When Survives reports that the
        // button did not outlive Activate, the method returns before touching any member.
        if (m_bCandActive && (!IsPressedSlider() || m_bSliderAndSelect) && inside &&
            !Survives(alive, [&] { Activate(); }))
            return;
        // Reached whether or not the button activated, so every release ends the press and the
        // capture.
        SetButtonState(m_uButtonState & ~(BUTTONSTATE_PUSHED | BUTTONSTATE_CAPTURED));
        if (HasState(BUTTONSTATE_PUSHED | BUTTONSTATE_CAPTURED))
            Invalidate();
        return;
    }
    // These events are consumed here and never reach the label.
    case kEventSwallowed:
    case EVENT_SETCURSOR:
        return;
    case EVENT_MOUSEENTER:
        // Entering and leaving change hot and still reach the label.
        SetHot(true);
        CUILabel::DoEvent(event);
        return;
    case EVENT_MOUSELEAVE:
        SetHot(false);
        CUILabel::DoEvent(event);
        return;
    default:
        CUILabel::DoEvent(event);
        return;
    }
}

bool CUIButton::Activate()
{
    // A refusal from the base class stops the click. Without a window nothing is notified. When
    // Notify returns true, -1 lets the bound index or item name choose the tab.
    if (!CUIControl::Activate())
        return false;
    if (m_pWindow == nullptr)
        return true;
    if (Notify(*this, NOTIFY_CLICK))
        BindTriggerTabSel(-1);
    return true;
}

// ---- the bound tab layout ----

void CUIButton::BindTabIndex(int index)
{
    // Negative indexes are ignored, so only RemoveBindTabIndex sets the index back to -1.
    if (index >= 0)
        m_iBindTabIndex = index;
}

int CUIButton::GetBindTabLayoutIndex() const { return m_iBindTabIndex; }

void CUIButton::BindTabLayoutName(const wchar_t* name)
{
    if (name)
        m_sBindTabLayoutName = name;
}

CUIString CUIButton::GetBindTabLayoutName() const { return m_sBindTabLayoutName; }

void CUIButton::BindTabItemName(const wchar_t* name)
{
    if (name)
        m_sBindTabItemName = name;
}

CUIString CUIButton::GetBindTabItemName() const { return m_sBindTabItemName; }

void CUIButton::RemoveBindTabIndex()
{
    // Clears the index and the layout name but keeps the item name.
    m_iBindTabIndex = -1;
    m_sBindTabLayoutName.Empty();
}

void CUIButton::BindTriggerTabSel(int index)
{
    if (m_pWindow == nullptr)
        return;
    // The layout is looked up by name in the window each time and must answer "TabLayout";
    // otherwise nothing is selected.
    CUIControl* found = m_pWindow->FindControl(m_sBindTabLayoutName.GetData());
    auto* layout = found ? static_cast<CUITabLayout*>(found->GetInterface(L"TabLayout")) : nullptr;
    if (layout == nullptr)
        return;
    // An explicit index wins, then the bound index, then the item name. For example, with
    // bindtabindex 2 and a click passing -1, this calls SelectItem(2, true).
    if (index >= 0)
        layout->SelectItem(index, true);
    else if (m_iBindTabIndex >= 0)
        layout->SelectItem(m_iBindTabIndex, true);
    else
        layout->SelectItem(m_sBindTabItemName.GetData(), true);
}

// ---- painting ----

bool CUIButton::DrawFirstStateImage(CUIRender* render, std::initializer_list<StateImage> rows)
{
    // Rows are in priority order: the first row whose condition holds and whose image is non-empty
    // is drawn, and nothing after it. Returns whether anything was drawn.
    for (const StateImage& row : rows) {
        if (row.applies && !row.image->IsEmpty()) {
            DrawImageOrForget(render, *row.image, nullptr);
            return true;
        }
    }
    return false;
}

void CUIButton::PaintStatusImage(CUIRender* render)
{
    RefreshFocusAndEnabled();
    PaintStatusImageBack(render);
    PaintStatusImageFore(render);
}

void CUIButton::PaintStatusImageBack(CUIRender* render)
{
    const uint32_t state = m_uButtonState;
    // The priority is disabled, pushed, hot, focused, then normal. For example, a hot and pushed
    // button shows the pushed image, or the hot image if the pushed one is empty.
    DrawFirstStateImage(render, {
                                    {(state & BUTTONSTATE_DISABLED) != 0, &m_sDisabledImage},
                                    {(state & BUTTONSTATE_PUSHED) != 0, &m_sPushedImage},
                                    {(state & BUTTONSTATE_HOT) != 0, &m_sHotImage},
                                    {(state & BUTTONSTATE_FOCUSED) != 0, &m_sFocusedImage},
                                    {true, &m_sNormalImage},
                                });
}

void CUIButton::PaintStatusImageFore(CUIRender* render)
{
    const uint32_t state = m_uButtonState;
    // There is no pushed row here, so a hot and pushed button shows the hot fore image.
    DrawFirstStateImage(render, {
                                    {(state & BUTTONSTATE_DISABLED) != 0, &m_sDisabledForeImage},
                                    {(state & BUTTONSTATE_HOT) != 0, &m_sHotForeImage},
                                    {(state & BUTTONSTATE_FOCUSED) != 0, &m_sFocusedForeImage},
                                    {true, &m_sForeImage},
                                });
}

void CUIButton::PaintBkColor(CUIRender* render)
{
    // A colour of 0 counts as unset and falls through. Pushed takes precedence over hot, and with
    // neither the control's own background is used.
    if ((m_uButtonState & BUTTONSTATE_PUSHED) && m_dwPushedBkColor != 0)
        render->DrawColor(m_rcItem, m_dwPushedBkColor);
    else if ((m_uButtonState & BUTTONSTATE_HOT) && m_dwHotBkColor != 0)
        render->DrawColor(m_rcItem, m_dwHotBkColor);
    else
        CUIControl::PaintBkColor(render);
}

void CUIButton::PaintText(CUIRender* render)
{
    RefreshFocusAndEnabled();
    StoreColourDefaults();
    // State is refreshed even when there is no text, but nothing is drawn.
    if (m_sText.IsEmpty())
        return;
    // Starts from the enabled or disabled colour; a non-zero pushed, hot or focused colour then
    // overrides it, checked in that order.
    unsigned long colour = IsEnabled() ? m_dwTextColor : m_dwDisabledTextColor;
    if ((m_uButtonState & BUTTONSTATE_PUSHED) && m_dwPushedTextColor != 0)
        colour = m_dwPushedTextColor;
    else if ((m_uButtonState & BUTTONSTATE_HOT) && m_dwHotTextColor != 0)
        colour = m_dwHotTextColor;
    else if ((m_uButtonState & BUTTONSTATE_FOCUSED) && m_dwFocusedTextColor != 0)
        colour = m_dwFocusedTextColor;
    // A button's text always stays on one line.
    DrawTextWraper(render, TextRect(), m_sText, m_uTextStyle | TEXTSTYLE_SINGLELINE, colour, m_bShowHtml, nullptr);
}

// ---- colours and images ----

void CUIButton::SetStateColour(unsigned long& field, unsigned long colour, uint32_t state)
{
    // Adds the state bit so later changes of that state repaint. Bits are only ever added, even
    // for a colour of 0, and nothing is invalidated here, unlike images.
    field = colour;
    m_uLookStates |= state;
}

void CUIButton::SetStateImage(CUIString& field, const wchar_t* image, uint32_t state)
{
    // A null image clears the field instead of being stored.
    field = OrEmpty(image);
    m_uLookStates |= state;
    Invalidate();
}

unsigned long CUIButton::GetHotBkColor() const { return m_dwHotBkColor; }
void CUIButton::SetHotBkColor(unsigned long colour) { SetStateColour(m_dwHotBkColor, colour, BUTTONSTATE_HOT); }
unsigned long CUIButton::GetPushedBkColor() const { return m_dwPushedBkColor; }
void CUIButton::SetPushedBkColor(unsigned long colour) { SetStateColour(m_dwPushedBkColor, colour, BUTTONSTATE_PUSHED); }
unsigned long CUIButton::GetHotTextColor() const { return m_dwHotTextColor; }
void CUIButton::SetHotTextColor(unsigned long colour) { SetStateColour(m_dwHotTextColor, colour, BUTTONSTATE_HOT); }
unsigned long CUIButton::GetPushedTextColor() const { return m_dwPushedTextColor; }
void CUIButton::SetPushedTextColor(unsigned long colour)
{
    SetStateColour(m_dwPushedTextColor, colour, BUTTONSTATE_PUSHED);
}
unsigned long CUIButton::GetFocusedTextColor() const { return m_dwFocusedTextColor; }
void CUIButton::SetFocusedTextColor(unsigned long colour)
{
    SetStateColour(m_dwFocusedTextColor, colour, BUTTONSTATE_FOCUSED);
}

const wchar_t* CUIButton::GetNormalImage() const { return m_sNormalImage.GetData(); }
// The normal and fore images pass state 0 and add no bit, since they show in every state.
void CUIButton::SetNormalImage(const wchar_t* image) { SetStateImage(m_sNormalImage, image, 0); }
const wchar_t* CUIButton::GetHotImage() const { return m_sHotImage.GetData(); }
void CUIButton::SetHotImage(const wchar_t* image) { SetStateImage(m_sHotImage, image, BUTTONSTATE_HOT); }
const wchar_t* CUIButton::GetPushedImage() const { return m_sPushedImage.GetData(); }
void CUIButton::SetPushedImage(const wchar_t* image) { SetStateImage(m_sPushedImage, image, BUTTONSTATE_PUSHED); }
const wchar_t* CUIButton::GetFocusedImage() const { return m_sFocusedImage.GetData(); }
void CUIButton::SetFocusedImage(const wchar_t* image) { SetStateImage(m_sFocusedImage, image, BUTTONSTATE_FOCUSED); }
const wchar_t* CUIButton::GetDisabledImage() const { return m_sDisabledImage.GetData(); }
void CUIButton::SetDisabledImage(const wchar_t* image)
{
    SetStateImage(m_sDisabledImage, image, BUTTONSTATE_DISABLED);
}
const wchar_t* CUIButton::GetForeImage() const { return m_sForeImage.GetData(); }
void CUIButton::SetForeImage(const wchar_t* image) { SetStateImage(m_sForeImage, image, 0); }
const wchar_t* CUIButton::GetHotForeImage() const { return m_sHotForeImage.GetData(); }
void CUIButton::SetHotForeImage(const wchar_t* image) { SetStateImage(m_sHotForeImage, image, BUTTONSTATE_HOT); }
const wchar_t* CUIButton::GetFocusedForeImage() const { return m_sFocusedForeImage.GetData(); }
void CUIButton::SetFocusedForeImage(const wchar_t* image)
{
    SetStateImage(m_sFocusedForeImage, image, BUTTONSTATE_FOCUSED);
}
const wchar_t* CUIButton::GetDisabledForeImage() const { return m_sDisabledForeImage.GetData(); }
void CUIButton::SetDisabledForeImage(const wchar_t* image)
{
    SetStateImage(m_sDisabledForeImage, image, BUTTONSTATE_DISABLED);
}

// ---- markup ----

void CUIButton::SetAttribute(const wchar_t* name, const wchar_t* value)
{
    // A null name or value is ignored entirely.
    if (name == nullptr || value == nullptr)
        return;
    // Built once on the first call. Colour values are read as hex, and bindtabindex goes through
    // BindTabIndex, so a negative value changes nothing.
    static const AttributeTable<CUIButton> kAttributes = {
        {L"normalimage", [](CUIButton& b, const wchar_t* v) { b.SetNormalImage(v); }},
        {L"hotimage", [](CUIButton& b, const wchar_t* v) { b.SetHotImage(v); }},
        {L"pushedimage", [](CUIButton& b, const wchar_t* v) { b.SetPushedImage(v); }},
        {L"focusedimage", [](CUIButton& b, const wchar_t* v) { b.SetFocusedImage(v); }},
        {L"disabledimage", [](CUIButton& b, const wchar_t* v) { b.SetDisabledImage(v); }},
        {L"foreimage", [](CUIButton& b, const wchar_t* v) { b.SetForeImage(v); }},
        {L"hotforeimage", [](CUIButton& b, const wchar_t* v) { b.SetHotForeImage(v); }},
        {L"focusedforeimage", [](CUIButton& b, const wchar_t* v) { b.SetFocusedForeImage(v); }},
        {L"disabledforeimage", [](CUIButton& b, const wchar_t* v) { b.SetDisabledForeImage(v); }},
        {L"hotbkcolor", [](CUIButton& b, const wchar_t* v) { b.SetHotBkColor(ReadHexColour(v)); }},
        {L"pushedbkcolor", [](CUIButton& b, const wchar_t* v) { b.SetPushedBkColor(ReadHexColour(v)); }},
        {L"hottextcolor", [](CUIButton& b, const wchar_t* v) { b.SetHotTextColor(ReadHexColour(v)); }},
        {L"pushedtextcolor", [](CUIButton& b, const wchar_t* v) { b.SetPushedTextColor(ReadHexColour(v)); }},
        {L"focusedtextcolor", [](CUIButton& b, const wchar_t* v) { b.SetFocusedTextColor(ReadHexColour(v)); }},
        {L"bindtabindex", [](CUIButton& b, const wchar_t* v) { b.BindTabIndex(ReadInt(v)); }},
        {L"bindtablayoutname", [](CUIButton& b, const wchar_t* v) { b.BindTabLayoutName(v); }},
        {L"sliderandselected", [](CUIButton& b, const wchar_t* v) { b.SetSliderAndSelect(ReadBool(v)); }},
    };
    // Names missing from the table go to CUILabel.
    if (!ApplyAttribute(kAttributes, *this, name, value))
        CUILabel::SetAttribute(name, value);
}
