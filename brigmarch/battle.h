// The whole state of the wargame: board grids and their undo copies, tables,
// chit names, the scalars of the screens, the battle and the editor, and the
// handles of every picture. One plain struct, created once by the main
// program and handed by reference to every routine.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// ---------------------------------------------------------------- shapes

constexpr int kGridWidth = 800;   // x 0..799
constexpr int kGridHeight = 600;  // y 0..599
constexpr int kGridCells = kGridWidth * kGridHeight;  // 480,000
// Rows 0..565 are the battlefield; 566..599 lie under the dashboard strip.
constexpr int kBattlefieldRows = 566;

constexpr int kChitNameLength = 22;
constexpr int kChitTypes = 30;  // chits 1..15, then 101..115

constexpr int kLinePointRows = 820;
constexpr int kLinePointColumns = 7;
constexpr int kResultsRows = 110;
constexpr int kResultsColumns = 50;
constexpr int kTurnTableSize = 5;

// Place of a chit number in `chitName` and `chitImage` (0..29), or -1 for a
// number that has no chit type.
constexpr int ChitSlot(int chit) {
  if (chit >= 1 && chit <= 15) return chit - 1;
  if (chit >= 101 && chit <= 115) return chit - 101 + 15;
  return -1;
}
// The chit number of slot k (0..29).
constexpr int ChitOfSlot(int slot) { return slot < 15 ? slot + 1 : slot - 15 + 101; }

// ---------------------------------------------------------------- grids

// One per-pixel grid of 800 x 600 integers, y fastest ([x * 600 + y]): the
// order of the battle-state file and of every sweep, so a column is
// contiguous. Empty until CreateBattleGrids runs.
struct Grid {
  std::vector<int32_t> cells;

  bool Created() const { return cells.size() == static_cast<size_t>(kGridCells); }
  static bool Inside(int x, int y) { return x >= 0 && x < kGridWidth && y >= 0 && y < kGridHeight; }
  static size_t Index(int x, int y) { return static_cast<size_t>(x) * kGridHeight + static_cast<size_t>(y); }

  // Unchecked: the caller keeps x in 0..799 and y in 0..599.
  int32_t& operator()(int x, int y) { return cells[Index(x, y)]; }
  int32_t operator()(int x, int y) const { return cells[Index(x, y)]; }
  // Checked read: 0 outside the grid or before the grid exists.
  int32_t ValueAt(int x, int y) const { return Inside(x, y) && Created() ? cells[Index(x, y)] : 0; }
  // Checked write: nothing outside the grid or before the grid exists.
  void SetValue(int x, int y, int32_t v) {
    if (Inside(x, y) && Created()) cells[Index(x, y)] = v;
  }
  // The 600 cells of column x (x 0..799).
  int32_t* Column(int x) { return cells.data() + static_cast<size_t>(x) * kGridHeight; }
  const int32_t* Column(int x) const { return cells.data() + static_cast<size_t>(x) * kGridHeight; }
  int32_t* data() { return cells.data(); }
  const int32_t* data() const { return cells.data(); }
};

// The nine board grids, in the order of the battle-state file.
struct BoardGrids {
  Grid chitGrid;       // chit number at a unit's anchor: 0, 1..15, 101..115
  Grid strengthGrid;
  Grid movedGrid;      // 1 = moved this turn
  Grid firedGrid;      // 1 = fired this turn
  Grid armorGrid;
  Grid terrainGrid;    // terrain code of every pixel
  Grid shakenGrid;     // 0, 2 after a hit, 1 after the next end of turn
  Grid rangeGrid;
  Grid antiArmorGrid;
};
constexpr int kBoardGridCount = 9;

// The one-level undo copy: the battlefield rows of the nine grids and the
// three result counters.
struct BackupGrids {
  Grid chitBackupGrid;
  Grid strengthBackupGrid;
  Grid movedBackupGrid;
  Grid firedBackupGrid;
  Grid armorBackupGrid;
  Grid terrainBackupGrid;
  Grid shakenBackupGrid;
  Grid rangeBackupGrid;
  Grid antiArmorBackupGrid;
  int attackResultBackup = 0;
  int cpuHitsBackup = 0;
  int hitsSoFarBackup = 0;
};

