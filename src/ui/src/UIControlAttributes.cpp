// The base control's markup attributes, attribute lists and classes ("style").

#include "UIControl.h"

#include <algorithm>
#include <cwchar>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include <utility/logger>

#include "CallOut.h"
#include "GlobalManager.h"
#include "MarkupLimits.h"
#include "MarkupText.h"
#include "ResourceMgr.h"
#include "Scaling.h"
#include "StringTable.h"
#include "UIParse.h"
#include "UIWindow.h"

namespace {

// The classes being applied right now, each with the control it is applied to; each name
// is viewed in the SetStyle call that applies it.
std::vector<std::pair<const CUIControl*, std::wstring_view>>& StylesInProgress()
{
    static std::vector<std::pair<const CUIControl*, std::wstring_view>> inProgress;
    return inProgress;
}

bool IsInProgress(const CUIControl* control, std::wstring_view className)
{
    for (const auto& entry : StylesInProgress()) {
        if (entry.first == control && entry.second == className)
            return true;
    }
    return false;
}

// The classes applied since the outermost class being applied began: classes that each
// name others more than once multiply, so one style applies a bounded number in all.
struct StyleExpansion {
    int applied = 0;
    bool reported = false;
};
StyleExpansion& Expansion()
{
    static StyleExpansion expansion;
    return expansion;
}

// Counts one more class for the running expansion; false past the bound, logged once.
bool TakeClassApplication(const std::wstring& className)
{
    StyleExpansion& expansion = Expansion();
    if (StylesInProgress().empty())
        expansion = StyleExpansion();
    if (expansion.applied < kMaxClassApplications) {
        ++expansion.applied;
        return true;
    }
    if (!expansion.reported) {
        expansion.reported = true;
        UI_ERROR("%sclass \"%S\": more than %d classes for one style, it and the rest refused ", MarkupWhere().c_str(),
                 className.c_str(), kMaxClassApplications);
    }
    return false;
}

// A line for a name that the string table lacks: the text that it would set stays as it was.
void CheckStringId(const wchar_t* attribute, const wchar_t* name, const char* what)
{
    if (!StringTableHas(name))
        UI_ERROR("%s%S \"%S\" names no entry of the string table, the %s stays as it was ", MarkupWhere().c_str(),
                 attribute, name, what);
}

// The anchor words are read as the text style's alignment words, whose bits the anchor shares.
constexpr bool SameBit(uint32_t anchor, uint32_t style) { return anchor == style; }
static_assert(SameBit(ANCHOR_TOP, TEXTSTYLE_TOP) && SameBit(ANCHOR_LEFT, TEXTSTYLE_LEFT) &&
                  SameBit(ANCHOR_CENTER, TEXTSTYLE_CENTER) && SameBit(ANCHOR_RIGHT, TEXTSTYLE_RIGHT) &&
                  SameBit(ANCHOR_VCENTER, TEXTSTYLE_VCENTER) && SameBit(ANCHOR_BOTTOM, TEXTSTYLE_BOTTOM),
              "the anchor bits are the text style's alignment bits");

}  // namespace

