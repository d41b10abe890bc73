// The saved game: its byte layout, a round trip, and damaged files that must
// leave the game exactly as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "platform.h"
#include "starhaul.h"
#include "temp_folder.h"

namespace {

// File size: 51 map blocks of 126 x 35 x 14 values (12,594,960 bytes), then 101 ship stats (404
// bytes) and ten scalars (40 bytes), all 32-bit.
constexpr int64_t kSaveBytes = 12595404;
// The scalars start at 12,594,960 + 404.
constexpr std::size_t kScalarsByte = 12595364;

// Reads the whole file; a missing file gives an empty vector.
std::vector<unsigned char> ReadBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates first, so the file holds exactly these bytes and no tail of an older file.
void WriteBytes(const char* path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Little-endian two's complement; -9 becomes F7 FF FF FF.
void PutInt32(std::vector<unsigned char>& bytes, std::size_t at, int32_t value) {
  const auto u = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(u >> (8 * i));
}

int32_t GetInt32(const std::vector<unsigned char>& bytes, std::size_t at) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
  return static_cast<int32_t>(u);
}

// Byte offset of [x, y, k] of block b.
std::size_t CellByte(int block, int x, int y, int k) {
  // A block holds 126 columns of 490 values, and a column holds 35 rows of 14 attributes. For
  // example, (50, 125, 34, 13) is 4 x 3,148,739 = 12,594,956, the last value before the ship stats
  // at 12,594,960.
  return 4u * (61740u * block + 490u * x + 14u * y + k);
}

// Every variable of the state, to compare a game before and after.
void ExpectSameGame(const TradingGame& a, const TradingGame& b) {
  // Maps and ship stats compare as wholes; the scalars go through a list of pointers to members,
  // so one loop checks each listed field.
  EXPECT_TRUE(a.maps == b.maps);
  EXPECT_EQ(a.shipStats, b.shipStats);
  const int32_t TradingGame::*fields[] = {
      &TradingGame::shipCredits,      &TradingGame::bankCredits,     &TradingGame::totalCredits,
      &TradingGame::offsetX,          &TradingGame::offsetY,         &TradingGame::cellX,
      &TradingGame::cellY,            &TradingGame::currentSector,   &TradingGame::currentSystem,
      &TradingGame::turnCountdown,    &TradingGame::justMoved,       &TradingGame::ambushRoll,
      &TradingGame::jumpTarget,       &TradingGame::missionSector,   &TradingGame::specialWeapons,
      &TradingGame::priceListShown,   &TradingGame::tempValue,       &TradingGame::combatMode,
      &TradingGame::bounty,           &TradingGame::alliesStanceRoll, &TradingGame::neutralStanceRoll,
      &TradingGame::enemyStanceRoll,  &TradingGame::alliesEngaged,   &TradingGame::neutralsFriendly,
      &TradingGame::neutralsHostile,  &TradingGame::enemyEngaged,    &TradingGame::combatEvent,
      &TradingGame::stepPromptToggle, &TradingGame::playerHitChance, &TradingGame::bonusHitRoll};
  for (auto field : fields) EXPECT_EQ(a.*field, b.*field);
  EXPECT_EQ(a.messageLine1, b.messageLine1);
  EXPECT_EQ(a.messageLine2, b.messageLine2);
}

class SavedGame : public testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed, a generated galaxy and the ship at (30, 29) in sector 405, the starting cell
    // of a new game.
    game_ = std::make_unique<TradingGame>();
    SeedRandom(31337);
    // Ship, weapon and shield levels at 2, crew and cargo at 1, as the starting panel shows them.
    StartTradingGameLevels();
    GenerateGalaxy(*game_);
    game_->cellX = 30;
    game_->cellY = 29;
    game_->currentSector = 405;
  }
  void StartTradingGameLevels() {
    game_->shipStats[shipSize] = 2;
    game_->shipStats[weaponLevel] = 2;
    game_->shipStats[defenceLevel] = 2;
    game_->shipStats[crewLevel] = 1;
    game_->shipStats[cargoLevel] = 1;
  }

  TempWorkingFolder folder_;
  std::unique_ptr<TradingGame> game_;
};

}  // namespace

