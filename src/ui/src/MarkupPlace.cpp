// The place in the markup that the builder is at, and the lines that name it.

#include "MarkupPlace.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cctype>
#include <cstdint>
#include <cwchar>
#include <deque>
#include <iterator>
#include <memory>
#include <fstream>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <pugixml.hpp>
#include <utility/logger>

#include "GlobalManager.h"
#include "ImageString.h"
#include "MarkupFiles.h"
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

// A file read for its positions, kept while the file stays as it was, so that a file with
// many mistakes is neither read nor scanned again for each of them. Its text is decoded, and
// its lines found, only when a position or the text is asked for.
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

// The files read last, the newest first: a line may name two files (a class's and the
// element's that used it), and a window's lines come from a few files, each read once.
constexpr size_t kReadFilesKept = 4;

// The file's bytes, read again when it changed; null when it cannot be read. What it
// points to stays until the file changes or kReadFilesKept other files were asked for.
ReadFile* ReadMarkupFile(const CUIString& file)
{
    static std::list<ReadFile> kept;
    const std::string path = pugi::as_utf8(file.GetData());
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return nullptr;
    const auto found =
        std::find_if(kept.begin(), kept.end(), [&path](const ReadFile& read) { return read.path == path; });
    if (found != kept.end() && Unchanged(status, found->status)) {
        kept.splice(kept.begin(), kept, found);
        return &kept.front();
    }
    if (found != kept.end())
        kept.erase(found);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;
    // One read of the whole file: a file as large as markup may grow is read in a blink.
    std::string bytes(static_cast<size_t>(status.st_size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (kept.size() == kReadFilesKept)
        kept.pop_back();
    ReadFile& read = kept.emplace_front();
    read.path = path;
    read.status = status;
    read.encoding = EncodingOf(bytes);
    read.bytes = std::move(bytes);
    return &read;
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

// Keeps the values of the newest kKept keys: past them the oldest key is forgotten first.
// Names that it remembers may come from data without end.
template <typename Value>
class NewestKeys {
public:
    static constexpr size_t kKept = 4096;

    Value& operator[](size_t key)
    {
        const auto found = m_values.find(key);
        if (found != m_values.end())
            return found->second;
        if (m_values.size() == kKept) {
            m_values.erase(m_order.front());
            m_order.pop_front();
        }
        m_order.push_back(key);
        return m_values[key];
    }

    const Value* Find(size_t key) const
    {
        const auto found = m_values.find(key);
        return found == m_values.end() ? nullptr : &found->second;
    }

private:
    std::unordered_map<size_t, Value> m_values;
    std::deque<size_t> m_order;
};

size_t HashOf(std::wstring_view text) { return std::hash<std::wstring_view>{}(text); }

size_t Combined(size_t seed, size_t value) { return seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2)); }

// Where markup first named each image, by a hash of the image file's name.
NewestKeys<MarkupOrigin>& ImageOrigins()
{
    static auto& origins = *new NewestKeys<MarkupOrigin>;
    return origins;
}

// Where markup wrote each class, by a hash of its name and list.
NewestKeys<std::shared_ptr<const ClassSource>>& ClassSources()
{
    static auto& sources = *new NewestKeys<std::shared_ptr<const ClassSource>>;
    return sources;
}

size_t ClassKey(const std::wstring& name, const std::wstring& list) { return Combined(HashOf(name), HashOf(list)); }

// The parser keeps the names of a document where they stand in its text: an attribute's
// name lies as far after its element's name there as in the file. -1 when the element's
// offset is unknown.
std::ptrdiff_t AttributeOffset(const pugi::xml_node& node, const wchar_t* attribute)
{
    const std::ptrdiff_t element = node.offset_debug();
    const auto distance =
        (reinterpret_cast<uintptr_t>(attribute) - reinterpret_cast<uintptr_t>(node.name())) / sizeof(wchar_t);
    if (element < 0 || distance > static_cast<uintptr_t>(PTRDIFF_MAX - element))
        return -1;
    return element + static_cast<std::ptrdiff_t>(distance);
}

// Whether the file's text holds name at offset: a position computed for an attribute is
// used only when it is where the attribute stands.
bool NamesAt(const CUIString& file, std::ptrdiff_t offset, const wchar_t* name)
{
    const std::wstring* text = offset < 0 ? nullptr : MarkupFileText(file);
    return text && static_cast<size_t>(offset) < text->size() && text->compare(offset, std::wcslen(name), name) == 0;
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

std::ptrdiff_t AttributeOffset(const pugi::xml_node& node, const pugi::xml_attribute& attribute)
{
    return AttributeOffset(node, attribute.name());
}

std::ptrdiff_t ClassSource::OffsetOf(size_t position) const
{
    const auto after = std::upper_bound(pairs.begin(), pairs.end(), position,
                                         [](size_t at, const auto& pair) { return at < pair.first; });
    return after == pairs.begin() ? -1 : std::prev(after)->second;
}

MarkupPlace::MarkupPlace(const CUIString& file, const pugi::xml_node& node)
    : m_file(&file), m_node(&node), m_element(node.name()), m_outer(InnermostPlace())
{
    InnermostPlace() = this;
}

MarkupPlace::MarkupPlace(const CUIString& file, const pugi::xml_node& node, const pugi::xml_attribute& attribute)
    : m_file(&file), m_node(&node), m_attribute(attribute.name()), m_element(node.name()), m_outer(InnermostPlace())
{
    // The attributes that an "Include" hands on stay its own.
    m_handingOnInclude = m_outer && m_outer->m_node && *m_outer->m_node == node && m_outer->m_handingOnInclude;
    InnermostPlace() = this;
}

MarkupPlace::MarkupPlace(const CUIString& file, std::ptrdiff_t offset, const wchar_t* element)
    : m_file(&file), m_offset(offset), m_element(element), m_outer(InnermostPlace())
{
    InnermostPlace() = this;
}

MarkupPlace::MarkupPlace(const std::wstring& className, const ClassSource* source, size_t position,
                         const std::type_info& kind)
    : m_className(&className), m_source(source), m_position(position), m_kind(&kind), m_outer(InnermostPlace())
{
    assert(m_outer != nullptr);
    InnermostPlace() = this;
}

MarkupPlace::~MarkupPlace() { InnermostPlace() = m_outer; }

const MarkupPlace* MarkupPlace::Innermost() { return InnermostPlace(); }

const MarkupPlace& MarkupPlace::Base() const { return m_className ? m_outer->Base() : *this; }

const wchar_t* MarkupPlace::Element() const { return Base().m_element; }

const CUIString& MarkupPlace::File() const { return *Base().m_file; }

std::ptrdiff_t MarkupPlace::Offset() const
{
    const MarkupPlace& base = Base();
    if (base.m_node == nullptr)
        return base.m_offset;
    return base.m_attribute ? AttributeOffset(*base.m_node, base.m_attribute) : base.m_node->offset_debug();
}

bool MarkupPlace::Written() const
{
    if (m_lines == Lines::Unknown) {
        // The pair: the class and where it wrote it, or without a source its place in the list.
        const size_t pair = m_source ? Combined(HashOf(m_source->file.GetData()),
                                                static_cast<size_t>(m_source->OffsetOf(m_position)))
                                     : m_position;
        const size_t key = Combined(Combined(HashOf(*m_className), m_kind->hash_code()), pair);
        m_lines = FirstInRunningBuild(key) ? Lines::Written : Lines::Said;
    }
    return m_lines == Lines::Written;
}

std::string MarkupPlace::Where() const
{
    if (m_className && !Written())
        return kUnwrittenLine;
    return Origin().Where();
}

MarkupOrigin MarkupPlace::Origin() const
{
    const MarkupPlace& base = Base();
    MarkupOrigin origin;
    origin.file = *base.m_file;
    origin.offset = base.Offset();
    origin.attribute = base.m_attribute || !base.m_node;
    if (base.m_attribute) {
        origin.attributeName = base.m_attribute;
        origin.elementOffset = base.m_node->offset_debug();
    }
    if (m_className) {
        origin.className = *m_className;
        if (m_source) {
            origin.classFile = m_source->file;
            origin.classOffset = m_source->OffsetOf(m_position);
        }
    }
    return origin;
}

std::string MarkupOrigin::Where() const
{
    if (file.IsEmpty())
        return std::string();
    // An attribute's position is named only where the attribute stands.
    const bool sound = attributeName.empty() || NamesAt(file, offset, attributeName.c_str());
    std::string where = FilePosition(file, sound ? offset : elementOffset, attribute && sound) + ": ";
    if (className.empty())
        return where;
    where += "class \"" + pugi::as_utf8(className.c_str()) + "\"";
    if (!classFile.IsEmpty() && classOffset >= 0)
        where += " (" + FilePosition(classFile, classOffset, true) + ")";
    return where + ": ";
}

MarkupOrigin CurrentMarkupOrigin()
{
    const MarkupPlace* place = MarkupPlace::Innermost();
    return place ? place->Origin() : MarkupOrigin();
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

void NoteImageOriginOf(const wchar_t* value)
{
    const MarkupPlace* place = MarkupPlace::Innermost();
    if (place == nullptr || place->File().IsEmpty())
        return;
    // Each value is looked at again only in another file: the first place of the file built
    // last that names an image is the one reported, which is the window's own when it fails.
    // A window writes a few values many times: the last ones seen, with their file, are
    // compared as text before any value is hashed.
    struct Seen {
        std::wstring value;
        CUIString file;
    };
    static auto& recent = *new std::array<Seen, 4>;
    static size_t nextRecent = 0;
    const size_t length = std::wcslen(value);
    auto seen = std::find_if(recent.begin(), recent.end(), [value, length](const Seen& entry) {
        return entry.value.size() == length && std::wmemcmp(entry.value.data(), value, length) == 0;
    });
    const CUIString& here = place->File();
    if (seen != recent.end() && seen->file == here)
        return;
    if (seen == recent.end()) {
        seen = recent.begin() + nextRecent++ % recent.size();
        seen->value.assign(value, length);
    }
    seen->file = here;
    static auto& fileOfValue = *new NewestKeys<CUIString>;
    CUIString& file = fileOfValue[HashOf(std::wstring_view(value, length))];
    if (file == here)
        return;
    file = here;
    ImageOrigins()[HashOf(ImageFileOf(value).GetData())] = place->Origin();
}

std::string ImageOriginWhere(const CUIString& image)
{
    const MarkupOrigin* origin = ImageOrigins().Find(HashOf(image.GetData()));
    return origin ? origin->Where() : std::string();
}

namespace {

// The class sources that FindClassSource found last, each with the name and list that it was
// asked for, and the count of notes it was found after: a note may replace or push out any
// source, and a window applies a few classes to many controls.
struct FoundClassSource {
    std::wstring name;
    std::wstring list;
    std::shared_ptr<const ClassSource> source;
    size_t notes = 0;
};
constexpr size_t kFoundClassSourcesKept = 8;

struct FoundClassSources {
    FoundClassSource kept[kFoundClassSourcesKept];
    size_t next = 0;
    // How many sources were noted, counting from 1: an entry found after another count is stale.
    size_t notes = 1;
};

FoundClassSources& FoundSources()
{
    static auto& found = *new FoundClassSources;
    return found;
}

}  // namespace

void NoteClassSource(const std::wstring& name, const std::wstring& list, ClassSource source)
{
    ++FoundSources().notes;
    ClassSources()[ClassKey(name, list)] = std::make_shared<const ClassSource>(std::move(source));
}

std::shared_ptr<const ClassSource> FindClassSource(const std::wstring& name, const std::wstring& list)
{
    FoundClassSources& found = FoundSources();
    for (const FoundClassSource& entry : found.kept) {
        if (entry.notes == found.notes && entry.name == name && entry.list == list)
            return entry.source;
    }
    const auto* source = ClassSources().Find(ClassKey(name, list));
    FoundClassSource& entry = found.kept[found.next];
    found.next = (found.next + 1) % kFoundClassSourcesKept;
    entry.name = name;
    entry.list = list;
    entry.source = source ? *source : nullptr;
    entry.notes = found.notes;
    return entry.source;
}

void ReportUnknownAttribute(const CUIControl& control, const wchar_t* name)
{
    const MarkupPlace* place = MarkupPlace::Innermost();
    if (place == nullptr)
        return;
    if (place->HandingOnInclude() && (IsNamed(name, L"source") || IsNamed(name, L"count")))
        return;
    UI_TRACE("%s%S reads no attribute \"%S\", ignored ", MarkupWhere().c_str(), control.GetClass().GetData(), name);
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
    UI_TRACE("%s<%S> of %S builds nothing ", MarkupWhere().c_str(), place->Element(), path.GetData());
}
