/*
 * Converts between the bytes of a BMP file and a vector of TColor with the top row first. Reading
 * goes through ReadHeaders, which checks the headers and gathers the size, depth, channel masks
 * and palette into a TLayout. DecodeBmp then checks that every row is present and unpacks each
 * pixel. Writing always produces an uncompressed 24- or 32-bit file with a 40-byte info header,
 * saved through WriteFileAtomically. Any malformed or unsupported file raises EInOutError.
 */
#include "platform/BmpFile.h"

#include "platform/AtomicFile.h"

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/Errors.h"
#include "platform/Translate.h"

namespace {

const char* const kInvalid = TR_NOOP("Bitmap", "Bitmap image is not valid");

// Little-endian reads with no bounds check of their own.
std::uint32_t Get16(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8);
}

std::uint32_t Get32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    // The top byte is widened to uint32 before the shift, so it cannot reach an int's sign bit.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

void Put16(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

[[noreturn]] void Invalid() { throw EInOutError(Tr("Bitmap", kInvalid)); }

TColor Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | (g << 8) | (b << 16); }

// One channel of a bit-field pixel, scaled to 0..255.
std::uint32_t Channel(std::uint32_t pixel, std::uint32_t mask)
{
    if (mask == 0)
        return 0;
    // Shifts the field down to bit 0 and scales it by its largest value. Mask 0x7C00 gives shift
    // 10 and max 31, so a field of 16 becomes 16 × 255 / 31 = 131.
    const int shift = std::countr_zero(mask);
    const std::uint64_t max = mask >> shift;
    return static_cast<std::uint32_t>(((pixel & mask) >> shift) * 255u / max);
}

struct TLayout {
    std::int64_t width = 0, height = 0;  // height < 0: top row first
    int bits = 0;
    std::uint32_t compression = 0;
    // Masks for red, green and blue in 16- and 32-bit pixels; no alpha mask is read.
    std::uint32_t masks[3] = {0, 0, 0};
    // Colours for 1-, 4- and 8-bit pixels, already converted to TColor.
    std::vector<TColor> palette;
};

TLayout ReadHeaders(const std::vector<std::uint8_t>& b)
{
    // 26 bytes cover the file header and the fields read from the shortest, 12-byte, info header.
    if (b.size() < 26 || b[0] != 'B' || b[1] != 'M')
        Invalid();
    const std::uint32_t infoSize = Get32(b, 14);
    TLayout l;
    std::size_t paletteAt = 14 + std::size_t{infoSize};
    int paletteEntry = 4;
    std::uint32_t colorsUsed = 0;
    if (infoSize == 12) {  // the old OS/2 header: 16-bit sizes, 3-byte palette entries
        l.width = Get16(b, 18);
        l.height = Get16(b, 20);
        l.bits = static_cast<int>(Get16(b, 24));
        paletteEntry = 3;
    } else if (infoSize >= 40 && b.size() >= 14 + std::size_t{infoSize}) {
        // Read through int32, so a negative height (top row first) keeps its sign, and a width
        // with its top bit set becomes negative and is refused.
        l.width = static_cast<std::int32_t>(Get32(b, 18));
        l.height = static_cast<std::int32_t>(Get32(b, 22));
        l.bits = static_cast<int>(Get16(b, 28));
        l.compression = Get32(b, 30);
        colorsUsed = Get32(b, 46);
        if (l.compression == 3 || l.compression == 6) {  // BI_BITFIELDS, BI_ALPHABITFIELDS
            const std::size_t masksAt = 54;  // in the larger headers, or right after a 40-byte one
            // After a 40-byte header the masks sit between the header and the palette, so the
            // palette moves by 12 bytes, or by 16 when an alpha mask is present.
            if (infoSize == 40)
                paletteAt += l.compression == 6 ? 16 : 12;
            if (b.size() < masksAt + 12)
                Invalid();
            for (int i = 0; i < 3; ++i)
                l.masks[i] = Get32(b, masksAt + 4 * static_cast<std::size_t>(i));
        }
    } else {
        Invalid();
    }
    // Also refuses −2^31 as a height, since its magnitude does not fit the int Height.
    if (l.width <= 0 || l.height == 0 || l.height < -0x7FFFFFFF)
        Invalid();
    const bool fields = l.compression == 3 || l.compression == 6;
    // Only uncompressed files, and bit-field files of 16 or 32 bits, get past this check.
    if (l.compression != 0 && !(fields && (l.bits == 16 || l.bits == 32)))
        throw EInOutError(Tr("Bitmap", "Compressed bitmap images are not supported"));
    // Without bit fields, 16-bit pixels are 5-5-5 and 32-bit pixels 8-8-8, with red in the highest
    // field.
    if (!fields && l.bits == 16) {
        l.masks[0] = 0x7C00; l.masks[1] = 0x03E0; l.masks[2] = 0x001F;
    } else if (!fields && l.bits == 32) {
        l.masks[0] = 0xFF0000; l.masks[1] = 0xFF00; l.masks[2] = 0xFF;
    }
    if (l.bits == 1 || l.bits == 4 || l.bits == 8) {
        const std::uint32_t most = 1u << l.bits;
        // A count of 0, or more than the depth allows, means the full palette: 256 entries for 8
        // bits.
        const std::uint32_t count = colorsUsed == 0 || colorsUsed > most ? most : colorsUsed;
        if (paletteAt + std::size_t{count} * paletteEntry > b.size())
            Invalid();
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t at = paletteAt + std::size_t{i} * paletteEntry;
            // Palette entries are stored blue, green, red.
            l.palette.push_back(Rgb(b[at + 2], b[at + 1], b[at]));
        }
    } else if (l.bits != 16 && l.bits != 24 && l.bits != 32) {
        Invalid();
    }
    return l;
}

}  // namespace

