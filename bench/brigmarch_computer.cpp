// A whole computer turn (End Turn: scoring, undo copy, the plan's eleven
// sweeps with their moves, attacks and dice, readying) on the scenario with
// the most units, headless. Reported beside the turn: the frames it shows,
// the CPU time per shown frame, and the longest stretch of CPU time between
// two shown frames (where the plan's sweeps run, the screen stands still).
// The floor: one frame of a computer move drawn and shown alone.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "backend.h"
#include "battle.h"
#include "largest_battle.h"
#include "battlerules/battlefield.h"
#include "computer/computer.h"
#include "platform.h"
#include "start/module_loading.h"
#include "start/wargame.h"

namespace fs = std::filesystem;

namespace {

struct LoadedBattle {
  std::unique_ptr<Battle> battle = LoadLargestBattle();
  bool loaded = battle != nullptr;
};

LoadedBattle& Loaded() {
  static LoadedBattle loaded;
  return loaded;
}

// The player's units carried `shift` pixels east, where the free cell allows:
// the armies in contact, so the computer's turn fires and rolls dice.
void ShiftPlayerUnits(Battle& b, int shift) {
  if (shift == 0) return;
  BoardGrids& g = b.grids;
  for (int x = kGridWidth - 1; x >= 0; --x) {
    for (int y = 0; y < kBattlefieldRows; ++y) {
      const int chit = g.chitGrid(x, y);
      const int to = x + shift;
      if (chit < 1 || chit > 15 || to > 774 || g.chitGrid(to, y) != 0) continue;
      for (Grid* grid : {&g.chitGrid, &g.strengthGrid, &g.movedGrid, &g.firedGrid, &g.armorGrid, &g.shakenGrid,
                         &g.rangeGrid, &g.antiArmorGrid}) {
        (*grid)(to, y) = (*grid)(x, y);
        (*grid)(x, y) = 0;
      }
    }
  }
}

// A computer turn from the same generator state each time: the first of the
// battle as the scenario sets it up, or with the armies in contact.
void BM_WholeComputerTurn(benchmark::State& state) {
  LoadedBattle& loaded = Loaded();
  if (!loaded.loaded) {
    state.SkipWithError("modulec9 did not load (build the game's content first)");
    return;
  }
  auto battle = std::make_unique<Battle>();
  double frames = 0, turnMs = 0, longestGapMs = 0;
  double lastFlip = 0;
  const platform_detail::HeadlessHooks hooks{nullptr, nullptr, [&] {
                                                const double now = CpuMilliseconds();
                                                longestGapMs = std::max(longestGapMs, now - lastFlip);
                                                lastFlip = now;
                                                frames += 1;
                                              }};
  for (auto _ : state) {
    state.PauseTiming();
    *battle = *loaded.battle;
    SeedRandom(static_cast<int>(state.range(0)));
    ShiftPlayerUnits(*battle, static_cast<int>(state.range(1)));
    platform_detail::SetHeadlessHooks(hooks);
    state.ResumeTiming();
    const double start = CpuMilliseconds();
    lastFlip = start;
    EndTurn(*battle);
    const double end = CpuMilliseconds();
    longestGapMs = std::max(longestGapMs, end - lastFlip);
    turnMs += end - start;
  }
  platform_detail::ClearHeadlessHooks();
  const double turns = static_cast<double>(state.iterations());
  state.counters["frames"] = frames / turns;
  state.counters["turn_cpu_ms"] = turnMs / turns;
  state.counters["cpu_ms_per_frame"] = frames > 0 ? turnMs / frames : 0;
  state.counters["longest_gap_ms"] = longestGapMs;
}
// Seed 1 draws 10 or less first (plan A), seed 3 more than 10 (plan B).
BENCHMARK(BM_WholeComputerTurn)
    ->ArgNames({"seed", "shift"})
    ->Args({1, 0})
    ->Args({3, 0})
    ->Args({1, 450})
    ->Args({3, 450})
    ->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);

// The floor: one frame of a computer move, drawn and shown.
void BM_OneMoveFrame(benchmark::State& state) {
  LoadedBattle& loaded = Loaded();
  if (!loaded.loaded) {
    state.SkipWithError("modulec9 did not load (build the game's content first)");
    return;
  }
  Battle& b = *loaded.battle;
  for (auto _ : state) {
    ClearScreen();
    DrawBattlefield(b, BattlefieldView::kBattle, false);
    DrawImageAt(b.pictures.aiImage, 10, 540, 0);
    FlipBuffers(-1);
  }
}
BENCHMARK(BM_OneMoveFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
