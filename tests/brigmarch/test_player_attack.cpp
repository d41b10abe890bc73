// The player's attack: the BattleMod shared by both sides and the attack box,
// the attack box itself, the dice animation, and the attack resolved end to
// end (hit, removal, miss, a total of 0, cancel, blocked sight, refusals).
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "backend.h"
#include "battle.h"
#include "battlerules/player_actions.h"
#include "module_fixture.h"
#include "platform.h"
#include "script.h"

namespace {

using namespace brigmarch_test;

struct UnitValues {
  int chit, strength, armor, antiArmor, shaken;
};

void PlaceUnit(Battle& b, int x, int y, const UnitValues& u) {
  BoardGrids& g = b.grids;
  g.chitGrid(x, y) = u.chit;
  g.strengthGrid(x, y) = u.strength;
  g.armorGrid(x, y) = u.armor;
  g.antiArmorGrid(x, y) = u.antiArmor;
  g.shakenGrid(x, y) = u.shaken;
  g.rangeGrid(x, y) = 150;
}

constexpr int kAx = 200, kAy = 200;  // the attacker's anchor
constexpr int kTx = 300, kTy = 200;  // the target's anchor

// Attacker and target set up as the battle loop leaves them before the attack.
std::unique_ptr<Battle> AttackBoard(const UnitValues& attacker, const UnitValues& target, int marker) {
  auto battle = std::make_unique<Battle>();
  Battle& b = *battle;
  CreateBattleGrids(b);
  PlaceUnit(b, kAx, kAy, attacker);
  PlaceUnit(b, kTx, kTy, target);
  if (marker != 0) b.grids.terrainGrid(kTx + 13, kTy + 13) = marker;
  b.selection.selectedX = kAx;
  b.selection.selectedY = kAy;
  b.selection.selectedChit = attacker.chit;
  b.attack.attackerX = kAx;
  b.attack.attackerY = kAy;
  b.attack.attackerChit = attacker.chit;
  b.attack.targetX = kTx;
  b.attack.targetY = kTy;
  b.attack.targetChit = target.chit;
  return battle;
}

// ---------------------------------------------------------------- BattleMod

struct ModCase {
  const char* name;
  UnitValues attacker, target;
  int marker;  // terrain code at the target's centre, 0 for none
  int battleMod;
  int tem;
};

const std::vector<ModCase>& ModCases() {
  static const std::vector<ModCase> cases = {
      {"nothing to count", {2, 3, 0, 0, 0}, {101, 3, 0, 0, 0}, 0, 0, 0},
      {"worked example, player", {2, 6, 0, 2, 0}, {101, 3, 1, 0, 1}, 203, 1, 2},
      {"worked example, computer", {103, 5, 2, 1, 0}, {4, 2, 1, 0, 2}, 202, 2, 1},
      {"no armour: anti-armour ignored", {2, 3, 0, 4, 0}, {101, 3, 0, 0, 0}, 0, 0, 0},
      {"armour 3, anti-armour 1", {2, 3, 0, 1, 0}, {101, 3, 3, 0, 0}, 0, -2, 0},
      {"armour 3, no anti-armour", {2, 3, 0, 0, 0}, {101, 3, 3, 0, 0}, 0, -3, 0},
      {"armour 2, anti-armour 5", {2, 3, 0, 5, 0}, {101, 3, 2, 0, 0}, 0, 3, 0},
      {"target shaken 2, attacker 1", {2, 3, 0, 0, 1}, {101, 3, 0, 0, 2}, 0, 1, 0},
      {"strength 4 against 2", {2, 4, 0, 0, 0}, {101, 2, 0, 0, 0}, 0, 1, 0},
      {"strength 6 against 2", {2, 6, 0, 0, 0}, {101, 2, 0, 0, 0}, 0, 2, 0},
      {"strength 5 against 3", {2, 5, 0, 0, 0}, {101, 3, 0, 0, 0}, 0, 0, 0},
      {"strength 3 against 2", {2, 3, 0, 0, 0}, {101, 2, 0, 0, 0}, 0, 0, 0},
      {"strength 2 against 4", {2, 2, 0, 0, 0}, {101, 4, 0, 0, 0}, 0, -1, 0},
      {"strength 2 against 6", {2, 2, 0, 0, 0}, {101, 6, 0, 0, 0}, 0, -2, 0},
      {"strength 0 against 0", {2, 0, 0, 0, 0}, {101, 0, 0, 0, 0}, 0, 0, 0},
      {"6 against 2 on TEM 2", {103, 6, 0, 0, 0}, {4, 2, 0, 0, 0}, 203, 0, 2},
      {"marker 204", {2, 3, 0, 0, 0}, {101, 3, 0, 0, 0}, 204, -3, 3},
      {"marker 201 counts 0", {2, 3, 0, 0, 0}, {101, 3, 0, 0, 0}, 201, 0, 0},
  };
  return cases;
}

// One rule for the box and both sides' attacks: every use gives the same
// value and the same terrain terms.
TEST(BattleModifier, OneRuleForEveryUse) {
  for (const ModCase& c : ModCases()) {
    for (BattleModUse use : {BattleModUse::kAttack, BattleModUse::kAttackBox}) {
      SCOPED_TRACE(testing::Message() << c.name << (use == BattleModUse::kAttackBox ? " (box)" : " (attack)"));
      auto b = AttackBoard(c.attacker, c.target, c.marker);
      b->attack.temModifier = 9;
      b->attack.loggedTargetTem = -9;
      b->attack.battleMod = -99;
      b->attack.popupBattleMod = -99;

      EXPECT_EQ(ComputeBattleMod(*b, use), c.battleMod);

      EXPECT_EQ(b->attack.attackTargetTem, c.tem);
      EXPECT_EQ(b->attack.temModifier, -c.tem);
      // The last strength test made: the target against three times the attacker.
      EXPECT_EQ(b->attack.ratioStrengthA, c.attacker.strength);
      EXPECT_EQ(b->attack.ratioStrengthB, c.target.strength);
      EXPECT_EQ(b->attack.ratioMultiple, 3 * c.attacker.strength);
      if (use == BattleModUse::kAttack) {
        EXPECT_EQ(b->attack.battleMod, c.battleMod);
        EXPECT_EQ(b->attack.loggedTargetTem, c.tem);
        EXPECT_EQ(b->attack.popupBattleMod, -99);
      } else {
        EXPECT_EQ(b->attack.popupBattleMod, c.battleMod);
        EXPECT_EQ(b->attack.loggedTargetTem, -9);
        EXPECT_EQ(b->attack.battleMod, -99);
      }
    }
  }
}

// An attack reads its attacker's values at the attacker's anchor, not at the
// selection, which the attack has moved onto the target before the dice.
TEST(BattleModifier, AttackReadsTheAttackerNotTheSelection) {
  auto b = AttackBoard({2, 6, 0, 2, 0}, {101, 3, 1, 0, 1}, 203);
  b->selection.selectedX = kTx;
  b->selection.selectedY = kTy;
  EXPECT_EQ(ComputeBattleMod(*b, BattleModUse::kAttack), 1);
}

// ---------------------------------------------------------------- dice

constexpr uint32_t kBlankGreen = 0x00FF00, kBlankRed = 0xFF0000;
constexpr uint32_t kChitColour = 0x123456, kAiColour = 0x654321;
uint32_t FaceColour(int value, bool red) { return red ? 0x100000u * (value + 9) : 0x000010u * (value + 9); }

uint32_t FramePixel(int x, int y) { return ShownFrame()[y * kScreenWidth + x]; }

int FaceAt(int x, int y, bool red) {
  for (int v = 1; v <= 6; ++v) {
    if (FramePixel(x, y) == FaceColour(v, red)) return v;
  }
  return 0;
}

// Pictures with colours that tell them apart: backgrounds larger than the
// faces, so a frame shows whether its backgrounds were drawn.
class DicePictures : public ::testing::Test {
 protected:
  void SetUp() override {
    SelectHeadlessBackend();
    OpenGraphics(800, 600, 32, 60, 0);
    for (int v = 1; v <= 6; ++v) {
      for (bool red : {false, true}) {
        const std::string file = std::string(red ? "red" : "green") + std::to_string(v) + ".png";
        WritePicture(folder_.path() / file, 20, 20, FaceColour(v, red));
        pictures_.dieImage[(red ? kRedDieFace : kGreenDieFace) + v - 1] = LoadImageFile(file, -1);
      }
    }
    WritePicture(folder_.path() / "blank.png", 28, 28, kBlankGreen);
    WritePicture(folder_.path() / "redblank.png", 28, 28, kBlankRed);
    WritePicture(folder_.path() / "chit.png", 25, 25, kChitColour);
    WritePicture(folder_.path() / "ai.png", 10, 10, kAiColour);
    pictures_.dieImage[kGreenBlank] = LoadImageFile("blank.png", -1);
    pictures_.dieImage[kRedBlank] = LoadImageFile("redblank.png", -1);
    pictures_.aiImage = LoadImageFile("ai.png", -1);
    chit_ = LoadImageFile("chit.png", -1);
  }
  void TearDown() override {
    platform_detail::ClearHeadlessHooks();
    SelectHeadlessBackend();
  }

