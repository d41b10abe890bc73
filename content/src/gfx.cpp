// The program's own pictures in "gfx": screens, marks, dice, buttons and the
// editor's tools. Sizes follow where the game draws them and tests clicks.
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "pictures.h"

namespace content {
namespace {

const Colour kGold = Rgb(232, 196, 96);
const Colour kGoldDark = Rgb(120, 90, 36);
const Colour kInk = Rgb(246, 246, 238);
const Colour kShadow = Rgb(16, 16, 20, 200);

// A raised button plate with a label in the game's font, centred.
Canvas Plate(int w, int h, Colour face, const std::string& label, Colour text = kInk) {
  Canvas c(w, h, face);
  // A white gloss whose alpha fades from 40 at the top row to 0 at the bottom: for h = 25, row 12
  // gets int(40 * (1 - 12 / 25)) = 20.
  for (int y = 0; y < h; ++y) c.FillRect(0, y, w, 1, Rgb(255, 255, 255, static_cast<int>(40 * (1.0 - double(y) / h))));
  c.Bevel(0, 0, w, h, 2, Shade(face, 1.5), Shade(face, 0.45));
  // The vertical position treats the font as 16 pixels tall: h = 25 gives ty = 5.
  const int tx = (w - Canvas::TextWidth(label)) / 2, ty = (h - 16) / 2 + 1;
  c.ShadowText(tx, ty, label, text, Rgb(20, 20, 24, 220));
  return c;
}

Canvas Die(bool green, int value) {
  const Colour body = green ? Rgb(36, 146, 64) : Rgb(186, 42, 38);
  Canvas c(25, 25);
  // A dark copy offset by one pixel is drawn first as a shadow; the body and a pale highlight
  // follow.
  c.FillRoundRect(1, 1, 24, 24, 4, Rgb(10, 10, 10, 110));
  c.FillRoundRect(0, 0, 24, 24, 4, Shade(body, 0.7));
  c.FillRoundRect(1, 1, 22, 22, 3.5, body);
  c.FillRoundRect(2, 2, 12, 10, 3, Rgb(255, 255, 255, 40));
  // Pip positions for each value on a 3 x 3 grid; index 0 is empty, and Die draws no pips for
  // values outside 1..6, which gives blank.png.
  static const std::vector<std::pair<int, int>> pips[7] = {
      {}, {{1, 1}}, {{0, 0}, {2, 2}}, {{0, 0}, {1, 1}, {2, 2}}, {{0, 0}, {2, 0}, {0, 2}, {2, 2}},
      {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}}, {{0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}}};
  if (value >= 1 && value <= 6)
    for (auto [px, py] : pips[value]) {
      // Grid cell p maps to 5.5 + 6.5p, that is 5.5, 12 or 18.5; each pip gets a faint shadow
      // offset by 0.6.
      const double x = 5.5 + px * 6.5, y = 5.5 + py * 6.5;
      c.FillCircle(x + 0.6, y + 0.6, 2.3, Rgb(0, 0, 0, 90));
      c.FillCircle(x, y, 2.3, Rgb(250, 248, 236));
    }
  return c;
}

// A round badge with a tiny label: the terrain effect markers.
Canvas Badge(Colour fill, const std::string& label, Colour text) {
  Canvas c(11, 11);
  c.FillCircle(5.5, 5.5, 5.3, Rgb(20, 20, 20, 200));
  c.FillCircle(5.5, 5.5, 4.4, fill);
  // Centres the label on column 6, moving a one-character label one more pixel left.
  c.TinyText(6 - Canvas::TinyWidth(label) / 2 - (label.size() == 1 ? 1 : 0), 3, label, text);
  return c;
}

Canvas Marker(int code) {
  // 201 is W, 202..204 the numbered markers, and any other code, 205 included, falls to the "P"
  // badge.
  switch (code) {
    case 201: return Badge(Rgb(236, 236, 244), "W", Rgb(30, 60, 150));
    case 202: return Badge(Rgb(150, 216, 110), "1", Rgb(20, 40, 10));
    case 203: return Badge(Rgb(246, 220, 80), "2", Rgb(60, 40, 0));
    case 204: return Badge(Rgb(250, 150, 50), "3", Rgb(60, 20, 0));
    default: return Badge(Rgb(210, 40, 36), "P", Rgb(255, 240, 220));
  }
}

Canvas Eye(bool reached) {
  Canvas c(15, 15);
  // A reached eye turns red in its ring and iris; otherwise it is dark with a blue iris.
  const Colour ring = reached ? Rgb(240, 40, 30, 230) : Rgb(20, 30, 60, 170);
  c.FillCircle(7.5, 7.5, 7.3, ring);
  c.FillEllipse(7.5, 7.5, 6.2, 3.6, Rgb(250, 250, 246));
  c.FillCircle(7.5, 7.5, 2.6, reached ? Rgb(200, 20, 20) : Rgb(40, 90, 200));
  c.FillCircle(7.5, 7.5, 1.1, Rgb(12, 12, 16));
  return c;
}

Canvas Dot(Colour colour) {
  Canvas c(7, 7);
  c.FillCircle(3.5, 3.5, 3.4, Rgb(12, 12, 16, 220));
  c.FillCircle(3.5, 3.5, 2.5, colour);
  return c;
}

Canvas TickOrCross(bool tick) {
  Canvas c(25, 25);
  // Translucent green disc with a tick, or red with a cross, both in 3.2-wide white strokes.
  c.FillCircle(12.5, 12.5, 11.5, tick ? Rgb(30, 150, 60, 170) : Rgb(190, 30, 30, 170));
  const Colour ink = Rgb(255, 255, 250);
  if (tick) {
    c.Line(6, 13, 10.5, 18, 3.2, ink);
    c.Line(10.5, 18, 19, 7, 3.2, ink);
  } else {
    c.Line(7, 7, 18, 18, 3.2, ink);
    c.Line(18, 7, 7, 18, 3.2, ink);
  }
  return c;
}

// The pictures drawn over the title and help texts: ornaments only where no
// text stands, the rest fully transparent.
void Frame(Canvas& c, int thickness) {
  for (int i = 0; i < thickness; ++i) {
    // Ring i moves from dark at the edges to full gold in the middle: for thickness 7, sin(pi * i
    // / 6) is 0 at i = 0 and 6 and 1 at i = 3.
    const Colour col = Mix(kGoldDark, kGold, std::sin(3.14159 * i / (thickness - 1)));
    c.FrameRect(i, i, c.width() - 2 * i, c.height() - 2 * i, col);
  }
}

Canvas Vignette(int w, int h) {
  // A little landscape: sky, hill, river with a bridge, woods, two chits.
  Canvas c(w, h, Rgb(120, 160, 200));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Pixels below the wavy horizon become noisy grass, those above a sky gradient.
      const double hill = h * 0.45 - 14 * std::sin(x / 40.0) - 6 * std::sin(x / 13.0);
      if (y > hill) c.Set(x, y, Shade(Rgb(110, 150, 70), 0.9 + HashNoise(x, y, 3) * 0.15));
      else c.Set(x, y, Mix(Rgb(90, 130, 190), Rgb(200, 214, 226), double(y) / h * 1.6));
    }
  // A river band near the bottom with a bridge rectangle centred on it and a darker rail along its
  // top.
  c.FillRect(0, h - 14, w, 8, Rgb(56, 104, 160));
  c.FillRect(w / 2 - 16, h - 16, 32, 12, Rgb(150, 140, 124));
  c.FillRect(w / 2 - 16, h - 16, 32, 2, Rgb(90, 80, 70));
  // Eighteen trees about 9 pixels apart, each a dark disc with a lighter one offset up-left,
  // jittered by HashNoise.
  for (int i = 0; i < 18; ++i) {
    const double x = 10 + i * 9 + HashNoise(i, 1, 5) * 6, y = h * 0.5 + HashNoise(i, 2, 5) * 8;
    c.FillCircle(x, y, 6, Rgb(40, 90, 40));
    c.FillCircle(x - 2, y - 2, 3, Rgb(80, 140, 70));
  }
  // 112 is a fixed chit, so it is drawn on the hatched face, retyped as an anti-tank gun; the
  // white line joins the two chits.
  ChitType blue = DefaultChit(1), red = DefaultChit(112);
  red.type = UnitType::kAtGun;
  c.Draw(DrawChit(blue), w - 120, h - 44);
  c.Draw(DrawChit(red), w - 60, h - 48);
  c.Line(w - 94, h - 31, w - 62, h - 36, 1, Rgb(255, 255, 255));
  c.Bevel(0, 0, w, h, 2, kGold, kGoldDark);
  return c;
}

