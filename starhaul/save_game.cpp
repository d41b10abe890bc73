// The one saved game, ".\save.dat": a flat run of little-endian 32-bit
// integers without a header.
//
//   51 map blocks (currentMap, then systems 1 to 50), each x 0..125, y 0..34,
//   attributes 0..13 (innermost): 126 x 35 x 14 = 61,740 values a block;
//   shipStats[0..100];
//   shipCredits, bankCredits, offsetX, offsetY, missionSector, currentSystem,
//   cellX, cellY, currentSector, turnCountdown.
//
// 3,148,851 values, 12,595,404 bytes. A save goes to a temporary file that
// replaces the old one only when complete, so a failed save leaves the last
// good one whole. A load reads the whole file into a scratch buffer and
// checks every value that will later index an array before it touches the
// game, so a damaged file leaves the game exactly as it was.

#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "platform.h"
#include "starhaul.h"

namespace {

constexpr const char* kSavePath = ".\\save.dat";

constexpr int kSavedMaps = 51;  // currentMap and systems 1 to 50
constexpr int kSavedWidth = 126;
constexpr int kSavedHeight = 35;
constexpr int kSavedAttributes = 14;
constexpr std::size_t kBlockValues =
    static_cast<std::size_t>(kSavedWidth) * kSavedHeight * kSavedAttributes;  // 61,740
constexpr std::size_t kShipStatsStart = kBlockValues * kSavedMaps;              // 3,148,740
constexpr std::size_t kScalarsStart = kShipStatsStart + kShipStatsCount;        // 3,148,841
constexpr int kScalarCount = 10;
constexpr std::size_t kSaveValues = kScalarsStart + kScalarCount;  // 3,148,851
constexpr int64_t kSaveBytes = static_cast<int64_t>(kSaveValues) * 4;  // 12,595,404

// The ten scalars, in file order.
int32_t* Scalars(TradingGame& game, int i) {
  int32_t* fields[kScalarCount] = {&game.shipCredits,   &game.bankCredits,   &game.offsetX,
                                   &game.offsetY,       &game.missionSector, &game.currentSystem,
                                   &game.cellX,         &game.cellY,         &game.currentSector,
                                   &game.turnCountdown};
  return fields[i];
}
enum ScalarIndex { kOffsetX = 2, kOffsetY = 3, kCurrentSystem = 5, kCellX = 6, kCellY = 7 };

bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// One map block in the file's order: for each x and y, the first 14
// attributes of the cell, which lie side by side in the maps too.
void CopyBlockToFile(const GalaxyMaps& maps, int block, int32_t* out) {
  for (int x = 0; x < kSavedWidth; ++x) {
    const int32_t* cell = maps.cells.data() + GalaxyMaps::Index(block, x, 0, 0);
    for (int y = 0; y < kSavedHeight; ++y, cell += kMapAttributes, out += kSavedAttributes) {
      std::memcpy(out, cell, kSavedAttributes * sizeof(int32_t));
    }
  }
}

void CopyBlockFromFile(GalaxyMaps& maps, int block, const int32_t* in) {
  for (int x = 0; x < kSavedWidth; ++x) {
    int32_t* cell = maps.cells.data() + GalaxyMaps::Index(block, x, 0, 0);
    for (int y = 0; y < kSavedHeight; ++y, cell += kMapAttributes, in += kSavedAttributes) {
      std::memcpy(cell, in, kSavedAttributes * sizeof(int32_t));
    }
  }
}

// Everything that later indexes an array: the place and wormhole of every
// stored cell, the five ship levels, the position and the current system.
bool BlockIsSound(const int32_t* block) {
  bool sound = true;
  for (std::size_t cell = 0; cell < kBlockValues; cell += kSavedAttributes) {
    sound &= InRange(block[cell + placeType], OuterSpace, DockedWithSpacecraft);
    sound &= InRange(block[cell + wormholeTo], 0, 49);
  }
  return sound;
}

bool TailIsSound(const int32_t* tail) {
  const int32_t* stats = tail;
  if (!InRange(stats[shipSize], 1, 6)) return false;
  for (int level = weaponLevel; level <= cargoLevel; ++level) {
    if (!InRange(stats[level], 0, 6)) return false;
  }
  const int32_t* scalars = tail + kShipStatsCount;
  return InRange(scalars[kOffsetX], -5, 95) && InRange(scalars[kOffsetY], -4, 5) &&
         InRange(scalars[kCellX], 25, 125) && InRange(scalars[kCellY], 25, 34) &&
         InRange(scalars[kCurrentSystem], 1, 49);
}

// Reads the whole file into `values`, checking each block while it is
// fresh in the cache. False at the first short read or unsound value.
bool ReadSoundSave(int handle, int32_t* values) {
  for (int b = 0; b < kSavedMaps; ++b) {
    int32_t* block = values + kBlockValues * b;
    if (!ReadInt32Array(handle, block, kBlockValues) || !BlockIsSound(block)) return false;
  }
  int32_t* tail = values + kShipStatsStart;
  return ReadInt32Array(handle, tail, kShipStatsCount + kScalarCount) && TailIsSound(tail);
}

}  // namespace

bool SaveGameState(TradingGame& game) {
  // One map block at a time through a small buffer: the file is written in
  // 51 bulk writes without a 12 MB copy of the state.
  std::vector<int32_t> block(kBlockValues);
  return SaveFileAtomically(kSavePath, [&game, &block](int handle) {
    for (int b = 0; b < kSavedMaps; ++b) {
      CopyBlockToFile(game.maps, b, block.data());
      if (!WriteInt32Array(handle, block.data(), block.size())) return false;
    }
    int32_t tail[kShipStatsCount + kScalarCount];
    for (int i = 0; i < kShipStatsCount; ++i) tail[i] = game.shipStats[i];
    for (int i = 0; i < kScalarCount; ++i) tail[kShipStatsCount + i] = *Scalars(game, i);
    return WriteInt32Array(handle, tail, std::size(tail));
  });
}

bool LoadGameState(TradingGame& game) {
  if (FileLength(kSavePath) != kSaveBytes) return false;
  const int handle = OpenFileForReading(kSavePath);
  if (handle == 0) return false;
  // The whole file first, into a scratch buffer (left uninitialised: the
  // read fills it or the load fails); the game only once it passed.
  const auto values = std::make_unique_for_overwrite<int32_t[]>(kSaveValues);
  const bool sound = ReadSoundSave(handle, values.get());
  const bool closed = CloseFileStream(handle);
  if (!sound || !closed) return false;

  for (int b = 0; b < kSavedMaps; ++b) CopyBlockFromFile(game.maps, b, values.get() + kBlockValues * b);
  for (int i = 0; i < kShipStatsCount; ++i) game.shipStats[i] = values[kShipStatsStart + i];
  for (int i = 0; i < kScalarCount; ++i) *Scalars(game, i) = values[kScalarsStart + i];
  return true;
}
