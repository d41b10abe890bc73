// The trading game's costs against their floors: start-up (the maps and the
// 606,000 draws of the galaxy), one headless frame, and the saved game
// against a plain write / read of the same 12,595,404 bytes.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform.h"
#include "temp_folder.h"
#include "starhaul.h"

namespace {

constexpr std::size_t kSaveBytes = 12595404;


std::unique_ptr<TradingGame> StartedGame() {
  auto game = std::make_unique<TradingGame>();
  StartTradingGame(*game);
  game->cellX = 30;  // as the first frame's panel sets them
  game->cellY = 29;
  return game;
}

void BM_StartUpToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    auto game = std::make_unique<TradingGame>();
    StartTradingGame(*game);
    benchmark::DoNotOptimize(game->maps.others.data());
  }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);

// Floor of the start-up: the zeroed 115 MB alone.
void BM_AllocateMapsOnly(benchmark::State& state) {
  for (auto _ : state) {
    GalaxyMaps maps;
    benchmark::DoNotOptimize(maps.others.data());
  }
}
BENCHMARK(BM_AllocateMapsOnly)->Unit(benchmark::kMillisecond);

void BM_GenerateGalaxyOnly(benchmark::State& state) {
  auto game = std::make_unique<TradingGame>();
  for (auto _ : state) {
    SeedRandom(1234);
    GenerateGalaxy(*game);
  }
}
BENCHMARK(BM_GenerateGalaxyOnly)->Unit(benchmark::kMillisecond);

void BM_OneFrameHeadless(benchmark::State& state) {
  SelectHeadlessBackend();
  OpenGraphics(800, 600, 32, 60, 0);
  auto game = StartedGame();
  for (auto _ : state) RunTradingFrame(*game);
}
BENCHMARK(BM_OneFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_SaveGameState(benchmark::State& state) {
  TempWorkingFolder folder;
  auto game = StartedGame();
  for (auto _ : state) {
    if (!SaveGameState(*game)) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSaveBytes));
}
BENCHMARK(BM_SaveGameState)->Unit(benchmark::kMillisecond);

// The floor: the same bytes written in one go; with `synced` also flushed to
// the disk and renamed into place, as any save that survives a crash must be.
void PlainWrite(benchmark::State& state, bool synced) {
  TempWorkingFolder folder;
  std::vector<char> bytes(kSaveBytes, 1);
  for (auto _ : state) {
    const char* path = synced ? "save.tmp" : "save.dat";
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) state.SkipWithError("write");
    if (synced) fsync(fd);
    close(fd);
    if (synced) std::rename("save.tmp", "save.dat");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSaveBytes));
}
void BM_PlainWrite(benchmark::State& state) { PlainWrite(state, false); }
void BM_PlainWriteSyncedAndRenamed(benchmark::State& state) { PlainWrite(state, true); }
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWriteSyncedAndRenamed)->Unit(benchmark::kMillisecond);

void BM_LoadGameState(benchmark::State& state) {
  TempWorkingFolder folder;
  auto game = StartedGame();
  SaveGameState(*game);
  for (auto _ : state) {
    if (!LoadGameState(*game)) state.SkipWithError("load failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSaveBytes));
}
BENCHMARK(BM_LoadGameState)->Unit(benchmark::kMillisecond);

void BM_PlainRead(benchmark::State& state) {
  TempWorkingFolder folder;
  {
    std::vector<char> bytes(kSaveBytes, 1);
    FILE* f = std::fopen("save.dat", "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  std::vector<char> bytes(kSaveBytes);
  for (auto _ : state) {
    const int fd = open("save.dat", O_RDONLY);
    if (read(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) state.SkipWithError("read");
    close(fd);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSaveBytes));
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

}  // namespace