// The nine grids in file order (chit, strength, moved, fired, armour,
// terrain, shaken, range, anti-armour); the backups in the same order.
inline std::array<Grid*, kBoardGridCount> GridsInFileOrder(BoardGrids& g) {
  return {&g.chitGrid, &g.strengthGrid, &g.movedGrid, &g.firedGrid, &g.armorGrid,
          &g.terrainGrid, &g.shakenGrid, &g.rangeGrid, &g.antiArmorGrid};
}
inline std::array<const Grid*, kBoardGridCount> GridsInFileOrder(const BoardGrids& g) {
  return {&g.chitGrid, &g.strengthGrid, &g.movedGrid, &g.firedGrid, &g.armorGrid,
          &g.terrainGrid, &g.shakenGrid, &g.rangeGrid, &g.antiArmorGrid};
}
inline std::array<Grid*, kBoardGridCount> GridsInFileOrder(BackupGrids& g) {
  return {&g.chitBackupGrid, &g.strengthBackupGrid, &g.movedBackupGrid, &g.firedBackupGrid,
          &g.armorBackupGrid, &g.terrainBackupGrid, &g.shakenBackupGrid, &g.rangeBackupGrid,
          &g.antiArmorBackupGrid};
}
inline std::array<const Grid*, kBoardGridCount> GridsInFileOrder(const BackupGrids& g) {
  return {&g.chitBackupGrid, &g.strengthBackupGrid, &g.movedBackupGrid, &g.firedBackupGrid,
          &g.armorBackupGrid, &g.terrainBackupGrid, &g.shakenBackupGrid, &g.rangeBackupGrid,
          &g.antiArmorBackupGrid};
}

// ---------------------------------------------------------------- tables

struct BattleTables {
  // [row][column]; rows 0..802, columns 0..3 preset to 900 by BuildLinePoints.
  std::array<std::array<int32_t, kLinePointColumns>, kLinePointRows> linePoints{};
  // [x][y]: [1][1] turn number, [1][2] turns at +100, [1][3] turns at -100.
  std::array<std::array<int32_t, kTurnTableSize>, kTurnTableSize> turnTable{};
  // [row][column]: one attack per row; row 15 the player's latest.
  std::array<std::array<int32_t, kResultsColumns>, kResultsRows> resultsLog{};
};

// ---------------------------------------------------------------- scalars

struct ScreenState {
  int selectedModule = 0;    // moduleCode picked on the menu; 0 before a pick
  int animatedMovement = 0;  // 'Y' 1, 'N' 0; kept from battle to battle
  int titleDoneFlag = 0;     // 1 once the title or help screen was left by a left click
};

struct MenuState {
  std::array<std::u16string, 10> menuLabels{};  // labels of column 1, rows 1..10
  std::u16string menuLine = u"0";               // the last line read from the menu file
  std::array<int, 28> infoImages{};             // preview of each menu entry
  int nfoImage = 0;                             // the menu's background
  // Shown on the menu after a chosen module could not be loaded: which one,
  // and why. Both empty once a module has loaded.
  std::string loadFailedLine;
  std::string loadFailedReason;
};

struct CommandValues {
  int commandRadius = 100;
  int commandRangeBonus = 35;
  int commandRadiusCopy = 100;  // what the bonus test and squares use; := commandRadius each frame
};

struct SelectionState {
  int selectedX = 0, selectedY = 0, selectedChit = 0;
  int candidateX = 0, candidateY = 0, candidateChit = 0;
  int cycleFromX = 0, cycleFromY = 0;
  int scanBeforeCurrent = 0;
  int moveCursorArmed = 0;
  int moveLineDrawn = 0;
  int wheelPos = 0;
  int wheelNow = 0;
  int hqBonus = 0;
  int selectedTem = 0;
  int selectedTemValid = 0;
};

