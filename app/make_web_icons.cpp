// Writes the web page's icons from kanobu.xpm, each pixel of the picture a square block so that it
// stays crisp:
//   make_web_icons DIR BACKGROUND        (BACKGROUND: the page's colour, as #RRGGBB)
// makes, in DIR,
//   kanobu-192.png and kanobu-512.png    the picture alone, its corners clear;
//   kanobu-maskable.png                  512 pixels on BACKGROUND, the picture inside the middle
//                                        circle of 80 % that every mask of a launcher leaves;
//   kanobu-180.png                       the home-screen icon of Safari on BACKGROUND, which
//                                        rounds the corners itself.
// The PNGs are 8-bit indexed, compressed with deflate's fixed codes: the runs of one colour and
// the rows repeated from the one above are the whole of what there is to compress.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/icon_pixels.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Deflate's bits: values from the least significant bit, Huffman codes from the most.
class BitWriter {
public:
    explicit BitWriter(Bytes& out) : out_(out) {}

    void Put(std::uint32_t value, int count) {
        bits_ |= value << count_;
        count_ += count;
        for (; count_ >= 8; count_ -= 8, bits_ >>= 8) {
            out_.push_back(static_cast<std::uint8_t>(bits_ & 0xFF));
        }
    }
    void PutCode(std::uint32_t code, int count) {
        std::uint32_t reversed = 0;
        for (int i = 0; i < count; ++i) {
            reversed |= ((code >> i) & 1U) << (count - 1 - i);
        }
        Put(reversed, count);
    }
    void Flush() {
        if (count_ > 0) {
            out_.push_back(static_cast<std::uint8_t>(bits_ & 0xFF));
        }
        bits_ = 0;
        count_ = 0;
    }

private:
    Bytes& out_;
    std::uint32_t bits_ = 0;
    int count_ = 0;
};

// A literal byte, the end of the block (256) or a length's code (257 to 285), in the fixed codes.
void PutSymbol(BitWriter& bits, int symbol) {
    const auto code = static_cast<std::uint32_t>(symbol);
    if (code < 144) {
        bits.PutCode(0x30 + code, 8);
    } else if (code < 256) {
        bits.PutCode(0x190 + code - 144, 9);
    } else if (code < 280) {
        bits.PutCode(code - 256, 7);
    } else {
        bits.PutCode(0xC0 + code - 280, 8);
    }
}

// Deflate's codes for lengths and distances: each code the first value of a range, with the
// number of extra bits that pick a value in it. The ranges double every four codes (lengths) or
// two (distances).
struct RangeCode {
    int code;
    int base;
    int extra;
};

RangeCode LengthCode(int length) {  // 3 to 258
    if (length == 258) {
        return {28, 258, 0};
    }
    for (int code = 0, base = 3;; ++code) {
        const int extra = code < 8 ? 0 : (code - 4) / 4;
        if (length < base + (1 << extra)) {
            return {code, base, extra};
        }
        base += 1 << extra;
    }
}

RangeCode DistanceCode(int distance) {  // 1 to 32768
    for (int code = 0, base = 1;; ++code) {
        const int extra = code < 4 ? 0 : (code - 2) / 2;
        if (distance < base + (1 << extra)) {
            return {code, base, extra};
        }
        base += 1 << extra;
    }
}

// A match of `length` bytes, `distance` bytes back.
void PutMatch(BitWriter& bits, int length, int distance) {
    const RangeCode lengthCode = LengthCode(length);
    PutSymbol(bits, 257 + lengthCode.code);
    bits.Put(static_cast<std::uint32_t>(length - lengthCode.base), lengthCode.extra);
    const RangeCode distanceCode = DistanceCode(distance);
    bits.PutCode(static_cast<std::uint32_t>(distanceCode.code), 5);
    bits.Put(static_cast<std::uint32_t>(distance - distanceCode.base), distanceCode.extra);
}

