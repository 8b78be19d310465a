/*
 * Turns UTF-8 strings into pixels with FreeType, using a regular and a bold face found through
 * fontconfig. One engine, made by InitFonts or on first use, owns the FreeType library and both
 * faces. It caches each rendered glyph, and each size's ascent and descent, under a key built from
 * pixel size and boldness. TextExtent and DrawText decode code points with NextCodePoint and read
 * glyphs from that cache. DrawText blends each glyph's coverage into the bitmap one channel at a
 * time, after an optional opaque background fill.
 */
#include "platform/Text.h"

#include "platform/Bitmap.h"
#include "platform/Errors.h"
#include "platform/Translate.h"
#include "platform/Utf8.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

struct TGlyph {
    int Left = 0, Top = 0;  // bitmap origin relative to the pen on the baseline; Top is upwards
    int Width = 0, Rows = 0;
    int Advance = 0;        // pixels
    // Width x Rows bytes of 0..255 coverage, row after row with no padding; empty when the glyph
    // failed to load or has no ink.
    std::vector<std::uint8_t> Coverage;
};

struct TSizeMetrics {
    int Ascent = 0, Descent = 0;
};

class TFontEngine {
public:
    TFontEngine(const std::string& regular, const std::string& bold)
    {
        if (FT_Init_FreeType(&Library) != 0)
            throw EInOutError(Tr("Fonts", "The font renderer could not be started."));
        try {
            Faces[0] = Open(regular);
            Faces[1] = Open(bold);
        } catch (...) {
            Release();
            throw;
        }
    }
    ~TFontEngine() { Release(); }
    TFontEngine(const TFontEngine&) = delete;
    TFontEngine& operator=(const TFontEngine&) = delete;

    const TGlyph& Glyph(const TFont& font, char32_t c)
    {
        // Code points fit in 21 bits, so the size-and-bold key goes above them: 12 px regular
        // gives Key 768 << 1 = 1536, then 1536 << 21 | c.
        const std::uint64_t key = Key(font) << 21 | c;
        if (auto found = Glyphs.find(key); found != Glyphs.end())
            return found->second;
        FT_Face face = Select(font);
        TGlyph glyph;
        // Counted even when loading fails; a failed glyph is cached empty with a zero advance, so
        // it is never tried again.
        ++Rasterised;
        if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
            const FT_GlyphSlot slot = face->glyph;
            glyph.Left = slot->bitmap_left;
            glyph.Top = slot->bitmap_top;
            glyph.Width = static_cast<int>(slot->bitmap.width);
            glyph.Rows = static_cast<int>(slot->bitmap.rows);
            // The advance is in 1/64 pixel, and adding 32 before the shift rounds to nearest:
            // (1000 + 32) >> 6 gives 16.
            glyph.Advance = static_cast<int>((slot->advance.x + 32) >> 6);
            glyph.Coverage.resize(static_cast<std::size_t>(glyph.Width) * static_cast<std::size_t>(glyph.Rows));
            for (int row = 0; row < glyph.Rows; ++row)
                std::copy_n(slot->bitmap.buffer + static_cast<std::ptrdiff_t>(row) * slot->bitmap.pitch, glyph.Width,
                            glyph.Coverage.begin() + static_cast<std::ptrdiff_t>(row) * glyph.Width);
        }
        // The returned reference stays valid after later inserts, because unordered_map never
        // moves its elements when it rehashes.
        return Glyphs.emplace(key, std::move(glyph)).first->second;
    }

    std::size_t RasterisedCount() const { return Rasterised; }

    TSizeMetrics Metrics(const TFont& font)
    {
        const std::uint64_t key = Key(font);
        if (auto found = Sizes.find(key); found != Sizes.end())
            return found->second;
        FT_Face face = Select(font);
        // Ascent and descent in 1/64 pixel, rounded up; FreeType's descender is negative, hence
        // the minus.
        const TSizeMetrics metrics{static_cast<int>((face->size->metrics.ascender + 63) >> 6),
                                   static_cast<int>((-face->size->metrics.descender + 63) >> 6)};
        return Sizes.emplace(key, metrics).first->second;
    }

