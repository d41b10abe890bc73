#pragma once
// The whole state of the trading game, in one plain struct that every routine
// takes by reference. Nothing here is global: a test builds a TradingGame,
// calls one routine and looks at the result.
//
// Numbers are 32-bit signed integers throughout, as the game's arithmetic
// expects. The message lines are std::string: every text the game shows is
// plain ASCII, and the platform draws std::string directly.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <utility>
#include <string>
#include <vector>

// ------------------------------------------------------------------ the maps

// 100 maps (0 is the current system, 1..99 the stored systems), each indexed
// [x, y, attribute] with x 0..151, y 0..36, attribute 0..50.
constexpr int kMapCount = 100;
constexpr int kMapWidth = 152;
constexpr int kMapHeight = 37;
constexpr int kMapAttributes = 51;
constexpr std::size_t kMapElements =
    static_cast<std::size_t>(kMapWidth) * kMapHeight * kMapAttributes;  // 286,824
constexpr std::size_t kAllMapElements = kMapElements * kMapCount;     // 28,682,400

// The sectors of a system: x 25..125, y 25..34 (1,010 cells). Generation,
// the craft re-roll, the jump and the map purchase cover exactly this area.
constexpr int kAreaMinX = 25;
constexpr int kAreaMaxX = 125;
constexpr int kAreaMinY = 25;
constexpr int kAreaMaxY = 34;

// Map 0 is the system the player is in; map n (1..99) the stored system n.
constexpr int currentMap = 0;

// Cell attributes.
constexpr int placeType = 1;
constexpr int pirateCount = 2;
constexpr int policeCount = 3;
constexpr int neutralCount = 4;
constexpr int sectorNumber = 5;
constexpr int baseStrength = 6;
constexpr int tradedHere = 7;
constexpr int wormholeTo = 8;
constexpr int wormholeKnown = 9;

// Values of placeType.
constexpr int OuterSpace = 0;
constexpr int SpaceStation = 1;
constexpr int Planet = 2;
constexpr int AsteroidMiningColony = 3;
constexpr int SecretMoonBase = 4;
constexpr int DockedWithSpacecraft = 5;

// Memory that is already zero: fresh pages from the system, zeroed by it only
// when first touched (and in large pages where the system offers them), so
// the 115 MB of maps cost little until generation writes into them.
// Elements are left as the zero they are instead of being written again.
void* AllocateZeroedMemory(std::size_t bytes);
void FreeZeroedMemory(void* memory, std::size_t bytes) noexcept;

template <class T>
struct ZeroedAllocator {
  using value_type = T;
  ZeroedAllocator() = default;
  template <class U>
  constexpr ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(AllocateZeroedMemory(n * sizeof(T))); }
  void deallocate(T* memory, std::size_t n) noexcept { FreeZeroedMemory(memory, n * sizeof(T)); }
  template <class U>
  void construct(U*) noexcept {}  // already zero
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  template <class U>
  bool operator==(const ZeroedAllocator<U>&) const noexcept {
    return true;
  }
};

// The part of the maps that the saved game holds: maps 0 to 50 (currentMap
// and systems 1 to 50), x 0..125, y 0..34, attributes 0..13.
constexpr int kSavedMapCount = 51;
constexpr int kSavedWidth = 126;
constexpr int kSavedHeight = 35;
constexpr int kSavedAttributes = 14;
constexpr std::size_t kSavedMapValues =
    static_cast<std::size_t>(kSavedWidth) * kSavedHeight * kSavedAttributes;  // 61,740
constexpr std::size_t kSavedElements = kSavedMapValues * kSavedMapCount;      // 3,148,740

using ZeroedInts = std::vector<int32_t, ZeroedAllocator<int32_t>>;

// The 100 maps, each [x, y, attribute], allocated once in two heap blocks:
// - `saved`: the elements the saved game holds, in the saved game's own
//   order ([map][x][y][attribute], attribute fastest), so a save writes them
//   in one piece and a load that has checked a whole file takes it over by
//   exchanging blocks instead of copying 12 MB into strided cells;
// - `others`: every other element, at its place in the full
//   [map][x][y][attribute] shape (the slots of the saved elements stay unused
//   and, never touched, cost no memory).
// In both, the attributes 0 to 13 of a cell lie side by side, so a pointer to
// a cell's attribute 0 reaches its attributes up to 13.
struct GalaxyMaps {
  ZeroedInts saved = ZeroedInts(kSavedElements);
  ZeroedInts others = ZeroedInts(kAllMapElements);

  static constexpr bool Inside(int map, int x, int y, int attribute) {
    return map >= 0 && map < kMapCount && x >= 0 && x < kMapWidth && y >= 0 && y < kMapHeight &&
           attribute >= 0 && attribute < kMapAttributes;
  }
  static constexpr bool InSaved(int map, int x, int y, int attribute) {
    return map < kSavedMapCount && x < kSavedWidth && y < kSavedHeight && attribute < kSavedAttributes;
  }
  // Place of an element of `others`.
  static constexpr std::size_t Index(int map, int x, int y, int attribute) {
    return ((static_cast<std::size_t>(map) * kMapWidth + x) * kMapHeight + y) * kMapAttributes +
           attribute;
  }
  // Place of an element of `saved` (its byte offset in the file, divided by 4).
  static constexpr std::size_t SavedIndex(int map, int x, int y, int attribute) {
    return ((static_cast<std::size_t>(map) * kSavedWidth + x) * kSavedHeight + y) * kSavedAttributes +
           attribute;
  }

