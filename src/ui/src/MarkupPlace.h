#pragma once
// Where in which markup file the builder is right now, so that a line about a mistake in
// the markup can name its file and line, an attribute's column, and the class that wrote
// it. Nothing is computed until such a line is written.

#include <cassert>
#include <cstddef>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "UIString.h"

class CUIControl;

namespace pugi {
class xml_attribute;
class xml_node;
}  // namespace pugi

struct MarkupOrigin;

// Where a class wrote the pairs of its attribute list: for each pair, by its position in
// the list, the offset of the "Style" attribute that wrote it in the class's file.
struct ClassSource {
    CUIString file;
    // The start of each attribute's pairs in the list, in order, with that attribute's offset.
    std::vector<std::pair<size_t, std::ptrdiff_t>> pairs;

    // The offset of the attribute that wrote the pair at that position of the list; -1 for none.
    std::ptrdiff_t OffsetOf(size_t position) const;
};

// Names a node of a markup file, one of its attributes, or a pair of a class applied there,
// as the place of everything that happens while it lives; places nest, and the innermost
// one counts.
class MarkupPlace {
public:
    // An element: its lines name the element's file and line. The file and the node must
    // outlive the place.
    MarkupPlace(const CUIString& file, const pugi::xml_node& node);
    // An attribute of node: its lines name the attribute's file, line and column.
    MarkupPlace(const CUIString& file, const pugi::xml_node& node, const pugi::xml_attribute& attribute);
    // An attribute kept as an offset into the file's text (see MarkupOrigin), for an element
    // whose document is gone.
    MarkupPlace(const CUIString& file, std::ptrdiff_t offset, const wchar_t* element);
    // The pair at position of the list of the class className, applied to a control of the
    // C++ type kind at the innermost place (which must be there): its lines name that place,
    // the class and, with a source, where the class wrote the pair. Once the running build
    // wrote a line for the pair and a control of that type, the pair's lines there are not
    // written again: a class that many controls use says its mistakes once. className and
    // source must outlive the place.
    MarkupPlace(const std::wstring& className, const ClassSource* source, size_t position,
                const std::type_info& kind);
    MarkupPlace(const MarkupPlace&) = delete;
    MarkupPlace& operator=(const MarkupPlace&) = delete;
    ~MarkupPlace();

    // Makes an attribute's place the place of another attribute of the same element, by the
    // attribute's name as the element holds it.
    void MoveTo(const wchar_t* attribute)
    {
        assert(m_node != nullptr && m_attribute != nullptr);
        m_attribute = attribute;
    }

    // Makes a class's pair the place of another pair of the same class, by its position in
    // the class's list; whether its lines are written is found again.
    void MoveToPair(size_t position)
    {
        assert(m_className != nullptr);
        m_position = position;
        m_lines = Lines::Unknown;
    }

    // The attributes that an "Include" hands to its copy's control: its own "source" and
    // "count" are no mistake there.
    void HandOnInclude() { m_handingOnInclude = true; }

    // The innermost place, or null outside markup.
    static const MarkupPlace* Innermost();
    // The start of a line about a mistake here: "file:line: " of an element,
    // "file:line:column: " of an attribute, followed for a class's pair by
    // "class "name" (file:line:column): ", the class and the attribute that wrote the
    // pair (of classes that name classes, the innermost). A pair whose lines were said gives
    // kUnwrittenLine, which keeps the line that it starts from being written.
    std::string Where() const;
    const wchar_t* Element() const;
    bool HandingOnInclude() const { return m_handingOnInclude; }
    // The file of the element or attribute (for a class's pair, of the one that applied it).
    const CUIString& File() const;
    // The offset of the element or attribute into the file's text, -1 when it is unknown.
    std::ptrdiff_t Offset() const;
    // The place as an origin, to report later.
    MarkupOrigin Origin() const;

private:
    // The element, attribute or offset place that this one is, or that a class's pair is applied at.
    const MarkupPlace& Base() const;
    // For a class's pair: whether its lines are written, decided when the first one is.
    bool Written() const;

