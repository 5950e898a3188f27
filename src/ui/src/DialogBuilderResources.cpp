// The markup builder's resource pass: the fonts, font groups, classes, text colours and
// default lists that a "Global" or "Window" root declares, and the "Window" attributes.

#include <string>

#include <pugixml.hpp>
#include <utility/logger>

#include "DialogBuilder.h"
#include "GlobalManager.h"
#include "MarkupLimits.h"
#include "MarkupPlace.h"
#include "MarkupText.h"
#include "ResourceMgr.h"
#include "UIParse.h"
#include "UIWindow.h"

namespace {

// A "Font" element adds one font and a "Fonts" element a font group. Both carry the same
// attributes, which ReadFont reads, and the caller tells them apart by name.
bool IsFontElement(const wchar_t* name) { return IsNamed(name, L"Font") || IsNamed(name, L"Fonts"); }

// The value of the element's last attribute of that name ("" without one): a later
// attribute of the same name replaces an earlier one.
const wchar_t* LastValue(const pugi::xml_node& element, const wchar_t* name)
{
    const wchar_t* value = L"";
    for (const pugi::xml_attribute attribute : element.attributes()) {
        if (IsNamed(attribute.name(), name))
            value = attribute.value();
    }
    return value;
}

// What a "Font" or "Fonts" element declares.
struct FontSpec {
    CUIString name;
    CUIString face;
    // Used when the element has no "size" attribute. A given size is held within kFontSizeRange by
    // ReadBounded.
    int size = 12;
    bool bold = false;
    bool underline = false;
    bool italic = false;
    bool isDefault = false;
};

// Attributes are read in document order, so a repeated attribute overrides an earlier one. Names
// not listed here are skipped without a message.
FontSpec ReadFont(const CUIString& file, const pugi::xml_node& element)
{
    FontSpec font;
    for (const pugi::xml_attribute attribute : element.attributes()) {
        // Held for the body of each pass, so this attribute's place is in scope while its value is
        // read.
        const MarkupPlace here(file, element, attribute);
        const wchar_t* name = attribute.name();
        const wchar_t* value = attribute.value();
        if (IsNamed(name, L"name"))
            font.name = value;
        else if (IsNamed(name, L"facename"))
            font.face = value;
        else if (IsNamed(name, L"size"))
            font.size = ReadBounded(L"size", value, kFontSizeRange);
        else if (IsNamed(name, L"bold"))
            font.bold = ReadBool(value);
        else if (IsNamed(name, L"underline"))
            font.underline = ReadBool(value);
        else if (IsNamed(name, L"italic"))
            font.italic = ReadBool(value);
        else if (IsNamed(name, L"default"))
            font.isDefault = ReadBool(value);
    }
    return font;
}

// A "Style" element's attribute list; its "name" goes to className, and where each
// attribute of the list stands in file goes to source. A list longer than one attribute
// value may be is refused, with a line, and comes back empty.
std::wstring ComposeClass(const pugi::xml_node& element, std::wstring& className, ClassSource& source)
{
    std::wstring list;
    bool tooLong = false;
    for (const pugi::xml_attribute attribute : element.attributes()) {
        const wchar_t* name = attribute.name();
        const wchar_t* value = attribute.value();
        if (IsNamed(name, L"name")) {
            className = value;
            continue;
        }
        if (tooLong)
            continue;
        // "_value" stands for a "value" pair after a raw fragment.
        if (IsNamed(name, L"_value") && !list.empty() && list.back() != L' ')
            list += L' ';
        // Taken before the append, so the pair maps the start of this attribute's text in list
        // (after any inserted space) to its offset in the file.
        source.pairs.emplace_back(list.size(), AttributeOffset(element, attribute));
        if (IsNamed(name, L"value"))
            list += value;
        else
            list.append(IsNamed(name, L"_value") ? L"value" : name).append(L"=\"").append(value).append(L"\" ");
        // Tested after each append. Once set, later attributes are skipped, except "name", which
        // is still read so that the refusal can name the class.
        tooLong = list.size() > kMaxAttributeLength;
    }
    if (!tooLong)
        return list;
    UI_TRACE("%sclass \"%S\" is longer than %zu characters, refused ", MarkupWhere().c_str(), className.c_str(),
             kMaxAttributeLength);
    // An empty list makes both callers skip the class, and ReadClass then drops the positions
    // gathered so far.
    return std::wstring();
}

// The class that a "Style" element of file declares, with its name, or an empty list.
std::wstring ReadClass(const CUIString& file, const pugi::xml_node& element, std::wstring& className)
{
    ClassSource source{file, {}};
    std::wstring list = ComposeClass(element, className, source);
    // Positions are noted only for a class that the caller will go on to add.
    if (!className.empty() && !list.empty())
        NoteClassSource(className, list, std::move(source));
    return list;
}

// Where the resources of a "Global" root go: a style manager, or the process-wide one.
class GlobalTarget {
public:
    // A null manager sends every call to the GlobalManager statics. Those in turn do nothing while
    // no process-wide manager exists.
    explicit GlobalTarget(StyleManager* manager) : m_manager(manager) {}

