#pragma once
// PNG files made in the test: a black image of any size, one bit a pixel, whose file stays
// a few kilobytes however many pixels its header gives.

#include <zlib.h>

#include <cstdint>
#include <string>

namespace vonktest {

namespace png {

inline void PutBigEndian(std::string& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

inline void PutChunk(std::string& out, const char* type, const std::string& data)
{
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    PutBigEndian(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                                    static_cast<uInt>(typed.size()))));
}

}  // namespace png

// The bytes of a PNG file of width by height black pixels, grey at one bit a pixel.
inline std::string BlackPng(uint32_t width, uint32_t height)
{
    std::string header;
    png::PutBigEndian(header, width);
    png::PutBigEndian(header, height);
    header += std::string("\x01\x00\x00\x00\x00", 5);  // bit depth 1, grey, deflate, no filter, no interlace
    // Each row: the filter byte "none", then one bit a pixel.
    const std::string raw(static_cast<size_t>(height) * (1 + (width + 7) / 8), '\0');
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), Z_BEST_SPEED);
    packed.resize(packedSize);

    std::string file = "\x89PNG\r\n\x1A\n";
    png::PutChunk(file, "IHDR", header);
    png::PutChunk(file, "IDAT", packed);
    png::PutChunk(file, "IEND", std::string());
    return file;
}

}  // namespace vonktest