TEST_F(SavedGame, FileHasTheExactLayout) {
  game_->offsetX = -5;
  game_->offsetY = -4;
  game_->cellX = 25;
  game_->cellY = 25;
  game_->missionSector = 123;
  game_->turnCountdown = 17;
  // This value sits at byte 12,594,956, the four bytes just before the ship stats.
  game_->maps.Ref(50, 125, 34, 13) = -9;  // the last map value of the last block
  ASSERT_TRUE(SaveGameState(*game_));
  ASSERT_EQ(FileLength("save.dat"), kSaveBytes);
  const auto bytes = ReadBytes("save.dat");

  // Sector 1 at (26, 25) of the current map; the starting bank balance.
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 52380, bytes.begin() + 52384),
            (std::vector<unsigned char>{0x01, 0x00, 0x00, 0x00}));
  // 50000 is 0xC350, stored low byte first as the second scalar.
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 12595368, bytes.begin() + 12595372),
            (std::vector<unsigned char>{0x50, 0xC3, 0x00, 0x00}));

  EXPECT_EQ(GetInt32(bytes, CellByte(0, 30, 29, sectorNumber)), 405);
  EXPECT_EQ(GetInt32(bytes, CellByte(7, 60, 33, wormholeTo)), game_->maps.At(7, 60, 33, wormholeTo));
  EXPECT_EQ(GetInt32(bytes, CellByte(1, 25, 25, wormholeKnown)), 1);
  EXPECT_EQ(GetInt32(bytes, CellByte(50, 125, 34, 13)), -9);
  // Ship stats follow the last map block, starting at 12,594,960.
  EXPECT_EQ(GetInt32(bytes, 12594960 + 4 * shipSize), 2);
  EXPECT_EQ(GetInt32(bytes, 12594960 + 4 * cargoLevel), 1);
  // Scalar order: shipCredits, bankCredits, offsetX, offsetY, missionSector, currentSystem, cellX,
  // cellY, currentSector, turnCountdown.
  const int32_t scalars[] = {0, 50000, -5, -4, 123, 1, 25, 25, 405, 17};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(GetInt32(bytes, kScalarsByte + 4 * i), scalars[i]) << i;
}

TEST_F(SavedGame, SaveReplacesALongerFile) {
  // A longer file of 0xAB bytes must leave no tail beyond the new save.
  WriteBytes("save.dat", std::vector<unsigned char>(kSaveBytes + 1000, 0xAB));
  ASSERT_TRUE(SaveGameState(*game_));
  EXPECT_EQ(FileLength("save.dat"), kSaveBytes);
}

TEST_F(SavedGame, RoundTripRestoresWhatIsSavedAndKeepsTheRest) {
  game_->offsetX = 95;
  game_->offsetY = 5;
  game_->cellX = 125;
  game_->cellY = 34;
  game_->shipCredits = -3;
  game_->missionSector = 999;
  // These values sit at the edges of what a later load accepts.
  game_->currentSystem = 49;
  game_->turnCountdown = 0;
  ASSERT_TRUE(SaveGameState(*game_));
  // A copy of the game exactly as saved, used for comparisons after each load.
  auto saved = std::make_unique<TradingGame>(*game_);

  // Play on: change saved and unsaved state alike.
  game_->maps.CurrentRef(30, 29, pirateCount) = 5;
  game_->maps.Ref(50, 60, 30, baseStrength) = 0;
  game_->maps.Ref(51, 60, 30, baseStrength) = 0;
  game_->shipStats[weaponLevel] = 6;
  game_->shipStats[77] = 1;
  game_->offsetX = -5;
  game_->offsetY = -4;
  game_->cellX = 25;
  game_->cellY = 25;
  game_->currentSystem = 3;
  game_->bankCredits = 7;
  game_->specialWeapons = 4;
  game_->priceListShown = 2;
  game_->bounty = 1234;
  game_->alliesEngaged = 1;
  game_->enemyStanceRoll = 150;
  game_->jumpTarget = 9;
  game_->messageLine1 = "kept";
  auto playedOn = std::make_unique<TradingGame>(*game_);

  ASSERT_TRUE(LoadGameState(*game_));
  // Saved: maps 0 to 50, all levels, the ten scalars.
  EXPECT_TRUE(game_->maps.SameMaps(saved->maps, 0, 50));
  EXPECT_EQ(game_->shipStats, saved->shipStats);
  EXPECT_EQ(game_->offsetX, 95);
  EXPECT_EQ(game_->offsetY, 5);
  EXPECT_EQ(game_->cellX, 125);
  EXPECT_EQ(game_->cellY, 34);
  EXPECT_EQ(game_->shipCredits, -3);
  // The saved balance comes back, not the 7 set after the save.
  EXPECT_EQ(game_->bankCredits, 50000);
  EXPECT_EQ(game_->missionSector, 999);
  EXPECT_EQ(game_->currentSystem, 49);
  EXPECT_EQ(game_->turnCountdown, 0);
  // Not saved: kept as they were just before the load.
  EXPECT_EQ(game_->maps.At(51, 60, 30, baseStrength), 0);
  EXPECT_TRUE(game_->maps.SameMaps(playedOn->maps, 51, kMapCount - 1));
  EXPECT_EQ(game_->specialWeapons, 4);
  EXPECT_EQ(game_->priceListShown, 2);
  EXPECT_EQ(game_->bounty, 1234);
  EXPECT_EQ(game_->alliesEngaged, 1);
  EXPECT_EQ(game_->enemyStanceRoll, 150);
  EXPECT_EQ(game_->jumpTarget, 9);
  // The message lines are not in the file.
  EXPECT_EQ(game_->messageLine1, "kept");

  // Play on and load again (the second load reuses the first one's room):
  // the same saved game comes back, every element of maps 0 to 50 included.
  game_->maps.CurrentRef(30, 29, pirateCount) = 5;
  // A value in block 50 and one in map 7 that the second load must overwrite.
  game_->maps.Ref(50, 0, 0, 0) = 3;
  game_->maps.Ref(7, 125, 34, 13) = 3;
  // x = 126 lies past the file's 126 columns, so no load touches it.
  game_->maps.Ref(0, 126, 34, 13) = 6;  // beyond what is saved: kept
  game_->offsetX = 0;
  ASSERT_TRUE(LoadGameState(*game_));
  EXPECT_TRUE(game_->maps.SameMaps(saved->maps, 1, 50));
  for (int x = 0; x < kMapWidth; ++x) {
    for (int y = 0; y < kMapHeight; ++y) {
      for (int k = 0; k < kMapAttributes; ++k) {
        // Every element of the current map must match the saved game, except the one beyond the
        // file.
        const int32_t expected = x == 126 && y == 34 && k == 13 ? 6 : saved->maps.Current(x, y, k);
        ASSERT_EQ(game_->maps.Current(x, y, k), expected) << x << " " << y << " " << k;
      }
    }
  }
  EXPECT_EQ(game_->offsetX, 95);
  // And what it wrote is what a new save writes.
  const auto first = ReadBytes("save.dat");
  ASSERT_TRUE(SaveGameState(*game_));
  // A save right after loading writes the same bytes, so load and save agree on the layout.
  EXPECT_EQ(ReadBytes("save.dat"), first);
}