  TempWorkingFolder folder_;
  ProgramPictures pictures_;
  int chit_ = 0;
};

struct DiceFrame {
  std::array<int, 4> dice;   // green 1, green 2, red 1, red 2 as the state holds them
  std::array<int, 4> faces;  // the faces shown at 520, 550, 580, 610
  bool backgrounds;
  bool targetPicture;
  bool aiPicture;
};

std::vector<DiceFrame> RecordDice(Battle& b, bool computer) {
  std::vector<DiceFrame> frames;
  platform_detail::SetHeadlessHooks({{}, {}, [&] {
    const DiceState& d = b.dice;
    frames.push_back({{d.greenDie1, d.greenDie2, d.redDie1, d.redDie2},
                      {FaceAt(525, 575, false), FaceAt(555, 575, false), FaceAt(585, 575, true),
                       FaceAt(615, 575, true)},
                      FramePixel(545, 595) == kBlankGreen && FramePixel(605, 595) == kBlankRed,
                      FramePixel(242, 572) == kChitColour, FramePixel(12, 542) == kAiColour});
  }});
  if (computer) {
    AnimateComputerAttackDice(b);
  } else {
    AnimatePlayerAttackDice(b);
  }
  platform_detail::ClearHeadlessHooks();
  return frames;
}

TEST_F(DicePictures, BothSidesRollTheSameNumbersOverTheSameFrames) {
  // The 84 numbers of a fresh sequence, four a rolling frame.
  ResetRandom();
  std::vector<int> expected;
  for (int i = 0; i < 84; ++i) expected.push_back(RandomIntInRange(1, 6));

  for (bool computer : {false, true}) {
    SCOPED_TRACE(computer ? "computer" : "player");
    const UnitValues player{3, 4, 0, 0, 0}, enemy{103, 4, 0, 0, 0};
    auto b = computer ? AttackBoard(enemy, player, 0) : AttackBoard(player, enemy, 0);
    b->pictures = pictures_;
    b->modulePictures.chitImage[ChitSlot(3)] = chit_;
    b->modulePictures.chitImage[ChitSlot(103)] = chit_;
    b->selection.selectedX = kTx;  // the callers put the selection on the target
    b->selection.selectedY = kTy;
    ResetRandom();

    const std::vector<DiceFrame> frames = RecordDice(*b, computer);

    EXPECT_EQ(RandomDrawCount(), 84u);
    ASSERT_EQ(frames.size(), 82u);
    for (size_t f = 0; f < frames.size(); ++f) {
      SCOPED_TRACE(testing::Message() << "frame " << f);
      const size_t group = f < 21 ? f : 20;
      // Drawn in the order green 1, red 1, green 2, red 2.
      const std::array<int, 4> rolled = {expected[group * 4], expected[group * 4 + 2], expected[group * 4 + 1],
                                         expected[group * 4 + 3]};
      EXPECT_EQ(frames[f].dice, rolled);
      EXPECT_EQ(frames[f].faces, rolled);
      EXPECT_EQ(frames[f].backgrounds, f < 21);
      EXPECT_TRUE(frames[f].targetPicture);  // each side shows the other side's chit
      EXPECT_EQ(frames[f].aiPicture, computer);
    }
    EXPECT_EQ(b->dice.greenDie1, expected[80]);
    EXPECT_EQ(b->dice.redDie1, expected[81]);
    EXPECT_EQ(b->dice.greenDie2, expected[82]);
    EXPECT_EQ(b->dice.redDie2, expected[83]);
  }
}

// A target of the attacker's own side gets no picture beside the dice.
TEST_F(DicePictures, OwnSideTargetShowsNoPicture) {
  for (bool computer : {false, true}) {
    SCOPED_TRACE(computer ? "computer" : "player");
    const UnitValues attacker{computer ? 103 : 3, 4, 0, 0, 0};
    auto b = AttackBoard(attacker, attacker, 0);
    b->pictures = pictures_;
    b->modulePictures.chitImage[ChitSlot(attacker.chit)] = chit_;
    const std::vector<DiceFrame> frames = RecordDice(*b, computer);
    ASSERT_EQ(frames.size(), 82u);
    for (const DiceFrame& f : frames) EXPECT_FALSE(f.targetPicture);
  }
}

// ---------------------------------------------------------------- the attack box

// Opens the box with the pointer at (x, y) and plays `script`.
ScriptRun RunBox(Battle& b, int x, int y, const std::string& script) {
  return RunScriptedGame(
      [&] {
        OpenGraphics(800, 600, 32, 60, 0);
        MoveMousePointer(x, y);
        ConfirmAttackPopup(b);
      },
      script);
}

std::string PressAt(int x, int y) {
  return "wait 2\nmove " + std::to_string(x) + " " + std::to_string(y) + "\npress 1\nwait 3\nrelease 1\nwait 2\n";
}

// The zones are strict: the tick x+1..x+24, y+28..y+51; the cross x+1..x+24,
// y+1..y+25. A press elsewhere is ignored, and the next one counts.
TEST(AttackBox, TickAndCrossZones) {
  const struct {
    int dx, dy;
    int choice;  // 0: neither zone
  } cases[] = {
      {1, 28, 1},  {24, 51, 1}, {12, 40, 1}, {1, 1, 2},   {24, 25, 2}, {12, 12, 2},
      {0, 40, 0},  {25, 40, 0}, {12, 52, 0}, {12, 26, 0}, {12, 27, 0}, {12, 0, 0},
  };
  for (const auto& c : cases) {
    for (int then : {1, 2}) {
      if (c.choice != 0 && then == 2) continue;
      SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " then " << then);
      auto b = AttackBoard({2, 3, 0, 0, 0}, {101, 3, 0, 0, 0}, 0);
      const std::string follow = then == 1 ? PressAt(410, 440) : PressAt(410, 410);
      const ScriptRun run = RunBox(*b, 400, 400, PressAt(400 + c.dx, 400 + c.dy) + follow);
      EXPECT_EQ(run.status, 0) << run.message;
      EXPECT_EQ(b->attack.popupChoice, c.choice != 0 ? c.choice : then);
      EXPECT_EQ(RandomDrawCount(), 1u);  // one number drawn at the opening, whatever follows
    }
  }
}

