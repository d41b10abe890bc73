// A small RGBA canvas for drawing the wargame's pictures: fills, shapes,
// lines, the game's own 8 x 16 font, a tiny 3 x 5 font for chit labels, value
// noise for textures, and PNG output.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace content {

struct Colour {
  uint8_t r = 0, g = 0, b = 0, a = 255;
};
constexpr Colour Rgb(int r, int g, int b, int a = 255) {
  return Colour{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                static_cast<uint8_t>(a)};
}
// a + (b - a) * t, channel by channel (alpha too).
Colour Mix(Colour a, Colour b, double t);
// Brighter (f > 1) or darker (f < 1), clamped.
Colour Shade(Colour c, double f);

struct Point {
  double x = 0, y = 0;
};

class Canvas {
 public:
  Canvas(int width, int height, Colour fill = Rgb(0, 0, 0, 0));

  int width() const { return width_; }
  int height() const { return height_; }
  Colour At(int x, int y) const;
  void Set(int x, int y, Colour c);          // replaces, alpha included
  void Blend(int x, int y, Colour c);        // c over what is there
  void BlendCoverage(int x, int y, Colour c, double coverage);

  void Fill(Colour c);
  void FillRect(int x, int y, int w, int h, Colour c);   // blended
  void SetRect(int x, int y, int w, int h, Colour c);    // replaced
  void FrameRect(int x, int y, int w, int h, Colour c, int thickness = 1);
  // Soft-edged (anti-aliased) shapes, blended.
  void FillCircle(double cx, double cy, double r, Colour c);
  void FillEllipse(double cx, double cy, double rx, double ry, Colour c);
  void FillRoundRect(int x, int y, int w, int h, double radius, Colour c);
  void FillPolygon(const std::vector<Point>& poly, Colour c);
  void Line(double x1, double y1, double x2, double y2, double width, Colour c);
  void Polyline(const std::vector<Point>& points, double width, Colour c);
  // A raised or sunken bevel of `size` pixels around a rectangle's edge.
  void Bevel(int x, int y, int w, int h, int size, Colour light, Colour dark);

  // The game's 8 x 16 font, every pixel of a glyph scaled to scale x scale.
  void Text(int x, int y, std::string_view text, Colour c, int scale = 1);
  // Text with a one-pixel shadow down and right.
  void ShadowText(int x, int y, std::string_view text, Colour c, Colour shadow, int scale = 1);
  static int TextWidth(std::string_view text, int scale = 1) { return static_cast<int>(text.size()) * 8 * scale; }
  // The tiny 3 x 5 font (digits, capitals, a few signs), 4 pixels a cell.
  void TinyText(int x, int y, std::string_view text, Colour c);
  static int TinyWidth(std::string_view text) { return text.empty() ? 0 : static_cast<int>(text.size()) * 4 - 1; }

  // Copies `src` onto this canvas at (x, y), blended, each source pixel
  // repeated scale x scale times.
  void Draw(const Canvas& src, int x, int y, int scale = 1);
  // A smaller copy made by averaging boxes of the source.
  Canvas Scaled(int width, int height) const;

  const std::vector<Colour>& pixels() const { return pixels_; }

 private:
  int width_, height_;
  std::vector<Colour> pixels_;
};

// Deterministic noise in 0..1 for textures: a hash of the integer cell, and
// smooth value noise over a grid of `cell` pixels.
double HashNoise(int x, int y, uint32_t seed);
double ValueNoise(double x, double y, double cell, uint32_t seed);
// Several octaves of value noise, 0..1.
double FractalNoise(double x, double y, double cell, uint32_t seed, int octaves = 3);

// Distance from p to the segment a-b.
double SegmentDistance(Point p, Point a, Point b);
double PolylineDistance(Point p, const std::vector<Point>& line);
bool InsidePolygon(Point p, const std::vector<Point>& poly);

// Writes the canvas as a PNG: with an alpha channel, or as plain RGB. An RGB
// picture has pure black transparent in the game, so any pure black pixel is
// written as (1, 1, 1): nothing of ours turns transparent by accident.
// Returns an error text, empty on success.
std::string WritePng(const Canvas& canvas, const std::string& path, bool withAlpha);

}  // namespace content
