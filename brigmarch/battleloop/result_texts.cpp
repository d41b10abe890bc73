// The tail of every battle frame: the two result lines, the four dice faces
// and, while 'U' is on, the dots that tell which units have moved or fired.
#include "battleloop/battle_loop.h"

#include <string>

#include "platform.h"

namespace {

constexpr int kResultX = 240;
constexpr int kLine1Y = 570;
constexpr int kLine2Y = 582;
// Rows 0..564: a unit anchored on row 565 gets no dot.
constexpr int kDotRows = 565;

void DrawHitsSoFar(const ResultState& r) {
  DrawScreenString("HITs SoFar=" + IntToString(r.hitsSoFar), kResultX, kLine1Y);
}

// Face v (1..6) of a die, or 0 (no face) for any other value.
int FaceImage(const ProgramPictures& p, int firstFace, int value) {
  return value >= 1 && value <= 6 ? p.dieImage[firstFace + value - 1] : 0;
}

}  // namespace

void DrawResultTexts(Battle& battle) {
  const ResultState& r = battle.results;
  // Ten tests one after another; no two of them draw on the same line.
  if (r.attackResult == 1 && r.cpuHits == 0) DrawHitsSoFar(r);
  if (r.attackResult == 1 && r.cpuHits == 0) DrawScreenString("....HIT.....", kResultX, kLine2Y);
  if (r.attackResult == 0 && r.cpuHits == 0 && r.hitsSoFar == 0 && r.losWasBad == 0) {
    DrawScreenString("NoResultYet#", kResultX, kLine1Y);
  }
  if (r.attackResult == 0 && r.cpuHits == 0 && r.losWasBad == 1) {
    DrawScreenString("LOS Was Bad#", kResultX, kLine1Y);
  }
  if (r.cpuHits > 0) DrawScreenString("CPU HITs=" + IntToString(r.cpuHits), kResultX, kLine1Y);
  const bool earlierHits = r.hitsSoFar > 0 && r.attackResult == 0 && r.cpuHits == 0 && r.losWasBad == 0;
  if (earlierHits) DrawHitsSoFar(r);
  if (earlierHits && r.lastAttackMissed == 0) DrawScreenString("....HIT.....", kResultX, kLine2Y);
  if (earlierHits && r.lastAttackMissed == 1) DrawScreenString("....MISS....", kResultX, kLine2Y);
  const bool rolled = r.attackResult == 2 && r.cpuHits == 0 && r.losWasBad == 0;
  if (rolled) DrawHitsSoFar(r);
  if (rolled && r.lastAttackMissed == 1) DrawScreenString("....MISS....", kResultX, kLine2Y);
}

void DrawDiceFaces(Battle& battle) {
  const ProgramPictures& p = battle.pictures;
  const DiceState& d = battle.dice;
  DrawImageAt(FaceImage(p, kGreenDieFace, d.greenDie1), 520, 570, 0);
  DrawImageAt(FaceImage(p, kGreenDieFace, d.greenDie2), 550, 570, 0);
  DrawImageAt(FaceImage(p, kRedDieFace, d.redDie1), 580, 570, 0);
  DrawImageAt(FaceImage(p, kRedDieFace, d.redDie2), 610, 570, 0);
}

void DrawMoveFireDots(Battle& battle) {
  if (battle.toggles.moveFireDotsShown != 1) return;
  const BoardGrids& g = battle.grids;
  if (!g.chitGrid.Created() || !g.movedGrid.Created() || !g.firedGrid.Created()) return;
  const std::array<int, 4>& dot = battle.pictures.dotImage;
  // A cell draws something only when it has moved or fired, or holds a
  // player unit: whole blocks of other cells are passed over at once.
  const auto drawsSomething = [](int32_t m, int32_t f, int32_t c) {
    return static_cast<int>((m | f) != 0) | static_cast<int>(static_cast<uint32_t>(c) - 1u <= 97u);
  };
  const auto drawCell = [&dot](int x, int y, int32_t m, int32_t f, int32_t c) {
    if (m == 1) DrawImageAt(dot[kDotMoved], x, y, 0);
    if (f == 1) DrawImageAt(dot[kDotFired], x, y, 0);
    // Moved and fired: three pictures at one point, the last on top.
    if (m == 1 && f == 1) DrawImageAt(dot[kDotMovedFired], x, y, 0);
    if (m == 0 && f == 0 && c > 0 && c < 99) DrawImageAt(dot[kDotReady], x, y, 0);
  };
  constexpr int kBlock = 16;
  for (int x = 0; x < kGridWidth; ++x) {
    const int32_t* moved = g.movedGrid.Column(x);
    const int32_t* fired = g.firedGrid.Column(x);
    const int32_t* chit = g.chitGrid.Column(x);
    int y = 0;
    for (; y + kBlock <= kDotRows; y += kBlock) {
      int any = 0;
      for (int k = 0; k < kBlock; ++k) any |= drawsSomething(moved[y + k], fired[y + k], chit[y + k]);
      if (any == 0) continue;
      for (int k = 0; k < kBlock; ++k) drawCell(x, y + k, moved[y + k], fired[y + k], chit[y + k]);
    }
    for (; y < kDotRows; ++y) drawCell(x, y, moved[y], fired[y], chit[y]);
  }
}
