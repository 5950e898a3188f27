// Fonts described for pango, and images decoded from PNG files.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cairo.h>
#include <glib.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <UIFontBase.h>
#include <UIImageBase.h>
#include <UIPlatform.h>

#include "headless.h"
#include "journal.h"
#include "resources.h"

namespace headless {

namespace {

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

// The regular file at path, open for reading; null for anything else. A FIFO is not waited on.
File OpenRegularFile(const std::string& path)
{
    // O_NONBLOCK lets opening a FIFO with no writer return at once, and fstat then refuses it as
    // not regular; O_CLOEXEC keeps the descriptor out of spawned programs.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat status {};
    if (fd < 0 || fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        if (fd >= 0)
            close(fd);
        return File(nullptr, fclose);
    }
    File file(fdopen(fd, "rb"), fclose);
    // When fdopen fails the descriptor is still open and is closed here; on success the FILE owns
    // it and fclose closes both.
    if (!file)
        close(fd);
    return file;
}

uint32_t BigEndian(const unsigned char* bytes)
{
    // Most significant byte first, as PNG stores numbers: bytes 00 00 01 00 give 256.
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | uint32_t{bytes[3]};
}

// Whether the PNG header at the file's start gives a size that may be decoded.
bool DecodableSize(FILE* file)
{
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The signature, then the first chunk, which is the header: its length, "IHDR", width, height.
    unsigned char start[24];
    // 24 bytes: the 8-byte signature, the chunk length at 8 (not checked), "IHDR" at 12, the width
    // at 16 and the height at 20.
    if (std::fread(start, 1, sizeof start, file) != sizeof start || std::memcmp(start, kSignature, 8) != 0 ||
        std::memcmp(start + 12, "IHDR", 4) != 0)
        return false;
    // Widened to 64 bits so width * height * 4 cannot overflow. The byte limit binds before the
    // side limit: 8192 by 8192 is exactly 256 MiB and passes, while 8193 by 8192 is refused.
    const uint64_t width = BigEndian(start + 16);
    const uint64_t height = BigEndian(start + 20);
    return width <= kMaxImageSide && height <= kMaxImageSide && width * height * 4 <= kMaxImageBytes;
}

cairo_status_t ReadFromFile(void* file, unsigned char* data, unsigned int length)
{
    // A short read, at end of file or on error, becomes a read error, which cairo reports in the
    // surface's status.
    return std::fread(data, 1, length, static_cast<FILE*>(file)) == length ? CAIRO_STATUS_SUCCESS
                                                                             : CAIRO_STATUS_READ_ERROR;
}

}  // namespace

std::string Utf8(const wchar_t* text)
{
    constexpr gunichar kReplacement = 0xFFFD;
    std::string out;
    // A null text gives an empty string.
    for (; text && *text; ++text) {
        const auto c = static_cast<gunichar>(*text);
        gchar bytes[6];
        // g_unichar_validate rejects surrogates and values above U+10FFFF; six bytes covers the
        // most that g_unichar_to_utf8 writes.
        out.append(bytes, g_unichar_to_utf8(g_unichar_validate(c) ? c : kReplacement, bytes));
    }
    return out;
}

void Font::Describe(const wchar_t* face, bool fromFile, int size, bool bold, bool underline, bool italic)
{
    // A null face is stored as empty, so Family falls back to the default family.
    m_face = face ? face : L"";
    m_fromFile = fromFile;
    m_size = size;
    m_bold = bold;
    m_underline = underline;
    m_italic = italic;
}

bool Font::Create(const wchar_t* face, int size, bool bold, bool underline, bool italic)
{
    Call("Font.Create", face, size, bold, underline, italic);
    Describe(face, false, size, bold, underline, italic);
    return true;
}

bool Font::CreateFromFile(const wchar_t* path, int size, bool bold, bool underline, bool italic)
{
    Call("Font.CreateFromFile", path, size, bold, underline, italic);
    Describe(path, true, size, bold, underline, italic);
    return true;
}

std::string Font::Family() const
{
    // For a font file the face holds a path, not a family name.
    if (m_fromFile || m_face.empty())
        return kDefaultFamily;
    return Utf8(m_face.c_str());
}

void Font::Destroy()
{
    Call("Font.Destroy");
    // Only the size is cleared, so LineHeight reads 0, while the face and styles stay.
    m_size = 0;
}

int Font::GetFontHeight()
{
    Call("Font.GetFontHeight");
    // For size 16 this is 16 + 4 = 20.
    return LineHeight();
}

Image::~Image()
{
    if (m_surface)
        cairo_surface_destroy(m_surface);
}

bool Image::Load(const wchar_t* path)
{
    Call("Image.Load", path);
    if (HasFault(kFailImageLoad))
        return false;
    // The header is read first: a small file may claim a size that takes gigabytes decoded.
    const File file = OpenRegularFile(Utf8(path));
    // DecodableSize consumed the first 24 bytes, and cairo must read the stream from its start.
    if (!file || !DecodableSize(file.get()) || std::fseek(file.get(), 0, SEEK_SET) != 0)
        return false;
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(ReadFromFile, file.get());
    // On failure cairo hands back an error surface, not null, and that surface must still be
    // destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    // The old surface is replaced only after a successful decode, so a failed load keeps the
    // previous image.
    if (m_surface)
        cairo_surface_destroy(m_surface);
    m_surface = surface;
    return true;
}

bool Image::IsValid() { return m_surface != nullptr; }

void Image::ReleasePixBuffer(void* buffer) { Call("Image.ReleasePixBuffer", static_cast<const void*>(buffer)); }

int Image::GetWidth() { return m_surface ? cairo_image_surface_get_width(m_surface) : 0; }

int Image::GetHeight() { return m_surface ? cairo_image_surface_get_height(m_surface) : 0; }

}  // namespace headless
