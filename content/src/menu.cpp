// The module menu's background and the scenario previews.
#include <algorithm>
#include <cstdio>

#include "pictures.h"

namespace content {
namespace {
const Colour kGold = Rgb(232, 196, 96);
const Colour kInk = Rgb(246, 246, 238);
}  // namespace

Canvas DrawInfo(const Scenario& s, const Canvas& battlefield) {
  constexpr int kW = 760, kH = 192;
  Canvas c(kW, kH, Rgb(26, 32, 44));
  c.Bevel(0, 0, kW, kH, 2, Rgb(150, 126, 70), Rgb(60, 48, 26));
  // The map in small, with every unit as a coloured dot.
  const int mw = 254, mh = 180;
  Canvas map = battlefield.Scaled(mw, mh);
  for (const Placed& u : s.units) {
    const int x = (u.x + 12) * mw / 800, y = (u.y + 12) * mh / 566;
    const Colour col = u.chit <= 15 ? Rgb(90, 150, 255) : Rgb(240, 60, 50);
    map.FillRect(x - 2, y - 2, 5, 5, Rgb(250, 250, 250));
    map.FillRect(x - 1, y - 1, 3, 3, col);
  }
  c.Draw(map, 6, 6);
  c.FrameRect(5, 5, mw + 2, mh + 2, kGold);
  const int tx = mw + 20;
  c.ShadowText(tx, 8, s.title, kGold, Rgb(0, 0, 0, 200), 2);
  int y = 46;
  for (const std::string& line : s.brief) {
    c.Text(tx, y, line, kInk);
    y += 16;
  }
  int player = 0, computer = 0, fixedPlayer = 0, fixedComputer = 0, strP = 0, strC = 0;
  for (const Placed& u : s.units) {
    const ChitType* t = s.Chit(u.chit);
    if (u.chit <= 15) ++player, strP += t->strength, fixedPlayer += IsFixedChit(u.chit);
    else ++computer, strC += t->strength, fixedComputer += IsFixedChit(u.chit);
  }
  char line[96];
  if (s.hasUnits) {
    std::snprintf(line, sizeof line, "You: %d units, strength %d (%d fixed)", player, strP, fixedPlayer);
    c.Text(tx, kH - 40, line, Rgb(150, 190, 255));
    std::snprintf(line, sizeof line, "Enemy: %d units, strength %d (%d fixed)", computer, strC, fixedComputer);
    c.Text(tx, kH - 22, line, Rgb(255, 150, 130));
  } else {
    c.Text(tx, kH - 22, "Build your own battle with 'E'.", Rgb(200, 200, 190));
  }
  return c;
}

Canvas DrawMenuBackground(const std::string (&labelsB)[9], const std::string (&labelsC)[9]) {
  Canvas c(800, 600);
  for (int i = 0; i < 4; ++i) c.FrameRect(i, i, 800 - 2 * i, 600 - 2 * i, Mix(Rgb(120, 90, 36), kGold, i / 3.0));
  const std::string head = "CHOOSE YOUR BATTLE";
  c.ShadowText((800 - Canvas::TextWidth(head, 2)) / 2, 14, head, kGold, Rgb(40, 24, 8, 230), 2);
  c.FillRect(40, 56, 720, 1, Rgb(200, 170, 90, 200));
  // Column headings, clear of the rows below them.
  c.Text(44, 76, "Campaign A  (keys 1-9)", Rgb(210, 200, 160));
  c.Text(244, 76, "Campaign B", Rgb(210, 200, 160));
  c.Text(444, 76, "Campaign C", Rgb(210, 200, 160));
  // The second and third columns carry no texts of the menu file: their
  // labels are part of this picture, at the rows the menu tests.
  for (int k = 0; k < 9; ++k) {
    c.Text(240, 100 + 15 * k, labelsB[k], kInk);
    c.Text(440, 100 + 15 * k, labelsC[k], kInk);
  }
  c.Text(660, 235, "0 = your own", Rgb(170, 170, 150));
  // The preview box: the hovered scenario's picture covers its inside.
  c.FrameRect(17, 257, 766, 198, Rgb(200, 170, 90, 220));
  const std::string hint = "Point at a battle to see its map and briefing; click to fight it.";
  c.Text((800 - Canvas::TextWidth(hint)) / 2, 348, hint, Rgb(170, 170, 150));
  c.FillRect(10, 456, 780, 1, Rgb(200, 170, 90, 160));
  return c;
}

}  // namespace content