    const CUIString* m_file = nullptr;
    const pugi::xml_node* m_node = nullptr;
    const wchar_t* m_attribute = nullptr;
    std::ptrdiff_t m_offset = -1;
    const wchar_t* m_element = nullptr;
    // A class's pair: the class, where it wrote the pair, and whether its lines were written.
    const std::wstring* m_className = nullptr;
    const ClassSource* m_source = nullptr;
    size_t m_position = 0;
    const std::type_info* m_kind = nullptr;
    // Whether the pair's lines are written here, found when the first of them is.
    enum class Lines { Unknown, Written, Said };
    mutable Lines m_lines = Lines::Unknown;
    bool m_handingOnInclude = false;
    const MarkupPlace* m_outer;
};

// A place to report later, when its document is gone: its file and offset, whether it is
// an attribute's, and the class whose pair was applied there, with where the class wrote
// the pair (of classes that name classes, the innermost).
struct MarkupOrigin {
    CUIString file;
    std::ptrdiff_t offset = -1;
    bool attribute = false;
    // An attribute's name and its element's offset: the attribute's position is named only
    // where the file's text holds the name, else the element's line.
    std::wstring attributeName;
    std::ptrdiff_t elementOffset = -1;
    std::wstring className;
    CUIString classFile;
    std::ptrdiff_t classOffset = -1;

    // The start of a line about it, as MarkupPlace::Where gives it; "" for an empty origin.
    std::string Where() const;
};

// The innermost place as an origin; an empty one outside markup.
MarkupOrigin CurrentMarkupOrigin();

// The start of a line about a mistake at the innermost place (see MarkupPlace::Where), or
// "" outside markup: "file:line: " of an element, "file:line:column: " of an attribute.
// Every line about markup starts with it.
std::string MarkupWhere();

// The file's bytes when the parser reads them as UTF-8 or a declared Latin-1, where each
// ASCII character is its own byte; null for another encoding or a file that cannot be read.
// Valid until another file is asked for.
const std::string* MarkupFileAsciiBytes(const CUIString& file);

// The file's text as the parser decodes it (UTF-8, UTF-16, UTF-32 or a declared Latin-1),
// one wide character per character: the parser's offsets index it. Null when the file
// cannot be read; valid until another file is asked for.
const std::wstring* MarkupFileText(const CUIString& file);

// The offset of an attribute of node into its file's text, as the parser counts it; -1 when
// the element's is unknown.
std::ptrdiff_t AttributeOffset(const pugi::xml_node& node, const pugi::xml_attribute& attribute);

// "file:line:column" of a character offset into the file's text, as the parser counts
// it; "file" alone when the file can no longer be read or the offset is unknown.
std::string FilePosition(const CUIString& file, std::ptrdiff_t offset, bool withColumn);

// Notes the innermost place as where markup names the image of an image attribute (every
// attribute whose name ends in "image"), unless markup named that image before; nothing
// outside markup. length is the length of the attribute's name, which a caller knows or
// reads once. NoteImageOriginOf notes it for the value of an attribute that names an image.
void NoteImageOriginOf(const wchar_t* value);
inline void NoteImageOrigin(const wchar_t* attribute, size_t length, const wchar_t* value)
{
    constexpr wchar_t kImage[] = L"image";
    constexpr size_t kLength = sizeof(kImage) / sizeof(wchar_t) - 1;
    if (*value == L'\0' || length < kLength)
        return;
    // From the last letter back: most names end in another letter.
    for (size_t at = 1; at <= kLength; ++at) {
        if (attribute[length - at] != kImage[kLength - at])
            return;
    }
    NoteImageOriginOf(value);
}

// The start of a line about the image, at the place in markup that first named it (see
// MarkupPlace::Where), or "".
std::string ImageOriginWhere(const CUIString& image);

// Notes where markup wrote the class name with that list; the last of a name and list holds.
void NoteClassSource(const std::wstring& name, const std::wstring& list, ClassSource source);
// Where markup wrote the class name with that list, or null: a list that the application
// gave, or one that markup wrote too long ago, has none.
std::shared_ptr<const ClassSource> FindClassSource(const std::wstring& name, const std::wstring& list);

// A line for an attribute that no class of the control's chain reads; nothing outside markup.
void ReportUnknownAttribute(const CUIControl& control, const wchar_t* name);

// A line for a font (or font group) name that none of the control's window, its styles
// and the process-wide styles knows; nothing outside markup, without a window or for the
// empty name, which means the default font.
void ReportUnknownFont(const CUIControl& control, const wchar_t* name, bool group);

// A line, at the innermost place, for a file that it names and that builds nothing.
void ReportNotBuiltHere(const CUIString& path);
