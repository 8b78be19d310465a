#pragma once
// Text on bitmaps: FreeType renders a sans-serif face found through fontconfig, anti-aliased
// against what lies beneath, at the font's resolution. Glyphs are rasterised once and cached.
#include <string>
#include <string_view>

#include "platform/Graphics.h"

class TBitmap;

struct TTextExtent {
    int Width = 0;   // sum of the glyph advances, pixels
    int Height = 0;  // ascent + descent of the face at this size, pixels
};

// Finds and opens the regular and bold faces; raises EInOutError naming what is missing. Called at
// start-up so that a machine without the font says so at once instead of showing no text.
void InitFonts();
// Opens the two faces from the given files instead (raises EInOutError when one cannot be opened).
void InitFonts(const std::string& regularFile, const std::string& boldFile);

// Glyph rasterisations so far, all sizes: each glyph of a size is rasterised once, then cached.
std::size_t RasterisedGlyphCount();

TTextExtent TextExtent(std::string_view utf8, const TFont& font);

// Draws utf8 with its top-left corner at (x, y). With a background (opaque output) the text's
// extent is filled with it first; otherwise only the glyphs blend into the bitmap.
void DrawText(TBitmap& bitmap, int x, int y, std::string_view utf8, const TFont& font,
              const TColor* background);
