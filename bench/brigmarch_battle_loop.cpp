// One battle frame of the loop on the scenario with the most units of the
// 27 that the build makes, against its floor: a plain draw of the
// battlefield picture. Also the two per-frame sweeps of the loop itself (the
// 'U' dots and the battle report's totals) on their own.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "battle.h"
#include "largest_battle.h"
#include "battleloop/battle_loop.h"
#include "platform.h"
#include "savedbattles/battle_file.h"
#include "start/module_loading.h"
#include "start/wargame.h"

namespace fs = std::filesystem;

namespace {

// The battle of the largest scenario, loaded as the game loads it, with a
// player unit selected and the T and R overlays on; null when the content
// is not built.
struct LoadedBattle {
  std::unique_ptr<Battle> battle = LoadLargestBattle();

  LoadedBattle() {
    if (!battle) return;
    for (int x = 0; x < kGridWidth && battle->selection.selectedChit == 0; ++x) {
      for (int y = 0; y < kBattlefieldRows; ++y) {
        const int chit = battle->grids.chitGrid(x, y);
        if (chit >= 2 && chit <= 12) {
          battle->selection.selectedX = x;
          battle->selection.selectedY = y;
          battle->selection.selectedChit = chit;
          break;
        }
      }
    }
    battle->toggles.enemyLosShown = 1;
    battle->toggles.commandRangeShown = 1;
  }
};

LoadedBattle& Loaded() {
  static LoadedBattle loaded;
  return loaded;
}

Battle* BattleOrSkip(benchmark::State& state) {
  Battle* battle = Loaded().battle.get();
  if (!battle) state.SkipWithError("the scenarios are not built");
  return battle;
}

// The floor: the battlefield picture alone, as every frame draws it first.
void BM_DrawBattlefieldPicture(benchmark::State& state) {
  Battle* battle = BattleOrSkip(state);
  if (!battle) return;
  for (auto _ : state) {
    ClearScreen();
    DrawImageAt(battle->modulePictures.baseboardImage, 0, 0, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawBattlefieldPicture)->Unit(benchmark::kMicrosecond);

// A whole frame, flip included: battlefield, chits, dashboard, T and R on,
// buttons, result texts, dice; the pointer off the report.
void BM_BattleFrame(benchmark::State& state) {
  Battle* battle = BattleOrSkip(state);
  if (!battle) return;
  battle->toggles.moveFireDotsShown = 0;
  MoveMousePointer(400, 300);
  for (auto _ : state) RunBattleFrame(*battle);
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

// The same with the 'U' dots on and the pointer on the report's strip: the
// frame with the most to do.
void BM_BattleFrameWithDotsAndReport(benchmark::State& state) {
  Battle* battle = BattleOrSkip(state);
  if (!battle) return;
  battle->toggles.moveFireDotsShown = 1;
  MoveMousePointer(100, 580);
  for (auto _ : state) RunBattleFrame(*battle);
  battle->toggles.moveFireDotsShown = 0;
  MoveMousePointer(400, 300);
}
BENCHMARK(BM_BattleFrameWithDotsAndReport)->Unit(benchmark::kMicrosecond);

void BM_DrawMoveFireDots(benchmark::State& state) {
  Battle* battle = BattleOrSkip(state);
  if (!battle) return;
  battle->toggles.moveFireDotsShown = 1;
  for (auto _ : state) DrawMoveFireDots(*battle);
  battle->toggles.moveFireDotsShown = 0;
}
BENCHMARK(BM_DrawMoveFireDots)->Unit(benchmark::kMicrosecond);

// The dots' floor: one plain read of the three grids they test.
void BM_ReadThreeGridsFloor(benchmark::State& state) {
  Battle* battle = BattleOrSkip(state);
  if (!battle) return;
  const BoardGrids& g = battle->grids;
  for (auto _ : state) {
    int32_t sum = 0;
    for (int x = 0; x < kGridWidth; ++x) {
      const int32_t* m = g.movedGrid.Column(x);
      const int32_t* f = g.firedGrid.Column(x);
      const int32_t* c = g.chitGrid.Column(x);
      for (int y = 0; y < 565; ++y) sum += m[y] | f[y] | c[y];
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ReadThreeGridsFloor)->Unit(benchmark::kMicrosecond);

void BM_BattleReport(benchmark::State& state) {
  Battle* battle = BattleOrSkip(state);
  if (!battle) return;
  MoveMousePointer(100, 580);
  for (auto _ : state) BattleReport(*battle);
  MoveMousePointer(400, 300);
}
BENCHMARK(BM_BattleReport)->Unit(benchmark::kMicrosecond);

// The report's share that is not drawing: the totals it recomputes.
void BM_CountTotalsAndScore(benchmark::State& state) {
  Battle* battle = BattleOrSkip(state);
  if (!battle) return;
  for (auto _ : state) CountTotalsAndScore(*battle);
}
BENCHMARK(BM_CountTotalsAndScore)->Unit(benchmark::kMicrosecond);

}  // namespace
