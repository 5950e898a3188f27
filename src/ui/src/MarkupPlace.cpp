// The place in the markup that the builder is at, and the lines that name it.

#include "MarkupPlace.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <pugixml.hpp>
#include <utility/logger>

#include "GlobalManager.h"
#include "ImageString.h"
#include "MarkupText.h"
#include "ResourceMgr.h"
#include "UIControl.h"
#include "UIWindow.h"

namespace {

const MarkupPlace*& InnermostPlace()
{
    static const MarkupPlace* innermost = nullptr;
    return innermost;
}

enum class Encoding { Utf8, Utf16Le, Utf16Be, Utf32Le, Utf32Be, Latin1 };

// The file read last, kept while the file stays as it was, so that a file with many
// mistakes is neither read nor scanned again for each of them. Its text is decoded, and its
// lines found, only when a position or the text is asked for.
struct ReadFile {
    std::string path;
    struct stat status {};
    std::string bytes;
    Encoding encoding = Encoding::Utf8;
    bool decoded = false;
    std::wstring text;
    // The offset of each line's first character.
    std::vector<size_t> lineStarts;
};

bool Unchanged(const struct stat& a, const struct stat& b)
{
    return a.st_ino == b.st_ino && a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

bool IsDeclarationSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The encoding that an XML declaration at the start of bytes names, in lower case; "" without one.
std::string DeclaredEncoding(const std::string& bytes)
{
    if (bytes.size() < 6 || bytes.compare(0, 5, "<?xml") != 0 || !IsDeclarationSpace(bytes[5]))
        return std::string();
    const size_t end = bytes.find('?', 6);
    size_t at = bytes.find("encoding", 6);
    if (at == std::string::npos || at > end)
        return std::string();
    at += 8;
    while (at < bytes.size() && IsDeclarationSpace(bytes[at]))
        ++at;
    if (at >= bytes.size() || bytes[at] != '=')
        return std::string();
    ++at;
    while (at < bytes.size() && IsDeclarationSpace(bytes[at]))
        ++at;
    if (at >= bytes.size() || (bytes[at] != '"' && bytes[at] != '\''))
        return std::string();
    const size_t closing = bytes.find(bytes[at], at + 1);
    if (closing == std::string::npos || closing > end)
        return std::string();
    std::string name = bytes.substr(at + 1, closing - at - 1);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

// How the parser reads bytes: by a byte-order mark, by how the first "<" is written, or by
// a declared Latin-1; UTF-8 otherwise.
Encoding EncodingOf(const std::string& bytes)
{
    if (bytes.size() < 4)
        return Encoding::Utf8;
    const auto b = [&bytes](size_t at) { return static_cast<unsigned char>(bytes[at]); };
    if (b(0) == 0 && b(1) == 0 && ((b(2) == 0xFE && b(3) == 0xFF) || (b(2) == 0 && b(3) == '<')))
        return Encoding::Utf32Be;
    if ((b(0) == 0xFF && b(1) == 0xFE && b(2) == 0 && b(3) == 0) || (b(0) == '<' && b(1) == 0 && b(2) == 0 && b(3) == 0))
        return Encoding::Utf32Le;
    if ((b(0) == 0xFE && b(1) == 0xFF) || (b(0) == 0 && b(1) == '<'))
        return Encoding::Utf16Be;
    if ((b(0) == 0xFF && b(1) == 0xFE) || (b(0) == '<' && b(1) == 0))
        return Encoding::Utf16Le;
    const std::string declared = DeclaredEncoding(bytes);
    return declared == "iso-8859-1" || declared == "latin1" ? Encoding::Latin1 : Encoding::Utf8;
}

// The code units of bytes, each unitSize bytes long, in big- or little-endian order.
std::vector<uint32_t> Units(const std::string& bytes, size_t unitSize, bool bigEndian)
{
    std::vector<uint32_t> units(bytes.size() / unitSize);
    for (size_t unit = 0; unit < units.size(); ++unit)
        for (size_t byte = 0; byte < unitSize; ++byte) {
            const size_t shift = 8 * (bigEndian ? unitSize - 1 - byte : byte);
            units[unit] |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[unit * unitSize + byte])) << shift;
        }
    return units;
}

// UTF-16 as the parser reads it: a surrogate that is not half of a pair is dropped.
std::wstring FromUtf16(const std::vector<uint32_t>& units)
{
    std::wstring text;
    text.reserve(units.size());
    for (size_t at = 0; at < units.size(); ++at) {
        const uint32_t unit = units[at];
        if (unit < 0xD800 || unit >= 0xE000) {
            text.push_back(static_cast<wchar_t>(unit));
        } else if (unit < 0xDC00 && at + 1 < units.size() && units[at + 1] >= 0xDC00 && units[at + 1] < 0xE000) {
            text.push_back(static_cast<wchar_t>(0x10000 + ((unit & 0x3FF) << 10) + (units[at + 1] & 0x3FF)));
            ++at;
        }
    }
    return text;
}

// The file's bytes as the parser decodes them, one wide character per character, so that
// the parser's offsets index the text.
std::wstring DecodedAsParsed(const std::string& bytes, Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf16Le:
    case Encoding::Utf16Be:
        return FromUtf16(Units(bytes, 2, encoding == Encoding::Utf16Be));
    case Encoding::Utf32Le:
    case Encoding::Utf32Be: {
        const std::vector<uint32_t> units = Units(bytes, 4, encoding == Encoding::Utf32Be);
        return std::wstring(units.begin(), units.end());
    }
    case Encoding::Latin1:
        return std::wstring(reinterpret_cast<const unsigned char*>(bytes.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()) + bytes.size());
    case Encoding::Utf8:
        break;
    }
    return pugi::as_wide(bytes);
}

