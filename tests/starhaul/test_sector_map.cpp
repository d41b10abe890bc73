// The sector map drawn from a state built by hand. The numbers share pixels
// with the box edges, so a frame is checked whole against the empty grid
// with the expected texts drawn at their places.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform.h"
#include "starhaul.h"

namespace {

struct PlacedText {
  int x, y;
  std::string text;
};

class SectorMap : public testing::Test {
 protected:
  void SetUp() override {
    SelectHeadlessBackend();
    OpenGraphics(800, 600, 32, 60, 0);
    game_ = std::make_unique<TradingGame>();
  }
  static std::vector<uint32_t> Frame() { return {Framebuffer(), Framebuffer() + kScreenWidth * kScreenHeight}; }
  std::vector<uint32_t> Drawn(TradingGame& game) {
    ClearScreen();
    DrawSectorMap(game);
    return Frame();
  }
  // The map of a system with nothing in it, plus the given texts.
  std::vector<uint32_t> Expected(const std::vector<PlacedText>& texts) {
    TradingGame empty;
    empty.offsetX = game_->offsetX;
    empty.offsetY = game_->offsetY;
    ClearScreen();
    DrawSectorMap(empty);
    for (const PlacedText& t : texts) DrawScreenString(t.text, t.x, t.y);
    return Frame();
  }
  void SetCell(int x, int y, int sector, int place, int known, int destination) {
    game_->maps.CurrentRef(x, y, sectorNumber) = sector;
    game_->maps.CurrentRef(x, y, placeType) = place;
    game_->maps.CurrentRef(x, y, wormholeKnown) = known;
    game_->maps.CurrentRef(x, y, wormholeTo) = destination;
  }
  static bool Lit(const std::vector<uint32_t>& frame, int x, int y) { return frame[y * kScreenWidth + x] != 0; }

  std::unique_ptr<TradingGame> game_;
};

}  // namespace

TEST_F(SectorMap, TextsFollowTheirConditions) {
  // Box (c, r) shows cell (26 + c, 25 + r) at the starting offsets; its
  // number stands at (270 + 45c, 11 + 45r), star and destination below.
  struct Case {
    int c, r, sector, place, known, destination;
    const char* number;       // "" when none is drawn
    const char* star;         // at (272 + 45c, 31 + 45r)
    const char* destination_;  // at (280 + 45c, 31 + 45r)
  };
  const Case cases[] = {
      {4, 4, 405, 0, 1, 0, "405", "", ""},    // the ship's sector, open space
      {0, 0, 0, 1, 1, 12, "", "*", "12"},     // sector 0 shows no number
      {8, 8, 1000, 2, 1, 49, "", "*", "49"},  // nor does 1000
      {1, 2, 999, 3, 0, 7, "999", "*", ""},   // unknown wormhole: no destination
      {2, 1, 5, 4, 1, 0, "5", "", ""},        // a moon base has no star; no wormhole
      {3, 3, 77, 5, 1, 3, "77", "", "3"},     // docked: no star
      {5, 5, -2, 6, 2, 1000, "", "", ""},     // values no game makes show nothing
  };
  std::vector<PlacedText> texts;
  for (const Case& k : cases) {
    SetCell(26 + k.c, 25 + k.r, k.sector, k.place, k.known, k.destination);
    texts.push_back({270 + 45 * k.c, 11 + 45 * k.r, k.number});
    texts.push_back({272 + 45 * k.c, 31 + 45 * k.r, k.star});
    texts.push_back({280 + 45 * k.c, 31 + 45 * k.r, k.destination_});
  }
  const auto drawn = Drawn(*game_);
  EXPECT_TRUE(drawn == Expected(texts));
  EXPECT_FALSE(drawn == Expected({}));  // the texts are there at all
}

TEST_F(SectorMap, RowsBeyondTheArrayShowEmptyBoxes) {
  game_->offsetY = 5;             // rows 0..8 show y 30..38; y 37 and 38 lie outside the array
  SetCell(30, 36, 321, 1, 1, 4);  // row 6, the last row of the array
  // What a reader running past y 36 would find next in memory.
  for (int x = 26; x <= 36; ++x) {
    SetCell(x, 0, 555, 1, 1, 9);
    SetCell(x, 1, 556, 1, 1, 9);
  }
  EXPECT_TRUE(Drawn(*game_) ==
              Expected({{450, 11 + 45 * 6, "321"}, {452, 31 + 45 * 6, "*"}, {460, 31 + 45 * 6, "4"}}));

  // The far right edge of the ship's range, with the last map's last row.
  game_->offsetX = 95;
  game_->offsetY = 5;
  EXPECT_TRUE(Drawn(*game_) == Expected({}));
}

TEST_F(SectorMap, LinesAndFrames) {
  const auto frame = Drawn(*game_);
  struct Probe {
    int x, y;
    bool lit;
  };
  const Probe probes[] = {
      {270, 10, true},  {295, 45, true},  {655, 405, true},                     // box corners
      {314, 28, true},  {296, 28, true},  {656, 28, false},                     // connectors, none after column 8
      {284, 54, true},  {284, 406, false},                                      // none below row 8
      {448, 188, true}, {479, 229, true}, {447, 187, false},                    // the ship's double frame
      {270, 420, true}, {656, 570, true}, {400, 440, true}, {400, 550, true}, {400, 500, false},
  };
  for (const Probe& p : probes) EXPECT_EQ(Lit(frame, p.x, p.y), p.lit) << p.x << "," << p.y;
}