TEST_F(SavedGame, DamagedFilesLeaveTheGameAsItWas) {
  ASSERT_TRUE(SaveGameState(*game_));
  const auto good = ReadBytes("save.dat");
  ASSERT_EQ(static_cast<int64_t>(good.size()), kSaveBytes);

  struct Case {
    const char* name;
    std::function<void(std::vector<unsigned char>&)> damage;  // nullptr: no file at all
  };
  // Returns a damage that writes one 32-bit value at a byte offset.
  auto poke = [](std::size_t at, int32_t value) {
    return [at, value](std::vector<unsigned char>& b) { PutInt32(b, at, value); };
  };
  const std::size_t scalar = kScalarsByte;
  // Each case breaks one rule: the file's size, or a value just past a checked bound. Accepted
  // elsewhere are offsetX -5 and 95, offsetY -4 and 5, currentSystem 1 and 49, cellX 125 and cellY
  // 25.
  const Case cases[] = {
      {"missing", nullptr},
      {"empty", [](auto& b) { b.clear(); }},
      {"one byte short", [](auto& b) { b.pop_back(); }},
      {"offsetX 96", poke(scalar + 8, 96)},
      {"offsetX -6", poke(scalar + 8, -6)},
      {"offsetY 6", poke(scalar + 12, 6)},
      {"offsetY -5", poke(scalar + 12, -5)},
      {"currentSystem 0", poke(scalar + 20, 0)},
      {"currentSystem 100", poke(scalar + 20, 100)},
      {"cellX 126", poke(scalar + 24, 126)},
      {"cellY 24", poke(scalar + 28, 24)},
      {"wormholeTo 5000", poke(CellByte(50, 125, 34, wormholeTo), 5000)},
      {"wormholeTo -1", poke(CellByte(0, 0, 0, wormholeTo), -1)},
      {"placeType 6", poke(CellByte(3, 40, 30, placeType), 6)},
      {"shipSize 0", poke(12594960 + 4 * shipSize, 0)},
      {"cargoLevel 7", poke(12594960 + 4 * cargoLevel, 7)},
  };
  // Sets values a taken file would overwrite. Then, for each case, it writes the damaged file (or
  // none) and requires a refused load and an unchanged game.
  const auto expectEveryCaseRefused = [&] {
    // Something the file would overwrite if it were taken.
    game_->bankCredits = 1;
    game_->maps.CurrentRef(30, 29, pirateCount) = 4;
    game_->maps.Ref(50, 125, 34, 13) = 8;
    game_->messageLine1 = "before";
    const auto before = std::make_unique<TradingGame>(*game_);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // Removed first, so the missing case finds no file and other cases start fresh.
      std::filesystem::remove("save.dat");
      if (c.damage) {
        auto bytes = good;
        c.damage(bytes);
        WriteBytes("save.dat", bytes);
      }
      EXPECT_FALSE(LoadGameState(*game_));
      ExpectSameGame(*game_, *before);
    }
  };
  // Before any load, and again once loads have left their scratch room
  // holding an earlier map block.
  for (int round = 0; round < 2; ++round) {
    // The second round runs after a good load, so a refused load must not pass on data left over
    // from that earlier load either.
    SCOPED_TRACE(round == 0 ? "first load" : "after a good load");
    expectEveryCaseRefused();
    // The good file still loads.
    WriteBytes("save.dat", good);
    EXPECT_TRUE(LoadGameState(*game_));
    // The good file restores the saved balance and block 50's last value.
    EXPECT_EQ(game_->bankCredits, 50000);
    EXPECT_EQ(game_->maps.At(50, 125, 34, 13), 0);
  }
}