    void AddFont(const FontSpec& font) const
    {
        if (m_manager)
            m_manager->AddFont(font.name, font.face, font.isDefault, font.size, font.bold, font.underline,
                               font.italic);
        else
            GlobalManager::AddFont(font.name, font.face, font.isDefault, font.size, font.bold, font.underline,
                                   font.italic);
    }
    void AddFonts(const FontSpec& font) const
    {
        if (m_manager)
            m_manager->AddFonts(font.name, font.face, font.isDefault, font.size, font.bold, font.underline,
                                font.italic);
        else
            GlobalManager::AddFonts(font.name, font.face, font.isDefault, font.size, font.bold, font.underline,
                                    font.italic);
    }
    void AddClass(const std::wstring& name, const std::wstring& list) const
    {
        if (m_manager)
            m_manager->AddClass(name, list);
        else
            GlobalManager::AddClass(name, list);
    }
    void AddTextColor(const std::wstring& name, const std::wstring& value) const
    {
        if (m_manager)
            m_manager->AddTextColor(name, value);
        else
            GlobalManager::AddTextColor(name, value);
    }

private:
    StyleManager* m_manager;
};

void ReportInvalid(const wchar_t* name, const wchar_t* value)
{
    UI_TRACE("%sinvalid window attribute %S=\"%S\" ", MarkupWhere().c_str(), name, value);
}

// "size" and "initsize": cx, any one character, cy, each held within the range of sizes.
// False when nothing follows cx.
bool ReadWindowSize(const wchar_t* name, const wchar_t* value, CUISize& size)
{
    int extents[2];
    // A value with fewer than two numbers, such as "800", fails and leaves size as it was.
    if (ReadBoundedInts(name, value, extents, 2, kSizeRange) < 2)
        return false;
    size = CUISize(extents[0], extents[1]);
    return true;
}

// Each name is matched with IsNamed. A value that does not parse is reported and leaves the window
// unchanged.
void ApplyWindowAttribute(CUIWindow& window, const wchar_t* name, const wchar_t* value)
{
    CUISize size;
    CUIRect rc;
    // Scratch for the colour check only. It is never stored.
    unsigned long colour = 0;
    if (IsNamed(name, L"size") || IsNamed(name, L"initsize")) {
        if (ReadWindowSize(name, value, size))
            window.SetInitSize(size, IsNamed(name, L"size"));
        else
            ReportInvalid(name, value);
    } else if (IsNamed(name, L"sizebox") || IsNamed(name, L"caption")) {
        // Both rectangles are held within kLengthRange.
        if (!ReadBoundedRect(name, value, rc, kLengthRange))
            ReportInvalid(name, value);
        else if (IsNamed(name, L"sizebox"))
            window.SetSizeBox(rc);
        else
            window.SetCaptionRect(rc);
    } else if (IsNamed(name, L"mininfo") || IsNamed(name, L"maxinfo")) {
        // Both sizes are held within kSizeRange.
        if (!ReadBoundedSize(name, value, size, kSizeRange))
            ReportInvalid(name, value);
        else if (IsNamed(name, L"mininfo"))
            window.SetMinSize(size);
        else
            window.SetMaxSize(size);
    } else if (IsNamed(name, L"disabledfontcolor") || IsNamed(name, L"defaultfontcolor") ||
               IsNamed(name, L"linkfontcolor") || IsNamed(name, L"linkhoverfontcolor") ||
               IsNamed(name, L"selectedcolor")) {
        // Checked, then dropped: the window keeps no such colour.
        if (!ParseColorString(value, colour))
            ReportInvalid(name, value);
        else
            CheckHexDigits(value, colour);
    } else if (!IsNamed(name, L"showdirty") && !IsNamed(name, L"alpha") && !IsNamed(name, L"bktrans")) {
        // "showdirty", "alpha" and "bktrans" fall through here silently. Any other unknown name is
        // traced and ignored.
        UI_TRACE("%sWindow reads no attribute \"%S\", ignored ", MarkupWhere().c_str(), name);
    }
}

}  // namespace

