/*
 * Builds a PNG in memory from the fields of the struct. Bytes walks the pixels pass by pass, packs
 * their samples into rows, wraps the rows in a zlib stream and frames that as a chunk between
 * those of the caller. No field is checked, so values that do not fit together are written as they
 * are.
 */
#include "tests/support/PngFile.h"

#include <algorithm>
#include <array>

namespace Testing {
namespace {

// The CRC-32 of the bytes, one table step for each. The table is built on the first call, and its
// entry for n is what eight single-bit steps make of n.
std::uint32_t Crc(std::string_view bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> values{};
        for (std::uint32_t n = 0; n < values.size(); ++n) {
            std::uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit) {
                c = (c & 1) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            }
            values.at(n) = c;
        }
        return values;
    }();
    std::uint32_t crc = 0xFFFFFFFFU;
    for (const char byte : bytes) {
        crc = table.at((crc ^ static_cast<std::uint8_t>(byte)) & 0xFF) ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFU;
}

/// A zlib stream of stored blocks.
std::string Stored(std::string_view raw) {
    std::string stream = "\x78\x01";
    constexpr std::size_t MaxBlock = 65535;
    std::size_t offset = 0;
    // Runs once even for empty input, since the stream needs a final block. 70000 bytes give
    // blocks of 65535 and 4465, and only the second has the final flag.
    do {
        const std::size_t length = std::min(MaxBlock, raw.size() - offset);
        stream += offset + length == raw.size() ? '\x01' : '\x00';
        // The length and its complement go low byte first, unlike the numbers of the PNG around
        // them.
        for (const std::size_t value : {length, ~length & 0xFFFF}) {
            stream += static_cast<char>(value & 0xFF);
            stream += static_cast<char>(value >> 8 & 0xFF);
        }
        stream += raw.substr(offset, length);
        offset += length;
    } while (offset < raw.size());
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char byte : raw) {
        // Without the cast a byte of 0xFF would count as -1 where char is signed.
        a = (a + static_cast<std::uint8_t>(byte)) % 65521;
        b = (b + a) % 65521;
    }
    return stream + PngFile::BigEndian(b << 16 | a);
}

} // namespace

std::string PngFile::BigEndian(std::uint32_t value, int bytes) {
    std::string text;
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) {
        text += static_cast<char>(value >> shift & 0xFF);
    }
    return text;
}

std::string PngFile::Chunk(std::string_view type, std::string_view data) {
    const std::string body = std::string(type) + std::string(data);
    // The length counts the data alone, while the CRC covers the type too.
    return BigEndian(static_cast<std::uint32_t>(data.size())) + body + BigEndian(Crc(body));
}

std::string PngFile::Bytes() const {
    // The passes of Adam7 interlacing, or the one pass of the whole picture: where each starts, and its steps.
    struct Pass {
        int X, Y, StepX, StepY;
    };
    const std::vector<Pass> passes = IsInterlaced
                                         ? std::vector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                                             {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                                         : std::vector<Pass>{{0, 0, 1, 1}};
    std::string raw;
    for (const auto& pass : passes) {
        // A pass without pixels must not leave lone filter bytes: of the seven passes, a picture
        // of 1 by 1 has only the first.
        if (pass.X >= Width || pass.Y >= Height) {
            continue;
        }
        for (int y = pass.Y; y < Height; y += pass.StepY) {
            raw += '\0'; // No filter.
            std::uint32_t bits = 0;
            int held = 0;
            for (int x = pass.X; x < Width; x += pass.StepX) {
                for (const std::uint16_t sample : Samples(x, y)) {
                    if (Depth == 16) {
                        raw += BigEndian(sample, 2);
                        continue;
                    }
                    // Small samples fill a byte from its high end: at depth 2, the samples 1, 2, 3
                    // and 0 give 0x6C.
                    bits = bits << Depth | sample;
                    held += Depth;
                    if (held == 8) {
                        raw += static_cast<char>(bits);
                        bits = 0;
                        held = 0;
                    }
                }
            }
            // Rows do not share a byte: the three bits 101 at the end of a row become 10100000.
            if (held > 0) {
                raw += static_cast<char>(bits << (8 - held));
            }
        }
    }
    const std::string header = BigEndian(Width) + BigEndian(Height) + static_cast<char>(Depth) +
                               static_cast<char>(Color) + '\0' + '\0' + static_cast<char>(IsInterlaced ? 1 : 0);
    return "\x89PNG\r\n\x1A\n" + Chunk("IHDR", header) + BeforePixels + Chunk("IDAT", Stored(raw)) + AfterPixels +
           Chunk("IEND", "");
}

} // namespace Testing
