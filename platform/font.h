// The built-in 8 x 16 font, shared by the text drawing and the text reader.
#pragma once

#include <cstdint>

namespace platform_font {

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;
constexpr int kFirstCode = 32;
constexpr int kLastCode = 127;

struct Glyph {
  uint8_t rows[kGlyphHeight];  // bit 7 is the leftmost pixel
  uint8_t firstRow;            // rows outside [firstRow, endRow) are blank
  uint8_t endRow;
};

// The glyph of code 32..127; nullptr for any other code.
const Glyph* GlyphFor(unsigned code);

}  // namespace platform_font