// The anchor is kept where the whole box lies on screen, so both zones can be
// reached; a close below the battlefield puts the pointer on row 564.
TEST(AttackBox, AnchorStaysOnScreen) {
  const struct {
    int x, y;
    int popupX, popupY;
  } cases[] = {
      {600, 300, 600, 300}, {774, 547, 774, 547}, {799, 300, 774, 300},
      {300, 572, 300, 547}, {799, 599, 774, 547},
  };
  for (const auto& c : cases) {
    for (int zone : {1, 2}) {
      SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " zone " << zone);
      auto b = AttackBoard({2, 3, 0, 0, 0}, {101, 3, 0, 0, 0}, 0);
      const int clickY = zone == 1 ? c.popupY + 40 : c.popupY + 12;
      int pointerYAfter = -1;
      const ScriptRun run = RunScriptedGame(
          [&] {
            OpenGraphics(800, 600, 32, 60, 0);
            MoveMousePointer(c.x, c.y);
            ConfirmAttackPopup(*b);
            pointerYAfter = MousePosY();
          },
          PressAt(c.popupX + 10, clickY));
      EXPECT_EQ(run.status, 0) << run.message;
      EXPECT_EQ(b->attack.popupX, c.popupX);
      EXPECT_EQ(b->attack.popupY, c.popupY);
      EXPECT_EQ(b->attack.popupChoice, zone);
      EXPECT_EQ(pointerYAfter, clickY > 565 ? 564 : clickY);
    }
  }
}