Canvas Title() {
  Canvas c(800, 600);
  Frame(c, 7);
  // Band between the first two texts: the name and a chit on either side.
  const std::string name = "BRIGMARCH";
  const int lx = (800 - Canvas::TextWidth(name, 4)) / 2;
  // A dark copy offset by 3 pixels serves as the shadow under the gold name.
  c.Text(lx + 3, 63, name, Rgb(40, 24, 8, 230), 4);
  c.Text(lx, 60, name, kGold, 4);
  // Recolours only pixels matching opaque kGold in red and green, so shadow pixels and blended
  // edges keep their colour, shading from pale at row 60 to darker by row 124.
  for (int y = 60; y < 124; ++y)
    for (int x = lx; x < lx + Canvas::TextWidth(name, 4); ++x) {
      const Colour p = c.At(x, y);
      if (p.a == 255 && p.r == kGold.r && p.g == kGold.g) c.Set(x, y, Mix(Rgb(255, 236, 160), Rgb(196, 140, 50), (y - 60) / 64.0));
    }
  ChitType hq = DefaultChit(1), tank = DefaultChit(104);
  // 104 is not a fixed chit, so the tank gets the plain red face.
  tank.type = UnitType::kTank, tank.strength = 6, tank.armour = 3, tank.range = 130;
  c.Draw(DrawChit(hq), 150, 66, 2);
  c.Draw(DrawChit(tank), 600, 66, 2);
  // A counter tray down the right margin, clear of every text line.
  const int chits[] = {2, 103, 5, 108, 13, 113, 7};
  const UnitType types[] = {UnitType::kRifle, UnitType::kMachineGun, UnitType::kMortar, UnitType::kTank,
                            UnitType::kArtillery, UnitType::kBunker, UnitType::kRecon};
  for (int i = 0; i < 7; ++i) {
    ChitType t = DefaultChit(chits[i]);
    t.type = types[i];
    c.Draw(DrawChit(t), 748, 150 + i * 48);
  }
  // Frames the tray: chits start at x 748 with 25-pixel width, and the height 48 * 7 + 2 = 338
  // spans all seven rows.
  c.FrameRect(742, 144, 37, 48 * 7 + 2, Rgb(200, 170, 90, 160));
  c.FillRect(30, 510, 700, 2, Rgb(200, 170, 90, 200));
  // The 270 x 56 vignette fills x 16..285 and y 534..589, under the gold rule at y 510.
  c.Draw(Vignette(270, 56), 16, 534);
  return c;
}

