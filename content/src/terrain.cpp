/*
 * Turns a scenario's features into a terrain map and then paints that map as the battlefield
 * picture. BuildTerrain layers the ground in a fixed order: hills, woods, villages with houses,
 * unit clearings, rivers, roads, bridges, hedges and trenches. Each later layer decides for itself
 * which earlier ground it may overwrite. It then writes terrain codes and cover markers into a
 * separate code grid. PaintBattlefield must receive the map built from the same scenario, because
 * it reads the houses and bridge directions in the order BuildTerrain stored them. All randomness
 * comes from noise or a generator seeded by the scenario's seed, so the same scenario always
 * yields the same map and picture.
 */
#include "terrain.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

constexpr int W = kFieldWidth, H = kFieldHeight;
// Step of the coarse marker lattice, used for yards and hills; the wood-edge lattice uses half of
// it (18).
constexpr int kMarkerSpacing = 36;  // < 39: a unit anywhere in cover finds a marker in its window

// Row-major index into the W x H grids; it does no bounds check, so callers keep x and y on the
// field.
size_t Cell(int x, int y) { return static_cast<size_t>(y) * W + x; }

// `fields` holds five farmland colours, chosen by patch id modulo 5; the other members colour one
// ground class or detail each.
struct Palette {
  Colour fields[5];
  Colour margin, woodsFloor, crown, crownLight, yard, road, roadEdge, water, waterDeep, bank, hedge;
};

Palette PaletteFor(Season season) {
  switch (season) {
    case Season::kAutumn:
      return {{Rgb(150, 138, 72), Rgb(122, 120, 60), Rgb(168, 142, 84), Rgb(110, 124, 66), Rgb(140, 110, 66)},
              Rgb(96, 88, 48), Rgb(70, 58, 34), Rgb(150, 84, 34), Rgb(196, 128, 52), Rgb(124, 118, 84),
              Rgb(156, 132, 96), Rgb(112, 92, 62), Rgb(58, 90, 118), Rgb(40, 66, 96), Rgb(92, 78, 52), Rgb(92, 78, 36)};
    case Season::kWinter:
      return {{Rgb(226, 230, 236), Rgb(214, 220, 228), Rgb(236, 238, 242), Rgb(204, 210, 220), Rgb(220, 222, 226)},
              Rgb(170, 176, 186), Rgb(120, 128, 130), Rgb(54, 78, 66), Rgb(90, 116, 102), Rgb(200, 202, 206),
              Rgb(172, 164, 154), Rgb(130, 122, 112), Rgb(92, 118, 140), Rgb(70, 96, 120), Rgb(150, 150, 156), Rgb(90, 100, 92)};
    case Season::kSpring:
      return {{Rgb(120, 176, 80), Rgb(142, 186, 90), Rgb(108, 160, 74), Rgb(166, 190, 100), Rgb(130, 150, 84)},
              Rgb(84, 120, 56), Rgb(48, 86, 40), Rgb(52, 118, 52), Rgb(96, 164, 80), Rgb(132, 164, 104),
              Rgb(176, 156, 112), Rgb(128, 106, 76), Rgb(62, 112, 160), Rgb(40, 82, 130), Rgb(104, 92, 62), Rgb(48, 100, 44)};
    case Season::kSummer:
    // Any season value not listed above gets the summer colours.
    default:
      return {{Rgb(128, 158, 72), Rgb(176, 168, 92), Rgb(112, 146, 64), Rgb(150, 166, 84), Rgb(196, 180, 108)},
              Rgb(88, 110, 52), Rgb(44, 72, 34), Rgb(46, 98, 44), Rgb(84, 140, 66), Rgb(138, 150, 100),
              Rgb(170, 150, 108), Rgb(120, 100, 72), Rgb(56, 104, 150), Rgb(36, 76, 120), Rgb(100, 88, 60), Rgb(40, 88, 40)};
  }
}

// Organic outline: the point is pushed by noise before the polygon test.
Point Warp(Point p, uint32_t seed, double amount) {
  // Two noise channels (seed and seed + 99) shift x and y independently by up to half of `amount`
  // either way; the same point and seed always warp alike.
  return Point{p.x + (ValueNoise(p.x, p.y, 23, seed) - 0.5) * amount,
               p.y + (ValueNoise(p.x, p.y, 23, seed + 99) - 0.5) * amount};
}

