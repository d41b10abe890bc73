// One editor frame's board (every terrain code made visible, all chits, the
// selected unit's dashboard) on a shipped scenario, against its floor: a
// plain draw of the battlefield picture. The editor redraws every coded
// pixel each frame, so this is what a busy scenario costs per frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "battle.h"
#include "battlerules/battlefield.h"
#include "editor/editor.h"
#include "platform.h"
#include "start/module_loading.h"
#include "start/wargame.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLargestModule = 29;

// The game's own folder (gfx, modules) lies beside the bench folder.
fs::path GameFolder() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return self.parent_path().parent_path() / "bin";
}

struct LoadedBattle {
  std::unique_ptr<Battle> battle = std::make_unique<Battle>();
  bool loaded = false;
  int codedPixels = 0;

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
    SelectNextUnit(b);  // a unit selected, so the dashboard is drawn too
    for (int x = 0; x < kGridWidth; ++x) {
      for (int y = 0; y < 565; ++y) codedPixels += b.grids.terrainGrid(x, y) > 200 ? 1 : 0;
    }
  }
};

LoadedBattle& Loaded() {
  static LoadedBattle loaded;
  return loaded;
}

void BM_EditorBoard(benchmark::State& state) {
  LoadedBattle& l = Loaded();
  if (!l.loaded) state.SkipWithError("the largest module did not load");
  Battle& b = *l.battle;
  for (auto _ : state) {
    DrawEditorScreen(b);
    benchmark::DoNotOptimize(Framebuffer()[0]);
  }
  state.counters["coded pixels"] = l.codedPixels;
}
BENCHMARK(BM_EditorBoard)->Unit(benchmark::kMicrosecond);

void BM_FloorBaseboardDraw(benchmark::State& state) {
  LoadedBattle& l = Loaded();
  if (!l.loaded) state.SkipWithError("the largest module did not load");
  for (auto _ : state) {
    DrawImageAt(l.battle->modulePictures.baseboardImage, 0, 0, 0);
    benchmark::DoNotOptimize(Framebuffer()[0]);
  }
}
BENCHMARK(BM_FloorBaseboardDraw)->Unit(benchmark::kMicrosecond);

// The longest band a click pair can ask for: corner to corner.
void BM_PaintDiagonalWall(benchmark::State& state) {
  Grid terrain;
  terrain.cells.assign(kGridCells, 0);
  LineTool tool;
  for (auto _ : state) {
    tool = LineTool{3, 3, 794, 559, 2};
    PaintTerrainLine(terrain, tool, 301);
    benchmark::DoNotOptimize(terrain(400, 280));
  }
}
BENCHMARK(BM_PaintDiagonalWall)->Unit(benchmark::kMicrosecond);

}  // namespace
