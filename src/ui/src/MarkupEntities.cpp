// Lines for each "&" of a markup file that the parser keeps as written.

#include "MarkupEntities.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <string>
#include <type_traits>

#include <pugixml.hpp>
#include <utility/logger>

#include "MarkupLimits.h"
#include "MarkupPlace.h"
#include "NumberText.h"
#include "UIString.h"

namespace {

bool IsReferenceLetter(wchar_t letter)
{
    return std::iswalnum(static_cast<wint_t>(letter)) || letter == L'#' || letter == L'_' || letter == L'-' ||
           letter == L'.' || letter == L':';
}

// What follows an "&": the reference as it is written, up to its ";" when it has one.
std::wstring Reference(const wchar_t* ampersand)
{
    const wchar_t* end = ampersand + 1;
    while (IsReferenceLetter(*end))
        ++end;
    if (*end == L';')
        ++end;
    return std::wstring(ampersand, end);
}

// At most this much of a reference is quoted in its line.
constexpr size_t kQuotedLength = 40;

bool IsEntity(const std::wstring& reference)
{
    return reference == L"&amp;" || reference == L"&lt;" || reference == L"&gt;" || reference == L"&quot;" ||
           reference == L"&apos;";
}

// The characters that XML allows.
bool IsXmlCharacter(uint64_t code)
{
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// A reference "&#...;" or "&#x...;" as far as it is written so.
struct CharacterReference {
    // Digits, and nothing else, between "&#" (or "&#x") and ";".
    bool wellFormed = false;
    // It names a character that XML allows.
    bool allowed = false;
    // The code that the parser reads: the number modulo 2^32.
    uint32_t read = 0;
};

CharacterReference ReadCharacterReference(const std::wstring& reference)
{
    CharacterReference result;
    if (reference.size() < 4 || reference.compare(0, 2, L"&#") != 0 || reference.back() != L';')
        return result;
    const bool hex = reference[2] == L'x';
    const size_t first = hex ? 3 : 2;
    const size_t last = reference.size() - 1;
    if (first == last)
        return result;
    constexpr uint64_t kBeyondUnicode = 0x110000;
    uint64_t code = 0;
    for (size_t at = first; at < last; ++at) {
        const int digit = hex ? HexDigitValue(reference[at]) : (reference[at] >= L'0' && reference[at] <= L'9')
                                                                   ? reference[at] - L'0'
                                                                   : -1;
        if (digit < 0)
            return result;
        result.read = result.read * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
        code = std::min(code * (hex ? 16 : 10) + static_cast<uint64_t>(digit), kBeyondUnicode);
    }
    result.wellFormed = true;
    result.allowed = IsXmlCharacter(code);
    return result;
}

// Whether reference is one of XML's entities or names a character that XML allows.
bool IsSound(const std::wstring& reference)
{
    return IsEntity(reference) || ReadCharacterReference(reference).allowed;
}

// Reports the stray "&" of each text and attribute value of a document parsed without
// escapes, where offsets count characters of the file's text.
class StrayAmpersands : public pugi::xml_tree_walker {
public:
    explicit StrayAmpersands(const CUIString& path) : m_path(path) {}

    bool for_each(pugi::xml_node& node) override
    {
        if (node.type() == pugi::node_pcdata)
            Check(node.value(), node.value(), node.offset_debug());
        if (node.type() != pugi::node_element)
            return m_reported <= kMaxAmpersandLines;
        // Attribute values lie in the same text as the element's name.
        for (const pugi::xml_attribute attribute : node.attributes())
            Check(attribute.value(), node.name(), node.offset_debug());
        return m_reported <= kMaxAmpersandLines;
    }

private:
    // The "&" of text, which lies in the file's text after origin, at that offset (-1 when
    // it is not known).
    void Check(const wchar_t* text, const wchar_t* origin, std::ptrdiff_t originOffset)
    {
        for (const wchar_t* ampersand = text; (ampersand = std::wcschr(ampersand, L'&')) != nullptr; ++ampersand) {
            if (m_reported > kMaxAmpersandLines)
                return;
            const std::wstring reference = Reference(ampersand);
            if (IsSound(reference))
                continue;
            if (++m_reported > kMaxAmpersandLines) {
                UI_ERROR("%s: more \"&\" that begin no entity follow, not reported ",
                         FilePosition(m_path, -1, false).c_str());
                return;
            }
            const std::string where =
                FilePosition(m_path, originOffset < 0 ? -1 : originOffset + (ampersand - origin), true);
            const std::wstring quoted = reference.substr(0, kQuotedLength);
            const CharacterReference character = ReadCharacterReference(reference);
            if (!character.wellFormed)
                UI_ERROR("%s: \"%S\" is no entity (&amp; &lt; &gt; &quot; &apos;) and no well-formed character "
                         "reference (&#65; &#x41;), kept as written ",
                         where.c_str(), quoted.c_str());
            else
                UI_ERROR("%s: \"%S\" names a character that XML does not allow, read as code %llu%s ", where.c_str(),
                         quoted.c_str(), static_cast<unsigned long long>(character.read),
                         character.read == 0 ? ", which ends the text" : "");
        }
    }

    const CUIString& m_path;
    int m_reported = 0;
};

// Whether each "&" of the text (its bytes, or its wide characters) plainly begins an entity
// or an allowed character reference: then the file has nothing to report, and is not parsed
// again. A reference too long for one, or not plain ASCII, is left to the parse.
template <typename Text>
bool EveryAmpersandPlain(const Text& text)
{
    constexpr size_t kLongestPlain = 12;
    for (size_t at = text.find('&'); at != Text::npos; at = text.find('&', at + 1)) {
        const size_t end = text.find(';', at);
        if (end == Text::npos || end - at > kLongestPlain)
            return false;
        std::wstring reference;
        for (size_t i = at; i <= end; ++i) {
            const auto character = static_cast<std::make_unsigned_t<typename Text::value_type>>(text[i]);
            if (character >= 0x80)
                return false;
            reference.push_back(static_cast<wchar_t>(character));
        }
        if (!IsSound(reference))
            return false;
    }
    return true;
}

}  // namespace

void ReportStrayAmpersands(const CUIString& path)
{
    const std::string* bytes = MarkupFileAsciiBytes(path);
    if (bytes && EveryAmpersandPlain(*bytes))
        return;
    const std::wstring* text = MarkupFileText(path);
    if (text == nullptr || (bytes == nullptr && EveryAmpersandPlain(*text)))
        return;
    // Without escapes the values hold every "&" as written; without end-of-line handling
    // their characters stand where they stand in the file's text.
    pugi::xml_document raw;
    if (!raw.load_buffer(text->data(), text->size() * sizeof(wchar_t), pugi::parse_minimal, pugi::encoding_wchar))
        return;
    StrayAmpersands report(path);
    raw.traverse(report);
}