double PolygonEdgeDistance(Point p, const std::vector<Point>& poly) {
  // Appends the first vertex so that the closing edge from the last vertex back to the first is
  // measured as well.
  std::vector<Point> closed = poly;
  closed.push_back(poly.front());
  return PolylineDistance(p, closed);
}

void Bounds(const std::vector<Point>& pts, double pad, int& x0, int& y0, int& x1, int& y1) {
  double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
  for (const Point& p : pts) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  // The padded box is clamped to the field; for example, a point at x = 5 with pad 12 gives x0 =
  // max(0, -7) = 0.
  x0 = std::max(0, static_cast<int>(minX - pad)), y0 = std::max(0, static_cast<int>(minY - pad));
  x1 = std::min(W - 1, static_cast<int>(maxX + pad)), y1 = std::min(H - 1, static_cast<int>(maxY + pad));
}

// Returns the unit direction of the closest road segment lying under 40 px from `p`. If there is
// none, it returns (0, 1) and leaves `found` false.
Point RoadDirectionNear(const Scenario& s, Point p, bool& found) {
  double best = 1e9;
  Point dir{0, 1};
  found = false;
  for (const Feature& f : s.features) {
    if (f.kind != Feature::kRoad) continue;
    for (size_t i = 1; i < f.points.size(); ++i) {
      const double d = SegmentDistance(p, f.points[i - 1], f.points[i]);
      if (d < best && d < 40) {
        best = d;
        const double dx = f.points[i].x - f.points[i - 1].x, dy = f.points[i].y - f.points[i - 1].y;
        const double len = std::hypot(dx, dy);
        // A zero-length segment still lowers `best` but leaves the direction alone, so only a
        // later, closer segment can set it.
        if (len > 0) dir = Point{dx / len, dy / len}, found = true;
      }
    }
  }
  return dir;
}

// The ground classes that give cover by themselves; hills count as cover through their height
// instead.
bool CoverGround(Ground g) { return g == Ground::kWoodsEdge || g == Ground::kYard || g == Ground::kTrench; }

}  // namespace