// A longer file loads from its first 12,595,404 bytes: the checks apply to
// those, and whatever follows is never read.
TEST_F(SavedGame, LongerFileLoadsFromItsFirstBytes) {
  // Set before saving, so a load shows in the balance and in block 50's last value.
  game_->bankCredits = 777;
  game_->maps.Ref(50, 125, 34, 13) = -9;
  ASSERT_TRUE(SaveGameState(*game_));
  const auto good = ReadBytes("save.dat");
  const auto saved = std::make_unique<TradingGame>(*game_);

  const struct {
    const char* name;
    std::vector<unsigned char> extra;
    std::function<void(std::vector<unsigned char>&)> damage;  // within the first bytes
    bool loads;
  } cases[] = {
      {"one byte more", {0}, nullptr, true},
      {"a bad value more", {0xFF, 0xFF, 0xFF, 0xFF}, nullptr, true},
      {"a second save more", good, nullptr, true},
      {"longer, but offsetX 96", std::vector<unsigned char>(100, 0),
       [](auto& b) { PutInt32(b, kScalarsByte + 8, 96); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto bytes = good;
    if (c.damage) c.damage(bytes);
    // Extra bytes go after the first 12,595,404, whether those are damaged or not.
    bytes.insert(bytes.end(), c.extra.begin(), c.extra.end());
    WriteBytes("save.dat", bytes);
    // Changed since the save, so a load shows in every stored variable.
    game_->bankCredits = 1;
    game_->maps.Ref(50, 125, 34, 13) = 8;
    game_->maps.CurrentRef(30, 29, pirateCount) = 4;
    const auto before = std::make_unique<TradingGame>(*game_);
    EXPECT_EQ(LoadGameState(*game_), c.loads);
    // Either the saved game exactly, or no change at all.
    ExpectSameGame(*game_, c.loads ? *saved : *before);
  }
}

TEST_F(SavedGame, FailedSaveSaysSoAndKeepsThePreviousSave) {
  ASSERT_TRUE(SaveGameState(*game_));
  const auto previous = ReadBytes("save.dat");
  game_->bankCredits = 123;

  // A folder in the way of the file: the new save cannot be put in place.
  std::filesystem::remove("save.dat");
  std::filesystem::create_directory("save.dat");
  // With a directory named save.dat the save fails, and the directory is left as it was.
  EXPECT_FALSE(SaveGameState(*game_));
  EXPECT_TRUE(std::filesystem::is_directory("save.dat"));
  std::filesystem::remove("save.dat");

  // A folder that refuses new files (as root, permissions do not bind).
  WriteBytes("save.dat", previous);
  if (geteuid() != 0) {
    // Owner read and execute only: the folder refuses new files, the save fails, and the previous
    // file keeps its bytes.
    std::filesystem::permissions(folder_.path(), std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::owner_exec);
    EXPECT_FALSE(SaveGameState(*game_));
    std::filesystem::permissions(folder_.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadBytes("save.dat"), previous);
  }
  // With permissions restored the save succeeds, and the second scalar holds the new balance of
  // 123.
  EXPECT_TRUE(SaveGameState(*game_));
  EXPECT_EQ(GetInt32(ReadBytes("save.dat"), kScalarsByte + 4), 123);
}