Canvas Help() {
  Canvas c(800, 600);
  Frame(c, 5);
  const std::string head = "HOW TO PLAY";
  const int hx = (800 - Canvas::TextWidth(head, 2)) / 2;
  // Rules either side of the heading: the left runs from x 40 to 20 pixels before the heading, the
  // right from 20 pixels after it to x 760.
  c.FillRect(40, 82, hx - 60, 2, Rgb(200, 170, 90, 220));
  c.FillRect(hx + Canvas::TextWidth(head, 2) + 20, 82, 800 - 40 - (hx + Canvas::TextWidth(head, 2) + 20), 2, Rgb(200, 170, 90, 220));
  c.ShadowText(hx, 67, head, kGold, Rgb(40, 24, 8, 230), 2);
  for (int y : {212, 272, 392}) c.FillRect(30, y, 740, 1, Rgb(200, 170, 90, 160));
  return c;
}

Canvas ReportBackground() {
  Canvas c(800, 566);
  for (int y = 0; y < 566; ++y)
    for (int x = 0; x < 800; ++x) {
      const double dx = (x - 400) / 400.0, dy = (y - 283) / 283.0;
      // Darkens towards the edges: 0.75 at the middle of each side, 0.5 in the corners.
      const double v = 1.0 - 0.25 * (dx * dx + dy * dy);
      // Noise sampled on 3 x 3 blocks gives a coarse grain.
      Colour col = Shade(Rgb(30, 38, 52), v * (0.96 + HashNoise(x / 3, y / 3, 77) * 0.06));
      // Rows in 30-pixel bands offset by 5; odd bands, such as y 35..64, are 10% lighter.
      if (((y - 5) / 30) % 2 == 1) col = Shade(col, 1.1);
      c.Set(x, y, col);
    }
  c.Bevel(0, 0, 800, 566, 2, Rgb(140, 120, 70), Rgb(60, 50, 30));
  return c;
}