// The box shows the modifier the attack would have and looks up the target's
// TEM for its values (the two lines of values overlap by four rows, so the
// frame cannot be read back there).
TEST(AttackBox, ShowsTargetValuesAndBattleMod) {
  auto b = AttackBoard({2, 6, 0, 2, 0}, {101, 3, 1, 0, 1}, 203);
  const ScriptRun run = RunBox(*b, 400, 400,
                               "wait 3\n"
                               "expect-text 225 582  BattleMod=1\n" +
                                   PressAt(410, 410));
  EXPECT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(b->attack.popupBattleMod, 1);
  EXPECT_EQ(b->attack.popupTargetTem, 2);
}

// Left and Enter step forward, Right back, among the computer units within 34
// pixels of the target and the anchor; past the end the target stays.
TEST(AttackBox, KeysStepTheTarget) {
  const struct {
    const char* keys;
    int targetX, targetY, targetChit;
  } cases[] = {
      {"key 37", 310, 205, 102},       {"key 13", 310, 205, 102},
      {"key 39", 300, 200, 101},       {"key 37\nwait 2\nkey 37", 310, 205, 102},
      {"key 37\nwait 2\nkey 39", 300, 200, 101}, {"key 37 37 37", 310, 205, 102},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    auto b = AttackBoard({2, 3, 0, 0, 0}, {101, 3, 0, 0, 0}, 0);
    PlaceUnit(*b, 310, 205, {102, 2, 0, 0, 0});
    PlaceUnit(*b, 360, 205, {103, 2, 0, 0, 0});  // too far from the anchor
    const ScriptRun run = RunBox(*b, 300, 200, std::string("wait 2\n") + c.keys + "\nwait 2\n" + PressAt(310, 210));
    EXPECT_EQ(run.status, 0) << run.message;
    EXPECT_EQ(b->attack.popupChoice, 2);
    EXPECT_EQ(b->attack.targetX, c.targetX);
    EXPECT_EQ(b->attack.targetY, c.targetY);
    EXPECT_EQ(b->attack.targetChit, c.targetChit);
  }
}

