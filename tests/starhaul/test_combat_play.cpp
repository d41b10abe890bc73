// Scripted combats: C at a sector with pirates and the space bar until the
// combat ends, won or with the ship destroyed; a special weapon fired, a
// run away and a base attacked. The clock of each script is chosen by
// generating the start system and predicting the stance draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "test_cmd_support.h"

namespace {

using cmd_test::kGalaxyDraws;
using cmd_test::PlayFixture;
using cmd_test::Script;
using cmd_test::SeedAfterDraws;

class CombatPlayTest : public PlayFixture {
 protected:
  // The enemy's stance when C is accepted in frame `frame`: every frame
  // before it and that frame's top each draw once, then the combat step
  // draws the neutrals' stance and the enemy's.
  static int EnemyStance(uint32_t clock, int frame) {
    SeedAfterDraws(clock, kGalaxyDraws + frame + 1);
    return RandomIntInRange(1, 200);
  }
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The second message line shares rows with the side labels and the lines
// of fire, so a cell read there may come back as '?'.
bool ShowsAllowingOverlap(const std::string& shown, const std::string& text) {
  if (shown.size() < text.size()) return false;
  int readable = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (shown[i] == '?') continue;
    if (shown[i] != text[i]) return false;
    ++readable;
  }
  return readable * 2 > static_cast<int>(text.size());
}

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

TEST_F(CombatPlayTest, SpaceBarStepsACombatToItsEnd) {
  const std::vector<std::string> eventTexts = {
      "", "Police 'P' fire at Pirates 'X' HIT", "Police 'P' fire at Neutral craft 'N' HIT",
      "Neutral 'N' fire at Pirates 'X' HIT", "YOU 'you' fire at Pirates 'X' HIT",
      "YOU 'you' fire at Pirates 'X' HIT 2Pts", "YOU 'you' fire at Neutral craft 'N' HIT",
      "YOU 'you' fire at Neutral craft 'N' HIT 2Pts", "Police 'P' fire and miss", "Neutral 'N' fire and miss",
      "YOU 'you' fire and miss", "Pirates 'X' fire at Police 'P' HIT", "Neutral 'N' fire at Police 'P' HIT",
      "Pirates 'X' fire at Neutral 'N' HIT'", "Pirates 'X' fire at YOU 'you' HIT",
      "Neutral 'N' fire at YOU 'you' HIT", "Pirates 'X' fire and miss", "SHIP to SHIP COMBAT"};
  constexpr int kPresses = 80;
  bool sawWin = false, sawDestruction = false;
  int runs = 0;
  for (uint32_t clock = 2000; clock < 4000 && !(sawWin && sawDestruction) && runs < 25; ++clock) {
    const int pirates = StartCell(clock, pirateCount);
    if (pirates == 0 || EnemyStance(clock, 1) <= 100) continue;
    ++runs;
    SCOPED_TRACE("clock " + std::to_string(clock));
    Script s;
    s.Add("clock " + std::to_string(clock));
    s.Key("67")
        .Expect(275, 423, "SHIP to SHIP COMBAT")
        .Expect(300, 580, "Bounty/Plunder in Credits So Far = 0")
        .Expect(550, 480, "<" + std::to_string(pirates) + "X")
        .Expect(315, 530, "You2>");
    // 47 cells: the 48th holds the message frame's right edge.
    for (int i = 0; i < kPresses; ++i) {
      s.Key("32").Print(275, 423, 47).Print(275, 443, 47).Print(10, 10, 14).Print(10, 270, 24);
    }
    s.Add("key 27");
    const ScriptRun run = Play(s);
    ASSERT_EQ(run.status, 0) << run.message;
    const std::vector<std::string> printed = Lines(run.printed);
    ASSERT_EQ(printed.size(), 4u * kPresses);

    int end = -1;
    for (int i = 0; i < kPresses && end < 0; ++i) {
      const std::string line1 = Trimmed(printed[4 * i]);
      EXPECT_NE(std::find(eventTexts.begin(), eventTexts.end(), line1), eventTexts.end()) << line1;
      const std::string& line2 = printed[4 * i + 1];
      if (ShowsAllowingOverlap(line2, "No Ships Are Attacking Bounty/Plunder=") ||
          ShowsAllowingOverlap(line2, "SHIP DESTROYED Pod Launched & ship credits lost")) {
        end = i;
      }
    }
    if (end < 0 || end + 1 >= kPresses) continue;  // still fighting: try another clock
    const std::string pod = printed[4 * (end + 1) + 2];
    if (pod == "Escape Pod (1)") {
      sawDestruction = true;
      EXPECT_EQ(printed[4 * (end + 1) + 3], "Credits on Ship = 0     ");
    } else {
      sawWin = true;
      EXPECT_EQ(pod, "Scout Ship (2)");
      // The bounty named by the end message is on the ship from the next
      // frame on (the hostile label may hide the last digits of the line).
      const std::string line2 = printed[4 * end + 1];
      const std::string number = line2.substr(38, line2.find(' ', 38) - 38);
      if (number.find('?') == std::string::npos) {
        EXPECT_EQ(Trimmed(printed[4 * (end + 1) + 3]), "Credits on Ship = " + number);
      }
    }
  }
  EXPECT_TRUE(sawWin) << "no clock gave a won combat";
  EXPECT_TRUE(sawDestruction) << "no clock gave a destroyed ship";
}

TEST_F(CombatPlayTest, SpecialWeaponRunAwayAndBaseAttack) {
  uint32_t clock = 2000;
  // Two pirates at least, so the weapon leaves the fight on; a base of two
  // at least, so it still fights after the weapon; pirates that engage when
  // C comes in the second frame.
  while (StartCell(clock, pirateCount) < 2 || Cell(baseStrength) < 2 || EnemyStance(clock, 2) <= 100) ++clock;
  StartCell(clock, pirateCount);
  const char* sensors[] = {"No Pirates around", "One Pirate Here", "Two Pirates Here", "Three Pirates Here",
                           "Four Pirates Here"};
  const int piratesLeft = Cell(pirateCount) - 1;
  const int baseLeft = Cell(baseStrength) - 1;

  Script s;
  s.Add("clock " + std::to_string(clock));
  s.Key("54");  // a weapon from the bank
  s.Key("67").Expect(275, 423, "SHIP to SHIP COMBAT");
  s.Key("70").Expect(275, 423, "SPECIAL WEAPON FIRED BUT NO BOUNTY");
  s.Add("wait 1").Expect(10, 210, "Total Special Weapons = 0").Expect(20, 160, sensors[piratesLeft]);
  s.Key("70").Expect(275, 423, "SPECIAL WEAPON FIRED BUT NO BOUNTY");  // none left: nothing new
  s.Key("82").Expect(275, 423, "YOU HAVE RUN AWAY").Expect(275, 443, "5000 Credits paid to Enemy for freedom");
  s.Add("wait 1").Expect(10, 255, "Banked Credits = 40000");
  s.Key("65")
      .Expect(275, 423, "SHIP to BASE COMBAT")
      .Expect(300, 580, "Bounty/Plunder in Credits So Far = 0")
      .Expect(550, 480, "<" + std::to_string(baseLeft) + "BASE");
  s.Key("82").Expect(275, 423, "YOU HAVE RUN AWAY");
  s.Add("wait 1").Expect(10, 255, "Banked Credits = 35000");
  s.Add("key 27");
  const ScriptRun run = Play(s);
  EXPECT_EQ(run.status, 0) << run.message << " (clock " << clock << ")";
}

}  // namespace