Canvas Swords() {
  Canvas c(25, 25);
  const Colour blade = Rgb(226, 230, 236), edge = Rgb(60, 64, 72);
  for (int side = 0; side < 2; ++side) {
    const double sx = side ? 21 : 4, ex = side ? 5 : 20;
    // Each blade is a wide dark stroke under a narrower bright one, which outlines it.
    c.Line(sx, 4, ex, 20, 3.4, edge);
    c.Line(sx, 4, ex, 20, 1.8, blade);
    const double hx = side ? 7.5 : 17.5;
    c.Line(hx - 3, 16.5 + (side ? -3 : 3) * 0, hx + 3, 16.5, 2, Rgb(200, 160, 50));
    c.FillCircle(ex, 20.5, 1.8, Rgb(200, 160, 50));
  }
  return c;
}

Canvas AttackMark() {
  Canvas c(25, 25);
  const Colour o = Rgb(255, 140, 20, 240);
  // One L-shaped bracket per corner; dx and dy point inward, and each arm is 7 pixels long and 2
  // thick.
  for (auto [x, y, dx, dy] : {std::tuple{0, 0, 1, 1}, std::tuple{24, 0, -1, 1}, std::tuple{0, 24, 1, -1}, std::tuple{24, 24, -1, -1}}) {
    for (int i = 0; i < 7; ++i) {
      c.Set(x + dx * i, y, o), c.Set(x + dx * i, y + dy, o);
      c.Set(x, y + dy * i, o), c.Set(x + dx, y + dy * i, o);
    }
  }
  return c;
}

Canvas HitMark() {
  Canvas c(25, 25);
  c.FillCircle(12.5, 12.5, 11, Rgb(220, 40, 20, 110));
  const Colour bone = Rgb(250, 246, 230), edge = Rgb(40, 10, 10, 230);
  for (auto [a, b] : {std::pair{Point{4, 4}, Point{21, 21}}, std::pair{Point{21, 4}, Point{4, 21}}}) {
    // Each bone is a dark wide stroke under a bright one, with round knobs at both ends, and a
    // skull sits on top.
    c.Line(a.x, a.y, b.x, b.y, 4.2, edge);
    c.Line(a.x, a.y, b.x, b.y, 2.4, bone);
    for (Point p : {a, b}) c.FillCircle(p.x, p.y, 2.6, bone);
  }
  c.FillCircle(12.5, 11, 4.2, edge);
  c.FillCircle(12.5, 11, 3.4, bone);
  c.Set(11, 10, Rgb(40, 10, 10)), c.Set(14, 10, Rgb(40, 10, 10));
  return c;
}

Canvas ComputerSign() {
  Canvas c(140, 22);
  c.FillRoundRect(0, 0, 140, 22, 4, Rgb(70, 14, 12, 215));
  c.FillRoundRect(1, 1, 138, 20, 3.5, Rgb(30, 10, 10, 200));
  c.FillCircle(10, 11, 4, Rgb(255, 70, 50));
  c.ShadowText(20, 3, "COMPUTER'S TURN", kInk, Rgb(0, 0, 0, 200));
  return c;
}