private:
    void Release()
    {
        for (FT_Face face : Faces)
            if (face)
                FT_Done_Face(face);
        FT_Done_FreeType(Library);
    }

    FT_Face Open(const std::string& file)
    {
        FT_Face face = nullptr;
        // An empty name means fontconfig found nothing; it is reported as such and never passed to
        // FreeType.
        if (file.empty() || FT_New_Face(Library, file.c_str(), 0, &face) != 0)
            throw EInOutError(Arg(Tr("Fonts", "The font file %1 cannot be opened: install the DejaVu fonts (fonts-dejavu-core)."),
                                  {file.empty() ? Tr("Fonts", "(none found)") : file}));
        return face;
    }

    // Size in 1/64 pixel and the face, in one number.
    static std::uint64_t Key(const TFont& font)
    {
        // A size of at most 2^20 needs 21 bits, plus one for bold, so the key fits in 22 bits and
        // Glyph's shift by 21 stays within 64.
        return static_cast<std::uint64_t>(PixelSize64(font)) << 1 | (font.Bold ? 1u : 0u);
    }

    static std::uint32_t PixelSize64(const TFont& font)
    {
        // A negative size is a pixel height, as the platform's fonts have it.
        const double pixels = font.Size < 0 ? -double(font.Size)
                                            : double(font.Size) * std::max(font.PixelsPerInch, 1) / 72.0;
        // Clamped to 1 px .. 16384 px.
        return static_cast<std::uint32_t>(std::clamp(std::lround(pixels * 64), 64L, 1L << 20));
    }

    FT_Face Select(const TFont& font)
    {
        FT_Face face = Faces[font.Bold ? 1 : 0];
        const std::uint32_t size = PixelSize64(font);
        // FreeType keeps one active size per face, so the size is set only when it differs from
        // the last one; every cache miss passes through here before face->glyph or face->size is
        // read.
        if (size != CurrentSize[font.Bold ? 1 : 0]) {
            // At 72 dpi the 26.6 value is the pixel size itself.
            FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(size), 72, 72);
            CurrentSize[font.Bold ? 1 : 0] = size;
        }
        return face;
    }

    FT_Library Library = nullptr;
    FT_Face Faces[2] = {nullptr, nullptr};
    std::uint32_t CurrentSize[2] = {0, 0};
    std::unordered_map<std::uint64_t, TGlyph> Glyphs;
    std::size_t Rasterised = 0;  // glyphs handed to FreeType so far
    std::unordered_map<std::uint64_t, TSizeMetrics> Sizes;
};

// Null until InitFonts succeeds.
std::unique_ptr<TFontEngine> Engine;

std::string FindFont(const char* pattern)
{
    // A configuration of our own, destroyed after the look-up: fontconfig's global one is never freed.
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    std::string file;
    if (config && query) {
        // The usual fontconfig sequence: configured substitutions, then defaults, then the best
        // match.
        FcConfigSubstitute(config, query, FcMatchPattern);
        FcDefaultSubstitute(query);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, query, &result);
        FcChar8* path = nullptr;
        // The path belongs to match, so it is copied before match is destroyed.
        if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        if (match)
            FcPatternDestroy(match);
    }
    if (query)
        FcPatternDestroy(query);
    if (config)
        FcConfigDestroy(config);
    return file;
}

TFontEngine& Fonts()
{
    // Started on first use, so a missing font raises EInOutError from InitFonts at the first text
    // call.
    if (!Engine)
        InitFonts();
    return *Engine;
}

