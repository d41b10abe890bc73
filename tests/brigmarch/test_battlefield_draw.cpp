// The battlefield drawing: the dashboard's words and values, the range
// square and line, the wheel step, the overlays and what each view leaves
// out. Pictures are plain colour blocks, so a pixel tells which one lies on
// top.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend.h"
#include "battle.h"
#include "battlerules/battlefield.h"
#include "font.h"
#include "module_fixture.h"
#include "platform.h"

namespace {

using namespace brigmarch_test;

// Every test picture is a solid block of one of these colours, so reading one pixel back tells
// which picture lies on top there; lines and text are expected in white, and untouched screen in
// black.
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kEyeColour = 0xA01010;
constexpr uint32_t kEye2Colour = 0x10A010;
constexpr uint32_t kLidColour = 0x808000;
constexpr uint32_t kBonesColour = 0x800080;
constexpr uint32_t kMarkerColour = 0x008080;

// Reads the framebuffer row by row, kScreenWidth pixels to a row, and masks off the top byte so
// the result compares directly with the colour constants above.
uint32_t Pixel(int x, int y) { return Framebuffer()[y * kScreenWidth + x] & 0xFFFFFF; }

// The dashboard's two text lines (y 570 and 582) are 12 pixels apart, so the
// glyphs of one reach 4 rows into the other. A cell reads as a character
// when its own rows match the glyph exactly and, in the 4 rows it shares
// with the other line, every lit pixel of the glyph is white.
std::string TextAt(int x, int y, int n) {
  // Only the lower line (y 582) shares its top 4 rows with the upper line's glyphs, and only the
  // upper line (y 570) shares its bottom 4 rows; at any other y every row is checked exactly.
  const int sharedTop = y == 582 ? 4 : 0;
  const int sharedBottom = y == 570 ? 4 : 0;
  // In a row of its own a pixel must be white exactly where the glyph bit is set; in a shared row
  // a set bit must be white, but an unset bit may be lit by the other line's glyph.
  const auto shows = [&](int cellX, const platform_font::Glyph& glyph) {
    for (int row = 0; row < platform_font::kGlyphHeight; ++row) {
      const bool shared = row < sharedTop || row >= platform_font::kGlyphHeight - sharedBottom;
      for (int col = 0; col < platform_font::kGlyphWidth; ++col) {
        const bool white = Pixel(cellX + col, y + row) == 0xFFFFFF;
        // The byte's highest bit is column 0, so column 0 tests 0x80 and each further column
        // shifts the mask one place right.
        const bool lit = (glyph.rows[row] & (0x80u >> col)) != 0;
        if (shared ? lit && !white : lit != white) return false;
      }
    }
    return true;
  };
  std::string text;
  for (int cell = 0; cell < n; ++cell) {
    // A cell that no glyph fits reads as '?'. Codes are tried in ascending order and the first fit
    // wins, so if two glyphs fit one cell the lower code is reported.
    char found = '?';
    for (unsigned code = platform_font::kFirstCode; code <= platform_font::kLastCode; ++code) {
      if (shows(x + cell * platform_font::kGlyphWidth, *platform_font::GlyphFor(code))) {
        found = static_cast<char>(code);
        break;
      }
    }
    text.push_back(found);
  }
  return text;
}

// Pads a name with trailing spaces to 22 characters: "Scouts" (6 characters) gets 16. The
// dashboard then shows the name followed by one space, as in "Scouts ".
std::u16string Name(const std::u16string& text) { return text + std::u16string(22 - text.size(), u' '); }

// One unit's grid values, in the order the case tables list them: strength, armour, anti-armour,
// range, shaken, moved, fired. Each defaults to zero.
struct Values {
  int strength = 0, armor = 0, antiArmor = 0, range = 0, shaken = 0, moved = 0, fired = 0;
};

class BattlefieldDrawTest : public ::testing::Test {
 protected:
  // Each test gets an 800x600 headless screen and fresh grids, and the five chit slots the
  // dashboard cases select are given names.
  void SetUp() override {
    SelectHeadlessBackend();
    OpenGraphics(800, 600, 32, 60, 0);
    CreateBattleGrids(b_);
    b_.chitName[ChitSlot(1)] = Name(u"Command Post");
    b_.chitName[ChitSlot(2)] = Name(u"Rifle Squad");
    b_.chitName[ChitSlot(12)] = Name(u"Scouts");
    b_.chitName[ChitSlot(13)] = Name(u"Bunker");
    b_.chitName[ChitSlot(104)] = Name(u"Raiders");
  }

