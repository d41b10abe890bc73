// The software renderer: one 800 x 600 framebuffer of 0x00RRGGBB pixels and
// the drawing of text, lines and points into it.
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "font.h"
#include "platform.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFu;
uint32_t framebuffer[kScreenWidth * kScreenHeight];

// Draws one glyph with its cell's top-left at (cellX, cellY); the cell is
// known to overlap the screen.
void DrawGlyph(const platform_font::Glyph& glyph, int cellX, int cellY) {
  int rowBegin = glyph.firstRow;
  int rowEnd = glyph.endRow;
  if (cellY + rowBegin < 0) rowBegin = -cellY;
  if (cellY + rowEnd > kScreenHeight) rowEnd = kScreenHeight - cellY;
  // Columns that fall off the screen are masked away once per glyph.
  unsigned columnMask = 0xFFu;
  if (cellX < 0) columnMask &= 0xFFu >> -cellX;
  if (cellX + platform_font::kGlyphWidth > kScreenWidth) {
    columnMask &= (0xFFu << (cellX + platform_font::kGlyphWidth - kScreenWidth)) & 0xFFu;
  }
  for (int row = rowBegin; row < rowEnd; ++row) {
    unsigned bits = glyph.rows[row] & columnMask;
    const int base = (cellY + row) * kScreenWidth + cellX;
    while (bits != 0) {
      const int col = __builtin_clz(bits) - 24;  // leftmost lit pixel
      framebuffer[base + col] = kWhite;
      bits &= ~(0x80u >> col);
    }
  }
}

template <typename Char>
void DrawText(std::basic_string_view<Char> text, int x, int y) {
  using platform_font::kGlyphHeight;
  using platform_font::kGlyphWidth;
  if (y <= -kGlyphHeight || y >= kScreenHeight) return;
  // Cells left of the screen are skipped without walking them one by one.
  size_t first = 0;
  if (x <= -kGlyphWidth) first = static_cast<size_t>((-static_cast<int64_t>(x)) / kGlyphWidth);
  for (size_t i = first; i < text.size(); ++i) {
    const int64_t cellX = static_cast<int64_t>(x) + static_cast<int64_t>(i) * kGlyphWidth;
    if (cellX >= kScreenWidth) break;
    if (cellX <= -kGlyphWidth) continue;
    const auto code = static_cast<std::make_unsigned_t<Char>>(text[i]);
    if (const platform_font::Glyph* glyph = platform_font::GlyphFor(code)) {
      DrawGlyph(*glyph, static_cast<int>(cellX), y);
    }
  }
}

int64_t CeilDiv(__int128 num, __int128 den) {  // den > 0
  __int128 q = num / den;
  if (num % den != 0 && num > 0) ++q;
  return static_cast<int64_t>(q);
}
int64_t FloorDiv(__int128 num, __int128 den) {  // den > 0
  __int128 q = num / den;
  if (num % den != 0 && num < 0) --q;
  return static_cast<int64_t>(q);
}

}  // namespace

uint32_t* Framebuffer() { return framebuffer; }

void ClearScreen() { std::memset(framebuffer, 0, sizeof framebuffer); }

void PlotPoint(int x, int y) {
  if (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight) framebuffer[y * kScreenWidth + x] = kWhite;
}

void DrawScreenString(std::string_view text, int x, int y) { DrawText(text, x, y); }
void DrawScreenString(std::u16string_view text, int x, int y) { DrawText(text, x, y); }

// Bresenham from (x1, y1) to (x2, y2): along the major axis the line takes
// steps i = 0..L; the minor offset at step i is m(i) = ceil((2iD - L) / 2L),
// the nearest whole offset with halves rounded back towards the start. The
// steps that land on the screen form one run, found by solving for i, so a
// line far outside costs no more than a short one.
void DrawScreenLine(int x1, int y1, int x2, int y2, int /*colourFlag: every line is white*/) {
  const int64_t dx = static_cast<int64_t>(x2) - x1;
  const int64_t dy = static_cast<int64_t>(y2) - y1;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const int64_t majorStart = xMajor ? x1 : y1, minorStart = xMajor ? y1 : x1;
  const int64_t majorDelta = xMajor ? dx : dy, minorDelta = xMajor ? dy : dx;
  const int majorStep = majorDelta < 0 ? -1 : 1, minorStep = minorDelta < 0 ? -1 : 1;
  const int64_t length = std::llabs(majorDelta), drift = std::llabs(minorDelta);
  const int64_t majorLimit = (xMajor ? kScreenWidth : kScreenHeight) - 1;
  const int64_t minorLimit = (xMajor ? kScreenHeight : kScreenWidth) - 1;

  // Steps whose major coordinate is on the screen.
  int64_t lo = majorStep > 0 ? -majorStart : majorStart - majorLimit;
  int64_t hi = majorStep > 0 ? majorLimit - majorStart : majorStart;
  if (lo < 0) lo = 0;
  if (hi > length) hi = length;
  // Minor offsets on the screen, then the steps that reach them.
  int64_t mLo = minorStep > 0 ? -minorStart : minorStart - minorLimit;
  int64_t mHi = minorStep > 0 ? minorLimit - minorStart : minorStart;
  if (mLo < 0) mLo = 0;
  if (mHi > drift) mHi = drift;
  if (lo > hi || mLo > mHi) return;
  if (drift > 0) {
    const __int128 twoL = static_cast<__int128>(2) * length;
    if (mLo > 0) {
      const int64_t first = CeilDiv(twoL * mLo - length + 1, 2 * static_cast<__int128>(drift));
      if (first > lo) lo = first;
    }
    if (mHi < drift) {
      const int64_t last = FloorDiv(twoL * (mHi + 1) - length, 2 * static_cast<__int128>(drift));
      if (last < hi) hi = last;
    }
    if (lo > hi) return;
  }

  // Walk the visible run: m(lo) and its remainder, then plain Bresenham.
  int64_t offset = 0, remainder = 0;
  if (length > 0) {
    const __int128 numerator = static_cast<__int128>(2) * lo * drift + length - 1;
    offset = static_cast<int64_t>(numerator / (2 * length));
    remainder = static_cast<int64_t>(numerator - static_cast<__int128>(offset) * 2 * length);
  }
  const int64_t major = majorStart + majorStep * lo;
  const int64_t minor = minorStart + minorStep * offset;
  const int64_t strideMajor = xMajor ? majorStep : majorStep * kScreenWidth;
  const int64_t strideMinor = xMajor ? minorStep * kScreenWidth : minorStep;
  int64_t index = xMajor ? minor * kScreenWidth + major : major * kScreenWidth + minor;
  for (int64_t i = lo; i <= hi; ++i) {
    framebuffer[index] = kWhite;
    index += strideMajor;
    remainder += 2 * drift;
    if (remainder >= 2 * length) {
      remainder -= 2 * length;
      index += strideMinor;
    }
  }
}
