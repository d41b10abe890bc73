/*
 * Provides a straight-alpha RGBA canvas with shape drawing, noise and PNG writing built on it.
 * Pixels are stored row by row in one vector. At returns transparent black outside the canvas, and
 * writes outside it are dropped, so shapes may run over the edges. Soft shapes turn each pixel's
 * distance to the edge, or nine samples for polygons, into a coverage from 0 to 1 and pass it to
 * BlendCoverage. Noise hashes integer cells with a seed, so the same arguments give the same
 * texture on every run.
 */
#include "canvas.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "font.h"

namespace content {
namespace {

uint8_t Clamp8(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// 3 x 5 glyphs: five rows of three bits, bit 2 the leftmost pixel.
struct TinyGlyph {
  char code;
  uint8_t rows[5];
};
// Looked up by a linear scan in TinyFor; a character missing from the table is skipped by
// TinyText.
constexpr TinyGlyph kTiny[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 3, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}},
    {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}},
    {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}}, {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}},
    {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}},
    {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}}, {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}},
    {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}}, {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}},
    {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}}, {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}},
    {'-', {0, 0, 7, 0, 0}}, {'.', {0, 0, 0, 0, 2}}, {'/', {1, 1, 2, 4, 4}}, {'+', {0, 2, 7, 2, 0}},
    {' ', {0, 0, 0, 0, 0}},
};

// Lower-case letters are folded to capitals; any other missing character gives nullptr.
const TinyGlyph* TinyFor(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (const TinyGlyph& g : kTiny) {
    if (g.code == c) return &g;
  }
  return nullptr;
}

// Mixes cell and seed with unsigned multiplies and xor-shifts, which wrap modulo 2^32. Equal
// arguments always give an equal hash.
uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^ static_cast<uint32_t>(y) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

}  // namespace

// t is not clamped, but every channel is. For example, t = 0.25 between 0 and 200 gives 50.
Colour Mix(Colour a, Colour b, double t) {
  return Colour{Clamp8(a.r + (b.r - a.r) * t), Clamp8(a.g + (b.g - a.g) * t), Clamp8(a.b + (b.b - a.b) * t),
                Clamp8(a.a + (b.a - a.a) * t)};
}

Colour Shade(Colour c, double f) { return Colour{Clamp8(c.r * f), Clamp8(c.g * f), Clamp8(c.b * f), c.a}; }

Canvas::Canvas(int width, int height, Colour fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

// Out-of-range reads give transparent black, so Scaled and Draw may read past an edge without
// effect.
Colour Canvas::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Colour{0, 0, 0, 0};
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Canvas::Set(int x, int y, Colour c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

void Canvas::Blend(int x, int y, Colour c) { BlendCoverage(x, y, c, 1.0); }

// Lays c over the pixel with straight alpha, the source alpha scaled by coverage capped at 1.
// Opaque black at coverage 0.5 over opaque white gives sa = 0.5, da = 1 and oa = 1. Each channel
// is then (0 * 0.5 + 255 * 0.5) / 1 = 127.5, which rounds to 128.
void Canvas::BlendCoverage(int x, int y, Colour c, double coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
  Colour& d = pixels_[static_cast<size_t>(y) * width_ + x];
  const double sa = c.a / 255.0 * std::min(coverage, 1.0);
  const double da = d.a / 255.0;
  const double oa = sa + da * (1 - sa);
  // oa is 0 only when both colours are fully transparent; returning leaves the pixel as it is and
  // avoids dividing by zero.
  if (oa <= 0) return;
  auto channel = [&](uint8_t s, uint8_t dd) { return Clamp8((s * sa + dd * da * (1 - sa)) / oa); };
  d = Colour{channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b), Clamp8(oa * 255)};
}

void Canvas::Fill(Colour c) { std::fill(pixels_.begin(), pixels_.end(), c); }

void Canvas::FillRect(int x, int y, int w, int h, Colour c) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) Blend(xx, yy, c);
}

void Canvas::SetRect(int x, int y, int w, int h, Colour c) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) Set(xx, yy, c);
}

// The top and bottom bands take the full width, and the sides fit between them, so no pixel is
// blended twice. With w = 10, h = 6 and t = 2, the sides cover rows y + 2 and y + 3 only.
void Canvas::FrameRect(int x, int y, int w, int h, Colour c, int t) {
  FillRect(x, y, w, t, c);
  FillRect(x, y + h - t, w, t, c);
  FillRect(x, y + t, t, h - 2 * t, c);
  FillRect(x + w - t, y + t, t, h - 2 * t, c);
}

