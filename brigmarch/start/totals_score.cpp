// Both sides' totals and the score: one computation for the battle report,
// the end of turn and the undo of an end of turn.
#include <cmath>
#include <cstdint>

#include "battle.h"

namespace {

// The counted area: columns 0..797 and rows 0..563 (not the whole
// battlefield: units anchored on the last two columns or rows count for
// neither side).
constexpr int kCountedColumns = 798;
constexpr int kCountedRows = 564;

// The ladder's ratios as the single-precision numbers the score has always
// used; 1.3f is a little below 1.3, 1.1f a little above 1.1.
constexpr float kLowRatios[9] = {1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 1.9f};
constexpr float kHighRatios[8] = {2.1f, 2.2f, 2.3f, 2.4f, 2.5f, 2.6f, 2.7f, 2.8f};

// total > other * ratio, with the product exact. Every ratio here lies in
// [1, 4), so ratio * 2^23 is a whole number (a float has 24 significant
// bits); comparing total * 2^23 with other * (ratio * 2^23) in 128 bits is
// exact for any 64-bit totals, where a double product would round once the
// totals pass 2^29.
bool Exceeds(int64_t total, int64_t other, float ratio) {
  const auto scaled = static_cast<int64_t>(std::ldexp(static_cast<double>(ratio), 23));
  return static_cast<__int128>(total) * (int64_t{1} << 23) > static_cast<__int128>(other) * scaled;
}

// The score of one half of the ladder: `lead` ahead of `trail`.
int64_t LadderScore(int64_t lead, int64_t trail, int64_t score, int sign) {
  if (lead > trail) score = 10 * sign;
  for (int i = 0; i < 9; ++i) {
    if (Exceeds(lead, trail, kLowRatios[i])) score = (15 + 5 * i) * sign;
  }
  if (lead > 2 * trail) score = 60 * sign;
  for (int i = 0; i < 8; ++i) {
    if (Exceeds(lead, trail, kHighRatios[i])) score = (65 + 5 * i) * sign;
  }
  return score;
}

}  // namespace

void CountTotalsAndScore(Battle& battle) {
  std::array<int64_t, 16>& totals = battle.turns.reportTotals;
  totals.fill(0);
  const BoardGrids& g = battle.grids;
  if (!g.chitGrid.Created()) return;

  // Side figures: [0] friendly, [1] enemy; units, strength, armour points,
  // anti-armour points, anti-armoured count, armoured count.
  int64_t side[2][6] = {};
  for (int x = 0; x < kCountedColumns; ++x) {
    const int32_t* chit = g.chitGrid.Column(x);
    const int32_t* strength = g.strengthGrid.Column(x);
    const int32_t* armor = g.armorGrid.Column(x);
    const int32_t* antiArmor = g.antiArmorGrid.Column(x);
    for (int y = 0; y < kCountedRows; ++y) {
      const int32_t c = chit[y];
      int s;
      if (c > 0 && c < 89) {
        s = 0;
      } else if (c > 99) {
        s = 1;
      } else {
        continue;
      }
      side[s][0] += 1;
      side[s][1] += strength[y];
      side[s][2] += armor[y];
      side[s][3] += antiArmor[y];
      if (antiArmor[y] > 0) side[s][4] += 1;
      if (armor[y] > 0) side[s][5] += 1;
    }
  }

  for (int i = 0; i < 6; ++i) {
    totals[kFriendlyUnits + i] = side[0][i];
    totals[kEnemyUnits + i] = side[1][i];
  }
  const int64_t p = side[0][0] + side[0][1] + side[0][2] + side[0][3] + side[0][4] + side[0][5];
  const int64_t c = side[1][0] + side[1][1] + side[1][2] + side[1][3] + side[1][4] + side[1][5];
  totals[kBalance] = p - c;
  totals[kFriendlyTotal] = p;
  totals[kEnemyTotal] = c;

  // All 38 tests run, each that holds overwriting the score.
  int64_t score = 0;
  score = LadderScore(p, c, score, 1);
  score = LadderScore(c, p, score, -1);
  totals[kScore] = score;
}
