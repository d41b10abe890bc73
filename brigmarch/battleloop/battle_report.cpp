// The battle report overlay, and the line that says why the last Save or
// Load failed.
#include "battleloop/battle_loop.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "battlerules/player_actions.h"
#include "platform.h"

namespace {

constexpr int kReportRow = 15;
// The report's own row of the log stands 30 pixels per row from the top.
constexpr int kRowPictureY = 30 * kReportRow + 10;  // 460

std::string Figure(int64_t value) { return std::to_string(value); }

// "label now \ then label now \ then"
void DrawTotalsLine(const TurnState& t, int y, const char* firstLabel, int nowFirst, int thenFirst,
                    const char* secondLabel, int nowSecond, int thenSecond) {
  std::string line = firstLabel;
  line += Figure(t.reportTotals[nowFirst]) + " \\ " + Figure(t.lastTurnTotals[thenFirst]);
  line += secondLabel;
  line += Figure(t.reportTotals[nowSecond]) + " \\ " + Figure(t.lastTurnTotals[thenSecond]);
  DrawScreenString(line, 10, y);
}

bool PointerOverReportArea() {
  return MousePosX() > 0 && MousePosX() < 475 && MousePosY() > 565 && MousePosY() < 800;
}

// Row 15 holds the player's latest attack (or, after an end of turn, the
// sixteenth attack the computer logged). It is drawn as every logged row
// is, except that the hit sign follows the player's own last outcome: the
// player's row carries no hit flag.
void DrawReportRow(Battle& battle) {
  auto& row = battle.tables.resultsLog[battle.results.resultsRow];
  if (row[1] > 0) {
    const int32_t savedFlag = row[kResultsHitColumn];
    row[kResultsHitColumn] = battle.results.lastAttackOutcome == 1 ? 1 : 0;
    DrawResultsRow(battle, battle.results.resultsRow, kRowPictureY);
    row[kResultsHitColumn] = savedFlag;
    return;
  }
  // With no attacker in the row the target's picture still stands when it
  // is one of the player's chits (the row drawing above puts it last too).
  if (row[2] >= 1 && row[2] <= 15) {
    DrawImageAt(battle.modulePictures.chitImage[ChitSlot(row[2])], 290, kRowPictureY, 0);
  }
}

}  // namespace

void BattleReport(Battle& battle) {
  if (!PointerOverReportArea()) return;
  DrawImageAt(battle.pictures.vpImage, 0, 0, 0);
  DrawScreenString("BATTLE REPORT", 10, 10);
  DrawScreenString("=============", 10, 20);
  CountTotalsAndScore(battle);
  const TurnState& t = battle.turns;
  DrawTotalsLine(t, 40, "Total friendly units = ", kFriendlyUnits, kLastFriendlyUnits, "  Total Strength = ",
                 kFriendlyStrength, kLastFriendlyStrength);
  DrawTotalsLine(t, 60, "Total Armored friendly units = ", kFriendlyArmored, kLastFriendlyArmored,
                 "  Total armor points = ", kFriendlyArmorPoints, kLastFriendlyArmorPoints);
  DrawTotalsLine(t, 80, "Total Anti-Armored friendly units = ", kFriendlyAntiArmored, kLastFriendlyAntiArmored,
                 "  Total Anti-armor points = ", kFriendlyAntiArmorPoints, kLastFriendlyAntiArmorPoints);
  DrawTotalsLine(t, 140, "Total Enemy units = ", kEnemyUnits, kLastEnemyUnits, "  Total Strength = ",
                 kEnemyStrength, kLastEnemyStrength);
  DrawTotalsLine(t, 160, "Total Armored Enemy units = ", kEnemyArmored, kLastEnemyArmored,
                 "  Total armor points = ", kEnemyArmorPoints, kLastEnemyArmorPoints);
  DrawTotalsLine(t, 180, "Total Anti-Armored Enemy units = ", kEnemyAntiArmored, kLastEnemyAntiArmored,
                 "  Total Anti-armor points = ", kEnemyAntiArmorPoints, kLastEnemyAntiArmorPoints);
  DrawScreenString("Balance Total = " + Figure(t.reportTotals[kBalance]) + "  Score(+ -) = " +
                       Figure(t.reportTotals[kScore]) + " \\ " + Figure(t.lastTurnTotals[kLastScore]),
                   10, 220);
  DrawScreenString("Total Friendly Turns at score 100 = " + IntToString(t.turnsAtPlus100), 10, 240);
  DrawScreenString("Total Enemy Turns at Score -100 = " + IntToString(t.turnsAtMinus100), 10, 260);
  DrawScreenString("Turn = " + IntToString(t.turnNumber), 10, 290);
  DrawScreenString("Current Totals \\ Totals Last Turn, Seperated By a BackSlash ", 10, 330);
  if (battle.results.lastAttackOutcome == 1) {
    DrawScreenString("Your Last Successful Attack is shown here", 10, 430);
  } else if (battle.results.lastAttackOutcome == 2) {
    DrawScreenString("Your Last Attack Missed and is shown here", 10, 430);
  }
  battle.results.resultsRow = kReportRow;
  DrawReportRow(battle);
}

void DrawFileMessage(Battle& battle) {
  const std::string& message = battle.savedBattles.fileMessage;
  if (message.empty()) return;
  // A dark band of its own, so the line reads over any battlefield.
  uint32_t* pixels = Framebuffer();
  std::fill(pixels + kFileMessageBandTop * kScreenWidth, pixels + kFileMessageBandBottom * kScreenWidth, 0u);
  constexpr int kCells = (kScreenWidth - 2 * kFileMessageX) / 8;
  const std::string line =
      message.size() > static_cast<size_t>(kCells) ? LeftPart(message, kCells - 3) + "..." : message;
  DrawScreenString(line, kFileMessageX, kFileMessageY);
}