void Canvas::FillCircle(double cx, double cy, double r, Colour c) { FillEllipse(cx, cy, r, r, c); }

// d is roughly how many pixels the pixel centre lies outside the edge, scaled by the smaller
// radius. A centre on the edge gets coverage 0.5. For r = 10, a centre 10.5 from the middle gives
// d = 0.5 and coverage 0. The box is padded by a pixel so the soft rim fits.
void Canvas::FillEllipse(double cx, double cy, double rx, double ry, Colour c) {
  if (rx <= 0 || ry <= 0) return;
  const int x0 = static_cast<int>(std::floor(cx - rx - 1)), x1 = static_cast<int>(std::ceil(cx + rx + 1));
  const int y0 = static_cast<int>(std::floor(cy - ry - 1)), y1 = static_cast<int>(std::ceil(cy + ry + 1));
  const double rm = std::min(rx, ry);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      const double d = (std::sqrt(dx * dx + dy * dy) - 1.0) * rm;  // approx. pixels outside
      BlendCoverage(x, y, c, std::clamp(0.5 - d, 0.0, 1.0));
    }
  }
}

// q measures how far the pixel centre lies outside the rectangle shrunk by the radius, and d is
// that distance minus the radius. With radius 4, the centre of the top-middle pixel has q = (0,
// 3.5) and d = -0.5, so coverage is 1. The centre of the corner pixel has d ≈ 0.95, so coverage is
// 0.
void Canvas::FillRoundRect(int x, int y, int w, int h, double radius, Colour c) {
  for (int yy = y; yy < y + h; ++yy) {
    for (int xx = x; xx < x + w; ++xx) {
      const double px = xx + 0.5, py = yy + 0.5;
      const double qx = std::max({x + radius - px, px - (x + w - radius), 0.0});
      const double qy = std::max({y + radius - py, py - (y + h - radius), 0.0});
      const double d = std::sqrt(qx * qx + qy * qy) - radius;
      BlendCoverage(xx, yy, c, std::clamp(0.5 - d, 0.0, 1.0));
    }
  }
}

// Fewer than three points draw nothing. Each pixel of the padded bounding box is sampled on a 3 x
// 3 grid with InsidePolygon's even-odd rule, so coverage comes in ninths.
void Canvas::FillPolygon(const std::vector<Point>& poly, Colour c) {
  if (poly.size() < 3) return;
  double minX = poly[0].x, maxX = poly[0].x, minY = poly[0].y, maxY = poly[0].y;
  for (const Point& p : poly) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  for (int y = static_cast<int>(minY) - 1; y <= static_cast<int>(maxY) + 1; ++y) {
    for (int x = static_cast<int>(minX) - 1; x <= static_cast<int>(maxX) + 1; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 3; ++sy)
        for (int sx = 0; sx < 3; ++sx)
          hits += InsidePolygon(Point{x + (sx + 0.5) / 3, y + (sy + 0.5) / 3}, poly) ? 1 : 0;
      BlendCoverage(x, y, c, hits / 9.0);
    }
  }
}

// A pixel centre exactly half the width from the segment gets coverage 0.5. With width 2, a centre
// 0.5 away gets 1 and one 1.5 away gets 0. The ends are round because SegmentDistance measures
// past an end to the endpoint.
void Canvas::Line(double x1, double y1, double x2, double y2, double width, Colour c) {
  const double h = width / 2;
  const int x0 = static_cast<int>(std::floor(std::min(x1, x2) - h - 1));
  const int xe = static_cast<int>(std::ceil(std::max(x1, x2) + h + 1));
  const int y0 = static_cast<int>(std::floor(std::min(y1, y2) - h - 1));
  const int ye = static_cast<int>(std::ceil(std::max(y1, y2) + h + 1));
  for (int y = y0; y <= ye; ++y)
    for (int x = x0; x <= xe; ++x) {
      const double d = SegmentDistance(Point{x + 0.5, y + 0.5}, Point{x1, y1}, Point{x2, y2});
      BlendCoverage(x, y, c, std::clamp(h - d + 0.5, 0.0, 1.0));
    }
}

