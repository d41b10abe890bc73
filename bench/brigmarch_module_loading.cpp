// Loading a numbered module (check the scenario whole, 31 pictures, undo
// copy, commit) against its floor: a plain read of the same scenario bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "battle.h"
#include "savedbattles/battle_file.h"
#include "platform.h"
#include "start/module_loading.h"

namespace fs = std::filesystem;

namespace {

// A working folder with module1: battlefield, 30 chits and a scenario with a
// unit every 40 pixels. The game reads relative to the working folder.
struct ModuleFolder {
  fs::path previous = fs::current_path();
  fs::path path = fs::temp_directory_path() / ("brigmarch_bench_module_" + std::to_string(::getpid()));
  ModuleFolder() {
    const fs::path module = path / "modules" / "module1" / "userstuff";
    fs::create_directories(module);
    fs::current_path(path);
    SelectHeadlessBackend();
    OpenGraphics(800, 600, 32, 60, 0);
    std::vector<uint32_t> board(800 * 566, 0x305020), chit(25 * 25, 0xC02020);
    WritePngFile((module / "baseboard.png").string(), board.data(), 800, 566);
    for (int slot = 0; slot < kChitTypes; ++slot) {
      WritePngFile((module / ("chit" + std::to_string(ChitOfSlot(slot)) + ".png")).string(), chit.data(), 25, 25);
    }
    auto battle = std::make_unique<Battle>();
    CreateBattleGrids(*battle);
    for (int x = 0; x < 760; x += 40) {
      for (int y = 0; y < 540; y += 40) battle->grids.chitGrid(x, y) = (x / 40) % 2 ? 3 : 104;
    }
    WriteBattleStateFile(*battle, (module / "savedata.dat").string());
    // The top-level userstuff: the same pictures, no scenario.
    fs::create_directories(path / "userstuff");
    for (const auto& entry : fs::directory_iterator(module)) {
      if (entry.path().extension() == ".png") fs::copy_file(entry.path(), path / "userstuff" / entry.path().filename());
    }
  }
  ~ModuleFolder() {
    fs::current_path(previous);
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

ModuleFolder& Folder() {
  static ModuleFolder folder;
  return folder;
}

void BM_ModuleLoader(benchmark::State& state) {
  Folder();
  auto battle = std::make_unique<Battle>();
  CreateBattleGrids(*battle);
  battle->screens.selectedModule = 1;
  for (auto _ : state) {
    if (!ModuleLoader(*battle)) state.SkipWithError("module did not load");
    benchmark::DoNotOptimize(battle->grids.chitGrid.data());
  }
  state.SetBytesProcessed(state.iterations() * kBattleFileSize);
}
BENCHMARK(BM_ModuleLoader)->Unit(benchmark::kMillisecond);

// The userstuff entry loads the 31 pictures only: the pictures' share of a load.
void BM_ModuleLoaderPicturesOnly(benchmark::State& state) {
  Folder();
  auto battle = std::make_unique<Battle>();
  CreateBattleGrids(*battle);
  battle->screens.selectedModule = 100;
  for (auto _ : state) {
    ModuleLoader(*battle);
    benchmark::DoNotOptimize(battle->modulePictures.baseboardImage);
  }
}
BENCHMARK(BM_ModuleLoaderPicturesOnly)->Unit(benchmark::kMillisecond);

void BM_PlainReadOfTheScenario(benchmark::State& state) {
  Folder();
  std::vector<char> bytes(kBattleFileSize);
  for (auto _ : state) {
    std::FILE* file = std::fopen("modules/module1/userstuff/savedata.dat", "rb");
    const size_t got = file ? std::fread(bytes.data(), 1, bytes.size(), file) : 0;
    if (file) std::fclose(file);
    if (got != bytes.size()) state.SkipWithError("short read");
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() * kBattleFileSize);
}
BENCHMARK(BM_PlainReadOfTheScenario)->Unit(benchmark::kMillisecond);

}  // namespace