TerrainMap BuildTerrain(const Scenario& s) {
  TerrainMap m;
  m.ground.assign(static_cast<size_t>(W) * H, Ground::kField);
  m.height.assign(static_cast<size_t>(W) * H, 0.0f);
  // The code grid is a fixed 800 x 600, separate from the W x H ground and height grids.
  m.code.assign(static_cast<size_t>(800) * 600, 0);
  // A different derivation from PaintBattlefield's seed, so the shapes and the paint noise do not
  // repeat each other.
  const uint32_t seed = s.seed * 7717u + 13u;

  // Hills first: everything else lies on them.
  for (const Feature& f : s.features) {
    if (f.kind != Feature::kHill) continue;
    // A hill's first point is its centre and its second holds the two radii of its ellipse.
    const Point c = f.points[0], r = f.points[1];
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const double dx = (x - c.x) / r.x, dy = (y - c.y) / r.y;
        // This is the normalised elliptical distance, roughened by noise so that the outline
        // wobbles by up to 0.175 either way.
        double d = std::sqrt(dx * dx + dy * dy) + (FractalNoise(x, y, 40, seed + 5, 2) - 0.5) * 0.35;
        if (d >= 1) continue;
        // One minus smoothstep: d = 0 gives 1, d = 0.5 gives 1 - 0.25 * 2 = 0.5, and d = 1 gives
        // 0. Overlapping hills keep the higher value.
        const double h = 1 - d * d * (3 - 2 * d);
        float& cell = m.height[Cell(x, y)];
        cell = std::max(cell, static_cast<float>(h));
      }
  }
  // Woods: sight-blocking core with an open edge band where units may stand.
  int featureIndex = 0;
  for (const Feature& f : s.features) {
    // The index counts features of every kind, so each wood warps with its own seed, set by its
    // place in the whole list.
    ++featureIndex;
    if (f.kind != Feature::kWoods) continue;
    int x0, y0, x1, y1;
    Bounds(f.points, 12, x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const Point p = Warp(Point{x + 0.5, y + 0.5}, seed + featureIndex, 16);
        if (!InsidePolygon(p, f.points)) continue;
        // Cells within 15 px of the warped outline become the edge band; deeper cells become the
        // core.
        m.ground[Cell(x, y)] = PolygonEdgeDistance(p, f.points) < 15 ? Ground::kWoodsEdge : Ground::kWoodsCore;
      }
  }
  // Villages: yards, then houses set apart so units find room between them.
  for (const Feature& f : s.features) {
    if (f.kind != Feature::kVillage) continue;
    // A village is the rectangle between its two points, with both corners included.
    const int vx0 = static_cast<int>(f.points[0].x), vy0 = static_cast<int>(f.points[0].y);
    const int vx1 = static_cast<int>(f.points[1].x), vy1 = static_cast<int>(f.points[1].y);
    for (int y = vy0; y <= vy1; ++y)
      for (int x = vx0; x <= vx1; ++x) m.ground[Cell(x, y)] = Ground::kYard;
    // A linear congruential generator seeded by the feature's `line`. It drops the low 8 bits
    // before the modulo, so placement is repeatable per village.
    uint32_t rnd = seed + f.line * 31u;
    auto next = [&rnd](int n) {
      rnd = rnd * 1664525u + 1013904223u;
      return static_cast<int>((rnd >> 8) % static_cast<uint32_t>(n));
    };
    std::vector<House> placed;
    // Up to 2000 attempts; it stops early once the village holds `f.houses` houses.
    for (int attempt = 0; attempt < 2000 && static_cast<int>(placed.size()) < f.houses; ++attempt) {
      const bool across = next(2) == 0;
      // A house with a ridge across is 20-29 px wide and 14-19 px tall; otherwise the two ranges
      // swap.
      House h{0, 0, across ? 20 + next(10) : 14 + next(6), across ? 14 + next(6) : 20 + next(10), across};
      // If this house plus margin cannot fit, placing ends for the whole village.
      if (vx1 - vx0 - h.w < 4 || vy1 - vy0 - h.h < 4) break;
      // next(n) yields 0..n-1, so the house starts at least 2 px inside, and its right edge
      // reaches at most vx1 - 1.
      h.x = vx0 + 2 + next(vx1 - vx0 - h.w - 2);
      h.y = vy0 + 2 + next(vy1 - vy0 - h.h - 2);
      bool ok = true;
      for (const House& o : placed)
        if (h.x < o.x + o.w + 12 && o.x < h.x + h.w + 12 && h.y < o.y + o.h + 12 && o.y < h.y + h.h + 12) ok = false;
      for (const Feature& r : s.features) {
        if (r.kind != Feature::kRoad && r.kind != Feature::kRiver) continue;
        // Samples a 3 px grid around the house with a 4 px margin; every sample must lie more than
        // half the road or river width plus 3 px from its line.
        for (int yy = h.y - 4; yy <= h.y + h.h + 4 && ok; yy += 3)
          for (int xx = h.x - 4; xx <= h.x + h.w + 4 && ok; xx += 3)
            if (PolylineDistance(Point{double(xx), double(yy)}, r.points) < r.width / 2 + 3) ok = false;
      }
      // Houses keep clear of every unit, post and waypoint: units stand in the yards.
      auto clearOf = [&](const std::vector<Placed>& list, int size) {
        // A unit counts as a 25 px square, and a post or waypoint as 1 px, each widened by 3 px.
        for (const Placed& u : list)
          if (h.x < u.x + size + 3 && u.x - 3 < h.x + h.w && h.y < u.y + size + 3 && u.y - 3 < h.y + h.h) ok = false;
      };
      clearOf(s.units, 25);
      clearOf(s.posts, 1);
      clearOf(s.waypoints, 1);
      if (ok) placed.push_back(h);
    }
    // Houses are stamped only after all attempts, so rejected candidates leave no trace.
    for (const House& h : placed)
      for (int y = h.y; y < h.y + h.h; ++y)
        for (int x = h.x; x < h.x + h.w; ++x) m.ground[Cell(x, y)] = Ground::kHouse;
    // Houses from all villages collect in feature order; PaintBattlefield draws its roofs from
    // this list.
    m.houses.insert(m.houses.end(), placed.begin(), placed.end());
  }
  // A unit placed in a wood stands in a small clearing of its own.
  for (const Placed& u : s.units)
    for (int y = u.y; y <= u.y + 26; ++y)
      for (int x = u.x; x <= u.x + 26; ++x)
        if (x < W && y < H && std::hypot(x - u.x - 13, y - u.y - 13) <= 12.5 && m.At(x, y) == Ground::kWoodsCore)
          m.ground[Cell(x, y)] = Ground::kWoodsEdge;
  // Visits each feature's bounding box, padded by half its width plus 8 px. It passes the distance
  // from each pixel centre to the feature's line.
  auto band = [&](Feature::Kind kind, auto&& apply) {
    for (const Feature& f : s.features) {
      if (f.kind != kind) continue;
      int x0, y0, x1, y1;
      Bounds(f.points, f.width / 2 + 8, x0, y0, x1, y1);
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) apply(f, x, y, PolylineDistance(Point{x + 0.5, y + 0.5}, f.points));
    }
  };
  band(Feature::kRiver, [&](const Feature& f, int x, int y, double d) {
    // The water's half-width wobbles by up to 2 px either way along the bank.
    const double half = f.width / 2 + (ValueNoise(x, y, 30, seed + 3) - 0.5) * 4;
    if (d < half) m.ground[Cell(x, y)] = Ground::kWater;
  });
  band(Feature::kRoad, [&](const Feature& f, int x, int y, double d) {
    Ground& g = m.ground[Cell(x, y)];
    // Roads stop at water and houses; the bridge step below spans the water.
    if (d < f.width / 2 && g != Ground::kWater && g != Ground::kHouse) g = Ground::kRoad;
  });
  for (const Feature& f : s.features) {
    if (f.kind != Feature::kBridge) continue;
    bool found = false;
    Point dir = RoadDirectionNear(s, f.points[0], found);
    // Falls back to 24 px unless a river line lies within its own width of the bridge point.
    double riverWidth = 24;
    for (const Feature& r : s.features)
      if (r.kind == Feature::kRiver && PolylineDistance(f.points[0], r.points) < r.width) riverWidth = r.width;
    // Directions are pushed in bridge order; PaintBattlefield indexes them in the same order.
    m.bridgeDirections.push_back(dir);
    // The deck is 24 px wide and runs the river width plus 20 px along the road. For example, a 30
    // px river gives 50 px, which the ±60 px scan window can hold.
    const double halfLength = riverWidth / 2 + 10, halfWidth = 12;
    for (int y = std::max(0, int(f.points[0].y - 60)); y < std::min(H, int(f.points[0].y + 60)); ++y)
      for (int x = std::max(0, int(f.points[0].x - 60)); x < std::min(W, int(f.points[0].x + 60)); ++x) {
        const double dx = x + 0.5 - f.points[0].x, dy = y + 0.5 - f.points[0].y;
        const double along = dx * dir.x + dy * dir.y, across = -dx * dir.y + dy * dir.x;
        if (std::abs(along) <= halfLength && std::abs(across) <= halfWidth) m.ground[Cell(x, y)] = Ground::kBridge;
      }
  }
  band(Feature::kHedge, [&](const Feature&, int x, int y, double d) {
    Ground& g = m.ground[Cell(x, y)];
    // Hedges form a thin line over open ground only: field, yard or wood edge.
    if (d < 2.6 && (g == Ground::kField || g == Ground::kYard || g == Ground::kWoodsEdge)) g = Ground::kHedge;
  });
  band(Feature::kTrench, [&](const Feature&, int x, int y, double d) {
    Ground& g = m.ground[Cell(x, y)];
    // Trenches may cut through fields, woods and hedges, but never through water, road, bridge or
    // house.
    if (d < 3.5 && g != Ground::kWater && g != Ground::kRoad && g != Ground::kBridge && g != Ground::kHouse)
      g = Ground::kTrench;
  });

  // Terrain codes of the ground.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // Only these four grounds get a code here; the others stay 0, so the marker passes below can
      // use them.
      switch (m.At(x, y)) {
        case Ground::kWater: m.SetCode(x, y, kCodeRiver); break;
        case Ground::kWoodsCore: m.SetCode(x, y, kCodeWoods); break;
        case Ground::kHouse: m.SetCode(x, y, kCodeHouse); break;
        case Ground::kHedge: m.SetCode(x, y, kCodeHedge); break;
        default: break;
      }
    }
  // Cover markers on a lattice over the cover ground.
  const int off = static_cast<int>(s.seed % kMarkerSpacing);
  // The narrow edge of a wood takes a finer lattice, so it is never missed.
  for (int y = 6 + off % 18; y < H - 4; y += kMarkerSpacing / 2)
    for (int x = 6 + off; x < W - 4; x += kMarkerSpacing / 2) {
      // Keeps any code already set, so markers never replace river, woods, house or hedge codes.
      if (m.CodeAt(x, y) != 0) continue;
      const bool coarse = (y - 6 - off % 18) % kMarkerSpacing == 0 && (x - 6 - off) % kMarkerSpacing == 0;
      const Ground g = m.At(x, y);
      // Wood edges get a marker on every fine point, while yards and hills higher than 0.35 get
      // one only on coarse points.
      if (g == Ground::kWoodsEdge) m.SetCode(x, y, kCodeCover2);
      else if (coarse && g == Ground::kYard) m.SetCode(x, y, kCodeCover2);
      else if (coarse && g == Ground::kField && m.HeightAt(x, y) > 0.35f) m.SetCode(x, y, kCodeCover1);
    }
  for (const Feature& f : s.features) {
    if (f.kind != Feature::kTrench) continue;
    double carried = 0;
    for (size_t i = 1; i < f.points.size(); ++i) {
      const double len = std::hypot(f.points[i].x - f.points[i - 1].x, f.points[i].y - f.points[i - 1].y);
      // Markers fall every 24 px along the trench, and `carried` moves the leftover spacing into
      // the next segment. A 50 px segment marks t = 0, 24, 48, and the next segment then starts at
      // t = 48 + 24 - 50 = 22.
      for (double t = carried; t <= len; t += 24) {
        const int x = static_cast<int>(f.points[i - 1].x + (f.points[i].x - f.points[i - 1].x) * t / len);
        const int y = static_cast<int>(f.points[i - 1].y + (f.points[i].y - f.points[i - 1].y) * t / len);
        if (x >= 0 && x < W && y >= 0 && y < H && m.CodeAt(x, y) < 300) m.SetCode(x, y, kCodeCover3);
        carried = t + 24 - len;
      }
    }
  }
  // Every unit standing in cover finds a marker in its window (centre +-19).
  for (const Placed& u : s.units) {
    // The centre of the unit's 25 px chit.
    const int cx = u.x + 13, cy = u.y + 13;
    const Ground g = m.At(cx, cy);
    int cover = 0;
    if (g == Ground::kWoodsEdge || g == Ground::kYard) cover = kCodeCover2;
    else if (g == Ground::kTrench) cover = kCodeCover3;
    else if (m.HeightAt(cx, cy) > 0.35f && g == Ground::kField) cover = kCodeCover1;
    if (cover == 0) continue;
    bool found = false;
    for (int x = cx - 19; x <= cx + 19 && !found; ++x)
      for (int y = cy - 19; y <= cy + 19 && !found; ++y)
        if (x >= 0 && x < W && y >= 0 && y < H && m.CodeAt(x, y) >= 202 && m.CodeAt(x, y) <= 204) found = true;
    // If nothing is found, it adds the unit's own cover marker 6 px right of centre, unless a code
    // of 300 or more sits there.
    if (!found && m.CodeAt(cx + 6, cy) < 300) m.SetCode(cx + 6, cy, cover);
  }
  // Posts and waypoints. A post or waypoint gives no cover and would hide a
  // cover marker to its left, so the cover is repeated just to its right.
  auto mark = [&](const std::vector<Placed>& points, int code) {
    for (const Placed& p : points) {
      // Reads the code before overwriting it, so an existing cover marker can be moved beside the
      // post or waypoint.
      const int cover = m.CodeAt(p.x, p.y);
      m.SetCode(p.x, p.y, code);
      int coverCode = (cover >= 202 && cover <= 204) ? cover : 0;
      // If the point had no marker, its cover comes from the ground itself, and failing that from
      // a hill higher than 0.35.
      if (coverCode == 0 && CoverGround(m.At(p.x, p.y))) coverCode = m.At(p.x, p.y) == Ground::kTrench ? kCodeCover3 : kCodeCover2;
      if (coverCode == 0 && m.HeightAt(p.x, p.y) > 0.35f) coverCode = kCodeCover1;
      if (coverCode != 0 && p.x + 8 < W && m.CodeAt(p.x + 8, p.y) < 300) m.SetCode(p.x + 8, p.y, coverCode);
    }
  };
  // Waypoints go first, so a post on the same pixel overwrites the waypoint code.
  mark(s.waypoints, kCodeWaypoint);
  mark(s.posts, kCodePost);
  return m;
}

