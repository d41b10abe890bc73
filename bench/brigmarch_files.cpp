// The battle-state file and the undo copy against their physical floors: a
// plain read or write of the same 17,280,668 bytes, a memcpy of the same
// bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "battle.h"
#include "savedbattles/battle_file.h"
#include "savedbattles/saved_battles.h"

namespace fs = std::filesystem;

namespace {

// A folder of our own, removed when the program ends.
struct BenchFolderHolder {
  fs::path path = fs::temp_directory_path() / ("brigmarch_bench_" + std::to_string(::getpid()));
  BenchFolderHolder() { fs::create_directories(path); }
  ~BenchFolderHolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

const std::string& BenchFolder() {
  static const BenchFolderHolder holder;
  static const std::string folder = holder.path.string();
  return folder;
}

std::unique_ptr<Battle> FilledBattle() {
  auto b = std::make_unique<Battle>();
  CreateBattleGrids(*b);
  for (Grid* g : GridsInFileOrder(b->grids)) {
    for (int i = 0; i < kGridCells; ++i) g->cells[i] = i % 7;
  }
  // A battlefield with units, as a scenario has: chit numbers at anchors only.
  std::fill(b->grids.chitGrid.cells.begin(), b->grids.chitGrid.cells.end(), 0);
  for (int x = 0; x < 750; x += 40) {
    for (int y = 0; y < 540; y += 40) b->grids.chitGrid(x, y) = (x / 40) % 2 ? 3 : 104;
  }
  return b;
}

std::string BattleFile() {
  static const std::string path = [] {
    std::string p = BenchFolder() + "/save.dat";
    WriteBattleStateFile(*FilledBattle(), p);
    return p;
  }();
  return path;
}

std::string CrowdedBattleFile() {
  static const std::string path = [] {
    auto b = FilledBattle();
    for (int x = 0; x < kGridWidth; ++x) {
      for (int y = 0; y < kBattlefieldRows; ++y) b->grids.chitGrid(x, y) = 1 + (x + y) % 15;
    }
    std::string p = BenchFolder() + "/crowded.dat";
    WriteBattleStateFile(*b, p);
    return p;
  }();
  return path;
}

// Every read benchmark starts from a page cache that holds the file and
// from destinations that exist and have been written once: the untimed first
// read allocates the spare grids (and faults their pages in), as the plain
// reads below have their buffers before their loops. The load alternates
// between two sets of grids (it swaps the spare set with the board), so the
// like-for-like floor is a plain read into two alternating buffers.
void ReadLoop(benchmark::State& state, const std::string& path) {
  auto battle = FilledBattle();
  if (!ReadBattleStateFile(*battle, path)) state.SkipWithError("read failed");
  for (auto _ : state) {
    if (!ReadBattleStateFile(*battle, path)) state.SkipWithError("read failed");
  }
  state.SetBytesProcessed(state.iterations() * kBattleFileSize);
}

// The worst case of the check: a unit on every battlefield cell.
void BM_ReadCrowdedBattleStateFile(benchmark::State& state) { ReadLoop(state, CrowdedBattleFile()); }
BENCHMARK(BM_ReadCrowdedBattleStateFile)->Unit(benchmark::kMillisecond);

void BM_ReadBattleStateFile(benchmark::State& state) { ReadLoop(state, BattleFile()); }
BENCHMARK(BM_ReadBattleStateFile)->Unit(benchmark::kMillisecond);

// A load into an image of its own, without the battle's spare grids: 17 MB
// allocated, faulted in and freed at every load.
void BM_LoadIntoFreshImage(benchmark::State& state) {
  const std::string path = BattleFile();
  for (auto _ : state) {
    BattleFileImage image;
    if (!LoadBattleFileImage(path, image)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(image.grids.chitGrid.data());
  }
  state.SetBytesProcessed(state.iterations() * kBattleFileSize);
}
BENCHMARK(BM_LoadIntoFreshImage)->Unit(benchmark::kMillisecond);

void PlainRead(const std::string& path, std::vector<char>& buffer) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  const size_t got = std::fread(buffer.data(), 1, buffer.size(), f);
  std::fclose(f);
  benchmark::DoNotOptimize(got);
  benchmark::DoNotOptimize(buffer.data());
}

void BM_PlainReadSameBytes(benchmark::State& state) {
  const std::string path = BattleFile();
  std::vector<char> buffer(kBattleFileSize);
  PlainRead(path, buffer);
  for (auto _ : state) PlainRead(path, buffer);
  state.SetBytesProcessed(state.iterations() * kBattleFileSize);
}
BENCHMARK(BM_PlainReadSameBytes)->Unit(benchmark::kMillisecond);

void BM_PlainReadSameBytesTwoBuffers(benchmark::State& state) {
  const std::string path = BattleFile();
  std::vector<char> buffers[2] = {std::vector<char>(kBattleFileSize), std::vector<char>(kBattleFileSize)};
  PlainRead(path, buffers[0]);
  PlainRead(path, buffers[1]);
  int next = 0;
  for (auto _ : state) {
    PlainRead(path, buffers[next]);
    next ^= 1;
  }
  state.SetBytesProcessed(state.iterations() * kBattleFileSize);
}
BENCHMARK(BM_PlainReadSameBytesTwoBuffers)->Unit(benchmark::kMillisecond);

void BM_WriteBattleStateFile(benchmark::State& state) {
  auto battle = FilledBattle();
  const std::string path = BenchFolder() + "/written.dat";
  for (auto _ : state) {
    if (!WriteBattleStateFile(*battle, path)) state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(state.iterations() * kBattleFileSize);
}
BENCHMARK(BM_WriteBattleStateFile)->Unit(benchmark::kMillisecond);

// The floor of a save that must survive a crash: write a temporary, sync it,
// rename it over the old file.
void BM_PlainWriteSyncRenameSameBytes(benchmark::State& state) {
  const std::string path = BenchFolder() + "/plain.dat";
  const std::string temp = path + ".tmp";
  std::vector<char> buffer(kBattleFileSize, 3);
  for (auto _ : state) {
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    std::fwrite(buffer.data(), 1, buffer.size(), f);
    std::fflush(f);
    ::fsync(::fileno(f));
    std::fclose(f);
    std::rename(temp.c_str(), path.c_str());
  }
  state.SetBytesProcessed(state.iterations() * kBattleFileSize);
}
BENCHMARK(BM_PlainWriteSyncRenameSameBytes)->Unit(benchmark::kMillisecond);

// A bare write without sync, for scale.
void BM_PlainWriteSameBytes(benchmark::State& state) {
  const std::string path = BenchFolder() + "/plain2.dat";
  std::vector<char> buffer(kBattleFileSize, 3);
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(buffer.data(), 1, buffer.size(), f);
    std::fclose(f);
  }
  state.SetBytesProcessed(state.iterations() * kBattleFileSize);
}
BENCHMARK(BM_PlainWriteSameBytes)->Unit(benchmark::kMillisecond);

void BM_TakeUndoCopy(benchmark::State& state) {
  auto battle = FilledBattle();
  for (auto _ : state) {
    TakeUndoCopy(*battle);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * int64_t{kBoardGridCount} * kGridWidth * kBattlefieldRows * 4);
}
BENCHMARK(BM_TakeUndoCopy)->Unit(benchmark::kMicrosecond);

void BM_MemcpySameBytes(benchmark::State& state) {
  const size_t bytes = size_t{kBoardGridCount} * kGridWidth * kBattlefieldRows * 4;
  std::vector<char> from(bytes, 1), to(bytes, 0);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- Save, Load, Back

// The battles of SaveBattle and LoadBattle live in the top-level userstuff
// (module code 100) of the bench folder, which becomes the working folder.
std::unique_ptr<Battle> BattleInUserstuff() {
  static const bool entered = [] {
    fs::create_directories(BenchFolder() + "/userstuff");
    fs::current_path(BenchFolder());
    return true;
  }();
  (void)entered;
  auto b = FilledBattle();
  b->screens.selectedModule = 100;
  return b;
}

void BM_SaveBattle(benchmark::State& state) {
  auto battle = BattleInUserstuff();
  for (auto _ : state) {
    SaveBattle(*battle);
    if (!battle->savedBattles.fileMessage.empty()) state.SkipWithError(battle->savedBattles.fileMessage.c_str());
  }
  state.SetBytesProcessed(state.iterations() * (kBattleFileSize + kTurnFileSize));
}
BENCHMARK(BM_SaveBattle)->Unit(benchmark::kMillisecond);

// The floor of SaveBattle: the same bytes written as plainly as can be, with
// the same flush, sync and rename of each file into a staged name, and the
// two renames that put both in place, each synced before the next.
void PlainRenameSynced(const std::string& from, const std::string& to) {
  std::rename(from.c_str(), to.c_str());
  const int folder = ::open(BenchFolder().c_str(), O_RDONLY | O_DIRECTORY);
  ::fsync(folder);
  ::close(folder);
}

void PlainWriteSynced(const std::string& path, const std::vector<char>& bytes) {
  const std::string temp = path + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fflush(f);
  ::fsync(::fileno(f));
  std::fclose(f);
  PlainRenameSynced(temp, path);
}

void BM_PlainSaveSameBytes(benchmark::State& state) {
  const std::string save = BenchFolder() + "/plain_save.dat";
  const std::string turn = BenchFolder() + "/plain_turn.dat";
  const std::vector<char> saveBytes(kBattleFileSize, 3), turnBytes(kTurnFileSize, 3);
  for (auto _ : state) {
    PlainWriteSynced(save + ".new", saveBytes);
    PlainWriteSynced(turn + ".new", turnBytes);
    PlainRenameSynced(save + ".new", save);
    PlainRenameSynced(turn + ".new", turn);
  }
  state.SetBytesProcessed(state.iterations() * (kBattleFileSize + kTurnFileSize));
}
BENCHMARK(BM_PlainSaveSameBytes)->Unit(benchmark::kMillisecond);

// A load reads and checks both files, takes the undo copy and swaps the
// grids in. Warm: the files are in the page cache and the spare grids exist.
void BM_LoadBattle(benchmark::State& state) {
  auto battle = BattleInUserstuff();
  SaveBattle(*battle);
  LoadBattle(*battle);
  for (auto _ : state) {
    LoadBattle(*battle);
    if (!battle->savedBattles.fileMessage.empty()) state.SkipWithError(battle->savedBattles.fileMessage.c_str());
  }
  state.SetBytesProcessed(state.iterations() * (kBattleFileSize + kTurnFileSize));
}
BENCHMARK(BM_LoadBattle)->Unit(benchmark::kMillisecond);

// Its floor: a plain read of the same two files into two alternating sets of
// buffers, as the load alternates between two sets of grids.
void BM_PlainLoadSameBytes(benchmark::State& state) {
  auto battle = BattleInUserstuff();
  SaveBattle(*battle);
  const std::string save = BenchFolder() + "/userstuff/save.dat";
  const std::string turn = BenchFolder() + "/userstuff/turn.dat";
  std::vector<char> saves[2] = {std::vector<char>(kBattleFileSize), std::vector<char>(kBattleFileSize)};
  std::vector<char> turns(kTurnFileSize);
  PlainRead(save, saves[0]);
  PlainRead(save, saves[1]);
  int next = 0;
  for (auto _ : state) {
    PlainRead(save, saves[next]);
    PlainRead(turn, turns);
    next ^= 1;
  }
  state.SetBytesProcessed(state.iterations() * (kBattleFileSize + kTurnFileSize));
}
BENCHMARK(BM_PlainLoadSameBytes)->Unit(benchmark::kMillisecond);

// Back puts the battlefield rows of the nine grids back: against a memcpy of
// the same bytes (BM_MemcpySameBytes). After an end of turn it also counts
// the totals and score of the restored board.
void BM_UndoLastAction(benchmark::State& state) {
  auto battle = FilledBattle();
  TakeUndoCopy(*battle);
  const bool afterEndTurn = state.range(0) != 0;
  for (auto _ : state) {
    battle->turns.undoTurnFlag = afterEndTurn ? 1 : 0;
    UndoLastAction(*battle);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * int64_t{kBoardGridCount} * kGridWidth * kBattlefieldRows * 4);
}
BENCHMARK(BM_UndoLastAction)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Run by the battle report in every frame it is drawn.
void BM_CountTotalsAndScore(benchmark::State& state) {
  auto battle = FilledBattle();
  for (auto _ : state) {
    CountTotalsAndScore(*battle);
    benchmark::DoNotOptimize(battle->turns.reportTotals);
  }
}
BENCHMARK(BM_CountTotalsAndScore)->Unit(benchmark::kMicrosecond);

}  // namespace
