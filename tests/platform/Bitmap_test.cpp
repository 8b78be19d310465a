#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/BmpFile.h"
#include "platform/Errors.h"

namespace {

constexpr TColor kRed = 0x0000FF;
constexpr TColor kTeal = 0x808000;
constexpr TColor kOdd = 0x123456;  // every byte different

std::filesystem::path TempPath(const char* name)
{
    // Of this process and test: tests running side by side never share a file.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::temp_directory_path() /
           ("velkora-" + std::to_string(::getpid()) + "-" + test->name() + "-" + name);
}

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

// A bitmap file of 8-bit palette pixels or 16-bit 5-6-5 fields, built by hand.
std::vector<std::uint8_t> HandMade(int bits, bool topDown, const std::vector<std::uint8_t>& rows)
{
    std::vector<std::uint8_t> b = {'B', 'M'};
    const auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
    };
    const auto put16 = [&](std::uint32_t v) { b.push_back(std::uint8_t(v)); b.push_back(std::uint8_t(v >> 8)); };
    const std::uint32_t extra = bits == 8 ? 2 * 4 : 3 * 4;  // two palette entries, or three masks
    put32(54 + extra + std::uint32_t(rows.size()));
    put32(0);
    put32(54 + extra);
    put32(40);
    put32(2);                                          // width
    put32(topDown ? std::uint32_t(-2) : 2);            // height
    put16(1);
    put16(std::uint32_t(bits));
    put32(bits == 8 ? 0 : 3);                          // BI_RGB or BI_BITFIELDS
    for (int i = 0; i < 5; ++i) put32(i == 3 && bits == 8 ? 2 : 0);  // size, dpi, 2 colours used
    if (bits == 8) {
        for (int v : {0x00, 0x00, 0xFF, 0x00, 0x80, 0x80, 0x00, 0x00}) b.push_back(std::uint8_t(v));  // red, teal
    } else {
        put32(0xF800); put32(0x07E0); put32(0x001F);
    }
    b.insert(b.end(), rows.begin(), rows.end());
    return b;
}

}  // namespace

TEST(Bitmap, ResizeKeepsSharedPixelsAndWhitensNewOnes)
{
    TBitmap bmp(3, 2);
    bmp.SetPixel(2, 1, kRed);
    bmp.SetSize(5, 4);
    EXPECT_EQ(bmp.Pixel(2, 1), kRed);
    EXPECT_EQ(bmp.Pixel(4, 3), clWhite);
    bmp.SetWidth(2);
    EXPECT_EQ(bmp.Width(), 2);
    EXPECT_EQ(bmp.Pixel(2, 1), clInvalid);
    bmp.SetSize(-5, 3);
    EXPECT_EQ(bmp.Width(), 0);
}

TEST(Bitmap, SavedFileHasTheStandardLayoutAndReadsBack)
{
    for (TPixelFormat format : {pf24bit, pf32bit}) {
        SCOPED_TRACE(int(format));
        TBitmap bmp(3, 2);  // 3 pixels: 24-bit rows need padding
        bmp.PixelFormat = format;
        bmp.SetPixel(0, 0, kRed);   // top-left
        bmp.SetPixel(2, 1, kOdd);   // bottom-right
        const auto path = TempPath("layout.bmp");
        bmp.SaveToFile(path.string());
        const auto b = FileBytes(path);
        const int bpp = format == pf32bit ? 4 : 3;
        const std::size_t stride = 12;  // 3 x 4 bytes, or 3 x 3 padded to 12
        ASSERT_EQ(b.size(), 54 + 2 * stride);
        EXPECT_EQ(b[0], 'B');
        EXPECT_EQ(Le32(b, 2), b.size());
        EXPECT_EQ(Le32(b, 10), 54u);
        EXPECT_EQ(Le32(b, 18), 3u);
        EXPECT_EQ(Le32(b, 22), 2u);  // bottom row first
        EXPECT_EQ(b[28], 8 * bpp);
        // Bottom row first, bytes blue, green, red.
        EXPECT_EQ(b[54 + 2 * bpp + 0], 0x12);
        EXPECT_EQ(b[54 + 2 * bpp + 1], 0x34);
        EXPECT_EQ(b[54 + 2 * bpp + 2], 0x56);
        EXPECT_EQ(b[54 + stride + 2], 0xFF);  // red of the top-left pixel
        EXPECT_EQ(b[54 + stride + 0], 0x00);

        TBitmap back;
        back.LoadFromFile(path.string());
        EXPECT_EQ(back.Width(), 3);
        EXPECT_EQ(back.Pixel(0, 0), kRed);
        EXPECT_EQ(back.Pixel(2, 1), kOdd);
        EXPECT_EQ(back.Pixel(1, 1), clWhite);
        std::filesystem::remove(path);
    }
}

TEST(Bitmap, ReadsPaletteAndBitFieldPictures)
{
    // 8 bits, top row first: (red, teal) over (teal, red); rows padded to 4 bytes.
    const TBmpImage pal = DecodeBmp(HandMade(8, true, {0, 1, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(pal.Pixels, (std::vector<TColor>{kRed, kTeal, kTeal, kRed}));
    // 16-bit 5-6-5, bottom row first: the first stored row is the bottom one.
    const TBmpImage f = DecodeBmp(HandMade(16, false, {0x00, 0xF8, 0x1F, 0x00, 0xE0, 0x07, 0x00, 0x00}));
    EXPECT_EQ(f.Pixels, (std::vector<TColor>{0x00FF00, 0x000000, 0x0000FF, 0xFF0000}));
}

TEST(Bitmap, BadFilesChangeNothing)
{
    TBitmap bmp(2, 2);
    bmp.SetPixel(1, 1, kRed);
    auto good = HandMade(8, true, {0, 1, 0, 0, 1, 0, 0, 0});
    auto huge = good;  // 32-bit, 2^31 - 1 pixels each way: rows times stride overflows 64 bits
    for (std::size_t at : {18u, 22u}) {
        huge[at] = huge[at + 1] = huge[at + 2] = 0xFF;
        huge[at + 3] = 0x7F;
    }
    huge[28] = 32;
    const struct { const char* name; std::vector<std::uint8_t> bytes; } cases[] = {
        {"truncated rows", {good.begin(), good.end() - 1}},
        {"not a bitmap", {'P', 'K', 3, 4}},
        {"palette index past the palette", HandMade(8, true, {0, 7, 0, 0, 1, 0, 0, 0})},
        {"empty", {}},
        {"dimensions past the file", huge},
    };
    const auto path = TempPath("bad.bmp");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(c.bytes.data()),
                                                    std::streamsize(c.bytes.size()));
        EXPECT_THROW(bmp.LoadFromFile(path.string()), EInOutError);
        EXPECT_EQ(bmp.Width(), 2);
        EXPECT_EQ(bmp.Pixel(1, 1), kRed);
    }
    std::filesystem::remove(path);
    EXPECT_THROW(bmp.LoadFromFile("/nonexistent/velkora.bmp"), EInOutError);
    EXPECT_THROW(bmp.SaveToFile("/nonexistent/velkora.bmp"), EInOutError);
}
