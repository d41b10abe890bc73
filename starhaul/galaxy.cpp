// The galaxy: 100 system maps filled once at start-up from the seeded
// generator, and the craft counts of the current system drawn afresh from
// time to time. The order of the draws is part of the game: the galaxy is a
// function of the seed alone.

#include <sys/mman.h>

#include <new>

#include "platform.h"
#include "starhaul.h"

namespace {

// Many rolls draw in a wider range and fold the values above a bound into a
// fixed value, which skews the odds towards it.
int32_t SkewedRoll(int low, int high, int bound, int replacement) {
  const int value = RandomIntInRange(low, high);
  return value > bound ? replacement : value;
}

void DrawCraftCounts(int32_t* cell) {
  cell[pirateCount] = SkewedRoll(0, 18, 5, 0);
  cell[policeCount] = SkewedRoll(0, 18, 5, 0);
  cell[neutralCount] = SkewedRoll(0, 18, 5, 0);
}

}  // namespace

void* AllocateZeroedMemory(std::size_t bytes) {
  if (bytes == 0) bytes = 1;
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  madvise(memory, bytes, MADV_HUGEPAGE);  // a hint: fewer, larger page faults
#endif
  return memory;
}

void FreeZeroedMemory(void* memory, std::size_t bytes) noexcept {
  if (memory != nullptr) munmap(memory, bytes == 0 ? 1 : bytes);
}

void GenerateSystemMap(TradingGame& game, int map) {
  for (int x = kAreaMinX; x <= kAreaMaxX; ++x) {
    for (int y = kAreaMinY; y <= kAreaMaxY; ++y) {
      int32_t* cell = &game.maps.Ref(map, x, y, 0);
      cell[sectorNumber] = (x - 25) + 100 * (y - 25);
      cell[placeType] = SkewedRoll(0, 12, 4, OuterSpace);
      DrawCraftCounts(cell);
      cell[baseStrength] = SkewedRoll(1, 10, 6, 1);
      cell[wormholeTo] = SkewedRoll(1, 1000, 49, 0);
      // The starting system's wormholes are known from the start.
      if (map == 0 || map == 1) cell[wormholeKnown] = 1;
    }
  }
}

void GenerateGalaxy(TradingGame& game) {
  for (int map = 0; map < kMapCount; ++map) GenerateSystemMap(game, map);
}

void RerollCraftCounts(TradingGame& game) {
  for (int x = kAreaMinX; x <= kAreaMaxX; ++x) {
    for (int y = kAreaMinY; y <= kAreaMaxY; ++y) DrawCraftCounts(&game.maps.CurrentRef(x, y, 0));
  }
}

void CheckTurnCountdown(TradingGame& game) {
  if (game.turnCountdown < 1) {
    RerollCraftCounts(game);
    game.turnCountdown = 50;
  }
}