// A wheel turn while the box is open is ignored: the attacker stays selected,
// and the box takes up the wheel position so the dice that follow do not
// see the turn either.
TEST(AttackBox, WheelTurnIsIgnored) {
  auto b = AttackBoard({2, 3, 0, 0, 0}, {101, 3, 0, 0, 0}, 0);
  PlaceUnit(*b, 250, 250, {3, 3, 0, 0, 0});  // a unit the wheel would step to
  const ScriptRun run = RunBox(*b, 400, 400, "wait 2\nwheel 1\nwait 3\n" + PressAt(410, 440));
  EXPECT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(b->attack.popupChoice, 1);
  EXPECT_EQ(b->selection.selectedX, kAx);
  EXPECT_EQ(b->selection.selectedY, kAy);
  EXPECT_EQ(b->selection.selectedChit, 2);
  EXPECT_EQ(b->selection.wheelPos, 1);
}

// ---------------------------------------------------------------- the whole attack

// The four dice of an attack whose box was opened with the pointer at (x, y):
// green 1, green 2, red 1, red 2.
std::array<int, 4> DiceOfAttack(int x, int y) {
  ResetRandom();
  RandomIntInRange(x, y);
  std::array<int, 4> rolled{};
  for (int i = 0; i < 84; ++i) {
    const int v = RandomIntInRange(1, 6);
    if (i >= 80) rolled[(i - 80) % 2 * 2 + (i - 80) / 2] = v;  // g1, r1, g2, r2 -> g1 g2 r1 r2
  }
  return rolled;
}

enum class Outcome { kRefused, kCancelled, kSightBlocked, kHit, kMiss };

struct AttackCase {
  const char* name;
  UnitValues attacker, target;
  int marker;
  bool targetGiven, alreadyFired, wall;
  const char* box;  // "tick" or "cross"
  Outcome outcome;
};