struct AttackState {
  int targetX = 0, targetY = 0, targetChit = 0;
  int attackerX = 0, attackerY = 0, attackerChit = 0;
  int battleMod = 0;
  int popupBattleMod = 0;
  int attackHit = 0;
  int ratioStrengthA = 0, ratioStrengthB = 0, ratioMultiple = 0;
  int attackTargetTem = 0;
  int temModifier = 0;
  int popupTargetTem = 0;
  int loggedTargetTem = 0;
  int popupChoice = 0;  // 0 none, 1 tick, 2 cross
  int popupX = 0, popupY = 0;
  int lastHitX = 0, lastHitY = 0;
  int losBlocked = 0;
};

struct ResultState {
  int attackResult = 0;  // 0 none, 1 hit, 2 miss
  int cpuHits = 0;
  int hitsSoFar = 0;
  int losWasBad = 0;
  int lastAttackMissed = 0;
  int lastAttackOutcome = 0;  // battle report: 1 hit, 2 missed
  int resultsRow = 0;
  int resultsPage = 0;  // 1..4; 0 closed
};

struct DiceState {
  int greenDie1 = 1, greenDie2 = 6;  // the player's
  int redDie1 = 4, redDie2 = 3;      // the computer's
};

struct LineState {
  int lineX1 = 0, lineY1 = 0, lineX2 = 0, lineY2 = 0;
  int linePointCount = 0;
  int lineReversed = 0;
  int enemyLosBlocked = 0;
  int scanEnemyX = 0, scanEnemyY = 0;
  int overlayRange = 0;
};

struct ToggleState {
  int moveFireDotsShown = 0;  // 'U'
  int commandRangeShown = 0;  // 'R'
  int enemyLosShown = 0;      // 'T'
  int endTurnButtonState = 0;
  int saveButtonState = 0;
  int loadButtonState = 0;
};

// Indexes of reportTotals.
enum ReportTotal : int {
  kFriendlyUnits = 0, kFriendlyStrength, kFriendlyArmorPoints, kFriendlyAntiArmorPoints,
  kFriendlyAntiArmored, kFriendlyArmored,
  kEnemyUnits, kEnemyStrength, kEnemyArmorPoints, kEnemyAntiArmorPoints,
  kEnemyAntiArmored, kEnemyArmored,
  kBalance, kFriendlyTotal, kEnemyTotal, kScore,
};
// Indexes of lastTurnTotals (a different order).
enum LastTurnTotal : int {
  kLastFriendlyUnits = 0, kLastFriendlyStrength, kLastFriendlyArmored, kLastFriendlyArmorPoints,
  kLastFriendlyAntiArmored, kLastFriendlyAntiArmorPoints, kLastScore,
  kLastEnemyUnits, kLastEnemyStrength, kLastEnemyArmored, kLastEnemyArmorPoints,
  kLastEnemyAntiArmored, kLastEnemyAntiArmorPoints,
};

struct TurnState {
  int turnNumber = 0;
  int undoTurnFlag = 0;  // 1 = the undo copy was taken at an end of turn
  int turnsAtPlus100 = 0;
  int turnsAtMinus100 = 0;
  // 64-bit so the sums stay exact for any values a file can hold.
  std::array<int64_t, 16> reportTotals{};
  std::array<int64_t, 13> lastTurnTotals{};
};

struct ComputerState {
  int sweepRadius = 0;
  int moveStepsLeft = 0;
  int moveCoin = 0;
  int fireDelay = 0;  // set to 0 after every menu choice, never anything else
};

// The editor's line-tool record: 0 idle, 1 start set, 2 to be painted.
struct LineTool {
  int startX = 0, startY = 0, endX = 0, endY = 0;
  int state = 0;
};

struct EditorState {
  int editorPage = 0;       // 1 terrain tools, 2 player chits, 3 computer chits
  int editorSelection = 1;  // tool 1..9 or chit number
  int paletteDrawX = 0, paletteDrawY = 0;
  int editorPlaceX = 0, editorPlaceY = 0;
  LineTool losLineTool;
  LineTool wallLineTool;
  LineTool barrierLineTool;
  std::array<int, 3> antiArmorDial{};  // hundreds, tens, ones
  std::u16string nameEntryText;
  std::u16string nameEntrySuffix;
};

// What the battle screen says about the saved battle: why the last Save or
// Load failed. Empty when there is nothing to say; the battle loop draws it
// last in every frame and clears it at the next click of any button, and the
// battle reset clears it before every battle.
struct SavedBattleState {
  std::string fileMessage;
};

