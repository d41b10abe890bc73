// What the command and combat tests share: a game at a known cell, one-key
// presses fed straight into the headless input state, and text reads of the
// frame being drawn.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "backend.h"
#include "program.h"
#include "script.h"
#include "platform.h"
#include "starhaul.h"

namespace cmd_test {

// The start cell of a new game.
constexpr int kCellX = 30;
constexpr int kCellY = 29;

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    SelectHeadlessBackend();
    OpenGraphics(800, 600, 32, 60, 0);
    ClearScreen();
    TradingGame& g = game();
    ResetGame(g);
    SetStartingShip(g);
    g.cellX = kCellX;
    g.cellY = kCellY;
  }

  // One game for every test: its 115 MB of maps are allocated once, and each
  // test starts from the initial values with an empty current map.
  static TradingGame& game() {
    static const std::unique_ptr<TradingGame> shared = std::make_unique<TradingGame>();
    return *shared;
  }
  int32_t& Cell(int attribute) { return game().maps.CurrentRef(kCellX, kCellY, attribute); }
  static void Press(int key) { platform_detail::PressKey(key); }
  // The text drawn so far in this frame at (x, y).
  static std::string TextAt(int x, int y, int count) { return ReadTextAt(Framebuffer(), x, y, count); }
  // True when any pixel of the 3 x 3 block around (x, y) is lit.
  static bool LitNear(int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (Framebuffer()[(y + dy) * kScreenWidth + (x + dx)] != 0) return true;
    return false;
  }

 private:
  static void ResetGame(TradingGame& g) {
    // The initial values, kept once with the maps moved out so that copying
    // them costs nothing.
    static const TradingGame initial = [] {
      TradingGame fresh;
      GalaxyMaps discard = std::move(fresh.maps);
      return fresh;
    }();
    GalaxyMaps maps = std::move(g.maps);
    g = initial;
    g.maps = std::move(maps);
    g.maps.ClearMap(currentMap);
  }
};

// ------------------------------------------------------------ scripted play

constexpr uint64_t kGalaxyDraws = 100 * 6060;  // every map, six draws a cell

// The generator as it stands after `draws` draws from the game's seeding by
// the clock: the minimal standard generator jumps ahead by 48271^(2 draws).
inline void SeedAfterDraws(uint32_t clock, uint64_t draws) {
  const uint64_t m = 2147483647;
  uint64_t state = clock & 0x7FFFFFFFu;
  if (state == 0 || state == m) state = 4660;
  uint64_t base = 48271, exponent = 2 * draws;
  while (exponent > 0) {
    if (exponent & 1) state = state * base % m;
    base = base * base % m;
    exponent >>= 1;
  }
  SeedRandom(static_cast<int>(state));
}

struct Script {
  std::string text;
  Script& Add(const std::string& line) {
    text += line + "\n";
    return *this;
  }
  Script& Key(const std::string& keys) { return Add("key " + keys).Add("wait 1"); }
  Script& Expect(int x, int y, const std::string& shown) {
    return Add("expect-text " + std::to_string(x) + " " + std::to_string(y) + " " + shown);
  }
  Script& Print(int x, int y, int count) {
    return Add("print-text " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(count));
  }
  // A blank stretch cannot be an expect-text: it is printed, and the run's
  // printed lines are compared with printedBlanks afterwards.
  Script& ExpectBlank(int x, int y, int count) {
    printedBlanks += std::string(static_cast<size_t>(count), ' ') + "\n";
    return Print(x, y, count);
  }
  std::string printedBlanks;
};

class PlayFixture : public GameFixture {
 protected:
  // The start cell (30, 29) of the galaxy a clock value seeds.
  int StartCell(uint32_t clock, int attribute) {
    SeedRandom(static_cast<int>(clock));
    GenerateSystemMap(game(), 0);
    return Cell(attribute);
  }
  static ScriptRun Play(const Script& script) { return RunScriptedGame(RunStarhaulProgram, script.text); }
};

}  // namespace cmd_test
