// The module menu: 28 entries in three columns, labels of the first column
// from modules\menu.txt, a preview of each entry's folder under the pointer.
#include <array>
#include <string>

#include "battle.h"
#include "platform.h"
#include "savedbattles/battle_file.h"
#include "wargame.h"

namespace {

constexpr int kMenuEntries = 28;
constexpr int kLabelRows = 10;

struct MenuEntry {
  int left, right, top, bottom;  // strict bounds: a border belongs to no entry
  int moduleCode;
};

// Column 1 rows 1..10 (row 10 is the top-level userstuff), then columns 2 and
// 3 rows 1..9: the order of loading and of testing.
constexpr std::array<MenuEntry, kMenuEntries> MakeEntries() {
  std::array<MenuEntry, kMenuEntries> entries{};
  int i = 0;
  for (int row = 1; row <= 10; ++row) {
    entries[i++] = {40, 240, 80 + 15 * row, 95 + 15 * row, row == 10 ? 100 : row};
  }
  for (int column = 2; column <= 3; ++column) {
    const int left = 40 + 200 * (column - 1);
    for (int row = 1; row <= 9; ++row) {
      entries[i++] = {left, left + 200, 80 + 15 * row, 95 + 15 * row, 10 * (column - 1) + row};
    }
  }
  return entries;
}
constexpr std::array<MenuEntry, kMenuEntries> kEntries = MakeEntries();
static_assert(kEntries[9].moduleCode == 100 && kEntries[10].moduleCode == 11 && kEntries[27].moduleCode == 29);

// The pointer is read afresh for every comparison, as the player may move it
// between two of them.
bool PointerInside(const MenuEntry& e) {
  return MousePosX() > e.left && MousePosX() < e.right && MousePosY() > e.top && MousePosY() < e.bottom;
}

void ReadMenuFile(Battle& battle, bool& fileMissing) {
  MenuState& menu = battle.menu;
  const int stream = OpenStreamForReading(".\\modules\\menu.txt");
  fileMissing = stream == 0;
  if (fileMissing) return;  // labels and pictures stay as the last showing left them
  // A file with fewer than ten lines repeats its last line (an empty one, the
  // line read last, "0" before any).
  for (int k = 0; k < kLabelRows; ++k) {
    if (!StreamAtEnd(stream)) menu.menuLine = ReadStreamLine(stream);
    menu.menuLabels[k] = menu.menuLine;
  }
  CloseOpenedStream(stream);
  for (int i = 0; i < kMenuEntries; ++i) {
    menu.infoImages[i] = LoadImageFile(scenarioFolder(kEntries[i].moduleCode) + "\\info.png", -1);
  }
  menu.nfoImage = LoadImageFile(".\\gfx\\nfo.png", -1);
}

// What the menu shows of a label: only the characters the font has (32 to
// 127), closed up.
std::u16string ShownLabel(const std::u16string& label) {
  std::u16string shown;
  for (const char16_t c : label) {
    if (c >= 32 && c <= 127) shown.push_back(c);
  }
  return shown;
}

void DrawHelpLines(const Battle& battle) {
  DrawScreenString("Press ESCAPE to get back to this Menu.", 10, 460);
  DrawScreenString("Press 'E' to get into the editor", 10, 480);
  DrawScreenString("Press LEFT/RIGHT to Cycle through player units. UP/DOWN for computer units", 10, 500);
  DrawScreenString("Press 'U' To Toggle on/off fire/move Dots:Green Ready,White Moved,Blue Fired,Red Fired&Moved", 10,
                   520);
  DrawScreenString("Press 'R' To Toggle on/off CombatHQ Command Range indicators", 10, 540);
  DrawScreenString("Press 'T' To Toggle on/off Enemy LOS & Range Target indicator when a unit is selected", 10, 560);
  if (battle.screens.animatedMovement == 0) {
    DrawScreenString("Press 'Y' To enable your chits Animated Movement, 'N' to disable", 10, 580);
  } else {
    DrawScreenString("Press 'N' To Disable your chits from Animated Movement", 10, 580);
  }
}

// What went wrong goes where nothing else is ever drawn: the dark bands at
// the top of the menu picture, above its title (4..19), between the title and
// its rule (42..55) and between the rule and the column headers (57..78).
// Lower down the hovered entry's preview (20..779, 260..451) would cover it,
// and right after a failed click the pointer still rests on that entry.
constexpr int kMenuFileProblemY = 4;
constexpr int kLoadFailedLineY = 40;
constexpr int kLoadFailedReasonY = 59;
constexpr int kProblemX = 10;
// Cells between x 10 and the picture's right border.
constexpr int kProblemCells = 98;

void DrawProblemLines(const Battle& battle, bool menuFileMissing) {
  if (menuFileMissing) {
    DrawScreenString("The menu file modules\\menu.txt could not be read.", kProblemX, kMenuFileProblemY);
  }
  if (!battle.menu.loadFailedLine.empty()) {
    // One line each; a reason too long for its band ends in "..." (the whole
    // text went to stderr when the load failed).
    std::string reason = battle.menu.loadFailedReason;
    if (reason.size() > static_cast<size_t>(kProblemCells)) reason = LeftPart(reason, kProblemCells - 3) + "...";
    DrawScreenString(LeftPart(battle.menu.loadFailedLine, kProblemCells), kProblemX, kLoadFailedLineY);
    DrawScreenString(reason, kProblemX, kLoadFailedReasonY);
  }
}

}  // namespace

void ModuleMenu(Battle& battle) {
  bool menuFileMissing = false;
  ReadMenuFile(battle, menuFileMissing);
  MenuState& menu = battle.menu;
  ScreenState& screens = battle.screens;

  for (;;) {
    ClearScreen();
    DrawHelpLines(battle);
    // A label is drawn whole: a long one runs on over the columns to its
    // right; characters without a glyph are left out and take no room.
    for (int k = 0; k < kLabelRows; ++k) DrawScreenString(ShownLabel(menu.menuLabels[k]), 40, 100 + 15 * k);
    DrawImageAt(menu.nfoImage, 0, 0, 0);
    for (int x = 40; x <= 640; x += 200) {
      for (int row = 1; row <= 9; ++row) DrawImageAt(battle.pictures.spImage, x, 85 + 15 * row, 0);
    }
    for (int i = 0; i < kMenuEntries; ++i) {
      const MenuEntry& entry = kEntries[i];
      if (PointerInside(entry)) DrawImageAt(menu.infoImages[i], 20, 260, 0);
      if (MouseButtonDown(1) == 1 && PointerInside(entry)) {
        // One press chooses once: the choice is made on the release, wherever
        // the pointer is then.
        while (MouseButtonDown(1) == 1) {
        }
        screens.selectedModule = entry.moduleCode;
      }
    }
    DrawProblemLines(battle, menuFileMissing);

    if (CountKeyPresses('Y') > 0) screens.animatedMovement = 1;
    if (CountKeyPresses('N') > 0) screens.animatedMovement = 0;
    if (CountKeyPresses('0') > 0) screens.selectedModule = 100;
    for (int digit = 1; digit <= 9; ++digit) {
      if (CountKeyPresses('0' + digit) > 0) screens.selectedModule = digit;
    }
    if (CountKeyPresses(kKeyEscape) > 0) EndProgram(0);
    FlushKeyboard();

    // The frame that made the choice is not shown.
    if (screens.selectedModule > 0) return;
    FlipBuffers(-1);
  }
}
