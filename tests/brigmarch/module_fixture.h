#pragma once
// Small scenario folders made by the test itself: pictures written as PNG,
// a battle-state file written with the game's own writer, and a fresh
// working folder for each test (the game reads everything relative to it).

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle.h"
#include "savedbattles/battle_file.h"
#include "platform.h"
#include "temp_folder.h"

namespace brigmarch_test {

using ::TempWorkingFolder;

// A picture of one colour (0x00RRGGBB), written as an RGB PNG (no alpha).
inline void WritePicture(const std::filesystem::path& file, int width, int height, uint32_t colour) {
  std::filesystem::create_directories(file.parent_path());
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, colour);
  ASSERT_TRUE(WritePngFile(file.string(), pixels.data(), width, height)) << file;
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A file's bytes, none when it cannot be read.
inline std::vector<char> FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A battle with its grids, playing `moduleCode`: its folder is the one Save
// and Load use.
inline std::unique_ptr<Battle> BattleOfModule(int moduleCode = 1) {
  auto battle = std::make_unique<Battle>();
  CreateBattleGrids(*battle);
  battle->screens.selectedModule = moduleCode;
  return battle;
}

// Colours of the fixture's pictures, so a frame shows which one was drawn.
constexpr uint32_t kBaseboardColour = 0x305020;
constexpr uint32_t kPlayerChitColour = 0xC02020;
constexpr uint32_t kComputerChitColour = 0x2040C0;
constexpr uint32_t kUserstuffBaseboardColour = 0x605040;

// Where the fixture scenario puts its units.
constexpr int kPlayerX = 0, kPlayerY = 0;        // chit 1 in the very first cell
constexpr int kComputerX = 500, kComputerY = 300;  // chit 101

// The fixture scenario: sentinels in the first and last cell of every grid
// and in the dashboard rows 566..599, two units, odd command values, names
// holding byte 0 and bytes above 127.
inline std::unique_ptr<Battle> MakeScenario() {
  auto battle = std::make_unique<Battle>();
  CreateBattleGrids(*battle);
  auto grids = GridsInFileOrder(battle->grids);
  for (int g = 0; g < kBoardGridCount; ++g) {
    Grid& grid = *grids[g];
    // First cell: the player's unit anchor, so every value stays a sound unit value.
    grid(0, 0) = g == 0 ? 1 : 1000 + g;
    // Last cell and the dashboard strip are never a unit: any value at all.
    grid(799, 599) = -123456789 - g;
    grid(10, 566) = 5660 + g;
    grid(400, 580) = 5800 + g;
    grid(799, 566) = 7990 + g;
  }
  battle->grids.chitGrid(kComputerX, kComputerY) = 101;
  battle->grids.strengthGrid(kComputerX, kComputerY) = 3;
  battle->grids.terrainGrid(250, 250) = 400;
  battle->command.commandRadius = 123;
  battle->command.commandRangeBonus = 45;
  battle->chitName[0] = std::u16string(u"Hq\0X\u00FF\u0080 - Strength =   ", 22);
  battle->chitName[29] = std::u16string(u"\u00C9lite \u0001\u007F  Strength =    ", 22);
  return battle;
}

inline void WriteScenario(const Battle& battle, const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  ASSERT_TRUE(WriteBattleStateFile(battle, file.string())) << file;
}

// A numbered module's folder: battlefield, chits 1 and 101, preview, and the
// fixture scenario. Chits 2..15 and 102..115 are missing on purpose.
inline void MakeModuleFolder(const std::filesystem::path& folder, uint32_t infoColour) {
  WritePicture(folder / "baseboard.png", 800, 566, kBaseboardColour);
  WritePicture(folder / "chit1.png", 25, 25, kPlayerChitColour);
  WritePicture(folder / "chit101.png", 25, 25, kComputerChitColour);
  WritePicture(folder / "info.png", 40, 20, infoColour);
  WriteScenario(*MakeScenario(), folder / "savedata.dat");
}

}  // namespace brigmarch_test
