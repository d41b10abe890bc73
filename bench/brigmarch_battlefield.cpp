// One whole battle frame (battlefield, markers, chits, dashboard, the T and
// R overlays) on the scenario with the most units, against its floor: a
// plain draw of the battlefield picture.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include <unistd.h>

#include "battle.h"
#include "largest_battle.h"
#include "battlerules/battlefield.h"
#include "platform.h"
#include "start/module_loading.h"
#include "start/wargame.h"

namespace fs = std::filesystem;

namespace {

struct LoadedBattle {
  std::unique_ptr<Battle> battle = LoadLargestBattle();
  bool loaded = battle != nullptr;

  LoadedBattle() {
    if (!loaded) return;
    Battle& b = *battle;
    // The first player unit selected, the pointer inside its range square so
    // the cursor arms and the range line shows, and both overlays on.
    SelectNextUnit(b);
    while (b.selection.selectedChit > 15) SelectNextUnit(b);
    MoveMousePointer(b.selection.selectedX + 20, b.selection.selectedY + 20);
    b.toggles.enemyLosShown = 1;
    b.toggles.commandRangeShown = 1;
    DrawBattlefield(b);  // the TEM lookup once, as after a selection
  }
};

LoadedBattle& Loaded() {
  static LoadedBattle loaded;
  return loaded;
}

void BM_BattleFrame(benchmark::State& state) {
  LoadedBattle& l = Loaded();
  if (!l.loaded) return state.SkipWithError("the largest module did not load");
  Battle& b = *l.battle;
  b.toggles.enemyLosShown = b.toggles.commandRangeShown = 1;
  for (auto _ : state) {
    DrawBattlefield(b);
    benchmark::DoNotOptimize(Framebuffer()[0]);
  }
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

void BM_BattleFrameOverlaysOff(benchmark::State& state) {
  LoadedBattle& l = Loaded();
  if (!l.loaded) return state.SkipWithError("the largest module did not load");
  Battle& b = *l.battle;
  b.toggles.enemyLosShown = b.toggles.commandRangeShown = 0;
  for (auto _ : state) {
    DrawBattlefield(b);
    benchmark::DoNotOptimize(Framebuffer()[0]);
  }
  b.toggles.enemyLosShown = b.toggles.commandRangeShown = 1;
}
BENCHMARK(BM_BattleFrameOverlaysOff)->Unit(benchmark::kMicrosecond);

// The floor: clearing and drawing the battlefield picture alone.
void BM_BattlefieldPictureOnly(benchmark::State& state) {
  LoadedBattle& l = Loaded();
  if (!l.loaded) return state.SkipWithError("the largest module did not load");
  for (auto _ : state) {
    ClearScreen();
    DrawImageAt(l.battle->modulePictures.baseboardImage, 0, 0, 0);
    benchmark::DoNotOptimize(Framebuffer()[0]);
  }
}
BENCHMARK(BM_BattlefieldPictureOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
