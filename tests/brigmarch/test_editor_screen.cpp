// The editor's board drawing: terrain codes made visible, the chits, and the
// dashboard of the selected unit.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle.h"
#include "editor/editor.h"
#include "module_fixture.h"
#include "platform.h"

namespace {

using namespace brigmarch_test;

constexpr uint32_t kMarkerColour = 0x10E010;
constexpr uint32_t kWallColour = 0x808080;
constexpr uint32_t kBarrierColour = 0xE0E010;
constexpr uint32_t kBlockerColour = 0x10E0E0;

class EditorScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SelectHeadlessBackend();
    OpenGraphics(800, 600, 32, 60, 0);
    CreateBattleGrids(*battle_);
    auto picture = [](const std::string& name, int size, uint32_t colour) {
      WritePicture("pictures/" + name, size, size, colour);
      return LoadImageFile("pictures/" + name, -1);
    };
    ProgramPictures& p = battle_->pictures;
    p.paletteImage.tem[1] = picture("tem1.png", 41, kMarkerColour);
    p.paletteImage.tem[8] = picture("tem8.png", 3, kWallColour);
    p.paletteImage.tem82 = picture("tem82.png", 3, kBarrierColour);
    p.paletteImage.tem[9] = picture("tem9.png", 3, kBlockerColour);
    ModulePictures& m = battle_->modulePictures;
    m.chitImage[ChitSlot(1)] = picture("chit1.png", 25, kPlayerChitColour);
    m.chitImage[ChitSlot(101)] = picture("chit101.png", 25, kComputerChitColour);
  }

  uint32_t Pixel(int x, int y) const { return Framebuffer()[y * kScreenWidth + x]; }

  TempWorkingFolder folder_;
  std::unique_ptr<Battle> battle_ = std::make_unique<Battle>();
};

TEST_F(EditorScreenTest, TerrainCodesAndChitsAreShown) {
  Grid& t = battle_->grids.terrainGrid;
  t(100, 100) = 201;  // marker picture centred on its pixel
  t(200, 100) = 300;
  t(210, 100) = 358;
  t(220, 100) = 359;
  t(230, 100) = 398;
  t(240, 100) = 400;
  t(250, 100) = 399;  // no picture
  t(260, 100) = 206;  // no picture
  t(270, 564) = 301;
  t(280, 565) = 301;  // row 565 is not shown
  Grid& c = battle_->grids.chitGrid;
  c(400, 300) = 1;
  c(410, 300) = 101;  // under the player's chit, though later in the sweep
  c(775, 100) = 1;    // beyond the drawn anchors
  c(100, 542) = 1;

  DrawEditorScreen(*battle_);
  EXPECT_EQ(Pixel(80, 80), kMarkerColour);
  EXPECT_EQ(Pixel(120, 120), kMarkerColour);
  EXPECT_EQ(Pixel(121, 121), 0u);
  const struct {
    int x, y;
    uint32_t colour;
  } shown[] = {
      {200, 100, kWallColour},    {212, 102, kWallColour},    {220, 100, kBarrierColour}, {232, 102, kBarrierColour},
      {240, 100, kBlockerColour}, {250, 100, 0},              {260, 100, 0},              {270, 564, kWallColour},
      {280, 565, 0},              {424, 324, kPlayerChitColour}, {430, 310, kComputerChitColour},
      {434, 324, kComputerChitColour}, {780, 110, 0},         {110, 550, 0},
  };
  for (const auto& s : shown) EXPECT_EQ(Pixel(s.x, s.y), s.colour) << s.x << ", " << s.y;
  // Nothing selected: no dashboard, and no TEM computed.
  EXPECT_EQ(ReadTextAt(Framebuffer(), 200, 570, 3), "   ");
  EXPECT_EQ(battle_->selection.selectedTemValid, 0);
}

TEST_F(EditorScreenTest, DashboardOfTheSelectedUnit) {
  const struct {
    const char* name;
    int chit;
    int armor, antiArmor, range, strength;
    std::string values;  // at (35, 582)
    bool nameShown;
  } cases[] = {
      // A chit number with no type: no picture, no name, the rest as usual.
      {"no chit type", 50, 2, 3, 50, 7, "Arm+2 AP=3 TEM=1 Rg50", false},
      {"zeros and negatives", 77, 0, -4, 0, -1, "Arm+0 AP=-4 TEM=1 Rg0", false},
      {"player chit", 1, 1, 1, 105, 4, "", true},
      {"computer chit", 101, 1, 1, 105, 4, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BoardGrids& g = battle_->grids;
    constexpr int x = 500, y = 400;
    g.chitGrid(x, y) = c.chit;
    g.armorGrid(x, y) = c.armor;
    g.antiArmorGrid(x, y) = c.antiArmor;
    g.rangeGrid(x, y) = c.range;
    g.strengthGrid(x, y) = c.strength;
    g.terrainGrid(x + 13, y + 13) = 202;  // TEM 1 at the unit's centre
    battle_->selection = SelectionState{x, y, c.chit};
    battle_->selection.selectedTemValid = 0;
    battle_->chitName[ChitSlot(1)] = u"Alpha  - Strength =   ";
    battle_->chitName[ChitSlot(101)] = u"Bravo  - Strength =   ";

    DrawEditorScreen(*battle_);
    EXPECT_EQ(battle_->selection.selectedTemValid, 1);
    if (!c.values.empty()) {
      EXPECT_EQ(ReadTextAt(Framebuffer(), 35, 582, static_cast<int>(c.values.size())), c.values);
      // "= " and the strength: the digits stand clear of the values line.
      const std::string strength = std::to_string(c.strength);
      EXPECT_EQ(ReadTextAt(Framebuffer(), 216, 570, static_cast<int>(strength.size())), strength);
    }
    // The chit picture at (5, 570) and the name only for the 30 chit types;
    // the name's rows above the values line are blank without one.
    const uint32_t picture = c.chit == 1 ? kPlayerChitColour : c.chit == 101 ? kComputerChitColour : 0u;
    EXPECT_EQ(Pixel(10, 590), picture);
    bool nameRowsLit = false;
    for (int px = 35; px < 195; ++px) {
      for (int py = 570; py < 582; ++py) nameRowsLit = nameRowsLit || Pixel(px, py) != 0;
    }
    EXPECT_EQ(nameRowsLit, c.nameShown);
  }
}

}  // namespace
