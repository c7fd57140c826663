/*
 * Writes RGBA pixels as a PNG without compressing them, and reads that same restricted form back.
 * encodePng puts a zero filter byte before each row, wraps the rows in a zlib stream of stored
 * blocks and hands the result to chunk, which adds length, type and CRC. decodeStoredPng undoes
 * these steps in reverse, checking the CRCs as it walks the chunks. writePng adds only the file
 * handling around encodePng.
 */
#include "engine/backend/sdl/Png.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace engine::sdl {

namespace {

// One entry per byte value, built on the first call and shared afterwards; initialisation of a
// function-local static is thread-safe.
const std::array<std::uint32_t, 256>& crcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// Most significant byte first, the order PNG uses for its numbers and zlib for its checksum.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

std::uint32_t get32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

void chunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    // Marks the place after the length field, because the CRC covers type and data but not the
    // length.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}

}  // namespace

// Inverting on entry and on exit lets a result be passed back as crc to continue over more data; 0
// starts a new sum.
std::uint32_t crc32(const std::uint8_t* data, std::size_t n, std::uint32_t crc) {
    const auto& t = crcTable();
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i) crc = t[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

// rgba must hold width * height * 4 bytes with no padding between rows. Sizes are not checked
// here; writePng does that before calling.
std::vector<std::uint8_t> encodePng(const std::uint8_t* rgba, int width, int height) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> ihdr;
    put32(ihdr, static_cast<std::uint32_t>(width));
    put32(ihdr, static_cast<std::uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
    chunk(out, "IHDR", ihdr);

    // Raw scanlines: filter byte 0 then the row.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> raw;
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const std::uint8_t* row = rgba + rowBytes * static_cast<std::size_t>(y);
        raw.insert(raw.end(), row, row + rowBytes);
    }

    // zlib stream of stored blocks (at most 65535 bytes each) and the Adler-32 of the raw data.
    std::vector<std::uint8_t> z = {0x78, 0x01};
    z.reserve(raw.size() + raw.size() / 65535 * 5 + 16);
    std::size_t pos = 0;
    // A stored block's length has 16 bits, so longer data is split: a 200x100 image has 801 * 100
    // = 80100 raw bytes, giving blocks of 65535 and 14565. The do-while emits one final block even
    // when raw is empty, as the stream needs a block marked last.
    do {
        const std::size_t n = raw.size() - pos < 65535 ? raw.size() - pos : 65535;
        const bool last = pos + n >= raw.size();
        // Bit 0 marks the last block and the zero type bits mean "stored". The length follows low
        // byte first, then its complement, unlike the big-endian fields elsewhere in the file.
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n & 0xff));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n & 0xff));
        z.push_back(static_cast<std::uint8_t>((~n >> 8) & 0xff));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos), raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
        pos += n;
    } while (pos < raw.size());
    // Adler-32 starts with a = 1 and b = 0; a single byte 5 gives a = 6, b = 6 and so 0x00060006.
    // Reducing at each step keeps both sums below 65521.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    return out;
}

bool writePng(const std::string& file, const std::uint8_t* rgba, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0 || !rgba) {
        error = "no frame to write";
        return false;
    }
    const std::vector<std::uint8_t> png = encodePng(rgba, width, height);
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) {
        error = "cannot write " + file + ": " + std::strerror(errno);
        return false;
    }
    const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // fclose comes first in the condition so that the file is closed even after a short write. Its
    // result counts too, since buffered data may fail to reach the disk only then.
    if (std::fclose(f) != 0 || !ok) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

// width and height are reset once the signature matches, so they can change even when the result
// is false. rgba is touched only after the raw size has been confirmed.
bool decodeStoredPng(const std::vector<std::uint8_t>& png, std::vector<std::uint8_t>& rgba, int& width, int& height) {
    static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (png.size() < 8 || std::memcmp(png.data(), sig, 8) != 0) return false;
    std::vector<std::uint8_t> z;
    width = height = 0;
    // The 12 bytes are a chunk's fixed cost: length, type and CRC at 4 each. Chunks of other types
    // are skipped once their CRC matches.
    for (std::size_t p = 8; p + 12 <= png.size();) {
        const std::uint32_t len = get32(&png[p]);
        if (p + 12 + len > png.size()) return false;
        const std::uint8_t* type = &png[p + 4];
        const std::uint8_t* data = &png[p + 8];
        if (crc32(type, len + 4) != get32(data + len)) return false;
        if (std::memcmp(type, "IHDR", 4) == 0 && len == 13) {
            width = static_cast<int>(get32(data));
            height = static_cast<int>(get32(data + 4));
            if (data[8] != 8 || data[9] != 6) return false;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // Image data may be spread over several IDAT chunks; joined, they form one zlib
            // stream.
            z.insert(z.end(), data, data + len);
        }
        p += 12 + len;
    }
    if (width <= 0 || height <= 0 || z.size() < 6) return false;
    std::vector<std::uint8_t> raw;
    // Skips the two-byte zlib header. Each block then has a 5-byte header: flags, length and the
    // length's complement.
    std::size_t p = 2;
    for (;;) {
        if (p + 5 > z.size() || (z[p] & 0x06) != 0) return false;  // stored blocks only
        const bool last = z[p] & 1;
        const std::size_t n = z[p + 1] | (z[p + 2] << 8);
        p += 5;
        if (p + n > z.size()) return false;
        raw.insert(raw.end(), z.begin() + static_cast<std::ptrdiff_t>(p), z.begin() + static_cast<std::ptrdiff_t>(p + n));
        p += n;
        if (last) break;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // Each row carries one filter byte, so a 2x2 image must give exactly (8 + 1) * 2 = 18 bytes.
    // This keeps the row copies below within raw.
    if (raw.size() != (rowBytes + 1) * static_cast<std::size_t>(height)) return false;
    rgba.resize(rowBytes * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        if (raw[(rowBytes + 1) * y] != 0) return false;
        std::memcpy(&rgba[rowBytes * y], &raw[(rowBytes + 1) * y + 1], rowBytes);
    }
    return true;
}

}  // namespace engine::sdl