void Canvas::Polyline(const std::vector<Point>& points, double width, Colour c) {
  if (points.size() < 2) return;
  // One pass over the bounding box so joints are not blended twice.
  const double h = width / 2;
  double minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
  for (const Point& p : points) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  for (int y = static_cast<int>(minY - h - 1); y <= static_cast<int>(maxY + h + 1); ++y)
    for (int x = static_cast<int>(minX - h - 1); x <= static_cast<int>(maxX + h + 1); ++x) {
      // The nearest of all segments, so each pixel is blended once with the best coverage.
      const double d = PolylineDistance(Point{x + 0.5, y + 0.5}, points);
      BlendCoverage(x, y, c, std::clamp(h - d + 0.5, 0.0, 1.0));
    }
}

// Ring i runs inward from the edge. Light takes the top row and left column, and dark takes the
// bottom row and right column. The lengths are chosen so that dark gets only the bottom-right
// corner and no pixel is drawn twice.
void Canvas::Bevel(int x, int y, int w, int h, int size, Colour light, Colour dark) {
  for (int i = 0; i < size; ++i) {
    FillRect(x + i, y + i, w - 2 * i, 1, light);
    FillRect(x + i, y + i + 1, 1, h - 2 * i - 1, light);
    FillRect(x + i + 1, y + h - 1 - i, w - 2 * i - 1, 1, dark);
    FillRect(x + w - 1 - i, y + i + 1, 1, h - 2 * i - 2, dark);
  }
}

// Each character advances 8 * scale pixels by its index, so a character without a glyph leaves a
// blank cell. Bit 0x80 is the glyph's leftmost column.
void Canvas::Text(int x, int y, std::string_view text, Colour c, int scale) {
  for (size_t i = 0; i < text.size(); ++i) {
    const platform_font::Glyph* glyph = platform_font::GlyphFor(static_cast<unsigned char>(text[i]));
    if (glyph == nullptr) continue;
    const int cx = x + static_cast<int>(i) * 8 * scale;
    for (int row = 0; row < platform_font::kGlyphHeight; ++row)
      for (int col = 0; col < 8; ++col)
        if (glyph->rows[row] & (0x80 >> col)) FillRect(cx + col * scale, y + row * scale, scale, scale, c);
  }
}

// The shadow is drawn first, offset by scale pixels down and right, so the text covers it.
void Canvas::ShadowText(int x, int y, std::string_view text, Colour c, Colour shadow, int scale) {
  Text(x + scale, y + scale, text, shadow, scale);
  Text(x, y, text, c, scale);
}

// A cell is 4 pixels wide: three glyph columns and a gap. Bit 4 is the leftmost column, and pixels
// are blended.
void Canvas::TinyText(int x, int y, std::string_view text, Colour c) {
  for (size_t i = 0; i < text.size(); ++i) {
    const TinyGlyph* g = TinyFor(text[i]);
    if (g == nullptr) continue;
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col)
        if (g->rows[row] & (4 >> col)) Blend(x + static_cast<int>(i) * 4 + col, y + row, c);
  }
}

// Each source pixel becomes a blended scale x scale block, so transparent source pixels change
// nothing.
void Canvas::Draw(const Canvas& src, int x, int y, int scale) {
  for (int sy = 0; sy < src.height(); ++sy)
    for (int sx = 0; sx < src.width(); ++sx) FillRect(x + sx * scale, y + sy * scale, scale, scale, src.At(sx, sy));
}

// Output pixel x averages source columns x * W / w up to (x + 1) * W / w, at least one column, and
// rows likewise. Going from 800 to 200, x = 3 averages columns 12 to 15. When enlarging, each box
// holds a single source pixel. Channels are averaged without premultiplying by alpha.
Canvas Canvas::Scaled(int width, int height) const {
  Canvas out(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int x0 = x * width_ / width, x1 = std::max(x0 + 1, (x + 1) * width_ / width);
      const int y0 = y * height_ / height, y1 = std::max(y0 + 1, (y + 1) * height_ / height);
      double r = 0, g = 0, b = 0, a = 0;
      int n = 0;
      for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) {
          const Colour c = At(xx, yy);
          r += c.r, g += c.g, b += c.b, a += c.a, ++n;
        }
      out.Set(x, y, Colour{Clamp8(r / n), Clamp8(g / n), Clamp8(b / n), Clamp8(a / n)});
    }
  }
  return out;
}

