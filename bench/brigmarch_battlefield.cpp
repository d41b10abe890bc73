// One whole battle frame (battlefield, markers, chits, dashboard, the T and
// R overlays) on the scenario with the most units, against its floor: a
// plain draw of the battlefield picture.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include <unistd.h>

#include "battle.h"
#include "battlerules/battlefield.h"
#include "platform.h"
#include "start/module_loading.h"
#include "start/wargame.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLargestModule = 29;  // modulec9: 21 units, 84 marker pixels

// The game's own folder (gfx, modules) lies beside the bench folder.
fs::path GameFolder() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return self.parent_path().parent_path() / "bin";
}

struct LoadedBattle {
  std::unique_ptr<Battle> battle = std::make_unique<Battle>();
  bool loaded = false;

  LoadedBattle() {
    fs::current_path(GameFolder());
    SelectHeadlessBackend();
    OpenGraphics(800, 600, 32, 60, 0);
    Battle& b = *battle;
    CreateBattleGrids(b);
    LoadStartPictures(b);
    LoadBattlePictures(b);
    b.screens.selectedModule = kLargestModule;
    loaded = ModuleLoader(b) && b.modulePictures.baseboardImage != 0;
    ResetBattleState(b);
    b.command.commandRadiusCopy = b.command.commandRadius;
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
  if (!l.loaded) state.SkipWithError("the largest module did not load");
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
  if (!l.loaded) state.SkipWithError("the largest module did not load");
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
  if (!l.loaded) state.SkipWithError("the largest module did not load");
  for (auto _ : state) {
    ClearScreen();
    DrawImageAt(l.battle->modulePictures.baseboardImage, 0, 0, 0);
    benchmark::DoNotOptimize(Framebuffer()[0]);
  }
}
BENCHMARK(BM_BattlefieldPictureOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
