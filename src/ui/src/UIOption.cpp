// Options and check boxes: selection, groups kept by the window, and the selected look.

#include "UIOption.h"

#include <cwchar>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <utility/logger>

#include "CallOut.h"
#include "MarkupText.h"
#include "UIRender.h"
#include "UIWindow.h"

namespace {

// A colour of "#" and hexadecimal digits; a value without the "#" is no colour.
unsigned long ReadSelectedColour(const wchar_t* value)
{
    // A value that fails to parse is logged and gives 0, which the selected colours treat as none.
    unsigned long colour = 0;
    if (!ParseColorString(value, colour))
        UI_ERROR("%scolour \"%S\" lacks its \"#\", taken as none ", MarkupWhere().c_str(), value);
    else
        CheckHexDigits(value, colour);
    return colour;
}

}  // namespace

// ---- the option ----

CUIOption::CUIOption()
    : m_bSelected(false),
      m_dwSelectedBkColor(0),
      m_dwSelectedTextColor(0),
      m_dwSelectedHotTextColor(0),
      m_dwSelectedPushedTextColor(0)
{
}

// Leaves the group first, so the window's group does not keep this option after it is gone.
CUIOption::~CUIOption() { LeaveGroup(); }

CUIString CUIOption::GetClass() const { return L"OptionUI"; }

void* CUIOption::GetInterface(const CUIString& name)
{
    if (name == L"Option")
        return static_cast<CUIOption*>(this);
    return CUIButton::GetInterface(name);
}

bool CUIOption::IsSelected() const { return m_bSelected; }

// ---- the group ----

CUIString CUIOption::GetGroup() const { return m_sGroupName; }

// Renaming to the same group does nothing. Otherwise the old group is left at once, and the new
// one is joined now only with a window and a non-empty name; else SetOwnWindow joins on init.
void CUIOption::SetGroup(const CUIString& group)
{
    if (group == m_sGroupName)
        return;
    LeaveGroup();
    m_sGroupName = group;
    if (m_pWindow && !m_sGroupName.IsEmpty())
        JoinGroup();
}

void CUIOption::JoinGroup()
{
    // Needs m_pWindow. A registration with some other window is dropped before joining this one.
    if (m_pGroupWindow.Get() != m_pWindow)
        LeaveGroup();
    m_pWindow->AddOptionGroup(m_sGroupName.GetData(), this);
    // The window kept here is the one LeaveGroup removes the option from later.
    m_pGroupWindow = m_pWindow;
}

void CUIOption::LeaveGroup()
{
    // The builder lends an option its window while it reads the markup and takes it back
    // after: the option may have left the window that keeps it in a group, or outlived it.
    if (CUIWindow* const window = m_pGroupWindow.Get())
        window->RemoveOptionGroup(m_sGroupName.GetData(), this);
    m_pGroupWindow = nullptr;
}

// Joins the group only on init, only if the option survived the base call, and only with a window
// and a group name.
void CUIOption::SetOwnWindow(CUIWindow* window, CUIControl* parent, bool init)
{
    // The option's init handler may delete it.
    const CWatched<CUIControl> alive(this);
    if (Survives(alive, [&] { CUIButton::SetOwnWindow(window, parent, init); }) && init && m_pWindow &&
        !m_sGroupName.IsEmpty())
        JoinGroup();
}

// ---- selection ----

void CUIOption::Selected(bool selected, bool notify)
{
    // Setting the current state does nothing, so no notification repeats.
    if (m_bSelected == selected)
        return;
    m_bSelected = selected;
    SetButtonState(selected ? m_uButtonState | BUTTONSTATE_SELECTED : m_uButtonState & ~BUTTONSTATE_SELECTED);
    // Without a window only the state and a repaint change, and nothing is sent.
    if (m_pWindow) {
        // The handlers of the notifications, the others' and this option's, may delete this
        // option or its window.
        const CWatched<CUIControl> alive(this);
        const bool grouped = !m_sGroupName.IsEmpty();
        // Only a selection clears the rest of the group. If this option died meanwhile, nothing
        // more may run.
        if (grouped && selected && !Survives(alive, [&] { DeselectOthers(); }))
            return;
        // A grouped option sends the change only on being selected; being deselected by another in
        // its group sends nothing. A false result from Notify also skips the repaint.
        if (notify && (!grouped || selected) && !Notify(*this, NOTIFY_SELECT_CHANGED, selected ? 1 : 0))
            return;
    }
    Invalidate();
}