TEST(PlayerAttack, ResolvesEveryWayOut) {
  const std::array<int, 4> dice = DiceOfAttack(kTx, kTy);
  const int diceSum = dice[0] + dice[1] - dice[2] - dice[3];
  // Anti-armour against armour 10 that makes the total exactly 0.
  const int zeroAntiArmor = 10 - diceSum;
  const std::vector<AttackCase> cases = {
      {"sure hit", {2, 3, 0, 30, 0}, {104, 3, 1, 2, 1}, 0, true, false, false, "tick", Outcome::kHit},
      {"hit removes", {2, 3, 0, 30, 1}, {104, 1, 1, 2, 0}, 202, true, false, false, "tick", Outcome::kHit},
      {"sure miss", {2, 3, 0, 0, 0}, {104, 3, 30, 2, 0}, 0, true, false, false, "tick", Outcome::kMiss},
      {"total of 0", {2, 3, 0, zeroAntiArmor, 0}, {104, 3, 10, 0, 0}, 0, true, false, false, "tick", Outcome::kMiss},
      {"worked example", {2, 6, 0, 2, 0}, {104, 3, 1, 0, 1}, 203, true, false, false, "tick",
       1 + diceSum > 0 ? Outcome::kHit : Outcome::kMiss},
      {"cross", {2, 3, 0, 30, 0}, {104, 3, 1, 0, 0}, 0, true, false, false, "cross", Outcome::kCancelled},
      {"blocked sight", {2, 3, 0, 30, 0}, {104, 3, 1, 0, 0}, 0, true, false, true, "tick", Outcome::kSightBlocked},
      {"no target", {2, 3, 0, 30, 0}, {104, 3, 1, 0, 0}, 0, false, false, false, "tick", Outcome::kRefused},
      {"already fired", {2, 3, 0, 30, 0}, {104, 3, 1, 0, 0}, 0, true, true, false, "tick", Outcome::kRefused},
  };
  for (const AttackCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto battle = AttackBoard(c.attacker, c.target, c.marker);
    Battle& b = *battle;
    const bool tick = std::string(c.box) == "tick";
    if (c.wall) b.grids.terrainGrid(260, kTy + 13) = 400;
    if (c.alreadyFired) b.grids.firedGrid(kAx, kAy) = 1;
    if (!c.targetGiven) b.attack.targetX = b.attack.targetY = 0;
    b.attack.attackerX = b.attack.attackerY = b.attack.attackerChit = -1;
    b.attack.lastHitX = 7;
    b.attack.lastHitY = 8;
    b.results.attackResult = 1;
    b.results.hitsSoFar = 4;
    b.results.losWasBad = 1;
    b.turns.undoTurnFlag = 1;
    b.tables.resultsLog[15][17] = 9;
    b.backup.chitBackupGrid(kAx, kAy) = -5;
    const int expectedMod = [&] {
      auto copy = AttackBoard(c.attacker, c.target, c.marker);
      return ComputeBattleMod(*copy);
    }();

    const ScriptRun run = RunScriptedGame(
        [&] {
          OpenGraphics(800, 600, 32, 60, 0);
          MoveMousePointer(kTx, kTy);
          ResolvePlayerAttack(b);
        },
        tick ? PressAt(kTx + 10, kTy + 40) : PressAt(kTx + 10, kTy + 10));
    ASSERT_EQ(run.status, 0) << run.message;

    const BoardGrids& g = b.grids;
    const auto& row = b.tables.resultsLog[15];
    const bool rolled = c.outcome == Outcome::kHit || c.outcome == Outcome::kMiss;
    const bool undo = rolled || c.outcome == Outcome::kSightBlocked;
    EXPECT_EQ(b.attack.attackerX, kAx);
    EXPECT_EQ(b.attack.attackerY, kAy);
    EXPECT_EQ(b.attack.attackerChit, c.attacker.chit);
    EXPECT_EQ(RandomDrawCount(), c.outcome == Outcome::kRefused ? 0u : rolled ? 85u : 1u);
    EXPECT_EQ(b.backup.chitBackupGrid(kAx, kAy), undo ? c.attacker.chit : -5);
    EXPECT_EQ(b.turns.undoTurnFlag, undo ? 0 : 1);
    EXPECT_EQ(g.firedGrid(kAx, kAy), rolled || c.alreadyFired ? 1 : 0);
    EXPECT_EQ(b.results.losWasBad, c.outcome == Outcome::kSightBlocked ? 1 : 0);
    EXPECT_EQ(b.results.lastAttackMissed, c.outcome == Outcome::kMiss ? 1 : 0);
    if (c.outcome == Outcome::kRefused) {
      EXPECT_EQ(b.attack.lastHitX, 7);
    } else if (c.outcome != Outcome::kHit) {
      EXPECT_EQ(b.attack.lastHitX, 0);
      EXPECT_EQ(b.attack.lastHitY, 0);
    }
    if (!rolled) {
      EXPECT_EQ(row[1], 0);
      EXPECT_EQ(b.results.attackResult, 1);
      EXPECT_EQ(b.results.hitsSoFar, 4);
      EXPECT_EQ(g.strengthGrid(kTx, kTy), c.target.strength);
    }
    switch (c.outcome) {
      case Outcome::kRefused:
        EXPECT_EQ(b.selection.selectedChit, 0);
        EXPECT_EQ(b.selection.selectedX, 0);
        EXPECT_EQ(b.selection.selectedY, 0);
        break;
      case Outcome::kCancelled:
      case Outcome::kSightBlocked:
      case Outcome::kMiss:
        EXPECT_EQ(b.selection.selectedX, kAx);
        EXPECT_EQ(b.selection.selectedY, kAy);
        EXPECT_EQ(b.selection.selectedChit, c.attacker.chit);
        break;
      case Outcome::kHit:
        EXPECT_EQ(b.selection.selectedX, kTx);
        EXPECT_EQ(b.selection.selectedY, kTy);
        EXPECT_EQ(b.selection.selectedChit, c.target.chit);
        break;
    }
    if (!rolled) continue;

    // The row holds the values from before the hit, the dice by colour and
    // the BattleMod before the dice; the player's row has no hit flag.
    const std::array<int, 16> expectedRow = {
        0, c.attacker.chit, c.target.chit, c.attacker.strength, c.target.strength, c.attacker.armor,
        c.target.armor, c.attacker.antiArmor, c.target.antiArmor, c.attacker.shaken, c.target.shaken,
        c.marker == 203 ? 2 : c.marker == 202 ? 1 : 0, dice[2], dice[3], dice[0], dice[1]};
    for (int column = 1; column <= 15; ++column) EXPECT_EQ(row[column], expectedRow[column]) << "column " << column;
    EXPECT_EQ(row[16], expectedMod);
    EXPECT_EQ(row[17], 9);
    EXPECT_EQ(b.results.resultsRow, 15);
    EXPECT_EQ(b.attack.battleMod, expectedMod + diceSum);
    EXPECT_EQ(b.dice.greenDie1, dice[0]);

    if (c.outcome == Outcome::kHit) {
      EXPECT_EQ(b.results.attackResult, 1);
      EXPECT_EQ(b.results.lastAttackOutcome, 1);
      EXPECT_EQ(b.results.hitsSoFar, 5);
      EXPECT_EQ(b.attack.lastHitX, kTx);
      EXPECT_EQ(b.attack.lastHitY, kTy);
      EXPECT_EQ(g.strengthGrid(kTx, kTy), c.target.strength - 1);
      const bool removed = c.target.strength - 1 < 1;
      EXPECT_EQ(g.chitGrid(kTx, kTy), removed ? 0 : c.target.chit);
      EXPECT_EQ(g.shakenGrid(kTx, kTy), removed ? 0 : 2);
      EXPECT_EQ(g.armorGrid(kTx, kTy), removed ? 0 : c.target.armor);
      EXPECT_EQ(g.antiArmorGrid(kTx, kTy), removed ? 0 : c.target.antiArmor);
      EXPECT_EQ(g.rangeGrid(kTx, kTy), removed ? 0 : 150);
      EXPECT_EQ(g.terrainGrid(kTx + 13, kTy + 13), c.marker);
    } else {
      EXPECT_EQ(b.results.attackResult, 2);
      EXPECT_EQ(b.results.lastAttackOutcome, 2);
      EXPECT_EQ(b.results.hitsSoFar, 4);
      EXPECT_EQ(b.attack.lastHitX, 0);
      EXPECT_EQ(g.strengthGrid(kTx, kTy), c.target.strength);
      EXPECT_EQ(g.shakenGrid(kTx, kTy), c.target.shaken);
    }
  }
}

}  // namespace
