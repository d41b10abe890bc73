/*
 * Checks the drawing calls pixel by pixel in the shared framebuffer: clearing, plotting, text and
 * lines. Text is verified by reading it back with ReadTextAt, and clipped text is compared against
 * a snapshot of the same string drawn fully on screen at (300,300). Lines are compared with
 * ReferenceLine, an independent Bresenham walk, over random, hand-picked and whole-int endpoints.
 * Each test clears the screen first, because every test draws into the same buffer.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <random>
#include <vector>

#include "platform.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int kPixels = kScreenWidth * kScreenHeight;

// Row-major index with no bounds check, so callers pass only on-screen coordinates.
uint32_t At(int x, int y) { return Framebuffer()[y * kScreenWidth + x]; }

int CountWhite() {
  int n = 0;
  // Adding the bool counts only pixels exactly equal to white; any other colour is ignored.
  for (int i = 0; i < kPixels; ++i) n += Framebuffer()[i] == kWhite;
  return n;
}

// Copies the pixels so that later draws leave this reference unchanged.
std::vector<uint32_t> Snapshot() { return std::vector<uint32_t>(Framebuffer(), Framebuffer() + kPixels); }

// Plain Bresenham from the first point to the second, one step at a time,
// halves rounded back towards the start, plotted only where on the screen.
std::vector<uint32_t> ReferenceLine(int x1, int y1, int x2, int y2) {
  std::vector<uint32_t> pixels(kPixels, 0);
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  const int sx = x2 < x1 ? -1 : 1, sy = y2 < y1 ? -1 : 1;
  // Whichever axis moves more is walked one pixel per step; the other drifts. For (3,7) to (9,8):
  // dx=6, dy=1, length=6, drift=1, error starts at -4, and seven pixels are plotted.
  const bool steep = dy > dx;
  const int length = steep ? dy : dx, drift = steep ? dx : dy;
  int x = x1, y = y1, error = 2 * drift - length;
  for (int i = 0; i <= length; ++i) {
    // Off-screen pixels are skipped but the walk goes on, so a clipped line lands exactly where
    // the whole line would.
    if (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight) pixels[y * kScreenWidth + x] = kWhite;
    // An error of exactly 0 does not step the minor axis, which rounds halves back towards the
    // start. In the trace above, y moves to 8 after (6,7), when error has reached 2.
    if (error > 0) {
      (steep ? x : y) += steep ? sx : sy;
      error -= 2 * length;
    }
    error += 2 * drift;
    (steep ? y : x) += steep ? sy : sx;
  }
  return pixels;
}

TEST(Render, ClearAndPlot) {
  // The 0x55 fill makes the test fail unless ClearScreen really writes zeros.
  std::memset(Framebuffer(), 0x55, kPixels * 4);
  ClearScreen();
  EXPECT_EQ(CountWhite(), 0);
  EXPECT_EQ(Framebuffer()[0], 0u);
  EXPECT_EQ(Framebuffer()[kPixels - 1], 0u);
  const int inside[][2] = {{0, 0}, {799, 0}, {0, 599}, {799, 599}, {400, 300}};
  // Each of these, including the int extremes, must leave the screen untouched.
  const int outside[][2] = {{-1, 0}, {800, 0}, {0, -1}, {0, 600}, {INT_MIN, INT_MIN}, {INT_MAX, 5}, {5, INT_MAX}};
  for (const auto& p : outside) PlotPoint(p[0], p[1]);
  EXPECT_EQ(CountWhite(), 0);
  for (const auto& p : inside) {
    PlotPoint(p[0], p[1]);
    EXPECT_EQ(At(p[0], p[1]), kWhite);
  }
  EXPECT_EQ(CountWhite(), 5);
}

TEST(Render, EveryGlyphReadsBackAndStaysInItsCell) {
  std::string all;
  for (int c = 32; c <= 127; ++c) all.push_back(static_cast<char>(c));
  ClearScreen();
  DrawScreenString(all.substr(0, 90), 3, 7);
  DrawScreenString(Widen(all.substr(90)), 3, 40);
  EXPECT_EQ(ReadTextAt(Framebuffer(), 3, 7, 90), all.substr(0, 90));
  EXPECT_EQ(ReadTextAt(Framebuffer(), 3, 40, 6), all.substr(90));
  // (The read-back also shows no two glyphs are alike.) Nothing leaks out of the cells.
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      // Cells are 8 pixels wide and 16 tall, so the first line covers x 3..722 and y 7..22.
      const bool inLine1 = x >= 3 && x < 3 + 90 * 8 && y >= 7 && y < 23;
      const bool inLine2 = x >= 3 && x < 3 + 6 * 8 && y >= 40 && y < 56;
      if (!inLine1 && !inLine2) {
        ASSERT_EQ(At(x, y), 0u) << x << "," << y;
      }
    }
  }
  // Text over a picture leaves the pixels between its strokes alone.
  std::fill(Framebuffer(), Framebuffer() + kPixels, 0x204060u);
  DrawScreenString("Hi", 100, 100);
  EXPECT_EQ(ReadTextAt(Framebuffer(), 100, 100, 2), "Hi");
  EXPECT_EQ(At(100, 100), 0x204060u);
  // A cell without white reads blank; white that is no glyph reads '?'.
  EXPECT_EQ(ReadTextAt(Framebuffer(), 0, 0, 1), " ");
  PlotPoint(2, 2);
  // (2,2) falls in the first cell, which now holds white matching no glyph; the second cell stays
  // blank.
  EXPECT_EQ(ReadTextAt(Framebuffer(), 0, 0, 2), "? ");
}

TEST(Render, CodesWithoutGlyphsAdvanceOneCell) {
  ClearScreen();
  // Ł, é and 0x1F have no glyph: each leaves its cell blank but still advances 8 pixels.
  DrawScreenString(u"A\u0141B\u00E9\u001FC", 0, 0);
  EXPECT_EQ(ReadTextAt(Framebuffer(), 0, 0, 6), "A B  C");
  // The bytes 0xC8 and 0x01 each take one blank cell.
  DrawScreenString(std::string_view("D\xC8\x01" "E"), 0, 20);
  EXPECT_EQ(ReadTextAt(Framebuffer(), 0, 20, 4), "D  E");
}

TEST(Render, TextClipsAtEveryEdge) {
  const std::string text = "Wg|@#0q";
  ClearScreen();
  DrawScreenString(text, 300, 300);
  const std::vector<uint32_t> whole = Snapshot();
  const int places[][2] = {{-4, 5}, {-30, 5}, {790, 5}, {797, 5}, {5, -7}, {5, -15}, {5, 590}, {5, 599}, {-3, -3}, {795, 597}};
  for (const auto& p : places) {
    ClearScreen();
    DrawScreenString(text, p[0], p[1]);
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        // Maps each pixel back to its place in the draw at (300,300); a pixel mapping off screen
        // must stay black.
        const int wx = x - p[0] + 300, wy = y - p[1] + 300;
        const bool covered = wx >= 0 && wx < kScreenWidth && wy >= 0 && wy < kScreenHeight;
        ASSERT_EQ(At(x, y), covered ? whole[wy * kScreenWidth + wx] : 0u) << p[0] << "," << p[1] << " at " << x << "," << y;
      }
    }
  }
  // Far away, nothing is drawn and nothing is walked.
  ClearScreen();
  // At 8 pixels per character this text is 800000 pixels wide, so no placement here may draw any
  // of it.
  const std::string longText(100000, 'M');
  const int faraway[][2] = {{INT_MIN, 0}, {INT_MAX, 0}, {0, INT_MIN}, {0, INT_MAX}, {800, 0}, {-800000, 0}, {0, 600}, {0, -16}};
  for (const auto& p : faraway) DrawScreenString(longText, p[0], p[1]);
  EXPECT_EQ(CountWhite(), 0);
  // A long text starting far left shows its tail.
  DrawScreenString("0123456789", -8 * 5, 50);
  EXPECT_EQ(ReadTextAt(Framebuffer(), 0, 50, 6), "56789 ");
}

TEST(Render, LinesMatchPlainBresenhamWhereverTheyAre) {
  std::mt19937 rng(7);
  // The ranges reach well past every edge, so many lines are partly or wholly clipped.
  std::uniform_int_distribution<int> xs(-500, 1300), ys(-500, 1100);
  for (int n = 0; n < 400; ++n) {
    const int x1 = xs(rng), y1 = ys(rng), x2 = xs(rng), y2 = ys(rng);
    ClearScreen();
    DrawScreenLine(x1, y1, x2, y2, 1);
    ASSERT_TRUE(std::memcmp(Framebuffer(), ReferenceLine(x1, y1, x2, y2).data(), kPixels * 4) == 0)
        << x1 << "," << y1 << " to " << x2 << "," << y2;
  }
  const int lines[][4] = {
      {10, 10, 10, 10},   {0, 0, 799, 0},     {799, 0, 799, 599}, {799, 599, 0, 599}, {0, 599, 0, 0},
      {0, 0, 799, 599},   {799, 0, 0, 599},   {-1, -1, 800, 600}, {3, 7, 9, 8},       {9, 8, 3, 7},
      {5, 5, 6, 200},     {400, -1, 401, 0},  {-40, 300, 840, 301}, {13, 13, 113, 63}, {100, 100, 50, 400},
  };
  for (const auto& l : lines) {
    ClearScreen();
    DrawScreenLine(l[0], l[1], l[2], l[3], 0);
    ASSERT_TRUE(std::memcmp(Framebuffer(), ReferenceLine(l[0], l[1], l[2], l[3]).data(), kPixels * 4) == 0)
        << l[0] << "," << l[1] << " to " << l[2] << "," << l[3];
  }
  ClearScreen();
  DrawScreenLine(3, 7, 9, 8, 0);
  EXPECT_EQ(At(3, 7), kWhite);
  EXPECT_EQ(At(9, 8), kWhite);
  // Seven pixels, as in the trace in ReferenceLine.
  EXPECT_EQ(CountWhite(), 7);
}

TEST(Render, LinesFarOutsideClipCheaply) {
  ClearScreen();
  // The full span does not fit in an int, yet the result must be exactly one complete row.
  DrawScreenLine(INT_MIN, 300, INT_MAX, 300, 1);
  for (int x = 0; x < kScreenWidth; ++x) ASSERT_EQ(At(x, 300), kWhite);
  EXPECT_EQ(CountWhite(), kScreenWidth);

  ClearScreen();
  DrawScreenLine(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1);
  // A slope of 1 through the origin lights (k,k) in every row.
  for (int k = 0; k < kScreenHeight; ++k) ASSERT_EQ(At(k, k), kWhite);
  EXPECT_EQ(CountWhite(), kScreenHeight);

  // Steep across all of int: one pixel in every row.
  ClearScreen();
  DrawScreenLine(0, INT_MIN, 1, INT_MAX, 1);
  for (int y = 0; y < kScreenHeight; ++y) {
    ASSERT_EQ((At(0, y) == kWhite) + (At(1, y) == kWhite), 1) << y;
  }
  EXPECT_EQ(CountWhite(), kScreenHeight);

  // Lines that pass the screen by draw nothing.
  ClearScreen();
  // The first case lies on x+y=-5, so every point it passes has a negative coordinate.
  const int misses[][4] = {
      {-10, 5, 5, -10},           {-10, -10, -5, -100},           {INT_MIN, -1, INT_MAX, -1},
      {INT_MIN, 600, INT_MAX, 600}, {-1, INT_MIN, -1, INT_MAX},   {800, INT_MIN, 800, INT_MAX},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {INT_MIN, 599 + 2, 0, 600}, {799 + 20, 0, 800, INT_MAX},
  };
  for (const auto& l : misses) DrawScreenLine(l[0], l[1], l[2], l[3], 1);
  EXPECT_EQ(CountWhite(), 0);
}

}  // namespace