void CUIControl::SetAttribute(const wchar_t* name, const wchar_t* value)
{
    if (name == nullptr || value == nullptr)
        return;
    // Every control of every markup file comes through here: look the name up, not down a list.
    static const AttributeTable<CUIControl> kAttributes = {
        {L"style", [](CUIControl& c, const wchar_t* v) { c.SetStyle(v); }},
        {L"name", [](CUIControl& c, const wchar_t* v) { c.SetName(v); }},
        {L"controlname", [](CUIControl& c, const wchar_t* v) { c.SetName(v); }},
        {L"pos",
         [](CUIControl& c, const wchar_t* v) {
             CUIRect rc;
             if (!ReadBoundedRect(L"pos", v, rc, kLengthRange)) {
                 UI_ERROR("%spos \"%S\" is no rectangle ", MarkupWhere().c_str(), v);
                 return;
             }
             c.SetFixedXY({rc.left >= 0 ? rc.left : rc.right, rc.top >= 0 ? rc.top : rc.bottom});
             c.SetFixedWidth(ClampToInt(rc.right - rc.left));
             c.SetFixedHeight(ClampToInt(rc.bottom - rc.top));
         }},
        {L"padding",
         [](CUIControl& c, const wchar_t* v) {
             CUIRect rc;
             if (!ReadBoundedRect(L"padding", v, rc, kLengthRange)) {
                 UI_ERROR("%spadding \"%S\" is no rectangle ", MarkupWhere().c_str(), v);
                 return;
             }
             c.SetPadding(rc);
         }},
        {L"bkcolor", [](CUIControl& c, const wchar_t* v) { ApplyColour(v, [&c](unsigned long k) { c.SetBkColor(k); }); }},
        {L"bkcolor1", [](CUIControl& c, const wchar_t* v) { ApplyColour(v, [&c](unsigned long k) { c.SetBkColor(k); }); }},
        {L"bordercolor",
         [](CUIControl& c, const wchar_t* v) { ApplyColour(v, [&c](unsigned long k) { c.SetBorderColor(k); }); }},
        {L"focusbordercolor",
         [](CUIControl& c, const wchar_t* v) { ApplyColour(v, [&c](unsigned long k) { c.m_dwFocusBorderColor = k; }); }},
        {L"colorhsl", [](CUIControl&, const wchar_t*) {}},
        {L"bordersize", [](CUIControl& c, const wchar_t* v) { c.SetBorderSize(ReadBounded(L"bordersize", v, kLengthRange)); }},
        {L"focusbordersize", [](CUIControl& c, const wchar_t* v) { c.m_nFocusBorderSize = ReadBounded(L"focusbordersize", v, kLengthRange); }},
        {L"borderstyle", [](CUIControl&, const wchar_t*) {}},
        {L"borderround", [](CUIControl&, const wchar_t*) {}},
        {L"bkimage", [](CUIControl& c, const wchar_t* v) { c.SetBkImage(v); }},
        {L"width", [](CUIControl& c, const wchar_t* v) { c.SetFixedWidth(ReadSize(L"width", v)); }},
        {L"height", [](CUIControl& c, const wchar_t* v) { c.SetFixedHeight(ReadSize(L"height", v)); }},
        {L"minwidth", [](CUIControl& c, const wchar_t* v) { c.SetMinWidth(ReadSize(L"minwidth", v)); }},
        {L"minheight", [](CUIControl& c, const wchar_t* v) { c.SetMinHeight(ReadSize(L"minheight", v)); }},
        {L"maxwidth", [](CUIControl& c, const wchar_t* v) { c.SetMaxWidth(ReadSize(L"maxwidth", v)); }},
        {L"maxheight", [](CUIControl& c, const wchar_t* v) { c.SetMaxHeight(ReadSize(L"maxheight", v)); }},
        {L"text", [](CUIControl& c, const wchar_t* v) { c.SetText(v); }},
        {L"textid",
         [](CUIControl& c, const wchar_t* v) {
             CheckStringId(L"textid", v, "text");
             c.SetTextId(v);
         }},
        {L"tooltip", [](CUIControl& c, const wchar_t* v) { c.SetToolTip(v); }},
        {L"tooltipid",
         [](CUIControl& c, const wchar_t* v) {
             CheckStringId(L"tooltipid", v, "tooltip");
             c.SetToolTipId(v);
         }},
        {L"userdata", [](CUIControl& c, const wchar_t* v) { c.SetUserData(v); }},
        {L"enabled", [](CUIControl& c, const wchar_t* v) { c.SetEnabled(ReadBool(v)); }},
        {L"mouse", [](CUIControl& c, const wchar_t* v) { c.SetMouseEnabled(ReadBool(v)); }},
        {L"keyboard", [](CUIControl&, const wchar_t*) {}},
        {L"visible", [](CUIControl& c, const wchar_t* v) { CallOn(&c)->SetVisible(ReadBool(v)); }},
        {L"float", [](CUIControl& c, const wchar_t* v) { c.SetFloat(ReadBool(v)); }},
        {L"shortcut", [](CUIControl&, const wchar_t*) {}},
        {L"menu", [](CUIControl&, const wchar_t*) {}},
        {L"virtualwnd", [](CUIControl&, const wchar_t*) {}},
        {L"index", [](CUIControl& c, const wchar_t* v) { c.SetIndex(ReadInt(v)); }},
        {L"mousechild", [](CUIControl& c, const wchar_t* v) { c.SetMouseChildEnabled(ReadBool(v)); }},
        {L"anchoralign", [](CUIControl& c, const wchar_t* v) { c.m_uAnchor = ReadAlignWords(v, c.m_uAnchor, true); }},
        {L"useparentstate", [](CUIControl& c, const wchar_t* v) { c.SetUseParentState(ReadBool(v)); }},
        {L"usesmallescale", [](CUIControl& c, const wchar_t* v) { c.SetUseSmallScale(ReadBool(v)); }},
    };
    // Every class hands on the names it does not read: a name that ends here is read by none.
    if (!ApplyAttribute(kAttributes, *this, name, value))
        ReportUnknownAttribute(*this, name);
}

