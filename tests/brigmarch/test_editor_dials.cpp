// The unit dials, the command dials and the chit name entry, each played
// headless from a script.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "battle.h"
#include "editor/editor.h"
#include "platform.h"
#include "script.h"

namespace {

// A click as a player makes one: held for a frame or two, so every test of
// the button in a frame sees it.
std::string Click(int x, int y) {
  return "move " + std::to_string(x) + " " + std::to_string(y) + "\npress 1\nwait 2\nrelease 1\n";
}
std::string Repeat(const std::string& step, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += step;
  return s;
}

// Dial zones: pointer y of the add zone below and the subtract zone above
// each dial's digits, pointer x of each column.
constexpr int kLeftColumnX[3] = {80, 130, 180};    // dials at x 50
constexpr int kRightColumnX[3] = {380, 430, 480};  // the anti-armor dial at x 350
constexpr int kTopAddY = 170, kTopSubY = 70;       // dials at y 50
constexpr int kArmorAddY = 340, kArmorSubY = 240;  // armor / radius dial at y 220
constexpr int kRangeAddY = 510, kRangeSubY = 410;  // range dial at y 390
const std::string kOk = Click(550, 525);
const std::string kCancel = Click(420, 525);

constexpr int kPlaceX = 400, kPlaceY = 200;

std::unique_ptr<Battle> MakeBattle() {
  auto battle = std::make_unique<Battle>();
  CreateBattleGrids(*battle);
  return battle;
}

TEST(EditorUnitDials, PlaceOrRefuseTheUnit) {
  const std::string strengthOnesAdd = Click(kLeftColumnX[2], kTopAddY);
  const struct {
    const char* name;
    int page, selection;
    std::string script;
    int calls;  // EditUnitValues run this often in a row
    bool placed;
    int chit, strength, armor, range, antiArmor;
    int selectionAfter;
  } cases[] = {
      {"OK at once, player page", 2, 4, kOk, 1, false, 0, 0, 0, 0, 0, 4},
      {"OK at once, computer page", 3, 4, kOk, 1, false, 0, 0, 0, 0, 0, 4},
      {"strength 000 refused though the others are set", 3, 4,
       Click(kLeftColumnX[2], kArmorAddY) + Click(kLeftColumnX[2], kRangeAddY) + Click(kRightColumnX[2], kTopAddY) +
           kOk,
       1, false, 0, 0, 0, 0, 0, 4},
      {"strength 001 alone", 2, 4, strengthOnesAdd + kOk, 1, true, 4, 1, 0, 0, 0, 4},
      {"computer page adds 100 to the chit and the selection", 3, 4, Repeat(strengthOnesAdd, 5) + kOk, 1, true, 104,
       5, 0, 0, 0, 104},
      {"page 3 with item 15", 3, 15, strengthOnesAdd + kOk, 1, true, 115, 1, 0, 0, 0, 115},
      // 000 -> 090 -> 099 -> 090 -> 990: each digit wraps by itself.
      {"digits wrap without carry", 2, 1,
       Click(kLeftColumnX[1], kTopSubY) + Click(kLeftColumnX[2], kTopSubY) + strengthOnesAdd +
           Click(kLeftColumnX[0], kTopSubY) + kOk,
       1, true, 1, 990, 0, 0, 0, 1},
      {"each dial and column by itself", 2, 2,
       strengthOnesAdd + Repeat(Click(kLeftColumnX[1], kArmorAddY), 2) + Repeat(Click(kLeftColumnX[0], kRangeAddY), 3) +
           Repeat(Click(kRightColumnX[0], kTopAddY), 4) + Click(kRightColumnX[2], kTopSubY) + kOk,
       1, true, 2, 1, 20, 300, 409, 2},
      {"every dial at 999", 2, 3,
       Click(kLeftColumnX[0], kTopSubY) + Click(kLeftColumnX[1], kTopSubY) + Click(kLeftColumnX[2], kTopSubY) +
           Click(kLeftColumnX[0], kArmorSubY) + Click(kLeftColumnX[1], kArmorSubY) +
           Click(kLeftColumnX[2], kArmorSubY) + Click(kLeftColumnX[0], kRangeSubY) +
           Click(kLeftColumnX[1], kRangeSubY) + Click(kLeftColumnX[2], kRangeSubY) +
           Click(kRightColumnX[0], kTopSubY) + Click(kRightColumnX[1], kTopSubY) +
           Click(kRightColumnX[2], kTopSubY) + kOk,
       1, true, 3, 999, 999, 999, 999, 3},
      // Zone borders (x 57, 105, 106, 154; y 57, 91, 154, 184), the gap
      // between the columns and the digit picture between the zones: nothing.
      {"zone edges change nothing", 2, 5,
       Click(57, kTopAddY) + Click(105, kTopAddY) + Click(106, kTopAddY) + Click(154, kTopSubY) +
           Click(kLeftColumnX[0], 57) + Click(kLeftColumnX[0], 91) + Click(kLeftColumnX[0], 154) +
           Click(kLeftColumnX[0], 184) + Click(kLeftColumnX[0], 120) + strengthOnesAdd + kOk,
       1, true, 5, 1, 0, 0, 0, 5},
      {"Enter leaves with nothing placed", 2, 4, strengthOnesAdd + "key 13\n", 1, false, 0, 0, 0, 0, 0, 4},
      {"Cancel leaves with nothing placed", 2, 4, strengthOnesAdd + kCancel, 1, false, 0, 0, 0, 0, 0, 4},
      {"the dials open at 000 every time", 2, 4, strengthOnesAdd + kCancel + kOk, 2, false, 0, 0, 0, 0, 0, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto battle = MakeBattle();
    BoardGrids& g = battle->grids;
    // A unit's other marks and the terrain under its anchor stay as they are.
    g.movedGrid(kPlaceX, kPlaceY) = 1;
    g.shakenGrid(kPlaceX, kPlaceY) = 2;
    g.terrainGrid(kPlaceX, kPlaceY) = 203;
    battle->editor.editorPage = c.page;
    battle->editor.editorSelection = c.selection;
    battle->editor.editorPlaceX = kPlaceX;
    battle->editor.editorPlaceY = kPlaceY;
    int spacePending = -1;
    // A Space pressed on the dials must not reach the editor.
    const ScriptRun run = RunScriptedGame(
        [&] {
          for (int i = 0; i < c.calls; ++i) EditUnitValues(*battle);
          spacePending = CountKeyPresses(kKeySpace);
        },
        "key 32\n" + c.script);
    ASSERT_EQ(run.status, 0) << run.message;
    EXPECT_EQ(spacePending, 0);
    EXPECT_EQ(g.chitGrid(kPlaceX, kPlaceY), c.chit);
    EXPECT_EQ(g.strengthGrid(kPlaceX, kPlaceY), c.strength);
    EXPECT_EQ(g.armorGrid(kPlaceX, kPlaceY), c.armor);
    EXPECT_EQ(g.rangeGrid(kPlaceX, kPlaceY), c.range);
    EXPECT_EQ(g.antiArmorGrid(kPlaceX, kPlaceY), c.antiArmor);
    EXPECT_EQ(battle->editor.editorSelection, c.selectionAfter);
    EXPECT_EQ(g.movedGrid(kPlaceX, kPlaceY), 1);
    EXPECT_EQ(g.shakenGrid(kPlaceX, kPlaceY), 2);
    EXPECT_EQ(g.terrainGrid(kPlaceX, kPlaceY), 203);
    if (c.placed) {
      const std::array<int, 3> digits = {c.antiArmor / 100, c.antiArmor / 10 % 10, c.antiArmor % 10};
      EXPECT_EQ(battle->editor.antiArmorDial, digits);
    }
  }
}

TEST(EditorCommandDials, StartAt035And100AndSetOnlyOnOk) {
  const struct {
    const char* name;
    std::string script;
    int calls;
    int bonus, radius;  // afterwards; 45 and 123 in force before
  } cases[] = {
      {"OK with untouched dials sets the defaults", kOk, 1, 35, 100},
      {"Cancel keeps the values in force", Click(kLeftColumnX[2], kTopAddY) + kCancel, 1, 45, 123},
      {"Enter keeps the values in force", Click(kLeftColumnX[2], kTopAddY) + "key 13\n", 1, 45, 123},
      // 035 -> 036 ... 039 -> 030, and the hundreds of 035 down to 935.
      {"digits wrap without carry", Repeat(Click(kLeftColumnX[2], kTopAddY), 5) + Click(kLeftColumnX[0], kTopSubY) + kOk,
       1, 930, 100},
      {"000 accepted on both dials",
       Repeat(Click(kLeftColumnX[1], kTopAddY), 7) + Repeat(Click(kLeftColumnX[2], kTopSubY), 5) +
           Click(kLeftColumnX[0], kArmorSubY) + kOk,
       1, 0, 0},
      {"999 accepted on both dials",
       Repeat(Click(kLeftColumnX[0], kTopSubY), 1) + Repeat(Click(kLeftColumnX[1], kTopAddY), 6) +
           Repeat(Click(kLeftColumnX[2], kTopAddY), 4) + Repeat(Click(kLeftColumnX[0], kArmorAddY), 8) +
           Click(kLeftColumnX[1], kArmorSubY) + Click(kLeftColumnX[2], kArmorSubY) + kOk,
       1, 999, 999},
      {"every showing starts from 035 and 100", Click(kLeftColumnX[2], kTopAddY) + kOk + kOk, 2, 35, 100},
      {"borders and gaps change nothing",
       Click(105, kTopAddY) + Click(155, kTopAddY) + Click(kLeftColumnX[2], 154) + Click(kLeftColumnX[2], 91) +
           Click(kLeftColumnX[2], 227) + Click(kLeftColumnX[2], 354) + kOk,
       1, 35, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Battle battle;
    battle.command.commandRangeBonus = 45;
    battle.command.commandRadius = 123;
    int escapePending = -1;
    // An Escape pressed on the dials would end the battle once the editor
    // returns: every way out discards it.
    const ScriptRun run = RunScriptedGame(
        [&] {
          for (int i = 0; i < c.calls; ++i) EditCommandValues(battle);
          escapePending = CountKeyPresses(kKeyEscape);
        },
        "wait 1\nexpect-text 300 40 Current Command Range Bonus   = 45\n"
        "expect-text 556 55 123\nkey 27\n" +
            c.script);
    ASSERT_EQ(run.status, 0) << run.message;
    EXPECT_EQ(escapePending, 0);
    EXPECT_EQ(battle.command.commandRangeBonus, c.bonus);
    EXPECT_EQ(battle.command.commandRadius, c.radius);
  }
}

TEST(EditorNameEntry, TypesElevenOrMoreAndStoresTwentyTwo) {
  const std::array<std::u16string, kChitTypes> startNames = StartChitNames();
  std::string tenKeys;
  for (int key : {72, 69, 65, 86, 89, 32, 84, 65, 78, 75}) tenKeys += "key " + std::to_string(key) + "\nwait 1\n";
  std::string allKeys = "key";
  for (int key = 32; key <= 90; ++key) {
    if (key == 32 || (key >= 48 && key <= 57) || key >= 65) allKeys += " " + std::to_string(key);
  }
  const struct {
    const char* name;
    int selectedChit;
    std::string script;
    std::u16string typed;
    std::u16string stored;  // empty: no cell changes
  } cases[] = {
      {"11 keys, one a frame", 7, tenKeys + "key 50\n", u"heavy tank2", u"heavy tank2Strength = "},
      {"computer chit", 115, tenKeys + "key 48\n", u"heavy tank0", u"heavy tank0Strength = "},
      // Keys of one frame append in the test order; a repeated key once.
      {"two letters in one frame", 1, "key 66 65 65\nwait 1\n" + Repeat("key 67\nwait 1\n", 9),
       u"abccccccccc", u"abcccccccccStrength = "},
      {"the 12th character pushes the space out of the suffix", 1, tenKeys + "key 49 88\n", u"heavy tankx1",
       u"heavy tankx1Strength ="},
      {"47 characters: the first 22 with no suffix", 1, tenKeys + allKeys + "\n",
       u"heavy tankabcdefghijklmnopqrstuvwxyz 0123456789", u"heavy tankabcdefghijkl"},
      {"an invalid chit stores nothing", 50, tenKeys + "key 50\n", u"heavy tank2", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Battle battle;
    battle.selection.selectedChit = c.selectedChit;
    int enterPending = -1;
    // A key pressed as the entry opens is not typed; Enter does nothing
    // during the entry and is discarded with the rest at its end.
    const ScriptRun run = RunScriptedGame(
        [&] {
          EnterChitName(battle);
          enterPending = CountKeyPresses(kKeyEnter);
        },
        "key 90\nwait 1\nexpect-text 90 300 >           <\nkey 13\nwait 1\n" + c.script);
    ASSERT_EQ(run.status, 0) << run.message;
    EXPECT_EQ(battle.editor.nameEntryText, c.typed);
    for (int slot = 0; slot < kChitTypes; ++slot) {
      const bool named = !c.stored.empty() && slot == ChitSlot(c.selectedChit);
      EXPECT_EQ(battle.chitName[slot], named ? c.stored : startNames[slot]) << "chit " << ChitOfSlot(slot);
      EXPECT_EQ(battle.chitName[slot].size(), 22u);
    }
    EXPECT_EQ(enterPending, 0);
  }
}

TEST(EditorNameEntry, NoUnitSelectedShowsNothingAndKeepsKeys) {
  Battle battle;
  int ePending = -1;
  const ScriptRun run = RunScriptedGame(
      [&] {
        EnterChitName(battle);
        ePending = CountKeyPresses(69);
      },
      "key 69\n");
  ASSERT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(FlipCount(), 0u);
  EXPECT_EQ(ePending, 1);
  EXPECT_EQ(battle.chitName, StartChitNames());
}

}  // namespace
