// The 9 x 9 sectors around the ship, the ship's double frame (always the
// centre box: the map scrolls, the frame stays) and the frame of the message
// area below. Cells beyond the map's array read as 0 and show as empty boxes.

#include "platform.h"
#include "starhaul.h"

namespace {

void Line(int x1, int y1, int x2, int y2) { DrawScreenLine(x1, y1, x2, y2, 1); }

}  // namespace

void DrawSectorMap(TradingGame& game) {
  // Box edges: tops, bottoms and the connectors to the right first, then the
  // sides and the connectors downward.
  for (int c = 0; c < 9; ++c) {
    for (int r = 0; r < 9; ++r) {
      const int left = 270 + 45 * c, right = 295 + 45 * c, top = 10 + 45 * r, bottom = 45 + 45 * r;
      Line(left, top, right, top);
      Line(left, bottom, right, bottom);
      if (c < 8) Line(right, 28 + 45 * r, 314 + 45 * c, 28 + 45 * r);
    }
  }
  for (int c = 0; c < 9; ++c) {
    for (int r = 0; r < 9; ++r) {
      const int left = 270 + 45 * c, right = 295 + 45 * c, top = 10 + 45 * r, bottom = 45 + 45 * r;
      Line(left, top, left, bottom);
      Line(right, top, right, bottom);
      if (r < 8) Line(284 + 45 * c, bottom, 284 + 45 * c, 54 + 45 * r);
    }
  }

  // The ship's frame.
  Line(448, 188, 477, 188);
  Line(448, 227, 477, 227);
  Line(448, 188, 448, 227);
  Line(477, 188, 477, 227);
  Line(446, 186, 479, 186);
  Line(446, 229, 479, 229);
  Line(446, 186, 446, 229);
  Line(479, 186, 479, 229);

  // The message area.
  Line(270, 420, 656, 420);
  Line(270, 550, 656, 550);
  Line(270, 420, 270, 570);
  Line(656, 420, 656, 570);
  Line(270, 440, 656, 440);
  Line(270, 570, 656, 570);

  const GalaxyMaps& maps = game.maps;
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      const int x = game.offsetX + 26 + c, y = game.offsetY + 25 + r;
      const int32_t sector = maps.Current(x, y, sectorNumber);
      const int32_t place = maps.Current(x, y, placeType);
      const int32_t known = maps.Current(x, y, wormholeKnown);
      const int32_t destination = maps.Current(x, y, wormholeTo);
      if (sector > 0 && sector < 1000) DrawScreenString(IntToString(sector), 270 + 45 * c, 11 + 45 * r);
      if (place > 0 && place < 4) DrawScreenString("*", 272 + 45 * c, 31 + 45 * r);
      if (known > 0 && destination > 0 && destination < 1000) {
        DrawScreenString(IntToString(destination), 280 + 45 * c, 31 + 45 * r);
      }
    }
  }
}