  // Reads; anything outside a map's array reads as 0 (the sector map looks
  // at rows beyond the last one).
  int32_t At(int map, int x, int y, int attribute) const {
    if (!Inside(map, x, y, attribute)) return 0;
    return InSaved(map, x, y, attribute) ? saved[SavedIndex(map, x, y, attribute)]
                                         : others[Index(map, x, y, attribute)];
  }
  // Writes go through a checked reference: a write outside the array is a
  // bug, never silently somewhere else.
  int32_t& Ref(int map, int x, int y, int attribute) {
    if (!Inside(map, x, y, attribute)) throw std::out_of_range("map cell outside its array");
    return InSaved(map, x, y, attribute) ? saved[SavedIndex(map, x, y, attribute)]
                                         : others[Index(map, x, y, attribute)];
  }
  // The current system's map (map 0).
  int32_t Current(int x, int y, int attribute) const { return At(currentMap, x, y, attribute); }
  int32_t& CurrentRef(int x, int y, int attribute) { return Ref(currentMap, x, y, attribute); }

  // Whether maps first..last hold the same values here and in `other`.
  bool SameMaps(const GalaxyMaps& other, int first, int last) const {
    const auto same = [first, last](const ZeroedInts& a, const ZeroedInts& b, std::size_t perMap,
                                    int maps) {
      const int end = last < maps - 1 ? last : maps - 1;
      if (first > end) return true;
      const auto from = static_cast<std::ptrdiff_t>(perMap * first);
      const auto to = static_cast<std::ptrdiff_t>(perMap * (end + 1));
      return std::equal(a.begin() + from, a.begin() + to, b.begin() + from);
    };
    return same(saved, other.saved, kSavedMapValues, kSavedMapCount) &&
           same(others, other.others, kMapElements, kMapCount);
  }
  bool operator==(const GalaxyMaps& other) const { return SameMaps(other, 0, kMapCount - 1); }
  // Every element of one map back to 0.
  void ClearMap(int map) {
    if (map < kSavedMapCount) {
      std::fill_n(saved.begin() + static_cast<std::ptrdiff_t>(kSavedMapValues * map), kSavedMapValues, 0);
    }
    std::fill_n(others.begin() + static_cast<std::ptrdiff_t>(kMapElements * map), kMapElements, 0);
  }
};

// ------------------------------------------------------------ the ship levels

constexpr int kShipStatsCount = 101;
constexpr int shipSize = 1;      // 1..6, 1 is the escape pod
constexpr int weaponLevel = 2;   // 0..6
constexpr int defenceLevel = 3;  // 0..6, hit points in combat
constexpr int crewLevel = 4;     // 0..6
constexpr int cargoLevel = 5;    // 0..6

// --------------------------------------------------------- modes and lists

// Values of combatMode.
constexpr int NoCombat = 0;
constexpr int ShipCombat = 1;
constexpr int BaseCombat = 2;

// Values of priceListShown.
constexpr int NoPriceList = 0;
constexpr int UpgradePriceList = 1;
constexpr int SpecialWeaponPriceList = 2;

// Room for the map part of a saved game (`kSavedElements` values), so that a
// load reads and checks the entire file before it takes any of it, and then
// takes the maps by exchanging this block with GalaxyMaps::saved. It is taken
// from the system on the first load and kept for the rest of the run, so
// later loads do not pay for fresh pages again. Not part of the game: a copy
// of the state starts without one, and assigning a state leaves it alone.
struct LoadScratch {
  ZeroedInts values;

  LoadScratch() = default;
  LoadScratch(const LoadScratch&) {}
  LoadScratch& operator=(const LoadScratch&) { return *this; }
  LoadScratch(LoadScratch&&) noexcept = default;
  LoadScratch& operator=(LoadScratch&&) noexcept = default;
  ~LoadScratch() = default;
};

// ---------------------------------------------------------------- the state

struct TradingGame {
  // The 100 system maps; maps.Current(x, y, attr) is currentMap[x, y, attr].
  GalaxyMaps maps;
  // shipStats[shipSize] .. shipStats[cargoLevel]; the rest stay 0 (saved).
  std::array<int32_t, kShipStatsCount> shipStats{};

  // Credits.
  int32_t shipCredits = 0;
  int32_t bankCredits = 50000;
  int32_t totalCredits = 0;  // bankCredits + shipCredits, every frame

  // Position: offsets move, the cell is derived once per frame.
  int32_t offsetX = 0;  // -5..95
  int32_t offsetY = 0;  // -4..5
  int32_t cellX = 0;    // offsetX + 30
  int32_t cellY = 0;    // offsetY + 29
  int32_t currentSector = 0;
  int32_t currentSystem = 1;  // 1..49

  int32_t turnCountdown = 50;
  int32_t justMoved = 0;
  int32_t ambushRoll = 0;
  int32_t jumpTarget = 0;
  int32_t missionSector = 0;  // 0 = no mission
  int32_t specialWeapons = 0;
  int32_t priceListShown = NoPriceList;
  int32_t tempValue = 0;  // scratch of the command being performed

  // Combat.
  int32_t combatMode = NoCombat;
  int32_t bounty = 0;
  int32_t alliesStanceRoll = 0;
  int32_t neutralStanceRoll = 0;
  int32_t enemyStanceRoll = 0;
  int32_t alliesEngaged = 0;
  int32_t neutralsFriendly = 0;
  int32_t neutralsHostile = 0;
  int32_t enemyEngaged = 0;
  int32_t combatEvent = 0;
  int32_t stepPromptToggle = 0;
  int32_t playerHitChance = 0;
  int32_t bonusHitRoll = 0;

  // The two message lines (ASCII).
  std::string messageLine1;
  std::string messageLine2;

  // Working room of LoadGameState; what it holds between loads means nothing.
  LoadScratch loadScratch;
};