  // Writes a solid width x height picture under pictures/ and returns the handle that
  // LoadImageFile gives for it.
  int Picture(const char* file, int width, int height, uint32_t colour) {
    const std::string path = std::string("pictures/") + file;
    WritePicture(path, width, height, colour);
    return LoadImageFile(path, -1);
  }
  // The lid is a 25x1 strip and a 1x25 strip, so a pixel on the frame's top row shows the lid
  // colour, for example (210, 200) for the unit at (200, 200). Every temMarkerImage entry shares
  // one picture, so any marker reads as kMarkerColour.
  void LoadPictures() {
    b_.pictures.eyeyImage = Picture("eyey.png", 10, 10, kEyeColour);
    b_.pictures.eyey2Image = Picture("eyey2.png", 10, 10, kEye2Colour);
    b_.pictures.lidImage = {Picture("lid.png", 25, 1, kLidColour), Picture("lid2.png", 1, 25, kLidColour)};
    b_.pictures.xbonesImage = Picture("xbones.png", 25, 25, kBonesColour);
    for (int& marker : b_.pictures.temMarkerImage) marker = Picture("tem.png", 8, 8, kMarkerColour);
    b_.modulePictures.chitImage[ChitSlot(2)] = Picture("chit2.png", 25, 25, kPlayerChitColour);
    b_.modulePictures.chitImage[ChitSlot(101)] = Picture("chit101.png", 25, 25, kComputerChitColour);
  }

  // Writes a unit into every grid at its anchor (x, y). The tests treat its square as 25 pixels
  // from there, with its centre at (x + 13, y + 13).
  void PlaceUnit(int x, int y, int chit, const Values& v) {
    BoardGrids& g = b_.grids;
    g.chitGrid(x, y) = chit;
    g.strengthGrid(x, y) = v.strength;
    g.armorGrid(x, y) = v.armor;
    g.antiArmorGrid(x, y) = v.antiArmor;
    g.rangeGrid(x, y) = v.range;
    g.shakenGrid(x, y) = v.shaken;
    g.movedGrid(x, y) = v.moved;
    g.firedGrid(x, y) = v.fired;
  }
  // Sets the selection only. The grids at (x, y) must already hold the unit, because the draw
  // reads its values from there.
  void Select(int x, int y, int chit) {
    b_.selection.selectedX = x;
    b_.selection.selectedY = y;
    b_.selection.selectedChit = chit;
  }