// Editor tool icons, 24 x 24, for the palette strip.
Canvas ToolIcon(int tool) {
  // Tools 1..9; labels is indexed by tool, so entry 0 is a placeholder.
  Canvas c(24, 24, Rgb(54, 60, 70));
  c.Bevel(0, 0, 24, 24, 1, Rgb(120, 128, 140), Rgb(24, 26, 30));
  static const char* labels[] = {"", "W0", "T1", "T2", "T3", "P0", "CB", "WAL", "LOS", "LOS"};
  if (tool <= 5) {
    // Tools 1..5 show the markers 201..205; the 11-pixel badge at x 7 sits roughly centred.
    c.Draw(Marker(200 + tool), 7, 2);
  } else if (tool == 6) {
    for (int x = 3; x < 21; x += 4) c.FillRect(x, 9, 3, 3, Rgb(250, 150, 40));
  } else if (tool == 7) {
    c.FillRect(3, 7, 18, 6, Rgb(60, 110, 200));
    c.FillRect(3, 7, 18, 1, Rgb(150, 190, 250));
  } else if (tool == 8) {
    c.FillRect(9, 4, 6, 9, Rgb(30, 110, 40));
    c.FrameRect(9, 4, 6, 9, Rgb(170, 240, 160));
  } else {
    c.Line(3, 13, 21, 5, 2.5, Rgb(40, 140, 50));
  }
  c.TinyText(12 - Canvas::TinyWidth(labels[tool]) / 2, 17, labels[tool], kInk);
  return c;
}

Canvas PointerIcon(Colour colour, bool block) {
  Canvas c(16, 16);
  // The block form is a small filled rectangle with a white outline; the other form is a white tip
  // pixel block followed by a diagonal line.
  if (block) {
    c.FillRect(0, 0, 4, 5, colour);
    c.FrameRect(0, 0, 6, 7, Rgb(255, 255, 255, 200));
  } else {
    c.FillRect(0, 0, 2, 2, Rgb(255, 255, 255));
    c.Line(2, 2, 14, 14, 2.2, colour);
  }
  return c;
}

Canvas MarkerPointer(int code) {
  Canvas c(41, 41);
  c.FrameRect(1, 1, 39, 39, Rgb(255, 255, 255, 120));
  // An 11-pixel marker at 15 in a 41-pixel square puts its centre at 20.5, the square's centre.
  c.Draw(Marker(code), 15, 15);
  return c;
}

Canvas Pixel(Colour colour) { return Canvas(1, 1, colour); }

Canvas DialFace() {
  Canvas c(160, 140, Rgb(44, 48, 58));
  c.Bevel(0, 0, 160, 140, 2, Rgb(110, 116, 130), Rgb(18, 20, 24));
  for (int j = 0; j < 3; ++j) {
    // Columns at x 8, 57 and 106, each plate 47 wide, leave 2-pixel gaps, and the last ends at 152
    // inside the 160-pixel face.
    const int x0 = 8 + 49 * j;
    // The subtract zone above the digit, the add zone below it.
    // Each plate covers its click zone exactly: 47 columns from x0, the
    // subtract zone rows 8 to 40, the add zone rows 105 to 133.
    Canvas minus = Plate(47, 33, Rgb(150, 60, 50), "");
    // The two strokes meet below and form a V pointing down on the subtract plate; the add plate's
    // V points up.
    minus.Line(17, 13, 23.5, 21, 2, kInk), minus.Line(30, 13, 23.5, 21, 2, kInk);
    minus.TinyText(3, 3, "-", kInk);
    c.Draw(minus, x0, 8);
    Canvas plus = Plate(47, 29, Rgb(50, 130, 60), "");
    plus.Line(17, 18, 23.5, 10, 2, kInk), plus.Line(30, 18, 23.5, 10, 2, kInk);
    plus.TinyText(3, 3, "+", kInk);
    c.Draw(plus, x0, 105);
    // The dark window between the plates, rows 42..103, is where the digit pictures go.
    c.FillRect(x0 + 1, 42, 46, 62, Rgb(16, 18, 22));
  }
  return c;
}

Canvas DialDigit(int d) {
  Canvas c(44, 58);
  for (int y = 0; y < 58; ++y) {
    // Brightest at row 29, the middle, and 35% darker at the top and bottom rows.
    const double t = std::abs(y - 29) / 29.0;
    c.FillRect(0, y, 44, 1, Shade(Rgb(240, 234, 214), 1.0 - 0.35 * t * t));
  }
  // Only one character is drawn, so d is meant to be 0..9.
  const std::string s(1, static_cast<char>('0' + d));
  c.Text(10, 5, s, Rgb(30, 30, 38), 3);
  c.FrameRect(0, 0, 44, 58, Rgb(90, 86, 76));
  return c;
}