// The low 24 bits of the hash are scaled to 0..1, both ends included.
double HashNoise(int x, int y, uint32_t seed) { return (Hash(x, y, seed) & 0xFFFFFF) / double(0xFFFFFF); }

// Interpolates hashed corner values of the cell containing the point. Each weight is smoothed as t
// * t * (3 - 2t), so 0.5 stays 0.5 and 0.25 becomes 0.15625. floor keeps negative coordinates in
// the correct cell.
double ValueNoise(double x, double y, double cell, uint32_t seed) {
  const double fx = x / cell, fy = y / cell;
  const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  double tx = fx - ix, ty = fy - iy;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  const double a = HashNoise(ix, iy, seed), b = HashNoise(ix + 1, iy, seed);
  const double c = HashNoise(ix, iy + 1, seed), d = HashNoise(ix + 1, iy + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Each octave halves the cell size and the weight and shifts the seed by 7919. The sum is divided
// by the total weight, 1.75 for three octaves, so octaves must be at least 1.
double FractalNoise(double x, double y, double cell, uint32_t seed, int octaves) {
  double sum = 0, weight = 0, w = 1;
  for (int o = 0; o < octaves; ++o) {
    sum += ValueNoise(x, y, cell, seed + o * 7919) * w;
    weight += w;
    w *= 0.5;
    cell /= 2;
  }
  return sum / weight;
}

// The projection parameter t is clamped to [0, 1], so points beyond an end measure to that
// endpoint. A zero-length segment measures to a.
double SegmentDistance(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double qx = a.x + t * dx - p.x, qy = a.y + t * dy - p.y;
  return std::sqrt(qx * qx + qy * qy);
}

// An empty line returns 1e9, far enough that Polyline gives every pixel coverage 0.
double PolylineDistance(Point p, const std::vector<Point>& line) {
  if (line.empty()) return 1e9;
  if (line.size() == 1) return std::hypot(p.x - line[0].x, p.y - line[0].y);
  double best = 1e9;
  for (size_t i = 1; i < line.size(); ++i) best = std::min(best, SegmentDistance(p, line[i - 1], line[i]));
  return best;
}

// Even-odd rule: each edge whose y-span straddles p.y, and which crosses that row right of p,
// toggles the result. The straddle test keeps the divisor from being zero. For an empty polygon
// the loop does not run and the result is false.
bool InsidePolygon(Point p, const std::vector<Point>& poly) {
  bool inside = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
        p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
      inside = !inside;
  }
  return inside;
}

// The file is held by a unique_ptr with fclose, so every return closes it. Errors come back as
// text and never as exceptions.
std::string WritePng(const Canvas& canvas, const std::string& path, bool withAlpha) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return "cannot create " + path;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, &info);
    return "out of memory writing " + path;
  }
  const int channels = withAlpha ? 4 : 3;
  std::vector<uint8_t> row(static_cast<size_t>(canvas.width()) * channels);
  // libpng jumps back here with a nonzero result when a later call fails; the structures are freed
  // and an error text is returned.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "libpng failed writing " + path;
  }
  png_init_io(png, file.get());
  // Fast compression: the build writes hundreds of pictures.
  png_set_compression_level(png, 3);
  png_set_IHDR(png, info, canvas.width(), canvas.height(), 8, withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      Colour c = canvas.At(x, y);
      uint8_t* out = &row[static_cast<size_t>(x) * channels];
      if (withAlpha) {
        out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
      } else {
        // Flatten onto a dark ground, then keep clear of the transparent key.
        const double a = c.a / 255.0;
        // Lays the pixel over the ground (12, 12, 14). A fully transparent pixel becomes (12, 12,
        // 14). White at alpha 128 becomes 255 * 0.502 + 12 * 0.498 ≈ 134 in its red and green
        // channels.
        c = Colour{Clamp8(c.r * a + 12 * (1 - a)), Clamp8(c.g * a + 12 * (1 - a)), Clamp8(c.b * a + 14 * (1 - a)), 255};
        if (c.r == 0 && c.g == 0 && c.b == 0) c = Colour{1, 1, 1, 255};
        out[0] = c.r, out[1] = c.g, out[2] = c.b;
      }
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Flushes before reporting success, so a write that fails while still in the stdio buffer is
  // reported.
  if (std::fflush(file.get()) != 0) return "cannot write " + path;
  return {};
}

}  // namespace content
