// The combat step: one exchange of fire per space-bar press, in the player's
// sector. Ship-to-ship and ship-to-base combat are one machine; a role set
// says which craft count plays which side and what the texts say.

#include <array>

#include "command_helpers.h"
#include "starhaul.h"

namespace {

constexpr int kEventCount = 17;

struct CombatRoles {
  int alliesCount;          // attribute of the allies' craft count
  int enemyCount;           // attribute of the enemy's count
  int32_t enemyJoinsAbove;  // the enemy's stance roll must exceed this
  std::string_view alliesMark;
  std::string_view enemyMark;
  bool drawBase;
  bool destructionLosesSpecialWeapons;
  std::string_view nobodyAttacking;
  // Event texts by event number; 4 and 13 are never drawn.
  std::array<std::string_view, kEventCount + 1> eventText;
};

const CombatRoles kShipRoles = {
    policeCount,
    pirateCount,
    100,
    "P",
    "X",
    false,
    true,
    "No Ships Are Attacking Bounty/Plunder=",
    {
        "",
        "Police 'P' fire at Pirates 'X' HIT",
        "Police 'P' fire at Neutral craft 'N' HIT",
        "Neutral 'N' fire at Pirates 'X' HIT",
        "",
        "YOU 'you' fire at Pirates 'X' HIT",
        "YOU 'you' fire at Neutral craft 'N' HIT",
        "Police 'P' fire and miss",
        "Neutral 'N' fire and miss",
        "YOU 'you' fire and miss",
        "Pirates 'X' fire at Police 'P' HIT",
        "Neutral 'N' fire at Police 'P' HIT",
        "Pirates 'X' fire at Neutral 'N' HIT'",
        "",
        "Pirates 'X' fire at YOU 'you' HIT",
        "Neutral 'N' fire at YOU 'you' HIT",
        "Pirates 'X' fire and miss",
        "Neutral 'N' fire and miss",
    },
};

const CombatRoles kBaseRoles = {
    pirateCount,
    baseStrength,
    0,
    "X",
    "BASE",
    true,
    false,
    "BASE is Not Attacking Bounty/Plunder=",
    {
        "",
        "Pirates 'X' fire at 'BASE' HIT",
        "Pirates 'X' fire at Neutral craft 'N' HIT",
        "Neutral 'N' fire at 'BASE' HIT",
        "",
        "YOU 'you' fire at 'BASE' HIT",
        "YOU 'you' fire at Neutral craft 'N' HIT",
        "Pirates 'X' fire and miss",
        "Neutral 'N' fire and miss",
        "YOU 'you' fire and miss",
        "'BASE' fire at Pirates 'X' HIT",
        "Neutral 'N' fire at Pirates 'X' HIT",
        "'BASE' fire at Neutral 'N' HIT'",
        "",
        "'BASE' fire at YOU 'you' HIT",
        "Neutral 'N' fire at YOU 'you' HIT",
        "'BASE' fire and miss",
        "Neutral 'N' fire and miss",
    },
};

// Where each side's line of fire starts or ends, next to its label.
struct Point {
  int x;
  int y;
};
constexpr Point kAlliesPoint{322, 457};
constexpr Point kFriendlyPoint{373, 506};
constexpr Point kShipPoint{360, 535};
constexpr Point kHostilePoint{530, 457};
constexpr Point kEnemyPoint{550, 487};
constexpr Point kShortOfEnemy{500, 487};    // where the allies' misses end
constexpr Point kEnemyMissStart{360, 457};  // where the enemy's misses start

void DrawFire(Point from, Point to) { DrawScreenLine(from.x, from.y, to.x, to.y, 0); }

// Which side a hit lands on; the side flag goes when the count was already 0.
enum class Side { Allies, Enemy, HostileNeutrals, FriendlyNeutrals };

void HitSide(TradingGame& game, const CombatRoles& roles, Side side) {
  switch (side) {
    case Side::Allies:
      if (LowerPlayerCellCount(game, roles.alliesCount)) game.alliesEngaged = 0;
      break;
    case Side::Enemy:
      if (LowerPlayerCellCount(game, roles.enemyCount)) game.enemyEngaged = 0;
      break;
    case Side::HostileNeutrals:
      if (LowerPlayerCellCount(game, neutralCount)) game.neutralsHostile = 0;
      break;
    case Side::FriendlyNeutrals:
      if (LowerPlayerCellCount(game, neutralCount)) game.neutralsFriendly = 0;
      break;
  }
}

void AddBounty(TradingGame& game) {
  game.bounty = AddCredits(game.bounty, RandomIntInRange(100, 1000));
}

// A hit by the allies or friendly neutrals: one craft down, bounty earned.
void AlliedHit(TradingGame& game, const CombatRoles& roles, Side target, int event) {
  HitSide(game, roles, target);
  AddBounty(game);
  game.messageLine1 = std::string(roles.eventText[event]);
}

// The player's own shot may land twice; the second hit earns nothing more.
void PlayerHit(TradingGame& game, const CombatRoles& roles, Side target, int event) {
  HitSide(game, roles, target);
  AddBounty(game);
  game.messageLine1 = std::string(roles.eventText[event]);
  game.bonusHitRoll = RandomIntInRange(1, 100);
  if (game.bonusHitRoll < game.playerHitChance) {
    HitSide(game, roles, target);
    game.messageLine1 = std::string(roles.eventText[event]) + " 2Pts";
  }
}

// A miss, or a hit on the player's side: only the text.
void Say(TradingGame& game, const CombatRoles& roles, int event) {
  game.messageLine1 = std::string(roles.eventText[event]);
}

void ShipHit(TradingGame& game, const CombatRoles& roles, int event) {
  game.shipStats[defenceLevel] -= 1;
  game.messageLine1 = std::string(roles.eventText[event]);
}

void PlayEvent(TradingGame& game, const CombatRoles& roles) {
  const bool allies = game.alliesEngaged == 1;
  const bool enemy = game.enemyEngaged == 1;
  const bool friendly = game.neutralsFriendly == 1;
  const bool hostile = game.neutralsHostile == 1;
  const bool notPod = game.shipStats[shipSize] > 1;
  const bool shipFights = notPod && game.shipStats[defenceLevel] > 0;
  const int event = game.combatEvent;

  switch (event) {
    case 1:
      if (!(allies && enemy)) return;
      DrawFire(kAlliesPoint, kEnemyPoint);
      AlliedHit(game, roles, Side::Enemy, event);
      return;
    case 2:
      if (!(allies && hostile)) return;
      DrawFire(kAlliesPoint, kHostilePoint);
      AlliedHit(game, roles, Side::HostileNeutrals, event);
      return;
    case 3:
      if (!(friendly && enemy)) return;
      DrawFire(kFriendlyPoint, kEnemyPoint);
      AlliedHit(game, roles, Side::Enemy, event);
      return;
    case 5:
      // A ship without defences still aims, but its shot does nothing.
      if (!(enemy && notPod)) return;
      DrawFire(kShipPoint, kEnemyPoint);
      if (shipFights) PlayerHit(game, roles, Side::Enemy, event);
      return;
    case 6:
      if (!(hostile && notPod)) return;
      DrawFire(kShipPoint, kHostilePoint);
      if (shipFights) PlayerHit(game, roles, Side::HostileNeutrals, event);
      return;
    case 7:
      if (!allies) return;
      DrawFire(kAlliesPoint, kShortOfEnemy);
      Say(game, roles, event);
      return;
    case 8:
      if (!friendly) return;
      DrawFire(kFriendlyPoint, kShortOfEnemy);
      Say(game, roles, event);
      return;
    case 9:
      if (!shipFights) return;
      DrawFire(kShipPoint, kShortOfEnemy);
      Say(game, roles, event);
      return;
    case 10:
      if (!(allies && enemy)) return;
      DrawFire(kAlliesPoint, kEnemyPoint);
      HitSide(game, roles, Side::Allies);
      Say(game, roles, event);
      return;
    case 11:
      if (!(allies && hostile)) return;
      DrawFire(kAlliesPoint, kHostilePoint);
      HitSide(game, roles, Side::Allies);
      Say(game, roles, event);
      return;
    case 12:
      if (!(friendly && enemy)) return;
      DrawFire(kFriendlyPoint, kEnemyPoint);
      HitSide(game, roles, Side::FriendlyNeutrals);
      Say(game, roles, event);
      return;
    case 14:
      if (!(enemy && shipFights)) return;
      DrawFire(kShipPoint, kEnemyPoint);
      ShipHit(game, roles, event);
      return;
    case 15:
      if (!(hostile && shipFights)) return;
      DrawFire(kShipPoint, kHostilePoint);
      ShipHit(game, roles, event);
      return;
    case 16:
      if (!enemy) return;
      DrawFire(kEnemyMissStart, kEnemyPoint);
      Say(game, roles, event);
      return;
    case 17:
      if (!hostile) return;
      DrawFire(kEnemyMissStart, kHostilePoint);
      Say(game, roles, event);
      return;
    default:
      return;  // no press this frame
  }
}

void DrawBase() {
  DrawScreenLine(550, 475, 600, 475, 0);
  DrawScreenLine(550, 505, 600, 505, 0);
  DrawScreenLine(600, 475, 600, 505, 0);
  DrawScreenLine(580, 500, 590, 500, 0);
  DrawScreenLine(580, 496, 590, 496, 0);
  DrawScreenLine(560, 500, 570, 500, 0);
  DrawScreenLine(560, 496, 570, 496, 0);
}

void DrawSideLabels(const TradingGame& game, const CombatRoles& roles) {
  const int32_t allies = PlayerCell(game, roles.alliesCount);
  const int32_t neutrals = PlayerCell(game, neutralCount);
  const int32_t enemy = PlayerCell(game, roles.enemyCount);
  if (allies > 0 && game.alliesEngaged == 1) {
    DrawScreenString(std::string(roles.alliesMark) + IntToString(allies) + ">", 300, 450);
  }
  if (neutrals > 0 && game.neutralsFriendly == 1) {
    DrawScreenString("N" + IntToString(neutrals) + ">", 350, 500);
  }
  if (neutrals > 0 && game.neutralsHostile == 1) {
    DrawScreenString("<" + IntToString(neutrals) + "N", 530, 450);
  }
  if (enemy > 0 && game.enemyEngaged == 1) {
    DrawScreenString("<" + IntToString(enemy) + std::string(roles.enemyMark), 550, 480);
  }
  if (game.shipStats[shipSize] > 1 && game.shipStats[defenceLevel] > 0) {
    DrawScreenString("You" + IntToString(game.shipStats[defenceLevel]) + ">", 315, 530);
  }
}

void StepCombat(TradingGame& game, const CombatRoles& roles) {
  // 1. No price list outlives the start of a combat.
  game.priceListShown = NoPriceList;
  if (roles.drawBase) DrawBase();

  // 2. Stances are drawn once and hold until a combat ends by itself.
  if (game.alliesStanceRoll == 0) game.alliesStanceRoll = RandomIntInRange(1, 200);
  if (game.neutralStanceRoll == 0) game.neutralStanceRoll = RandomIntInRange(1, 200);
  if (game.enemyStanceRoll == 0) game.enemyStanceRoll = RandomIntInRange(1, 200);

  // 3. The rolls only ever bring a side in...
  if (game.alliesStanceRoll > 50) game.alliesEngaged = 1;
  if (game.neutralStanceRoll > 100) game.neutralsFriendly = 1;
  if (game.neutralStanceRoll < 40) {
    game.neutralsHostile = 1;
    game.neutralsFriendly = 0;
  }
  if (game.enemyStanceRoll > roles.enemyJoinsAbove) game.enemyEngaged = 1;

  // 4. ...and a side without craft drops out.
  if (PlayerCell(game, roles.enemyCount) == 0) game.enemyEngaged = 0;
  if (PlayerCell(game, roles.alliesCount) == 0) game.alliesEngaged = 0;
  if (PlayerCell(game, neutralCount) == 0) {
    game.neutralsFriendly = 0;
    game.neutralsHostile = 0;
  }

  // 5. One exchange of fire per frame with a press, however many presses.
  game.combatEvent = 0;
  if (CountKeyPresses(kKeySpace) > 0) {
    do {
      DrainKey(kKeySpace);
      game.combatEvent = RandomIntInRange(1, kEventCount);
    } while (game.combatEvent == 4 || game.combatEvent == 13);
    game.stepPromptToggle = game.stepPromptToggle == 1 ? 0 : 1;
    game.messageLine1 = "";
    game.messageLine2 = "";
    game.playerHitChance = Wrap32(5 * (static_cast<int64_t>(game.shipStats[shipSize]) - 1) +
                                  5 * (static_cast<int64_t>(game.shipStats[weaponLevel]) - 1) +
                                  5 * (static_cast<int64_t>(game.shipStats[crewLevel]) - 1));
  }

  // 6.-8. The display shows the state from before this frame's shot.
  DrawScreenString(TextAndNumber("Bounty/Plunder in Credits So Far = ", game.bounty), 300, 580);
  DrawScreenString(game.stepPromptToggle == 1 ? "  PRESS THE SPACEBAR to STEP COMBAT FORWARD"
                                              : "  PRESS SPACEBAR to STEP COMBAT FORWARD AGAIN",
                   275, 555);
  DrawSideLabels(game, roles);

  // 9. The shot.
  PlayEvent(game, roles);

  // 10. Destroyed: the escape pod is launched and the cargo of credits lost.
  if (game.shipStats[defenceLevel] == 0) {
    game.shipStats[weaponLevel] = 0;
    game.shipStats[crewLevel] = 0;
    game.shipStats[cargoLevel] = 0;
    game.shipStats[shipSize] = 1;
    game.combatMode = NoCombat;
    game.messageLine2 = "SHIP DESTROYED Pod Launched & ship credits lost";
    game.shipCredits = 0;
    if (roles.destructionLosesSpecialWeapons) game.specialWeapons = 0;
    game.bounty = 0;
    game.alliesStanceRoll = 0;
    game.neutralStanceRoll = 0;
    game.enemyStanceRoll = 0;
  }

  // 11. Nobody attacks any longer: the plunder goes on board. Friends alone
  // do not keep a fight going.
  if (game.neutralsHostile == 0 && game.enemyEngaged == 0) {
    game.messageLine2 = TextAndNumber(roles.nobodyAttacking, game.bounty);
    game.shipCredits = AddCredits(game.shipCredits, game.bounty);
    game.bounty = 0;
    game.combatMode = NoCombat;
    game.alliesStanceRoll = 0;
    game.neutralStanceRoll = 0;
    game.enemyStanceRoll = 0;
  }

  // 12.
  DrawScreenString(game.messageLine1, 275, 423);
}

}  // namespace

void StepShipCombat(TradingGame& game) { StepCombat(game, kShipRoles); }

void StepBaseCombat(TradingGame& game) { StepCombat(game, kBaseRoles); }