Canvas PageButtons() {
  Canvas c(90, 27);
  const std::pair<Colour, const char*> pages[] = {{Rgb(120, 100, 60), "T"}, {Rgb(72, 118, 196), "P"}, {Rgb(190, 62, 52), "C"}};
  // Three 25-pixel plates at x 2, 32 and 62, labelled T, P and C.
  for (int i = 0; i < 3; ++i) c.Draw(Plate(25, 25, pages[i].first, pages[i].second), 2 + 30 * i, 1);
  return c;
}

Canvas PopupFrame() {
  Canvas c(29, 56);
  c.FrameRect(0, 0, 29, 56, Rgb(250, 214, 64));
  c.FrameRect(1, 1, 27, 54, Rgb(90, 60, 10, 200));
  // The gold bar at rows 27..28 splits the inside into two 25-row halves, each the height of a
  // chit.
  c.FillRect(2, 27, 25, 2, Rgb(250, 214, 64));
  return c;
}

Canvas PopupPanel() {
  Canvas c(311, 35, Rgb(34, 38, 50));
  c.Bevel(0, 0, 311, 35, 2, Rgb(140, 120, 70), Rgb(14, 14, 18));
  // Drawn at (489, 565): a slot behind each of the two chits, which the box
  // draws at (500, 570) and (550, 570); the values follow from x 580.
  c.FillRect(10, 4, 27, 27, Rgb(60, 90, 150));
  c.FillRect(60, 4, 27, 27, Rgb(150, 60, 50));
  return c;
}

Canvas BackArrow() {
  // A hooked arrow: shaft, bend and return stroke, with the head on the left.
  Canvas c = Plate(25, 25, Rgb(84, 92, 110), "");
  c.Line(8, 10, 17, 10, 2.2, kInk);
  c.Line(17, 10, 18.5, 15, 2.2, kInk);
  c.Line(18.5, 15, 10, 18, 2.2, kInk);
  c.Line(4, 10, 9, 5.5, 2.2, kInk);
  c.Line(4, 10, 9, 14.5, 2.2, kInk);
  return c;
}

Canvas OkButton(bool ok) {
  Canvas c = Plate(97, 50, ok ? Rgb(40, 130, 60) : Rgb(160, 44, 40), "");
  Canvas mark = TickOrCross(ok);
  // The tick or cross sits in the left part; the label is centred in the 56 pixels from x 36, with
  // OK drawn larger and higher than Cancel.
  c.Draw(mark, 8, 12);
  const std::string label = ok ? "OK" : "Cancel";
  c.ShadowText(36 + (56 - Canvas::TextWidth(label, ok ? 2 : 1)) / 2, ok ? 9 : 17, label, kInk, Rgb(10, 10, 10, 220), ok ? 2 : 1);
  return c;
}

}  // namespace