namespace {

// A class whose pairs are applied in markup: its name and, when markup wrote it, where.
struct AppliedClass {
    const std::wstring& name;
    const ClassSource* source;
};

// Applies the attributes of a list, name="value" pairs one blank apart, to control. Each
// name and value is handed on in place, its delimiter standing in for the terminator
// during the call, so that the text is whole again whenever a mistake is reported. An
// attribute's handlers may delete the control: the rest of the list is then not applied.
// The pairs of a class applied in markup are each the place of what they set.
void ApplyAttributesIn(CUIControl& control, wchar_t* list, const AppliedClass* applied = nullptr)
{
    // A class says a mistake once for each kind of control: its lines may differ by kind.
    const std::type_info& kind = typeid(control);
    const CWatched<CUIControl> alive(&control);
    wchar_t* cursor = list;
    // One place for the class's pairs, moved from pair to pair; a mistake in the list itself
    // is the place's outside it.
    std::optional<MarkupPlace> here;
    while (*cursor != L'\0') {
        wchar_t* const equals = wcschr(cursor, L'=');
        if (equals == nullptr) {
            here.reset();
            UI_ERROR("%sattribute list \"%S\": no \"=\" after a name ", MarkupWhere().c_str(), list);
            return;
        }
        const wchar_t* const name = cursor;
        cursor = equals + 1;
        while (*cursor == L' ')
            ++cursor;
        if (*cursor != L'"') {
            here.reset();
            UI_ERROR("%sattribute list \"%S\": no opening quotation mark ", MarkupWhere().c_str(), list);
            return;
        }
        const wchar_t* const value = ++cursor;
        wchar_t* const closing = wcschr(cursor, L'"');
        if (closing == nullptr) {
            here.reset();
            UI_ERROR("%sattribute list \"%S\": no closing quotation mark ", MarkupWhere().c_str(), list);
            return;
        }
        *equals = L'\0';
        *closing = L'\0';
        if (here)
            here->MoveToPair(static_cast<size_t>(name - list));
        else if (applied)
            here.emplace(applied->name, applied->source, static_cast<size_t>(name - list), kind);
        NoteImageOrigin(name, static_cast<size_t>(equals - name), value);
        const bool stayed = Survives(alive, [&] { control.SetAttribute(name, value); });
        *equals = L'=';
        *closing = L'"';
        if (!stayed)
            return;
        cursor = closing + 1;
        if (*cursor != L' ')
            return;
        ++cursor;
    }
}

}  // namespace

void CUIControl::ApplyAttributeList(const wchar_t* list)
{
    if (list == nullptr)
        return;
    std::wstring text(list);
    ApplyAttributesIn(*this, text.data());
}

void CUIControl::SetStyle(const CUIString& className)
{
    const std::wstring name = className.GetData();
    if (IsInProgress(this, name)) {
        UI_ERROR("%sclass \"%S\" names itself through style, refused ", MarkupWhere().c_str(), name.c_str());
        return;
    }
    std::wstring list;
    if (m_pWindow) {
        list = m_pWindow->GetPaintManager()->GetClassAttributes(name);
        if (list.empty() && m_pWindow->GetStyleCustom())
            list = m_pWindow->GetStyleCustom()->GetClassAttributes(name);
    }
    if (list.empty())
        list = GlobalManager::GetClassAttributes(name);
    if (list.empty()) {
        UI_ERROR("%sclass \"%S\" is not known ", MarkupWhere().c_str(), name.c_str());
        return;
    }
    if (!TakeClassApplication(name))
        return;
    StylesInProgress().emplace_back(this, name);
    if (MarkupPlace::Innermost()) {
        const std::shared_ptr<const ClassSource> source = FindClassSource(name, list);
        const AppliedClass applied{name, source.get()};
        ApplyAttributesIn(*this, list.data(), &applied);
    } else {
        ApplyAttributesIn(*this, list.data());
    }
    StylesInProgress().pop_back();
}
