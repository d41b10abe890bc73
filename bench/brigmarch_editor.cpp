// One editor frame's board (every terrain code made visible, all chits, the
// selected unit's dashboard) on a shipped scenario, against its floor: a
// plain draw of the battlefield picture. The editor redraws every coded
// pixel each frame, so this is what a busy scenario costs per frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "battle.h"
#include "largest_battle.h"
#include "battlerules/battlefield.h"
#include "editor/editor.h"
#include "platform.h"
#include "start/module_loading.h"
#include "start/wargame.h"

namespace fs = std::filesystem;

namespace {

struct LoadedBattle {
  std::unique_ptr<Battle> battle = LoadLargestBattle();
  bool loaded = battle != nullptr;
  int codedPixels = 0;

  LoadedBattle() {
    if (!loaded) return;
    Battle& b = *battle;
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
  if (!l.loaded) return state.SkipWithError("the largest module did not load");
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
  if (!l.loaded) return state.SkipWithError("the largest module did not load");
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
