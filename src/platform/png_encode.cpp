/*
 * Builds a PNG file in memory. Pixels become unfiltered scanlines, and the scanlines go into a
 * zlib stream of stored deflate blocks ending in an Adler-32 checksum. The stream is written out
 * as IHDR, IDAT and IEND chunks, each closed by a CRC-32 over its type and data. The CRC table is
 * built once, on first use.
 */
#include "platform/png_encode.h"

#include <algorithm>
#include <array>

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr size_t kMaxStoredBlock = 65535;  // a stored deflate block's length is 16 bits
constexpr uint32_t kAdlerModulus = 65521;
constexpr uint8_t kBitDepth = 8, kColourRgb = 2, kColourRgba = 6;

std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        // Builds the table for the reflected CRC-32 that PNG chunks use, one entry per byte value.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

uint32_t Crc32(const std::string& bytes, size_t from) {
    static const std::array<uint32_t, 256> table = MakeCrcTable();
    uint32_t c = 0xFFFFFFFFu;
    // Starting at `from` keeps the chunk's length field out of the CRC.
    for (size_t i = from; i < bytes.size(); ++i) c = table[(c ^ static_cast<uint8_t>(bytes[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint32_t Adler32(const std::string& bytes) {
    uint32_t a = 1, b = 0;
    for (char ch : bytes) {
        // Taking the modulus at each byte keeps a and b below 65521, so the sums cannot overflow.
        a = (a + static_cast<uint8_t>(ch)) % kAdlerModulus;
        b = (b + a) % kAdlerModulus;
    }
    return (b << 16) | a;
}

void PutBigEndian(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(v >> shift));
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    // This offset is recorded because the CRC covers the type and the data but not the length.
    const size_t typeAt = out.size();
    out.append(type, 4);
    out += data;
    PutBigEndian(out, Crc32(out, typeAt));
}

// Each row: filter type 0 (none), then the channels, red first.
std::string Scanlines(const uint32_t* px, int32_t w, int32_t h, bool withAlpha) {
    std::string raw;
    raw.reserve(static_cast<size_t>(h) * (1 + static_cast<size_t>(w) * (withAlpha ? 4 : 3)));
    for (int32_t y = 0; y < h; ++y) {
        raw.push_back(0);
        for (int32_t x = 0; x < w; ++x) {
            // The index is computed in size_t so that y*w cannot overflow int32.
            const uint32_t p = px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
            raw.push_back(static_cast<char>(p >> 16));
            raw.push_back(static_cast<char>(p >> 8));
            raw.push_back(static_cast<char>(p));
            if (withAlpha) raw.push_back(static_cast<char>(p >> 24));
        }
    }
    return raw;
}

// A zlib stream of stored blocks: header, blocks of at most 65535 bytes, Adler-32.
std::string StoredZlib(const std::string& raw) {
    std::string z = "\x78\x01";  // deflate, 32 KiB window, no dictionary; 0x7801 is a multiple of 31
    size_t at = 0;
    // A do-while is used so that even empty input would still get one final block. For 70000 raw
    // bytes, the loop writes a 65535-byte block with flag 0, then a final 4465-byte block with
    // flag 1.
    do {
        const size_t n = std::min(kMaxStoredBlock, raw.size() - at);
        const bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);
        // LEN is written little-endian, followed by NLEN, its one's complement, as stored blocks
        // require.
        z.push_back(static_cast<char>(n & 0xFF));
        z.push_back(static_cast<char>(n >> 8));
        z.push_back(static_cast<char>(~n & 0xFF));
        z.push_back(static_cast<char>((~n >> 8) & 0xFF));
        z.append(raw, at, n);
        at += n;
    } while (at < raw.size());
    PutBigEndian(z, Adler32(raw));
    return z;
}

}  // namespace

std::string EncodePng(const uint32_t* px, int32_t w, int32_t h, bool withAlpha) {
    if (!px || w <= 0 || h <= 0) return {};
    std::string header;
    PutBigEndian(header, static_cast<uint32_t>(w));
    PutBigEndian(header, static_cast<uint32_t>(h));
    // After the size come the bit depth, the colour type, and zeros for compression method, filter
    // method and interlacing (none).
    header += {static_cast<char>(kBitDepth), static_cast<char>(withAlpha ? kColourRgba : kColourRgb), 0, 0, 0};
    // The -1 drops the literal's terminating null, leaving the 8 signature bytes.
    std::string png(kSignature, sizeof kSignature - 1);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", StoredZlib(Scanlines(px, w, h, withAlpha)));
    PutChunk(png, "IEND", {});
    return png;
}