// Paints in layers: farmland, hill shading, ground classes, bridges, tree crowns, hedge bushes,
// trench lines and then houses, each over the ones before.
Canvas PaintBattlefield(const Scenario& s, const TerrainMap& m) {
  const Palette pal = PaletteFor(s.season);
  const uint32_t seed = s.seed * 104729u + 7u;
  Canvas c(W, H);

  // Farmland patches with wobbling margins.
  std::vector<int> patch(static_cast<size_t>(W) * H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const double wx = x + (ValueNoise(x, y, 60, seed + 1) - 0.5) * 40;
      const double wy = y + (ValueNoise(x, y, 60, seed + 2) - 0.5) * 40;
      const int px = static_cast<int>(std::floor(wx / 130)), py = static_cast<int>(std::floor(wy / 95));
      // The patch id combines a colour (0-4) with five times a furrow style (0-2), giving 0-14, in
      // cells about 130 x 95 px whose borders are warped by up to 20 px.
      patch[Cell(x, y)] = static_cast<int>(HashNoise(px, py, seed) * 5) % 5 + 5 * (static_cast<int>(HashNoise(px, py, seed + 9) * 3) % 3);
    }
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const int id = patch[Cell(x, y)];
      Colour base = pal.fields[id % 5];
      const int furrows = id / 5;  // 0 none, 1 across, 2 down
      const double grain = FractalNoise(x, y, 16, seed + 4, 3);
      // The grain scales brightness from 0.88 upward by up to 0.24 times the noise value.
      double f = 0.88 + grain * 0.24;
      // Furrows darken two of every six rows or columns by 0.06.
      if (furrows == 1 && (y % 6) < 2) f -= 0.06;
      if (furrows == 2 && (x % 6) < 2) f -= 0.06;
      Colour col = Shade(base, f);
      // Only the right and lower neighbours are compared, so each patch border gets a margin line
      // on one side.
      const bool edge = (x + 1 < W && patch[Cell(x + 1, y)] != id) || (y + 1 < H && patch[Cell(x, y + 1)] != id);
      if (edge) col = Mix(col, pal.margin, 0.7);
      c.Set(x, y, col);
    }
  // Hill light from the north-west, and contour lines.
  for (int y = 1; y < H - 1; ++y)
    for (int x = 1; x < W - 1; ++x) {
      const float h = m.HeightAt(x, y);
      // Shading touches only hill pixels; flat farmland keeps its colour.
      if (h <= 0) continue;
      // The light samples two pixels either way, kept on the field at its edges.
      const double slope = (m.HeightAt(std::max(0, x - 2), std::max(0, y - 2)) -
                            m.HeightAt(std::min(W - 1, x + 2), std::min(H - 1, y + 2))) * 4.0;
      // A pixel brightens when the sample up-left is higher than the one down-right. For example,
      // 0.50 against 0.45 gives 0.2, which is clamped to 0.18.
      Colour col = Shade(c.At(x, y), 1.0 + std::clamp(slope, -0.18, 0.18) + h * 0.05);
      // Heights fall into bands 0.2 apart, and a contour line marks where the band changes to the
      // right or below.
      const int band = static_cast<int>(h * 5), bandRight = static_cast<int>(m.HeightAt(x + 1, y) * 5),
                bandDown = static_cast<int>(m.HeightAt(x, y + 1) * 5);
      if (band != bandRight || band != bandDown) col = Mix(col, Rgb(110, 84, 50), 0.35);
      c.Set(x, y, col);
    }
  // Ground classes.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const double n = FractalNoise(x, y, 8, seed + 20, 2);
      // Field, house and bridge fall through the switch untouched; bridges and houses are painted
      // later.
      switch (m.At(x, y)) {
        case Ground::kRoad: {
          Colour col = Shade(pal.road, 0.9 + n * 0.2);
          bool nearEdge = false;
          // A road pixel within 2 px of any ground other than road or bridge takes the edge
          // colour, so a road meeting a bridge shows no edge line.
          for (int d = 1; d <= 2 && !nearEdge; ++d)
            for (auto [dx, dy] : {std::pair{d, 0}, std::pair{-d, 0}, std::pair{0, d}, std::pair{0, -d}})
              if (x + dx >= 0 && x + dx < W && y + dy >= 0 && y + dy < H && m.At(x + dx, y + dy) != Ground::kRoad &&
                  m.At(x + dx, y + dy) != Ground::kBridge)
                nearEdge = true;
          c.Set(x, y, nearEdge ? Mix(col, pal.roadEdge, 0.6) : col);
          break;
        }
        case Ground::kWater: {
          int depth = 0;
          // Depth counts the steps, up to 8, at which all four directions are still water, with
          // the field border counting as land. A pixel whose nearest land lies 3 px along an axis
          // gets depth 2.
          for (int d = 1; d <= 8; ++d) {
            bool land = false;
            for (auto [dx, dy] : {std::pair{d, 0}, std::pair{-d, 0}, std::pair{0, d}, std::pair{0, -d}})
              if (x + dx < 0 || x + dx >= W || y + dy < 0 || y + dy >= H || m.At(x + dx, y + dy) != Ground::kWater) land = true;
            if (land) break;
            depth = d;
          }
          Colour col = Mix(pal.water, pal.waterDeep, depth / 8.0);
          col = Shade(col, 0.92 + ValueNoise(x * 0.5, y * 2.0, 6, seed + 30) * 0.18);
          // Water pixels next to land are blended toward the bank colour.
          if (depth == 0) col = Mix(col, pal.bank, 0.65);
          c.Set(x, y, col);
          break;
        }
        case Ground::kWoodsEdge:
        case Ground::kWoodsCore:
          c.Set(x, y, Shade(pal.woodsFloor, 0.85 + n * 0.3));
          break;
        case Ground::kYard:
          // Yards blend over the colour already painted, so hill shading and contours show
          // through.
          c.Set(x, y, Shade(Mix(c.At(x, y), pal.yard, 0.75), 0.92 + n * 0.16));
          break;
        case Ground::kTrench:
          c.Set(x, y, Shade(Rgb(104, 80, 54), 0.8 + n * 0.3));
          break;
        case Ground::kHedge:
          c.Set(x, y, Shade(pal.hedge, 0.8 + n * 0.3));
          break;
        default:
          break;
      }
    }
  // Bridges: planked deck with parapets.
  size_t bridgeIndex = 0;
  for (const Feature& f : s.features) {
    if (f.kind != Feature::kBridge) continue;
    // Reads the bridge directions in the order BuildTerrain pushed them.
    const Point dir = m.bridgeDirections[bridgeIndex++];
    for (int y = std::max(0, int(f.points[0].y - 60)); y < std::min(H, int(f.points[0].y + 60)); ++y)
      for (int x = std::max(0, int(f.points[0].x - 60)); x < std::min(W, int(f.points[0].x + 60)); ++x) {
        if (m.At(x, y) != Ground::kBridge) continue;
        const double dx = x + 0.5 - f.points[0].x, dy = y + 0.5 - f.points[0].y;
        const double along = dx * dir.x + dy * dir.y, across = -dx * dir.y + dy * dir.x;
        Colour col = Rgb(150, 140, 124);
        // Planks alternate every 3 px along the deck.
        if (static_cast<int>(std::floor(along / 3)) % 2 == 0) col = Shade(col, 0.92);
        if (std::abs(across) > 9.5) col = Rgb(196, 190, 176);
        // Across the 12 px half-width, beyond 9.5 px is a light parapet and beyond 11 px a dark
        // outer rim.
        if (std::abs(across) > 11) col = Rgb(84, 78, 70);
        c.Set(x, y, col);
      }
  }
  // Trees: crowns with a shadow, dense in the core, scattered at the edge.
  std::vector<std::pair<Point, double>> crowns;
  for (int y = 0; y < H; y += 5)
    for (int x = 0; x < W; x += 5) {
      // Candidates lie on a 5 px grid, jittered by hashed offsets; any that land off the field are
      // dropped.
      const int jx = x + static_cast<int>(HashNoise(x, y, seed + 40) * 5), jy = y + static_cast<int>(HashNoise(x, y, seed + 41) * 5);
      if (jx >= W || jy >= H) continue;
      const Ground g = m.At(jx, jy);
      const double pick = HashNoise(x, y, seed + 42);
      // The core keeps about 55% of candidates and the edge about 16%, so the edge stays open.
      if ((g == Ground::kWoodsCore && pick < 0.55) || (g == Ground::kWoodsEdge && pick < 0.16))
        crowns.push_back({Point{double(jx), double(jy)}, 4.5 + HashNoise(x, y, seed + 43) * 3.5});
    }
  // All shadows are drawn before any crown, so no shadow falls across a crown.
  for (const auto& [p, r] : crowns) c.FillCircle(p.x + 2.5, p.y + 2.5, r, Rgb(20, 36, 18, 110));
  for (const auto& [p, r] : crowns) {
    const Colour base = Shade(pal.crown, 0.8 + HashNoise(int(p.x), int(p.y), seed + 44) * 0.35);
    c.FillCircle(p.x, p.y, r, base);
    // The highlight sits up-left, on the side the hill light comes from.
    c.FillCircle(p.x - r * 0.3, p.y - r * 0.3, r * 0.5, Mix(base, pal.crownLight, 0.6));
  }
  // Hedge bushes along the hedge lines.
  for (const Feature& f : s.features) {
    if (f.kind != Feature::kHedge) continue;
    for (size_t i = 1; i < f.points.size(); ++i) {
      const double len = std::hypot(f.points[i].x - f.points[i - 1].x, f.points[i].y - f.points[i - 1].y);
      for (double t = 0; t <= len; t += 4) {
        const double x = f.points[i - 1].x + (f.points[i].x - f.points[i - 1].x) * t / len;
        const double y = f.points[i - 1].y + (f.points[i].y - f.points[i - 1].y) * t / len;
        // Bushes appear every 4 px, but only where the line still lies on hedge ground, so
        // trenches and roads break them.
        if (x < 0 || y < 0 || x >= W || y >= H || m.At(int(x), int(y)) != Ground::kHedge) continue;
        c.FillCircle(x + 1, y + 1, 3.2, Rgb(20, 40, 18, 120));
        c.FillCircle(x, y, 3.0, Shade(pal.hedge, 0.9 + HashNoise(int(x), int(y), seed + 50) * 0.3));
      }
    }
  }
  // Trench parapets: sandbags on the enemy-facing side are hinted by a light rim.
  for (const Feature& f : s.features) {
    if (f.kind != Feature::kTrench) continue;
    c.Polyline(f.points, 1.6, Rgb(40, 30, 20, 200));
    std::vector<Point> rim = f.points;
    // The lighter rim is the same line shifted 4 px toward the top of the field.
    for (Point& p : rim) p.y -= 4;
    c.Polyline(rim, 1.5, Rgb(196, 176, 136, 190));
  }
  // Houses: shadow, two roof halves, ridge.
  size_t k = 0;
  for (const House& h : m.houses) {
    const Colour roofs[] = {Rgb(170, 72, 52), Rgb(150, 60, 46), Rgb(112, 112, 124), Rgb(160, 96, 60)};
    // Roof colours cycle through the four with the house index, offset by the seed.
    const Colour roof = roofs[(k++ + s.seed) % 4];
    c.FillRect(h.x + 3, h.y + 3, h.w, h.h, Rgb(24, 24, 20, 120));
    if (h.ridgeAcross) {
      c.FillRect(h.x, h.y, h.w, h.h / 2, Shade(roof, 1.12));
      // For odd sizes the darker half takes the extra row: h = 15 gives 7 light rows, 8 dark rows
      // and the ridge on row 7.
      c.FillRect(h.x, h.y + h.h / 2, h.w, h.h - h.h / 2, Shade(roof, 0.78));
      c.FillRect(h.x, h.y + h.h / 2, h.w, 1, Shade(roof, 0.55));
    } else {
      c.FillRect(h.x, h.y, h.w / 2, h.h, Shade(roof, 1.12));
      c.FillRect(h.x + h.w / 2, h.y, h.w - h.w / 2, h.h, Shade(roof, 0.78));
      c.FillRect(h.x + h.w / 2, h.y, 1, h.h, Shade(roof, 0.55));
    }
    c.FrameRect(h.x, h.y, h.w, h.h, Shade(roof, 0.5));
  }
  return c;
}

}  // namespace content