std::string WriteProgramPictures(const std::string& folder) {
  // Every picture is built first and written afterwards, in this order; the bool goes to
  // WritePng's alpha argument, false for opaque pictures.
  std::vector<std::tuple<std::string, Canvas, bool>> all;
  auto add = [&](std::string name, Canvas c, bool alpha) { all.emplace_back(std::move(name), std::move(c), alpha); };
  add("title1.png", Title(), true);
  add("title2.png", Help(), true);
  add("vp.png", ReportBackground(), false);
  add("eyey.png", Eye(false), true);
  add("eyey2.png", Eye(true), true);
  add("indy0.png", Dot(Rgb(60, 220, 70)), true);
  add("indy.png", Dot(Rgb(250, 250, 250)), true);
  add("indy2.png", Dot(Rgb(60, 130, 255)), true);
  add("indy3.png", Dot(Rgb(240, 40, 40)), true);
  {
    Canvas sp(5, 15);
    for (int y = 3; y <= 11; ++y) {
      // Row widths 1 at row 3 rising to 5 at row 7 and back, all from x 0, give a triangle
      // pointing right.
      const int w = 5 - std::abs(y - 7);
      sp.FillRect(0, y, w, 1, kGold);
    }
    add("sp.png", sp, true);
  }
  add("xbones.png", HitMark(), true);
  add("attack.png", AttackMark(), true);
  add("swords.png", Swords(), true);
  for (int code = 201; code <= 205; ++code) add("tem" + std::to_string(code) + ".png", Marker(code), true);
  // tem1..tem5 are the pointer versions of markers 201..205.
  for (int t = 1; t <= 5; ++t) add("tem" + std::to_string(t) + ".png", MarkerPointer(200 + t), true);
  add("tem6.png", PointerIcon(Rgb(60, 110, 200), false), true);   // wall line tool
  add("tem7.png", PointerIcon(Rgb(250, 150, 40), false), true);   // computer barrier line tool
  add("tem8.png", Pixel(Rgb(60, 110, 220, 200)), true);           // a wall pixel
  add("tem9.png", Pixel(Rgb(10, 60, 20, 120)), true);             // a sight-blocker pixel
  add("tem10.png", PointerIcon(Rgb(40, 160, 60), false), true);   // sight-blocker line tool
  add("tem11.png", PointerIcon(Rgb(40, 160, 60), true), true);    // sight-blocker stamp
  add("tem82.png", Pixel(Rgb(250, 150, 40, 200)), true);          // a computer-barrier pixel
  {
    // Drawn at (330, 570); tool i answers clicks at x 306 + 26i to 329 + 26i
    // and y 572 to 595, which is where its icon stands.
    Canvas strip(235, 26);
    // With the strip drawn at x 330, icon i starts at 330 + 26(i - 1) + 2 = 306 + 26i and ends at
    // 329 + 26i, rows 572..595, matching the click zones.
    for (int i = 1; i <= 9; ++i) strip.Draw(ToolIcon(i), 26 * (i - 1) + 2, 2);
    add("tem.png", strip, true);
  }
  add("ai.png", ComputerSign(), true);
  static const char* faces[] = {"one", "two", "three", "four", "five", "six"};
  // Green dice are named one..six, red ones carry the "red" prefix.
  for (int v = 1; v <= 6; ++v) add(std::string(faces[v - 1]) + ".png", Die(true, v), true);
  for (int v = 1; v <= 6; ++v) add(std::string("red") + faces[v - 1] + ".png", Die(false, v), true);
  add("blank.png", Die(true, 0), true);
  add("redblank.png", Die(false, 0), true);
  add("tick.png", TickOrCross(true), true);
  add("cross.png", TickOrCross(false), true);
  add("back.png", PopupFrame(), true);
  add("backn.png", PopupPanel(), false);
  add("saved.png", Plate(40, 25, Rgb(70, 84, 110), "Save"), false);
  add("saved2.png", Plate(40, 25, Rgb(46, 120, 70), "Save"), false);
  add("loaded.png", Plate(40, 25, Rgb(70, 84, 110), "Load"), false);
  add("loaded2.png", Plate(40, 25, Rgb(150, 110, 40), "Load"), false);
  add("endturn.png", Plate(60, 25, Rgb(150, 50, 44), "EndTurn"), false);
  add("endturn2.png", Plate(60, 25, Rgb(176, 96, 36), "EndTurn"), false);
  add("arrow.png", BackArrow(), false);
  add("lid.png", Canvas(25, 1, Rgb(255, 224, 60)), false);
  add("lid2.png", Canvas(1, 25, Rgb(255, 224, 60)), false);
  add("buttons.png", PageButtons(), true);
  add("exitoff.png", Plate(60, 25, Rgb(110, 40, 40), "Exit"), false);
  add("numbox.png", DialFace(), false);
  for (int d = 0; d <= 9; ++d) add("numb" + std::to_string(d) + ".png", DialDigit(d), false);
  add("okgo.png", OkButton(true), false);
  add("okno.png", OkButton(false), false);
  // Stops at the first failed write and returns its message; an empty string means every picture
  // was written.
  for (const auto& [name, canvas, alpha] : all) {
    const std::string error = WritePng(canvas, folder + "/" + name, alpha);
    if (!error.empty()) return error;
  }
  return {};
}

}  // namespace content