// ---------------------------------------------------------------- pictures

// Handles of the program's own pictures (gfx); 0 = none. Arrays keep the
// member order of their group.
struct ProgramPictures {
  int title1Image = 0;
  int title2Image = 0;
  int vpImage = 0;
  int eyeyImage = 0;
  int eyey2Image = 0;
  // indy0 ready, indy moved, indy2 fired, indy3 moved and fired.
  std::array<int, 4> dotImage{};
  int spImage = 0;
  int xbonesImage = 0;
  int attackImage = 0;
  int swordsImage = 0;
  // tem201..tem205: temMarkerImage[code - 201].
  std::array<int, 5> temMarkerImage{};
  // paletteImage: tem1..tem12 at [1]..[12] ([0] unused), tem82, tem.
  struct PaletteImages {
    std::array<int, 13> tem{};
    int tem82 = 0;
    int temAll = 0;  // "tem.png"
  } paletteImage;
  int aiImage = 0;
  // dieImage: green faces one..six at [0..5], red faces redone..redsix at
  // [6..11], blank at [12], redblank at [13].
  std::array<int, 14> dieImage{};
  struct PopupImages {
    int tick = 0, cross = 0, back = 0, backn = 0;
  } popupImages;
  struct ButtonImages {
    int saved = 0, saved2 = 0, loaded = 0, loaded2 = 0, endturn = 0, endturn2 = 0, arrow = 0;
  } buttonImages;
  std::array<int, 2> lidImage{};  // lid, lid2
  struct EditorImages {
    int buttons = 0, exitoff = 0, numbox = 0;
    std::array<int, 10> numb{};  // numb0..numb9
    int okgo = 0, okno = 0;
  } editorImages;
  // Each loading step runs once per run.
  bool startPicturesLoaded = false;
  bool spLoaded = false;
  bool battlePicturesLoaded = false;
};
constexpr int kDotReady = 0, kDotMoved = 1, kDotFired = 2, kDotMovedFired = 3;
constexpr int kGreenDieFace = 0, kRedDieFace = 6, kGreenBlank = 12, kRedBlank = 13;

// The chosen module's pictures, loaded at every module load.
struct ModulePictures {
  int baseboardImage = 0;
  std::array<int, kChitTypes> chitImage{};  // by ChitSlot
};

// ---------------------------------------------------------------- battle

std::array<std::u16string, kChitTypes> StartChitNames();

struct Battle {
  BoardGrids grids;
  BackupGrids backup;
  BattleTables tables;
  std::array<std::u16string, kChitTypes> chitName = StartChitNames();  // by ChitSlot
  ScreenState screens;
  MenuState menu;
  CommandValues command;
  SelectionState selection;
  AttackState attack;
  ResultState results;
  DiceState dice;
  LineState lines;
  ToggleState toggles;
  TurnState turns;
  ComputerState computer;
  EditorState editor;
  SavedBattleState savedBattles;
  ProgramPictures pictures;
  ModulePictures modulePictures;
  // Spare storage for reading a battle-state file: a load reads and checks
  // the whole file here, then swaps these with `grids`, so a refused file
  // leaves the board untouched and a load copies nothing. Empty until the
  // first load; only the file reader touches them.
  BoardGrids loadSpareGrids;
};

// ---------------------------------------------------------------- routines

// Creates the 18 grids, all 0, the first time it runs (leaving the title or
// help screen); does nothing later.
void CreateBattleGrids(Battle& battle);

// After every menu choice: hit counters and their backups, button states,
// command values, names cut to 22 characters, editor place point,
// popupTargetTem, fireDelay.
void ResetBattleStateAfterMenu(Battle& battle);

// The battle reset just before every battle: every field with a reset value
// gets it, and two numbers between 1 and 70 are drawn and thrown away.
void ResetBattleState(Battle& battle);

// The one-level undo copy: battlefield rows of the nine grids and the three
// result counters into their backups. Leaves undoTurnFlag alone.
void TakeUndoCopy(Battle& battle);

// Both sides' totals and the score into reportTotals, from the grids.
void CountTotalsAndScore(Battle& battle);