TBmpImage DecodeBmp(const std::vector<std::uint8_t>& b)
{
    const TLayout l = ReadHeaders(b);
    const std::uint32_t dataAt = Get32(b, 10);
    const std::int64_t rows = l.height < 0 ? -l.height : l.height;
    // Each row is padded to 4 bytes: 3 pixels at 24 bits make 9 bytes, rounded up to 12. The check
    // below divides the bytes left by stride instead of multiplying, so it cannot overflow, and
    // dataAt is compared first so the subtraction cannot wrap.
    const std::int64_t stride = (l.width * l.bits + 31) / 32 * 4;
    // Every row must be there: a short file is refused, not padded.
    if (dataAt > b.size() || rows > static_cast<std::int64_t>(b.size() - dataAt) / stride)
        Invalid();
    TBmpImage image;
    image.Width = static_cast<int>(l.width);
    image.Height = static_cast<int>(rows);
    image.Pixels.resize(static_cast<std::size_t>(l.width * rows));
    for (std::int64_t r = 0; r < rows; ++r) {
        // A positive height stores the bottom row first, so file row 0 goes to picture row rows −
        // 1.
        const std::int64_t y = l.height < 0 ? r : rows - 1 - r;
        const std::uint8_t* src = b.data() + dataAt + r * stride;
        TColor* dst = image.Pixels.data() + y * l.width;
        for (std::int64_t x = 0; x < l.width; ++x) {
            switch (l.bits) {
            case 1: case 4: case 8: {
                const std::int64_t bit = x * l.bits;
                // Pixels are packed from the high bits. At 4 bits, x = 1 is at bit 4 with shift 8
                // − 4 − 4 = 0, the low nibble.
                const unsigned index = (src[bit / 8] >> (8 - l.bits - bit % 8)) & ((1u << l.bits) - 1);
                // An index past a short palette is refused rather than read out of range.
                if (index >= l.palette.size())
                    Invalid();
                dst[x] = l.palette[index];
                break;
            }
            case 24:
                dst[x] = Rgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
                break;
            default: {
                const std::size_t at = static_cast<std::size_t>(src - b.data());
                // 16- and 32-bit pixels are read little-endian and split by the masks.
                const std::uint32_t p = l.bits == 16 ? Get16(b, at + 2 * x) : Get32(b, at + 4 * x);
                dst[x] = Rgb(Channel(p, l.masks[0]), Channel(p, l.masks[1]), Channel(p, l.masks[2]));
            }
            }
        }
    }
    return image;
}

TBmpImage ReadBmpFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw EInOutError(Arg(Tr("Bitmap", "Cannot open file \"%1\""), {path}));
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // bad() tells a real read error apart from simply reaching the end of the file.
    if (in.bad())
        throw EInOutError(Arg(Tr("Bitmap", "Cannot read file \"%1\""), {path}));
    return DecodeBmp(bytes);
}

std::vector<std::uint8_t> EncodeBmp(int width, int height, const TColor* pixels, int bitsPerPixel)
{
    const std::uint32_t bytesPerPixel = bitsPerPixel == 32 ? 4 : 3;
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * bytesPerPixel + 3) / 4 * 4;
    const std::uint64_t dataSize = std::uint64_t{stride} * static_cast<std::uint32_t>(height);
    // The file-size field has 32 bits, so the pixel data plus the 54 bytes of headers must fit in
    // it.
    if (dataSize > std::numeric_limits<std::uint32_t>::max() - 54u)
        throw EInOutError(Tr("Bitmap", "Bitmap image is too large"));
    std::vector<std::uint8_t> b;
    b.reserve(54 + dataSize);
    b.push_back('B');
    b.push_back('M');
    Put32(b, static_cast<std::uint32_t>(54 + dataSize));  // file size
    Put32(b, 0);                                          // two reserved words
    Put32(b, 54);                                         // pixel data offset
    Put32(b, 40);                                         // info header size
    Put32(b, static_cast<std::uint32_t>(width));
    Put32(b, static_cast<std::uint32_t>(height));         // positive: bottom row first
    Put16(b, 1);                                          // planes
    Put16(b, static_cast<std::uint32_t>(bytesPerPixel * 8));
    Put32(b, 0);                                          // BI_RGB
    Put32(b, static_cast<std::uint32_t>(dataSize));
    Put32(b, 3780);                                       // 96 dpi in pixels per metre, x
    Put32(b, 3780);                                       // and y
    Put32(b, 0);                                          // palette colours used
    Put32(b, 0);                                          // important colours
    // Rows go out bottom first, to match the positive height.
    for (int y = height - 1; y >= 0; --y) {
        const TColor* row = pixels + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            // TColor keeps red in the low byte, so blue comes from bits 16 to 23.
            b.push_back(static_cast<std::uint8_t>(row[x] >> 16));  // blue
            b.push_back(static_cast<std::uint8_t>(row[x] >> 8));   // green
            b.push_back(static_cast<std::uint8_t>(row[x]));        // red
            if (bytesPerPixel == 4)
                b.push_back(0);  // unused in BI_RGB
        }
        // Pads each row to the 4-byte stride: width 3 at 24 bits writes 9 bytes and then 3 zeros.
        for (std::uint32_t pad = static_cast<std::uint32_t>(width) * bytesPerPixel; pad < stride; ++pad)
            b.push_back(0);
    }
    return b;
}

void WriteBmpFile(const std::string& path, int width, int height, const TColor* pixels,
                  int bitsPerPixel)
{
    const std::vector<std::uint8_t> bytes = EncodeBmp(width, height, pixels, bitsPerPixel);
    WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