  // It is declared before b_, so it is built first and destroyed last, and it outlives the battle
  // whose pictures are loaded from it.
  TempWorkingFolder folder_;
  Battle b_;
};

// One expected dashboard string: the pixel position of its first cell, and the characters read
// from that cell onwards.
struct Text {
  int x, y;
  std::string text;  // blanks: the slot shows nothing
};

TEST_F(BattlefieldDrawTest, DashboardShowsTheWordsAndValuesOfTheSelectedUnit) {
  const std::string blank8(8, ' ');
  // The cases show the word tables. hqBonus 0 reads "!NO-HQ!", 35 reads "Has HQ", and -1 leaves
  // the slot empty. Shaken 0..2 and moved and fired 0..1 have words, while shaken 3, moved 2 and
  // fired 5 leave blanks. A slot missing from expected is not checked.
  const struct {
    const char* name;
    BattlefieldView view;
    int chit;
    Values unit;      // at the selected anchor (200, 200)
    Values attacker;  // at the attacker's anchor (300, 300), read by the dice views
    int hqBonus;
    bool marker;  // a 204 marker beside the selected unit
    std::vector<Text> expected;
  } cases[] = {
      {"fresh player unit", BattlefieldView::kBattle, 2, {5, 2, 1, 70, 0, 0, 0}, {}, 0, false,
       {{35, 570, "Rifle Squad "}, {200, 570, "= 5 "}, {35, 582, "Arm+2 AP=1 TEM=0 R=70 "}, {350, 582, "UnShaken"},
        {423, 582, "!NO-HQ! "}, {350, 570, "NotMoved"}, {423, 570, "NotFired"}}},
      {"moved, fired, just hit, in command", BattlefieldView::kBattle, 12, {1, 0, 3, 45, 2, 1, 1}, {}, 35, true,
       {{35, 570, "Scouts "}, {200, 570, "= 1 "}, {35, 582, "Arm+0 AP=3 TEM=3 R=45 "}, {350, 582, "Shaken-2"},
        {423, 582, "Has HQ  "}, {350, 570, "Moved   "}, {423, 570, "Fired   "}}},
      {"the CombatHQ", BattlefieldView::kBattle, 1, {9, 1, 0, 100, 1, 0, 0}, {}, 0, false,
       {{35, 570, "Command Post "}, {350, 582, "Shaken-1"}, {423, 582, "CombatHQ"}}},
      {"a fixed chit that moved", BattlefieldView::kBattle, 13, {4, 3, 3, 90, 0, 1, 0}, {}, 0, false,
       {{350, 570, "Fixed-- "}}},
      {"a computer unit", BattlefieldView::kBattle, 104, {6, 2, 2, 80, 0, 0, 0}, {}, 0, false,
       {{35, 570, "Raiders "}, {200, 570, "= 6 "}, {35, 582, "Arm+2 AP=2 TEM=0 R=80 "}, {423, 582, "CPU-HQ  "},
        {350, 570, "Computer"}, {423, 570, "Computer"}}},
      {"a computer unit that fired", BattlefieldView::kBattle, 104, {6, 2, 2, 80, 0, 1, 1}, {}, 0, false,
       {{350, 570, blank8}, {423, 570, blank8}}},
      {"values outside the tables leave slots empty", BattlefieldView::kBattle, 2, {5, 2, 1, 70, 3, 2, 5}, {}, -1,
       false, {{350, 582, blank8}, {423, 582, blank8}, {350, 570, blank8}, {423, 570, blank8}}},
      {"nothing selected", BattlefieldView::kBattle, 0, {5, 2, 1, 70, 0, 0, 0}, {}, 0, false,
       {{35, 570, std::string(30, ' ')}, {35, 582, std::string(30, ' ')}, {350, 570, std::string(18, ' ')},
        {350, 582, std::string(18, ' ')}}},
      {"computer attack: a moved fixed chit", BattlefieldView::kComputerAttack, 13, {4, 3, 3, 90, 0, 1, 0}, {}, 0,
       false, {{350, 570, "Fixed   "}, {423, 570, "NotFired"}}},
      {"computer attack: an unmoved fixed chit", BattlefieldView::kComputerAttack, 13, {4, 3, 3, 90, 0, 0, 0}, {}, 0,
       false, {{350, 570, "Fixed-- "}}},
      {"computer attack: the attacker", BattlefieldView::kComputerAttack, 104, {6, 2, 2, 80, 0, 0, 1}, {}, 0, false,
       {{35, 570, "Raiders "}, {200, 570, "= 6 "}, {35, 582, "Arm+2 AP=2 TEM=0 R=80 "}, {350, 582, "UnShaken"},
        {423, 582, "CPU-HQ  "}, {350, 570, blank8}, {423, 570, blank8}}},
      {"computer attack: a unit that has not fired", BattlefieldView::kComputerAttack, 104, {6, 2, 2, 80, 0, 0, 0},
       {}, 0, false, {{350, 570, blank8}, {423, 570, "Computer"}}},
      {"player dice: attacker's values, target's shaken word", BattlefieldView::kPlayerDice, 2,
       {3, 9, 9, 99, 0, 0, 0}, {4, 2, 1, 70, 1, 1, 1}, 35, false,
       {{35, 570, "Rifle Squad "}, {200, 570, "= 4 "}, {35, 582, "Arm+2 AP=1 R=70 Sk-1 "}, {350, 582, "UnShaken"},
        {423, 582, blank8}, {350, 570, blank8}, {423, 570, blank8}}},
      {"computer dice", BattlefieldView::kComputerDice, 104, {3, 9, 9, 99, 2, 0, 0}, {7, 1, 0, 60, 0, 0, 1}, 0,
       false, {{35, 570, "Raiders "}, {200, 570, "= 7 "}, {35, 582, "Arm+1 AP=0 R=60 Sk-0 "}, {350, 582, "Shaken-2"},
               {423, 582, blank8}, {350, 570, blank8}, {423, 570, blank8}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The terrain is cleared for each case so that an earlier 204 marker does not carry over. The
    // marker case puts it at (215, 215), inside the selected square, and that case expects TEM=3.
    std::fill(b_.grids.terrainGrid.cells.begin(), b_.grids.terrainGrid.cells.end(), 0);
    if (c.marker) b_.grids.terrainGrid(215, 215) = 204;
    PlaceUnit(200, 200, c.chit, c.unit);
    // The attacker always sits in chit slot 2 at (300, 300). In the dice views its values fill the
    // dashboard, but the name still comes from the selected chit: the computer dice case shows
    // "Raiders" with "= 7".
    PlaceUnit(300, 300, 2, c.attacker);
    b_.attack.attackerX = 300;
    b_.attack.attackerY = 300;
    Select(200, 200, c.chit);
    b_.selection.hqBonus = c.hqBonus;
    b_.selection.selectedTemValid = 0;
    DrawBattlefield(b_, c.view);
    for (const Text& t : c.expected) {
      // TextAt reads as many cells as the expected string has characters, so trailing blanks are
      // checked too.
      EXPECT_EQ(TextAt(t.x, t.y, static_cast<int>(t.text.size())), t.text) << "at " << t.x << "," << t.y;
    }
  }
}

TEST_F(BattlefieldDrawTest, HqWordLagsOneFrameAndTheBonusStaysOnceRaised) {
  PlaceUnit(200, 200, 2, {5, 0, 0, 50, 0, 0, 0});
  PlaceUnit(250, 250, 1, {5, 0, 0, 50, 0, 0, 0});
  Select(200, 200, 2);
  b_.command.commandRangeBonus = 35;
  // The first draw finds the CombatHQ at (250, 250) and raises hqBonus to commandRangeBonus, but
  // the HQ word is printed from the old bonus 0. Only the second draw prints "Has HQ" from 35.
  DrawBattlefield(b_);
  EXPECT_EQ(TextAt(423, 582, 7), "!NO-HQ!");
  EXPECT_EQ(b_.selection.hqBonus, 35);
  DrawBattlefield(b_);
  EXPECT_EQ(TextAt(423, 582, 6), "Has HQ");

  // Stepping to a unit out of command keeps the bonus: it is only cleared by
  // a pick, a step to the next unit or a selected CombatHQ.
  PlaceUnit(700, 500, 3, {5, 0, 0, 50, 0, 0, 0});
  Select(700, 500, 3);
  DrawBattlefield(b_);
  EXPECT_EQ(b_.selection.hqBonus, 35);
  EXPECT_EQ(TextAt(423, 582, 6), "Has HQ");
}

TEST_F(BattlefieldDrawTest, ThePointerArmsTheCursorStrictlyInsideRangePlusBonus) {
  // Centre (213, 213), range 50 + bonus 20: reach 70 on each axis.
  PlaceUnit(200, 200, 2, {5, 0, 0, 50, 0, 0, 0});
  // The test is strict on each axis: 213 - 70 = 143 and 213 + 70 = 283 are out, while 144 and 282
  // are in. The axes are checked independently, so the diagonal (144, 144) is armed too. A
  // computer chit (104) or an empty selection (0) never arms the cursor.
  const struct {
    int chit, px, py, armed;
  } cases[] = {
      {2, 143, 213, 0}, {2, 144, 213, 1}, {2, 282, 213, 1}, {2, 283, 213, 0},
      {2, 213, 143, 0}, {2, 213, 144, 1}, {2, 213, 282, 1}, {2, 213, 283, 0},
      {2, 144, 144, 1}, {104, 213, 213, 0}, {0, 213, 213, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.chit << " at " << c.px << "," << c.py);
    b_.grids.chitGrid(200, 200) = c.chit;
    Select(200, 200, c.chit);
    b_.selection.hqBonus = 20;
    MoveMousePointer(c.px, c.py);
    DrawBattlefield(b_);
    EXPECT_EQ(b_.selection.moveCursorArmed, c.armed);
  }
}

TEST_F(BattlefieldDrawTest, TheRangeLineShowsWhileTheArmedUnitCanMoveOrFire) {
  // Being armed and drawing the line are separate results. "moved, can fire" draws the line yet
  // records moveLineDrawn 0, and the computer dice case draws it even though the unit has fired.
  const struct {
    const char* name;
    BattlefieldView view;
    int moved, fired;
    bool line;
    int lineDrawnFlag;
  } cases[] = {
      {"fresh", BattlefieldView::kBattle, 0, 0, true, 1},
      {"moved, can fire", BattlefieldView::kBattle, 1, 0, true, 0},
      {"moved and fired: armed, no line", BattlefieldView::kBattle, 1, 1, false, 0},
      {"computer attack keeps the line", BattlefieldView::kComputerAttack, 0, 0, true, 1},
      {"computer dice keep the line", BattlefieldView::kComputerDice, 0, 1, true, 1},
      {"player dice draw none", BattlefieldView::kPlayerDice, 0, 0, false, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlaceUnit(200, 200, 2, {5, 0, 0, 100, 0, c.moved, c.fired});
    Select(200, 200, 2);
    // moveLineDrawn starts at 7 in each case so the check shows whether the draw wrote it: the
    // player dice view leaves the 7, and the other views write 1 or 0.
    b_.selection.moveLineDrawn = 7;
    // With range 100 the pointer at (260, 213) is within reach of the centre (213, 213), and (240,
    // 213) lies on the line between them.
    MoveMousePointer(260, 213);
    DrawBattlefield(b_, c.view);
    EXPECT_EQ(b_.selection.moveCursorArmed, 1);
    EXPECT_EQ(Pixel(240, 213), c.line ? kWhite : kBlack);
    EXPECT_EQ(b_.selection.moveLineDrawn, c.lineDrawnFlag);
  }
}

TEST_F(BattlefieldDrawTest, AWheelTurnStepsToTheNextUnitUnlessTheDrawSkipsTheTest) {
  const struct {
    const char* name;
    BattlefieldView view;
    bool wheelTest;
    bool steps;
  } cases[] = {
      {"battle frame", BattlefieldView::kBattle, true, true},
      {"player dice", BattlefieldView::kPlayerDice, true, true},
      {"a move or the attack box", BattlefieldView::kBattle, false, false},
      {"computer dice", BattlefieldView::kComputerDice, false, false},
      {"computer attack", BattlefieldView::kComputerAttack, false, false},
  };
  // A player unit at (100, 100) and a computer unit at (100, 150); one step from the first selects
  // the second, anchor y 150.
  PlaceUnit(100, 100, 2, {});
  PlaceUnit(100, 150, 104, {});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Select(100, 100, 2);
    b_.results.attackResult = 2;
    b_.selection.selectedTemValid = 1;
    // wheelPos is synced to the current wheel position, so the single TurnWheel(1) that follows is
    // the only movement the draw sees.
    b_.selection.wheelPos = MouseWheelPos();
    platform_detail::TurnWheel(1);
    // The battle view's third argument decides whether the wheel is tested; the other three views
    // are reached through their own entry points.
    if (c.view == BattlefieldView::kBattle) {
      DrawBattlefield(b_, c.view, c.wheelTest);
    } else if (c.view == BattlefieldView::kPlayerDice) {
      DrawBattlefieldForPlayerDice(b_);
    } else if (c.view == BattlefieldView::kComputerDice) {
      DrawBattlefieldForComputerDice(b_);
    } else {
      DrawBattlefieldForComputerAttack(b_);
    }
    // Every view records wheelNow, including those that do not step.
    EXPECT_EQ(b_.selection.wheelNow, MouseWheelPos());
    EXPECT_EQ(b_.selection.selectedChit, c.steps ? 104 : 2);
    EXPECT_EQ(b_.selection.selectedY, c.steps ? 150 : 100);
    // A step also clears attackResult and selectedTemValid; without a step both keep their set-up
    // values 2 and 1.
    EXPECT_EQ(b_.results.attackResult, c.steps ? 0 : 2);
    EXPECT_EQ(b_.selection.selectedTemValid, c.steps ? 0 : 1);
    // The dashboard still shows the unit the draw began with.
    EXPECT_EQ(TextAt(35, 570, 11), "Rifle Squad");
  }
}

TEST_F(BattlefieldDrawTest, OverlaysFrameAndChitsAppearOnlyInTheBattleFrame) {
  LoadPictures();
  // Both overlay toggles are on, so only the view decides what appears.
  b_.toggles.enemyLosShown = 1;
  b_.toggles.commandRangeShown = 1;
  b_.command.commandRadiusCopy = 100;
  PlaceUnit(200, 200, 2, {5, 0, 0, 30, 0, 0, 0});  // selected: frame at its anchor
  PlaceUnit(400, 300, 101, {});                     // eye at (405, 305)
  PlaceUnit(600, 100, 1, {});                       // command square top edge at y 13
  PlaceUnit(774, 541, 2, {});                       // last drawn anchor
  PlaceUnit(775, 100, 2, {});                       // not drawn
  PlaceUnit(100, 542, 101, {});                     // not drawn, still marked
  b_.grids.terrainGrid(774, 500) = 202;
  b_.grids.terrainGrid(775, 500) = 202;
  Select(200, 200, 2);
  b_.attack.lastHitX = 0;
  b_.attack.lastHitY = 50;
  MoveMousePointer(0, 0);
  // All four views get the same board. Only kBattle adds the eyes, the command square and the
  // selection frame. The chits, and the cut-off that leaves anchors at x 775 or y 542 undrawn, are
  // the same in every view.
  for (BattlefieldView view : {BattlefieldView::kBattle, BattlefieldView::kComputerAttack,
                               BattlefieldView::kPlayerDice, BattlefieldView::kComputerDice}) {
    SCOPED_TRACE(static_cast<int>(view));
    const bool main = view == BattlefieldView::kBattle;
    DrawBattlefield(b_, view, false);
    // The eye is drawn at the anchor plus 5 over the computer chit; outside kBattle the chit's own
    // colour shows there.
    EXPECT_EQ(Pixel(405, 305), main ? kEyeColour : kComputerChitColour);
    // The unit at (100, 542) is past the last drawn row, so in kBattle only its eye marks it and
    // elsewhere the pixel stays black.
    EXPECT_EQ(Pixel(105, 547), main ? kEyeColour : kBlack);
    // This is the top edge of the square around the CombatHQ at (600, 100): centre y 113 minus
    // radius 100 gives 13, and x 613 is the centre column.
    EXPECT_EQ(Pixel(613, 13), main ? kWhite : kBlack);
    // (210, 200) lies on the frame's top row, so outside kBattle the chit beneath shows. (210,
    // 210), inside the frame, shows the chit in every view.
    EXPECT_EQ(Pixel(210, 200), main ? kLidColour : kPlayerChitColour);
    EXPECT_EQ(Pixel(210, 210), kPlayerChitColour);
    // (798, 565) is the bottom-right pixel of the chit at (774, 541), its anchor plus 24 on each
    // axis.
    EXPECT_EQ(Pixel(798, 565), kPlayerChitColour);
    // No view draws anything of the chit at (775, 100), the marker at (775, 500) or the chit at
    // (100, 542).
    EXPECT_EQ(Pixel(775, 101), kBlack);
    EXPECT_EQ(Pixel(782, 501), kBlack);
    EXPECT_EQ(Pixel(101, 543), kBlack);
    EXPECT_EQ(Pixel(10, 55), kBlack);  // lastHitX 0: no hit marker
  }
  // Of the two markers only the one at x 774 is drawn.
  DrawBattlefield(b_);
  EXPECT_EQ(Pixel(774, 500), kMarkerColour);
  b_.attack.lastHitX = 200;
  b_.attack.lastHitY = 200;
  DrawBattlefield(b_);
  EXPECT_EQ(Pixel(210, 200), kBonesColour);  // over the frame: drawn last
}

TEST_F(BattlefieldDrawTest, TheSecondEyeMarksComputerUnitsInReachAndInSight) {
  LoadPictures();
  // The target is a computer chit with anchor (400, 300). Reach counts from its whole square: 400
  // - 100 = 300 and its far edge 424 + 100 = 524 are both excluded, and on y, 300 - 100 = 200 and
  // 424 + 100 = 524.
  PlaceUnit(400, 300, 101, {});
  // Reach R + B = 100: the selected centre must lie strictly between
  // x 300 and 524 (and y likewise).
  const struct {
    const char* name;
    int chit, centreX, centreY;
    bool blocker;
    uint32_t expected;
  } cases[] = {
      {"x 300 out of reach", 2, 300, 313, false, kEyeColour},
      {"x 301 in reach", 2, 301, 313, false, kEye2Colour},
      {"x 523 in reach", 2, 523, 313, false, kEye2Colour},
      {"x 524 out of reach", 2, 524, 313, false, kEyeColour},
      {"y 200 out of reach", 2, 413, 200, false, kEyeColour},
      {"y 201 in reach", 2, 413, 201, false, kEye2Colour},
      {"y 424 out of reach", 2, 413, 424, false, kEyeColour},
      {"in reach behind a blocker", 2, 350, 313, true, kEyeColour},
      {"a computer unit selected", 104, 350, 313, false, kEyeColour},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::fill(b_.grids.terrainGrid.cells.begin(), b_.grids.terrainGrid.cells.end(), 0);
    // A 400 at (380, 313) lies on the line from the centre (350, 313) to the enemy, so in reach
    // the first eye stays.
    if (c.blocker) b_.grids.terrainGrid(380, 313) = 400;
    // Each case gives the selected centre, so the anchor is 13 less. Range 70 is stored only at
    // that anchor, and with hqBonus 30 the reach is 100.
    const int x = c.centreX - 13, y = c.centreY - 13;
    std::fill(b_.grids.rangeGrid.cells.begin(), b_.grids.rangeGrid.cells.end(), 0);
    b_.grids.rangeGrid(x, y) = 70;
    Select(x, y, c.chit);
    b_.selection.hqBonus = 30;
    // The screen is cleared first so that (405, 305) shows only what this call draws.
    ClearScreen();
    DrawEnemyRangeMarks(b_);
    EXPECT_EQ(Pixel(405, 305), c.expected);
    // The scan leaves the selected range and the computer unit it examined in the line state,
    // whether or not the second eye is drawn.
    EXPECT_EQ(b_.lines.overlayRange, 70);
    EXPECT_EQ(b_.lines.scanEnemyX, 400);
    EXPECT_EQ(b_.lines.scanEnemyY, 300);
  }
}

TEST_F(BattlefieldDrawTest, CommandSquaresAreClampedToTheBattlefield) {
  b_.command.commandRadiusCopy = 100;
  // Radius 100. Near the top-left, the centre (23, 23) would give edges at -77 and 123; the low
  // side clamps to 1, so row 0 and column 0 stay black. Near the bottom-right, the centre (793,
  // 563) clamps to x 799 and y 564, leaving row 565 black, while 693 and 463 stay unclamped.
  // lastEdge is the bottom edge, left to right.
  const struct {
    const char* name;
    int hqX, hqY;
    bool atPointer;
    std::vector<std::pair<int, int>> white, black;
    int lastEdge[4];
  } cases[] = {
      {"near the top-left corner", 10, 10, false,
       {{1, 1}, {123, 1}, {123, 123}, {1, 123}, {60, 1}, {123, 60}, {60, 123}},
       {{124, 60}, {60, 124}, {0, 0}, {60, 0}}, {1, 123, 123, 123}},
      {"near the bottom-right corner", 780, 550, false,
       {{693, 463}, {799, 463}, {799, 564}, {693, 564}, {750, 564}},
       {{750, 565}, {692, 500}, {750, 462}}, {693, 564, 799, 564}},
      {"at the pointer", 200, 150, true,
       {{113, 63}, {313, 63}, {313, 263}, {113, 263}},
       {{112, 63}, {200, 62}, {314, 200}}, {113, 263, 313, 263}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing chitGrid removes the previous case's HQ, so each case draws a single square.
    std::fill(b_.grids.chitGrid.cells.begin(), b_.grids.chitGrid.cells.end(), 0);
    ClearScreen();
    if (c.atPointer) {
      MoveMousePointer(c.hqX, c.hqY);
      // The pointer itself is the centre, with no +13 offset: (200, 150) gives 113..313 across and
      // 63..263 down.
      DrawCommandSquareAtMouse(b_);
    } else {
      // The HQ is placed as chit 1 at its anchor, so its square centres 13 pixels further on each
      // axis.
      b_.grids.chitGrid(c.hqX, c.hqY) = 1;
      DrawCommandSquares(b_);
    }
    for (const auto& [x, y] : c.white) EXPECT_EQ(Pixel(x, y), kWhite) << x << "," << y;
    for (const auto& [x, y] : c.black) EXPECT_EQ(Pixel(x, y), kBlack) << x << "," << y;
    EXPECT_EQ(b_.lines.lineX1, c.lastEdge[0]);
    EXPECT_EQ(b_.lines.lineY1, c.lastEdge[1]);
    EXPECT_EQ(b_.lines.lineX2, c.lastEdge[2]);
    EXPECT_EQ(b_.lines.lineY2, c.lastEdge[3]);
  }
}

TEST_F(BattlefieldDrawTest, TheHqPreviewFollowsThePointerUntilTheHqHasMoved) {
  b_.toggles.commandRangeShown = 1;
  b_.command.commandRadiusCopy = 100;
  MoveMousePointer(200, 150);  // preview top edge along y 63
  // Range 150 lets the pointer at (200, 150) arm the cursor. The HQ's own square, centred at (213,
  // 213), has its top edge at y 113 in both passes, while the preview at the pointer shows only
  // while moved is 0.
  for (int moved : {0, 1}) {
    SCOPED_TRACE(moved);
    PlaceUnit(200, 200, 1, {5, 0, 0, 150, 0, moved, 0});
    Select(200, 200, 1);
    DrawBattlefield(b_);
    EXPECT_EQ(b_.selection.moveCursorArmed, 1);
    EXPECT_EQ(Pixel(250, 63), moved == 0 ? kWhite : kBlack);
    EXPECT_EQ(Pixel(250, 113), kWhite);  // the HQ's own square stays
  }
}

}  // namespace
