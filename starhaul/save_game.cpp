// The one saved game, ".\save.dat": a flat run of little-endian 32-bit
// integers without a header.
//
//   51 map blocks (currentMap, then systems 1 to 50), each x 0..125, y 0..34,
//   attributes 0..13 (innermost): 126 x 35 x 14 = 61,740 values a block;
//   shipStats[0..100];
//   shipCredits, bankCredits, offsetX, offsetY, missionSector, currentSystem,
//   cellX, cellY, currentSector, turnCountdown.
//
// 3,148,851 values, 12,595,404 bytes. The maps keep the saved elements in
// this very order (GalaxyMaps::saved), so the map blocks go to and come from
// the file in one piece. A save goes to a temporary file that replaces the old
// one only when complete, so a failed save leaves the last good one whole. A
// load reads the whole file into scratch room kept with the state and checks
// every value that will later index an array before it touches the game, so
// a damaged file leaves the game exactly as it was; a sound one is then taken
// by exchanging the scratch block with the maps' block. A file longer than
// the layout loads from its first 12,595,404 bytes.

#include <cstdint>
#include <iterator>
#include <utility>

#include "platform.h"
#include "starhaul.h"

namespace {

constexpr const char* kSavePath = ".\\save.dat";

constexpr int kScalarCount = 10;
constexpr std::size_t kTailValues = kShipStatsCount + kScalarCount;   // 111
constexpr std::size_t kSaveValues = kSavedElements + kTailValues;     // 3,148,851
constexpr int64_t kSaveBytes = static_cast<int64_t>(kSaveValues) * 4;  // 12,595,404
static_assert(kSaveValues == 3148851);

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

// Everything that later indexes an array: the place and wormhole of every
// stored cell, the five ship levels, the position and the current system.
bool BlockIsSound(const int32_t* block) {
  bool sound = true;
  for (std::size_t cell = 0; cell < kSavedMapValues; cell += kSavedAttributes) {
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

// Reads the whole file, the map blocks into `blocks` and the rest into
// `tail`, then checks it. False on a short read or an unsound value. (One
// read of all the blocks costs less than a read and check per block.)
bool ReadSoundSave(int handle, int32_t* blocks, int32_t* tail) {
  if (!ReadInt32Array(handle, blocks, kSavedElements)) return false;
  if (!ReadInt32Array(handle, tail, kTailValues)) return false;
  for (int b = 0; b < kSavedMapCount; ++b) {
    if (!BlockIsSound(blocks + kSavedMapValues * b)) return false;
  }
  return TailIsSound(tail);
}

}  // namespace

bool SaveGameState(TradingGame& game) {
  return SaveFileAtomically(kSavePath, [&game](int handle) {
    if (!WriteInt32Array(handle, game.maps.saved.data(), kSavedElements)) return false;
    int32_t tail[kTailValues];
    for (int i = 0; i < kShipStatsCount; ++i) tail[i] = game.shipStats[i];
    for (int i = 0; i < kScalarCount; ++i) tail[kShipStatsCount + i] = *Scalars(game, i);
    return WriteInt32Array(handle, tail, std::size(tail));
  });
}

bool LoadGameState(TradingGame& game) {
  // A longer file is taken from its first bytes, the rest never read; a
  // shorter one cannot hold a game.
  if (FileLength(kSavePath) < kSaveBytes) return false;
  const int handle = OpenFileForReading(kSavePath);
  if (handle == 0) return false;
  // The whole file first, into the scratch room kept with the state (its
  // pages are faulted in by the first loads only); the game only once every
  // value passed.
  ZeroedInts& scratch = game.loadScratch.values;
  if (scratch.size() != kSavedElements) scratch.resize(kSavedElements);
  int32_t tail[kTailValues];
  const bool sound = ReadSoundSave(handle, scratch.data(), tail);
  const bool closed = CloseFileStream(handle);
  if (!sound || !closed) return false;

  // The scratch block now holds the saved maps in the maps' own order: it
  // becomes the maps' block, and the old one the scratch of the next load.
  std::swap(game.maps.saved, scratch);
  for (int i = 0; i < kShipStatsCount; ++i) game.shipStats[i] = tail[i];
  for (int i = 0; i < kScalarCount; ++i) *Scalars(game, i) = tail[kShipStatsCount + i];
  return true;
}