void CUIOption::DeselectOthers()
{
    // A group that is not found leaves nothing to deselect.
    const CStdPtrArray* members = m_pWindow->GetOptionGroup(m_sGroupName.GetData());
    if (members == nullptr)
        return;
    // Each deselection notifies, and its handlers may delete options, this one, the group or
    // the window: the members are watched, and each is deselected while it is still one.
    std::vector<CWatched<CUIControl>> others;
    // The member list is copied to watched pointers first, because deselection can change the
    // group while it is walked.
    others.reserve(static_cast<size_t>(members->GetSize()));
    for (int i = 0; i < members->GetSize(); ++i)
        others.emplace_back(static_cast<CUIControl*>(members->GetAt(i)));
    const CWatched<CUIControl> alive(this);
    for (const CWatched<CUIControl>& other : others) {
        CUIControl* member = other;
        const CStdPtrArray* group = m_pWindow ? m_pWindow->GetOptionGroup(m_sGroupName.GetData()) : nullptr;
        // Skips members that were deleted, and members no longer in the group of the window the
        // option has now.
        if (member == nullptr || group == nullptr || group->Find(member) < 0)
            continue;
        auto* option = static_cast<CUIOption*>(member->GetInterface(L"Option"));
        // Ends the walk as soon as this option does not survive a member's deselection.
        if (option && option != this && !Survives(alive, [&] { option->Selected(false, true); }))
            return;
    }
}

bool CUIOption::Activate()
{
    // Hidden or disabled options do nothing and report false.
    if (!IsVisible() || !IsEnabled())
        return false;
    const CWatched<CUIControl> alive(this);
    // An option without a group toggles. A grouped one only selects, so clicking the chosen one
    // keeps it. If the option died, true is returned without the button's activation.
    if (!Survives(alive, [&] { Selected(m_sGroupName.IsEmpty() ? !m_bSelected : true, true); }))
        return true;
    return CUIButton::Activate();
}

void CUIOption::SetEnabled(bool enabled)
{
    // The plain control's SetEnabled is called, not the button's. A disabled option keeps only its
    // selected bit.
    CUIControl::SetEnabled(enabled);
    if (!IsEnabled())
        SetButtonState(m_bSelected ? uint32_t{BUTTONSTATE_SELECTED} : 0u);
}

// ---- painting ----

bool CUIOption::PaintSelectedImage(CUIRender* render, CUIString& pushed, CUIString& hot, CUIString& normal)
{
    const uint32_t state = m_uButtonState;
    // Only a selected, enabled option uses the selected images; otherwise false sends the caller
    // to the button's images.
    if (!(state & BUTTONSTATE_SELECTED) || (state & BUTTONSTATE_DISABLED))
        return false;
    // Pushed, then hot, then the plain selected image. The result of drawing decides whether the
    // button's image is drawn instead.
    return DrawFirstStateImage(render, {
                                           {(state & BUTTONSTATE_PUSHED) != 0, &pushed},
                                           {(state & BUTTONSTATE_HOT) != 0, &hot},
                                           {true, &normal},
                                       });
}

void CUIOption::PaintStatusImageBack(CUIRender* render)
{
    if (!PaintSelectedImage(render, m_sSelectedPushedImage, m_sSelectedHotImage, m_sSelectedImage))
        CUIButton::PaintStatusImageBack(render);
}

void CUIOption::PaintStatusImageFore(CUIRender* render)
{
    if (!PaintSelectedImage(render, m_sSelectedPushedForeImage, m_sSelectedHotForeImage, m_sSelectedForeImage))
        CUIButton::PaintStatusImageFore(render);
}

void CUIOption::PaintBkColor(CUIRender* render)
{
    // A selected background colour of 0 counts as none and falls back to the button's.
    if (m_bSelected && m_dwSelectedBkColor != 0)
        render->DrawColor(m_rcItem, m_dwSelectedBkColor);
    else
        CUIButton::PaintBkColor(render);
}

void CUIOption::PaintText(CUIRender* render)
{
    const uint32_t state = m_uButtonState;
    // Unselected or disabled options paint as a plain button.
    if (!(state & BUTTONSTATE_SELECTED) || !IsEnabled()) {
        CUIButton::PaintText(render);
        return;
    }
    // The base is the option's own text colour, or the default. Each selected colour overrides it
    // only when non-zero, with pushed before hot before plain selected.
    unsigned long colour = m_dwTextColor != 0 ? m_dwTextColor : kDefaultTextColor;
    if ((state & BUTTONSTATE_PUSHED) && m_dwSelectedPushedTextColor != 0)
        colour = m_dwSelectedPushedTextColor;
    else if ((state & BUTTONSTATE_HOT) && m_dwSelectedHotTextColor != 0)
        colour = m_dwSelectedHotTextColor;
    else if (m_dwSelectedTextColor != 0)
        colour = m_dwSelectedTextColor;
    // Fills in the default disabled colour, as a side effect, even though this path paints enabled
    // text.
    if (m_dwDisabledTextColor == 0)
        m_dwDisabledTextColor = kDefaultDisabledTextColor;
    // Empty text draws nothing, after the colours have been settled.
    if (m_sText.IsEmpty())
        return;
    // The label's own style: a selected option's text may take several lines.
    DrawTextWraper(render, TextRect(), m_sText, m_uTextStyle, colour, m_bShowHtml, nullptr);
}

// ---- colours and images ----

CUIString CUIOption::GetSelectedImage() const { return m_sSelectedImage; }

// Each selected-image setter stores the image and repaints.
void CUIOption::SetSelectedImage(const CUIString& image)
{
    m_sSelectedImage = image;
    Invalidate();
}