// The file's bytes, read again when it changed; null when it cannot be read.
ReadFile* ReadMarkupFile(const CUIString& file)
{
    static ReadFile last;
    const std::string path = pugi::as_utf8(file.GetData());
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return nullptr;
    if (path == last.path && Unchanged(status, last.status))
        return &last;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;
    // One read of the whole file: a file as large as markup may grow is read in a blink.
    std::string bytes(static_cast<size_t>(status.st_size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    last = ReadFile();
    last.path = path;
    last.status = status;
    last.encoding = EncodingOf(bytes);
    last.bytes = std::move(bytes);
    return &last;
}

// The file with its text decoded and its lines found; null when it cannot be read.
const ReadFile* DecodedMarkupFile(const CUIString& file)
{
    ReadFile* read = ReadMarkupFile(file);
    if (read == nullptr || read->decoded)
        return read;
    read->text = DecodedAsParsed(read->bytes, read->encoding);
    read->lineStarts = {0};
    for (size_t at = read->text.find(L'\n'); at != std::wstring::npos; at = read->text.find(L'\n', at + 1))
        read->lineStarts.push_back(at + 1);
    read->decoded = true;
    return read;
}

// Where markup first named each image, by image file.
std::unordered_map<std::wstring, MarkupOrigin>& ImageOrigins()
{
    static std::unordered_map<std::wstring, MarkupOrigin> origins;
    return origins;
}

bool KnowsFont(CUIWindow& window, const CUIString& name, bool group)
{
    StyleManager* custom = window.GetStyleCustom();
    if (group)
        return !window.GetPaintManager()->GetFonts(name).empty() || (custom && !custom->GetFonts(name).empty()) ||
               !GlobalManager::GetFonts(name).empty();
    return window.GetPaintManager()->GetFont(name) || (custom && custom->GetFont(name)) || GlobalManager::GetFont(name);
}

}  // namespace

MarkupPlace::MarkupPlace(const CUIString& file, const pugi::xml_node& node)
    : m_file(file), m_node(&node), m_offset(-1), m_element(node.name()), m_outer(InnermostPlace())
{
    InnermostPlace() = this;
}

MarkupPlace::MarkupPlace(const CUIString& file, std::ptrdiff_t offset, const wchar_t* element)
    : m_file(file), m_node(nullptr), m_offset(offset), m_element(element), m_outer(InnermostPlace())
{
    InnermostPlace() = this;
}

MarkupPlace::~MarkupPlace() { InnermostPlace() = m_outer; }

const MarkupPlace* MarkupPlace::Innermost() { return InnermostPlace(); }

std::ptrdiff_t MarkupPlace::Offset() const { return m_node ? m_node->offset_debug() : m_offset; }

std::string MarkupPlace::Where() const
{
    if (m_file.IsEmpty())
        return std::string();
    return FilePosition(m_file, Offset(), false) + ": ";
}

MarkupOrigin CurrentMarkupOrigin()
{
    const MarkupPlace* place = MarkupPlace::Innermost();
    if (place == nullptr)
        return MarkupOrigin();
    return MarkupOrigin{place->File(), place->Offset()};
}

std::string MarkupWhere()
{
    const MarkupPlace* place = MarkupPlace::Innermost();
    return place ? place->Where() : std::string();
}

const std::string* MarkupFileAsciiBytes(const CUIString& file)
{
    const ReadFile* read = ReadMarkupFile(file);
    if (read == nullptr || (read->encoding != Encoding::Utf8 && read->encoding != Encoding::Latin1))
        return nullptr;
    return &read->bytes;
}

const std::wstring* MarkupFileText(const CUIString& file)
{
    const ReadFile* read = DecodedMarkupFile(file);
    return read ? &read->text : nullptr;
}

std::string FilePosition(const CUIString& file, std::ptrdiff_t offset, bool withColumn)
{
    std::string position = pugi::as_utf8(file.GetData());
    const ReadFile* read = offset < 0 ? nullptr : DecodedMarkupFile(file);
    if (read == nullptr)
        return position;
    const size_t at = std::min(static_cast<size_t>(offset), read->text.size());
    const auto line = std::upper_bound(read->lineStarts.begin(), read->lineStarts.end(), at) - 1;
    position += ":" + std::to_string(line - read->lineStarts.begin() + 1);
    if (withColumn) {
        // A byte-order mark is no column of the first line.
        const size_t lineStart = *line == 0 && !read->text.empty() && read->text[0] == L'\uFEFF' ? 1 : *line;
        position += ":" + std::to_string(at - std::min(at, lineStart) + 1);
    }
    return position;
}

void NoteImageOrigin(const wchar_t* attribute, const wchar_t* value)
{
    static const std::wstring_view kImage = L"image";
    const std::wstring_view name(attribute);
    if (*value == L'\0' || name.size() < kImage.size() || name.substr(name.size() - kImage.size()) != kImage)
        return;
    const MarkupPlace* place = MarkupPlace::Innermost();
    if (place == nullptr || place->File().IsEmpty())
        return;
    // Each value is looked at again only in another file: the first place of the file built
    // last that names an image is the one reported, which is the window's own when it fails.
    static auto& fileOfValue = *new std::unordered_map<size_t, CUIString>;
    CUIString& file = fileOfValue[std::hash<std::wstring_view>{}(value)];
    if (file == place->File())
        return;
    file = place->File();
    ImageOrigins()[ImageFileOf(value).GetData()] = CurrentMarkupOrigin();
}

std::string ImageOriginWhere(const CUIString& image)
{
    const auto found = ImageOrigins().find(image.GetData());
    if (found == ImageOrigins().end())
        return std::string();
    return FilePosition(found->second.file, found->second.offset, false) + ": ";
}

void ReportUnknownAttribute(const CUIControl& control, const wchar_t* name)
{
    const MarkupPlace* place = MarkupPlace::Innermost();
    if (place == nullptr)
        return;
    if (place->HandingOnInclude() && (IsNamed(name, L"source") || IsNamed(name, L"count")))
        return;
    UI_TRACE("%s%S reads no attribute \"%S\", ignored ", place->Where().c_str(), control.GetClass().GetData(), name);
}

void ReportUnknownFont(const CUIControl& control, const wchar_t* name, bool group)
{
    CUIWindow* window = control.GetOwnWindow();
    if (MarkupPlace::Innermost() == nullptr || window == nullptr || *name == L'\0')
        return;
    if (KnowsFont(*window, CUIString(name), group))
        return;
    UI_TRACE("%sfont%s \"%S\" is not known, the default font draws ", MarkupWhere().c_str(), group ? " group" : "",
             name);
}

void ReportNotBuiltHere(const CUIString& path)
{
    const MarkupPlace* place = MarkupPlace::Innermost();
    if (place == nullptr)
        return;
    UI_TRACE("%s<%S> of %S builds nothing ", place->Where().c_str(), place->Element(), path.GetData());
}
