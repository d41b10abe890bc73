// The player's actions on the largest scenario (modulec9, 21 units): one
// frame of the attack dice and one step of an animated move, each a whole
// battlefield draw plus its own marks, against the floor of a plain draw of
// the battlefield picture and a flip.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "battle.h"
#include "largest_battle.h"
#include "battlerules/battlefield.h"
#include "battlerules/player_actions.h"
#include "platform.h"
#include "start/module_loading.h"
#include "start/wargame.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDiceFrames = 82;

struct Unit {
  int x = 0, y = 0, chit = 0;
};

struct LoadedBattle {
  std::unique_ptr<Battle> battle = LoadLargestBattle();
  bool ok = battle != nullptr;
  // The first unit of a side in scan order.
  Unit First(bool computer) const {
    const Grid& chits = battle->grids.chitGrid;
    for (int x = 0; x < 775; ++x) {
      for (int y = 0; y < 542; ++y) {
        const int c = chits(x, y);
        if (computer ? c >= 101 && c <= 115 : c >= 2 && c <= 12) return {x, y, c};
      }
    }
    return {};
  }
};

LoadedBattle& Loaded() {
  static LoadedBattle loaded;
  return loaded;
}

// Per-frame time as a counter (seconds per frame).
void CountFrames(benchmark::State& state, int64_t frames) {
  state.counters["per_frame"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BattlefieldPictureFloor(benchmark::State& state) {
  LoadedBattle& loaded = Loaded();
  if (!loaded.ok) return state.SkipWithError("modulec9 did not load (build the content first)");
  for (auto _ : state) {
    ClearScreen();
    DrawImageAt(loaded.battle->modulePictures.baseboardImage, 0, 0, 0);
    FlipBuffers(-1);
  }
  CountFrames(state, state.iterations());
}
BENCHMARK(BM_BattlefieldPictureFloor)->Unit(benchmark::kMillisecond);

// The whole 82-frame animation of the player's attack; per_frame is one frame.
void BM_PlayerDiceAnimation(benchmark::State& state) {
  LoadedBattle& loaded = Loaded();
  if (!loaded.ok) return state.SkipWithError("modulec9 did not load (build the content first)");
  Battle& b = *loaded.battle;
  const Unit attacker = loaded.First(false), target = loaded.First(true);
  b.attack.attackerX = attacker.x;
  b.attack.attackerY = attacker.y;
  b.attack.attackerChit = attacker.chit;
  b.attack.targetX = target.x;
  b.attack.targetY = target.y;
  b.attack.targetChit = target.chit;
  b.selection.selectedX = target.x;
  b.selection.selectedY = target.y;
  b.selection.selectedChit = attacker.chit;
  b.results.attackResult = 2;
  for (auto _ : state) {
    AnimatePlayerAttackDice(b);
    benchmark::DoNotOptimize(b.dice.greenDie1);
  }
  CountFrames(state, state.iterations() * kDiceFrames);
}
BENCHMARK(BM_PlayerDiceAnimation)->Unit(benchmark::kMillisecond);

// An animated move of 100 pixels, back and forth; per_frame is one step
// (the undo copy that each move takes once is shared out over its steps).
void BM_AnimatedMove(benchmark::State& state) {
  LoadedBattle& loaded = Loaded();
  if (!loaded.ok) return state.SkipWithError("modulec9 did not load (build the content first)");
  Battle& b = *loaded.battle;
  const Unit unit = loaded.First(false);
  b.screens.animatedMovement = 1;
  int x = unit.x;
  int direction = 1;
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    b.grids.movedGrid(x, unit.y) = 0;
    b.selection.selectedX = x;
    b.selection.selectedY = unit.y;
    b.selection.selectedChit = unit.chit;
    b.attack.targetX = x + 13 + 100 * direction;
    b.attack.targetY = unit.y + 13;
    const uint64_t flips = FlipCount();
    state.ResumeTiming();
    MovePlayerUnit(b);
    state.PauseTiming();
    frames += static_cast<int64_t>(FlipCount() - flips);
    // Wherever the walk ended, the unit walks back from there next time.
    for (int nx = 0; nx < 800; ++nx) {
      if (b.grids.chitGrid(nx, unit.y) == unit.chit) x = nx;
    }
    direction = -direction;
    state.ResumeTiming();
  }
  CountFrames(state, frames);
}
BENCHMARK(BM_AnimatedMove)->Unit(benchmark::kMillisecond);

}  // namespace