CUIString CUIOption::GetSelectedHotImage() const { return m_sSelectedHotImage; }

void CUIOption::SetSelectedHotImage(const CUIString& image)
{
    m_sSelectedHotImage = image;
    Invalidate();
}

void CUIOption::SetSelectedPushedImage(const CUIString& image)
{
    m_sSelectedPushedImage = image;
    Invalidate();
}

CUIString CUIOption::GetSelectedForeImage() const { return m_sSelectedForeImage; }

void CUIOption::SetSelectedForeImage(const CUIString& image)
{
    m_sSelectedForeImage = image;
    Invalidate();
}

CUIString CUIOption::GetSelectedHotForeImage() const { return m_sSelectedHotForeImage; }

void CUIOption::SetSelectedHotForeImage(const CUIString& image)
{
    m_sSelectedHotForeImage = image;
    Invalidate();
}

// A colour of 0 is replaced by the default and stored, so later reads give the default too.
unsigned long CUIOption::GetSelectedTextColor()
{
    if (m_dwSelectedTextColor == 0)
        m_dwSelectedTextColor = kDefaultTextColor;
    return m_dwSelectedTextColor;
}

void CUIOption::SetSelectedTextColor(unsigned long colour) { m_dwSelectedTextColor = colour; }

unsigned long CUIOption::GetSelectBkColor() const { return m_dwSelectedBkColor; }

void CUIOption::SetSelectedBkColor(unsigned long colour) { m_dwSelectedBkColor = colour; }

// ---- markup ----

void CUIOption::SetAttribute(const wchar_t* name, const wchar_t* value)
{
    if (name == nullptr || value == nullptr)
        return;
    // The pushed images are assigned directly, without a repaint. Colours go through
    // ReadSelectedColour. "selected" selects with notification.
    static const AttributeTable<CUIOption> kAttributes = {
        {L"group", [](CUIOption& o, const wchar_t* v) { o.SetGroup(v); }},
        {L"selected", [](CUIOption& o, const wchar_t* v) { CallOn(&o)->Selected(ReadBool(v), true); }},
        {L"selectedimage", [](CUIOption& o, const wchar_t* v) { o.SetSelectedImage(v); }},
        {L"selectedhotimage", [](CUIOption& o, const wchar_t* v) { o.SetSelectedHotImage(v); }},
        {L"selectedpushedimage", [](CUIOption& o, const wchar_t* v) { o.m_sSelectedPushedImage = v; }},
        {L"selectedforeimage", [](CUIOption& o, const wchar_t* v) { o.SetSelectedForeImage(v); }},
        {L"selectedhotforeimage", [](CUIOption& o, const wchar_t* v) { o.SetSelectedHotForeImage(v); }},
        {L"selectedpushedforeimage", [](CUIOption& o, const wchar_t* v) { o.m_sSelectedPushedForeImage = v; }},
        {L"selectedbkcolor", [](CUIOption& o, const wchar_t* v) { o.m_dwSelectedBkColor = ReadSelectedColour(v); }},
        {L"selectedtextcolor",
         [](CUIOption& o, const wchar_t* v) { o.m_dwSelectedTextColor = ReadSelectedColour(v); }},
        {L"selectedhottextcolor",
         [](CUIOption& o, const wchar_t* v) { o.m_dwSelectedHotTextColor = ReadSelectedColour(v); }},
        {L"selectedpushedtextcolor",
         [](CUIOption& o, const wchar_t* v) { o.m_dwSelectedPushedTextColor = ReadSelectedColour(v); }},
    };
    // Names missing from the table fall through to the button.
    if (!ApplyAttribute(kAttributes, *this, name, value))
        CUIButton::SetAttribute(name, value);
}

// ---- the check box ----

CUICheckBox::CUICheckBox() : m_bAutoCheck(false) {}

CUICheckBox::~CUICheckBox() {}

CUIString CUICheckBox::GetClass() const { return L"CheckBoxUI"; }

void* CUICheckBox::GetInterface(const CUIString& name)
{
    if (name == L"CheckBox")
        return static_cast<CUICheckBox*>(this);
    return CUIOption::GetInterface(name);
}

// Events go straight to the button's handler.
void CUICheckBox::DoEvent(TEventUI& event) { CUIButton::DoEvent(event); }

// The check box's one-argument Selected always notifies.
void CUICheckBox::Selected(bool selected) { Selected(selected, true); }

void CUICheckBox::SetCheck(bool check) { Selected(check); }

bool CUICheckBox::GetCheck() const { return IsSelected(); }

void CUICheckBox::SetAutoCheck(bool autoCheck) { m_bAutoCheck = autoCheck; }

void CUICheckBox::SetAttribute(const wchar_t* name, const wchar_t* value)
{
    // "EnableAutoCheck" is compared case-sensitively, and only the flag is stored. Every other
    // name, including null ones, goes to the option.
    if (name && value && wcscmp(name, L"EnableAutoCheck") == 0) {
        SetAutoCheck(ReadBool(value));
        return;
    }
    CUIOption::SetAttribute(name, value);
}