// Children are handled in document order, so resources of the same name meet the target's rules in
// that order. Elements other than those listed are skipped without a message.
void CDialogBuilder::ParseGlobal(const pugi::xml_node& root, StyleManager* manager)
{
    const GlobalTarget target(manager);
    for (const pugi::xml_node child : root.children()) {
        // Held for each child so that traces from reading it name its place.
        const MarkupPlace here(m_path, child);
        const wchar_t* name = child.name();
        if (IsNamed(name, L"Image")) {
            UI_TRACE("%sImage is not a resource of Global markup ", MarkupWhere().c_str());
        } else if (IsFontElement(name)) {
            const FontSpec font = ReadFont(m_path, child);
            // A group is passed on even with an empty name, while a single font needs one
            // (StyleManager::AddFont asserts on an empty name).
            if (IsNamed(name, L"Fonts"))
                target.AddFonts(font);
            else if (!font.name.IsEmpty())
                target.AddFont(font);
        } else if (IsNamed(name, L"Style")) {
            std::wstring className;
            const std::wstring list = ReadClass(m_path, child, className);
            if (!className.empty() && !list.empty())
                target.AddClass(className, list);
        } else if (IsNamed(name, L"TextColor")) {
            // An empty value still adds the colour, which StyleManager::AddTextColor stores as 0.
            const std::wstring colourName = LastValue(child, L"name");
            if (!colourName.empty())
                target.AddTextColor(colourName, LastValue(child, L"value"));
        }
    }
}

// The root's own attributes are applied first, then its children. A null window leaves everything
// unread.
void CDialogBuilder::ParseWindowStyle(const pugi::xml_node& root, CUIWindow* window)
{
    if (window == nullptr)
        return;
    for (const pugi::xml_attribute attribute : root.attributes()) {
        const MarkupPlace here(m_path, root, attribute);
        ApplyWindowAttribute(*window, attribute.name(), attribute.value());
    }

    CResourceMgr* resources = window->GetPaintManager();
    for (const pugi::xml_node child : root.children()) {
        const MarkupPlace here(m_path, child);
        const wchar_t* name = child.name();
        // Unlike ParseGlobal, a single font with an empty name is passed on here too.
        if (IsFontElement(name)) {
            const FontSpec font = ReadFont(m_path, child);
            if (IsNamed(name, L"Fonts"))
                resources->AddFonts(font.name, font.face, font.isDefault, font.size, font.bold, font.underline,
                                    font.italic);
            else
                resources->AddFont(font.name, font.face, font.isDefault, font.size, font.bold, font.underline,
                                   font.italic);
        } else if (IsNamed(name, L"Default")) {
            // Name and value go through as found, even when empty.
            window->AddDefaultAttributeList(LastValue(child, L"name"), LastValue(child, L"value"));
        } else if (IsNamed(name, L"Style")) {
            std::wstring className;
            const std::wstring list = ReadClass(m_path, child, className);
            if (!className.empty() && !list.empty())
                resources->AddClass(className, list);
        }
    }
}

// Fails for a null out-parameter, an empty file name, a failed load or a document without a root.
bool CDialogBuilder::ParseStyle(const CUIString& file, StyleManager** manager)
{
    if (manager == nullptr || file.IsEmpty() || !Load(file, true))
        return false;
    const pugi::xml_node root = m_xml->document_element();
    if (!root)
        return false;
    // Only a "Global" root is parsed. Any other root leaves *manager untouched.
    if (IsNamed(root.name(), L"Global")) {
        // An existing manager is added to; a new one is made only when none was passed in, and it
        // is handed out through *manager.
        if (*manager == nullptr)
            *manager = new StyleManager;
        ParseGlobal(root, *manager);
    }
    // True whenever *manager is set, even when the root was not "Global" and nothing was parsed.
    return *manager != nullptr;
}
