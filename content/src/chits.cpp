// The chits: the player's in blue, the computer's in red; a NATO-style
// frame with the unit-type symbol, the type's short name and its values.
#include <algorithm>
#include <cstdio>

#include "pictures.h"

namespace content {
namespace {

// Pairs each unit type with the label DrawChit prints under the symbol; ShortName finds it by a
// linear scan of kLooks.
struct TypeLook {
  UnitType type;
  const char* shortName;
};
// One entry for each of the 13 UnitType enumerators, and no label is longer than five characters.
constexpr TypeLook kLooks[] = {
    {UnitType::kHq, "HQ"},      {UnitType::kRifle, "RIFLE"},  {UnitType::kMachineGun, "MG"},
    {UnitType::kMortar, "MORT"}, {UnitType::kAntiTank, "AT"},  {UnitType::kRecon, "RECON"},
    {UnitType::kTank, "TANK"},   {UnitType::kMechanised, "MECH"}, {UnitType::kEngineer, "ENGR"},
    {UnitType::kSniper, "SNIP"}, {UnitType::kArtillery, "ARTY"}, {UnitType::kAtGun, "ATGUN"},
    {UnitType::kBunker, "BUNKR"},
};

const char* ShortName(UnitType t) {
  for (const TypeLook& l : kLooks)
    if (l.type == t) return l.shortName;
  // A type missing from the table yields an empty label, so DrawChit then prints no name line.
  return "";
}

// The symbol inside the frame x0..x1, y0..y1 (inclusive).
void Symbol(Canvas& c, UnitType type, int x0, int y0, int x1, int y1, Colour ink, Colour ground) {
  // Centre of the inclusive box, so the right and bottom edges count one extra pixel: for
  // DrawChit's inner box 5..19 by 4..10, cx = (5 + 19 + 1) / 2 = 12.5 and cy = (4 + 10 + 1) / 2 =
  // 7.5, the middle of pixels 12 and 7.
  const double cx = (x0 + x1 + 1) / 2.0, cy = (y0 + y1 + 1) / 2.0;
  // Every stroked part of a symbol is one pixel wide in the ink colour; filled parts go through
  // the canvas directly.
  auto line = [&](double ax, double ay, double bx, double by) { c.Line(ax, ay, bx, by, 1.0, ink); };
  switch (type) {
    case UnitType::kHq:
      // A flag on its staff, over the frame's left edge.
      c.FillRect(x0 + 3, y0 + 2, 8, 4, Rgb(250, 214, 64));
      // The staff runs from y0 + 1 for y1 - y0 rows, so it reaches the bottom row y1 of the box.
      c.FillRect(x0 + 2, y0 + 1, 1, y1 - y0, ink);
      break;
    case UnitType::kRifle:
      // The +0.5 offsets put both ends on pixel centres; these two corner-to-corner diagonals form
      // the X that kMechanised repeats.
      line(x0 + 0.5, y0 + 0.5, x1 + 0.5, y1 + 0.5);
      line(x0 + 0.5, y1 + 0.5, x1 + 0.5, y0 + 0.5);
      break;
    case UnitType::kMachineGun:
      // A horizontal shaft at the centre row with an arrow head at its right end, then a 2 x 5
      // block near the left end.
      line(x0 + 2, cy, x1 - 1, cy);
      line(x1 - 4, cy - 2.5, x1 - 1, cy);
      line(x1 - 4, cy + 2.5, x1 - 1, cy);
      c.FillRect(x0 + 3, static_cast<int>(cy) - 2, 2, 5, ink);
      break;
    case UnitType::kMortar:
      c.FillCircle(cx, cy + 2, 1.8, ink);
      line(cx, cy + 1, cx, y0 + 1.5);
      line(cx - 2, y0 + 3.5, cx, y0 + 1.5);
      line(cx + 2, y0 + 3.5, cx, y0 + 1.5);
      break;
    case UnitType::kAntiTank:
      // Two strokes from the bottom corners meet at the top centre as an inverted V; kAtGun reuses
      // this shape.
      line(x0 + 1, y1 + 0.5, cx, y0 + 1);
      line(x1, y1 + 0.5, cx, y0 + 1);
      break;
    case UnitType::kRecon:
      // The single bottom-left to top-right diagonal, half of the rifle X.
      line(x0 + 0.5, y1 + 0.5, x1 + 0.5, y0 + 0.5);
      break;
    case UnitType::kTank:
    case UnitType::kMechanised: {
      // Outlines the box inset by 2 and skips its four corner pixels, which rounds it; with box
      // 5..19 by 4..10 the outline covers columns 7..17 and rows 6..8.
      for (int y = y0 + 2; y <= y1 - 2; ++y)
        for (int x = x0 + 2; x <= x1 - 2; ++x) {
          const bool edgeRow = (y == y0 + 2 || y == y1 - 2), edgeCol = (x == x0 + 2 || x == x1 - 2);
          const bool corner = (y == y0 + 2 || y == y1 - 2) && (x == x0 + 2 || x == x1 - 2);
          if ((edgeRow || edgeCol) && !corner) c.Blend(x, y, ink);
        }
      // Mechanised is the tank outline with the rifle X drawn over it.
      if (type == UnitType::kMechanised) {
        line(x0 + 0.5, y0 + 0.5, x1 + 0.5, y1 + 0.5);
        line(x0 + 0.5, y1 + 0.5, x1 + 0.5, y0 + 0.5);
      }
      break;
    }
    case UnitType::kEngineer: {
      const int y = static_cast<int>(cy) - 1;
      // Bar from x0 + 3, x1 - x0 - 5 pixels long: for 5..19 that is columns 8..16, and the three
      // legs stand at 8, 12 and 16, both ends and the middle.
      c.FillRect(x0 + 3, y, x1 - x0 - 5, 1, ink);
      for (int x : {x0 + 3, static_cast<int>(cx), x1 - 3}) c.FillRect(x, y, 1, 4, ink);
      break;
    }
    case UnitType::kSniper:
      c.FillCircle(cx, cy, 3.2, ink);
      // Filling the inner disc with the ground colour turns the solid disc into a ring, which is
      // why Symbol needs the ground colour.
      c.FillCircle(cx, cy, 2.2, ground);
      line(cx - 5, cy, cx + 5, cy);
      line(cx, cy - 4.5, cx, cy + 4.5);
      break;
    case UnitType::kArtillery:
      c.FillCircle(cx, cy, 2.6, ink);
      break;
    case UnitType::kAtGun:
      line(x0 + 1, y1 + 0.5, cx, y0 + 1);
      line(x1, y1 + 0.5, cx, y0 + 1);
      // The anti-tank V plus a small disc on the bottom row as a wheel.
      c.FillCircle(cx, y1 - 1.5, 1.5, ink);
      break;
    case UnitType::kBunker:
      // Battlements as 2 x 2 blocks every third column along the top, then the solid body, then a
      // dark slit at the centre row.
      for (int x = x0 + 2; x <= x1 - 2; x += 3) c.FillRect(x, y0 + 2, 2, 2, ink);
      c.FillRect(x0 + 2, y0 + 4, x1 - x0 - 3, y1 - y0 - 5, ink);
      c.FillRect(static_cast<int>(cx) - 3, static_cast<int>(cy), 6, 1, Rgb(30, 30, 30));
      break;
  }
}

}  // namespace

// Chit 1 is the HQ; fixed chits become artillery for the player and bunkers for the computer, with
// strength 4, range 180 and armour and anti-armour left at 0; all others are rifles with a
// side-dependent range.
ChitType DefaultChit(int number) {
  ChitType c;
  c.number = number;
  // Numbers up to 15 are the player's, any larger number the computer's, the same split DrawChit
  // uses for colours.
  const bool player = number <= 15;
  if (number == 1) c.type = UnitType::kHq, c.strength = 4, c.armour = 2, c.range = 105, c.antiArmour = 2;
  else if (IsFixedChit(number)) c.type = player ? UnitType::kArtillery : UnitType::kBunker, c.strength = 4, c.range = 180;
  else c.type = UnitType::kRifle, c.strength = 5, c.armour = 1, c.range = player ? 50 : 110, c.antiArmour = 1;
  // The name depends only on chit 1 and the side, so fixed chits also get a rifle name here.
  c.name = number == 1 ? "CombatHQ" : (player ? "Rifle Squad" : "Enemy Rifles");
  return c;
}

Canvas DrawChit(const ChitType& chit) {
  const bool player = chit.number <= 15;
  const bool fixed = IsFixedChit(chit.number);
  const Colour face = player ? Rgb(72, 118, 196) : Rgb(190, 62, 52);
  const Colour dark = player ? Rgb(26, 44, 92) : Rgb(84, 22, 18);
  const Colour light = player ? Rgb(150, 188, 240) : Rgb(240, 148, 132);
  const Colour ink = Rgb(250, 250, 244);
  Canvas c(25, 25, face);
  // Fixed units sit on a darker, hatched emplacement.
  if (fixed) {
    // Every fourth anti-diagonal gets a darker pixel, giving the hatch; it is drawn before the
    // bevel so the border stays clean.
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 25; ++x)
        if ((x + y) % 4 == 0) c.Set(x, y, Shade(face, 0.78));
  }
  c.Bevel(0, 0, 25, 25, 1, light, dark);
  // The pale inner frame and the HQ's gold frame at inset 1 are drawn after the bevel so they sit
  // on top of it.
  if (fixed) c.FrameRect(2, 2, 21, 21, Rgb(236, 220, 150));
  if (chit.type == UnitType::kHq) c.FrameRect(1, 1, 23, 23, Rgb(250, 214, 64));
  // The type frame and symbol.
  const int fx0 = 4, fy0 = 3, fx1 = 20, fy1 = 11;
  // The box is 17 x 9 pixels; Symbol gets its interior 5..19 by 4..10, so symbols never touch the
  // white frame.
  c.FillRect(fx0, fy0, fx1 - fx0 + 1, fy1 - fy0 + 1, Shade(face, 0.72));
  c.FrameRect(fx0, fy0, fx1 - fx0 + 1, fy1 - fy0 + 1, ink);
  // The ground passed equals the box fill, so the sniper ring's hole shows the box colour.
  Symbol(c, chit.type, fx0 + 1, fy0 + 1, fx1 - 1, fy1 - 1, ink, Shade(face, 0.72));
  // Short name and "strength-range" in the tiny font.
  const std::string name = ShortName(chit.type);
  // Centres the label on column 12: a 9-pixel-wide label starts at 12 - 4 + 1 = 9.
  c.TinyText(12 - Canvas::TinyWidth(name) / 2 + 1, 13, name, ink);
  char values[32];
  // Clamping keeps the text at most "99-999", well inside the 32-byte buffer.
  std::snprintf(values, sizeof values, "%d-%d", std::min(chit.strength, 99), std::min(chit.range, 999));
  const std::string v = values;
  // max keeps a wide value string from starting left of column 1.
  c.TinyText(std::max(1, 12 - Canvas::TinyWidth(v) / 2 + 1), 19, v, Rgb(255, 236, 150));
  return c;
}

}  // namespace content