// A zlib stream of `data`, one fixed-code block; matches are looked for one byte back (a run) and
// one row back (`row` bytes).
Bytes Compress(const Bytes& data, std::size_t row) {
    Bytes out = {0x78, 0x01};
    BitWriter bits(out);
    bits.Put(1, 1);  // the last block
    bits.Put(1, 2);  // in the fixed codes
    for (std::size_t at = 0; at < data.size();) {
        std::size_t best = 0, bestDistance = 0;
        for (const std::size_t distance : {std::size_t{1}, row}) {
            std::size_t length = 0;
            while (distance <= at && length < 258 && at + length < data.size() &&
                   data[at + length] == data[at + length - distance]) {
                ++length;
            }
            if (length > best) {
                best = length;
                bestDistance = distance;
            }
        }
        if (best >= 3) {
            PutMatch(bits, static_cast<int>(best), static_cast<int>(bestDistance));
            at += best;
        } else {
            PutSymbol(bits, data[at++]);
        }
    }
    PutSymbol(bits, 256);
    bits.Flush();
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    const std::uint32_t adler = (b << 16) | a;
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(adler >> shift));
    }
    return out;
}

std::uint32_t Crc(const Bytes& data, std::size_t from) {
    std::uint32_t crc = 0xFFFFFFFFU;
    for (std::size_t i = from; i < data.size(); ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
        }
    }
    return ~crc;
}

void PutBig(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void PutChunk(Bytes& png, const char* type, const Bytes& data) {
    PutBig(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    PutBig(png, Crc(png, start));
}

// An icon of `side` pixels: the picture, each of its pixels `scale` pixels a side, in the middle;
// around it `background` (0xRRGGBB), or clear where `background` is negative, as the picture's own
// clear pixels are.
Bytes Png(const app::IconPixels& icon, int side, int scale, long background) {
    std::vector<std::uint32_t> palette = icon.palette;
    const auto clear = static_cast<std::uint8_t>(palette.size());
    palette.push_back(background < 0 ? 0 : static_cast<std::uint32_t>(background));
    const int margin = (side - app::kIconSide * scale) / 2;
    Bytes rows;
    for (int y = 0; y < side; ++y) {
        rows.push_back(0);  // no filter
        for (int x = 0; x < side; ++x) {
            const int px = (x - margin) / scale, py = (y - margin) / scale;
            const bool inside =
                x >= margin && y >= margin && px < app::kIconSide && py < app::kIconSide;
            const int index = inside ? icon.At(px, py) : -1;
            rows.push_back(index < 0 ? clear : static_cast<std::uint8_t>(index));
        }
    }
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBig(header, static_cast<std::uint32_t>(side));
    PutBig(header, static_cast<std::uint32_t>(side));
    header.insert(header.end(), {8, 3, 0, 0, 0});  // 8 bits, indexed, deflate, no interlace
    PutChunk(png, "IHDR", header);
    Bytes colours, alpha;
    for (const std::uint32_t rgb : palette) {
        for (const int shift : {16, 8, 0}) {
            colours.push_back(static_cast<std::uint8_t>(rgb >> shift));
        }
        alpha.push_back(0xFF);
    }
    if (background < 0) {
        alpha.back() = 0;
        PutChunk(png, "PLTE", colours);
        PutChunk(png, "tRNS", alpha);
    } else {
        PutChunk(png, "PLTE", colours);
    }
    PutChunk(png, "IDAT", Compress(rows, static_cast<std::size_t>(side) + 1));
    PutChunk(png, "IEND", {});
    return png;
}

bool Write(const std::string& path, const Bytes& data) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(data.data(), 1, data.size(), file) == data.size();
    return (std::fclose(file) == 0) && written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || argv[2][0] != '#') {
        std::fputs("usage: make_web_icons DIR #RRGGBB\n", stderr);
        return 2;
    }
    const std::string dir = argv[1];
    const long background = std::strtol(argv[2] + 1, nullptr, 16);
    app::IconPixels icon;
    if (!app::ReadIcon(icon) || icon.palette.size() > 255) {
        std::fputs("make_web_icons: kanobu.xpm is not a 32 x 32 picture\n", stderr);
        return 1;
    }
    // What lies within 0.4 of the side from the middle is safe (204.8 pixels of 512): the
    // maskable picture's corners, 16 x 9 x sqrt 2 = 203.6 pixels from it, are within.
    const bool ok = Write(dir + "/kanobu-192.png", Png(icon, 192, 6, -1)) &&
                    Write(dir + "/kanobu-512.png", Png(icon, 512, 16, -1)) &&
                    Write(dir + "/kanobu-maskable.png", Png(icon, 512, 9, background)) &&
                    Write(dir + "/kanobu-180.png", Png(icon, 180, 5, background));
    return ok ? 0 : 1;
}