std::uint8_t Blend(std::uint32_t under, std::uint32_t over, std::uint32_t alpha)
{
    // A rounded blend of one 8-bit channel: alpha 255 gives over, 0 gives under, and black over
    // white at 128 gives 127.
    return static_cast<std::uint8_t>((under * (255 - alpha) + over * alpha + 127) / 255);
}

} // namespace

void InitFonts()
{
    InitFonts(FindFont("DejaVu Sans,sans-serif"), FindFont("DejaVu Sans,sans-serif:bold"));
}

void InitFonts(const std::string& regularFile, const std::string& boldFile)
{
    auto engine = std::make_unique<TFontEngine>(regularFile, boldFile);  // throws: the old engine stays
    Engine = std::move(engine);
}

std::size_t RasterisedGlyphCount()
{
    return Fonts().RasterisedCount();
}

TTextExtent TextExtent(std::string_view utf8, const TFont& font)
{
    TFontEngine& fonts = Fonts();
    const TSizeMetrics metrics = fonts.Metrics(font);
    // The height is the face's line height, not the ink of these characters, so it is the same for
    // any text in this font.
    TTextExtent extent{0, metrics.Ascent + metrics.Descent};
    for (std::size_t i = 0; i < utf8.size();)
        extent.Width += fonts.Glyph(font, NextCodePoint(utf8, i)).Advance;
    return extent;
}

void DrawText(TBitmap& bitmap, int x, int y, std::string_view utf8, const TFont& font, const TColor* background)
{
    TFontEngine& fonts = Fonts();
    if (background) {
        const TTextExtent extent = TextExtent(utf8, font);
        const TColor fill = ColorToRGB(*background);
        const long long left = std::max(x, 0);
        // Computed in long long, so x + Width cannot overflow int.
        const long long right = std::min<long long>(static_cast<long long>(x) + extent.Width, bitmap.Width());
        const long long bottom = std::min<long long>(static_cast<long long>(y) + extent.Height, bitmap.Height());
        // The left < right test skips every row when the extent lies wholly off to the side.
        for (long long row = std::max(y, 0); row < bottom && left < right; ++row)
            std::fill(bitmap.Row(static_cast<int>(row)) + left, bitmap.Row(static_cast<int>(row)) + right, fill);
    }
    const TColor color = ColorToRGB(font.Color);
    // y is the top of the line; glyphs hang from the baseline, one ascent below it.
    const long long baseline = static_cast<long long>(y) + fonts.Metrics(font).Ascent;
    long long penX = x;
    for (std::size_t i = 0; i < utf8.size();) {
        const TGlyph& glyph = fonts.Glyph(font, NextCodePoint(utf8, i));
        const long long left = penX + glyph.Left, top = baseline - glyph.Top;
        // The pen moves on before the clip test, so glyphs drawn off the bitmap still push later
        // ones along.
        penX += glyph.Advance;
        if (left >= bitmap.Width() || top >= bitmap.Height() || left + glyph.Width <= 0 || top + glyph.Rows <= 0)
            continue;
        for (int row = 0; row < glyph.Rows; ++row) {
            const long long py = top + row;
            if (py < 0 || py >= bitmap.Height())
                continue;
            TColor* pixels = bitmap.Row(static_cast<int>(py));
            const std::uint8_t* coverage = glyph.Coverage.data() + static_cast<std::ptrdiff_t>(row) * glyph.Width;
            for (int col = 0; col < glyph.Width; ++col) {
                const long long px = left + col;
                const std::uint32_t alpha = coverage[col];
                if (alpha == 0 || px < 0 || px >= bitmap.Width())
                    continue;
                TColor& p = pixels[px];
                // Channels are blended at bits 0-7, 8-15 and 16-23; the pixel's top byte ends up
                // zero.
                p = Blend(p & 0xFF, color & 0xFF, alpha) | Blend(p >> 8 & 0xFF, color >> 8 & 0xFF, alpha) << 8 |
                    Blend(p >> 16 & 0xFF, color >> 16 & 0xFF, alpha) << 16;
            }
        }
    }
}
