// The title screen and the help screen that open every pass of the game.
#include <string_view>

#include "battle.h"
#include "platform.h"
#include "wargame.h"

namespace {

// One line of a screen: its text is drawn with its left end at pixel x on row y. A string_view
// over a literal keeps the tables constexpr, so FitsOnScreen can check them while compiling.
struct ScreenText {
  int x;
  int y;
  std::string_view text;
};

// Every line must end inside the 800-pixel screen in the 8-pixel font, and
// stay within the length its screen allows.
template <size_t N>
constexpr bool FitsOnScreen(const ScreenText (&texts)[N], size_t maxLength) {
  // Every line is checked against both limits, and the first one that breaks either fails the
  // check. An empty line passes as long as its x is no more than 800.
  for (const ScreenText& t : texts) {
    if (t.text.size() > maxLength || t.x + static_cast<int>(t.text.size()) * 8 > 800) return false;
  }
  return true;
}

// The title screen's lines in drawing order. This order is not the order down the screen, because
// each line carries its own y.
constexpr ScreenText kTitleTexts[] = {
    {30, 40, "Press ESCAPE at any time to Exit"},
    {30, 130, "Press RETURN / ENTER To play The Game"},
    {30, 160, "Press 'H' NOW! for The HELP SCREEN"},
    {310, 530, "Brigmarch - chits on a battlefield,"},
    {310, 545, "pixels instead of hexagons."},
    {310, 560, "Pictures and scenarios drawn by our own code."},
    {30, 190, "Program Name 'Brigmarch' version 49.1"},
    {30, 220, "You attack and the computer defends. The computer does not easily give up the posts"},
    {30, 235, "of its units, but it will when it is attacked at close range, so a scenario can have"},
    {30, 250, "it defend bridges or guard victory points."},
    {30, 280, "Units move by screen pixels instead of hexagons: far more directions, distances and"},
    {30, 295, "places fit on one screen than on any hexagon map. Point at where a unit should go and"},
    {30, 310, "the line from the chit shows how far it can move."},
    {30, 325, "The maps carry invisible TEMs (terrain effect modifiers): look out for them."},
    {30, 340, "The computer does not crowd your chits, and you should not crowd yours either. When"},
    {30, 355, "targets stand close together, choose with Left/Right while the tick/cross box shows."},
    {30, 370, "The built-in scenario editor opens with 'E' while the map is visible. It is a"},
    {30, 385, "bare-bones tool, not meant for general use."},
    {30, 410, "A right click on Load at any time sets up a simple three-squad game to try the"},
    {30, 425, "interface: three short-range enemy artillery units against three commanders with"},
    {30, 440, "their squads, and TEMs scattered over the map."},
    {30, 455, "Load a map first, then right-click: the game uses the map and the chits of the"},
    {30, 470, "userstuff folder."},
    {30, 485, "Keep the squads with their commanders, and move fast."},
};
// The build fails if a title line is longer than 85 characters or runs past the right edge. A line
// of 85 characters at x = 30 ends at 30 + 85 * 8 = 710.
static_assert(FitsOnScreen(kTitleTexts, 85));

constexpr ScreenText kHelpTexts[] = {
    {10, 10, "Press ESCAPE at any time to Exit"},
    {562, 10, "Brigmarch version 49.1"},
    {562, 30, "A wargame of chits"},
    {10, 50, "Press RETURN / ENTER for The Game"},
    {562, 50, "on a battlefield picture"},
    {10, 100, "  A wargame is a simulation of a battle, played with hexes and chits or on a tabletop. It"},
    {10, 115, "is built on what is known of each unit: its strength, its armour, whether it is shaken and"},
    {10, 130, "so fights below its full efficiency, and whether it is connected to its HQ, which gives it"},
    {10, 145, "a longer reach. The TEM (terrain effects modifier) rewards a unit that takes cover: woods,"},
    {10, 160, "walls and villages make a unit harder to hit. Each of these values adds to or takes from"},
    {10, 175, "the battle odds of an attack, so a strong unit in the open can lose to a weak one in cover."},
    {10, 190, "Know your units and the ground they stand on before you attack."},
    {10, 205, ""},
    {10, 220, "All the modifiers are added first, and then the dice are thrown. The dice are only part of"},
    {10, 235, "the battle odds: they stand for the small events nobody can foresee, a jammed gun, a lucky"},
    {10, 250, "shot, a runner who loses his way."},
    {10, 280, "The dashboard at the bottom shows the selected unit and its TEM, whether it is a commander"},
    {10, 295, "or a soldier, and whether it has moved or fired in this turn. It shows the battle odds of"},
    {10, 310, "an attack, whether the unit is pinned and what that costs, a TEM indicator and its armour,"},
    {10, 325, "and the hits scored. A unit out of command (too far from its CombatHQ) moves and attacks"},
    {10, 340, "over a shorter distance than one inside the commander's radius."},
    {10, 355, "After End Turn the computer moves and attacks with its units, or heads for cover when the"},
    {10, 370, "odds are against it. Watch its moves: they show where it will defend."},
    {10, 400, "Left/Right or the mouse wheel cycle through the units, and a left click selects one."},
    {10, 415, "With the pointer near a selected chit, a line runs from the chit to the pointer and shows"},
    {10, 430, "how far the unit can move and attack; no line means the pointer is out of range."},
    {10, 445, "A left click moves the unit there. A right click on an enemy unit attacks it, once the"},
    {10, 460, "tick in the pop-up confirms the attack (the cross cancels it)."},
    {10, 475, "Inside a commander's radius the line is longer: keep your squads near their CombatHQ."},
    {10, 490, "Each unit moves once and attacks once per turn; then click End Turn."},
    {10, 505, "A left click on an empty place outside the unit's range deselects it."},
    {10, 520, "The Back button undoes the last action: a move, an attack, an end of turn or a load."},
    {10, 535, "Up/Down cycle through the computer's units, to see their values on the dashboard."},
    {10, 550, "Save keeps the battle in the module's folder, and Load brings it back."},
    {10, 565, "Press ESCAPE in a battle to get back to the menu."},
};
// The help screen allows 97 characters: at x = 10 such a line ends at 10 + 97 * 8 = 786, inside
// 800. In the right-hand column at x = 562, the width limits a line to 29 characters, since 562 +
// 30 * 8 = 802.
static_assert(FitsOnScreen(kHelpTexts, 97));

template <size_t N>
void DrawTexts(const ScreenText (&texts)[N]) {
  // Draws in array order through DrawScreenString. Nothing here clears or flips, so the caller
  // clears before and flips after.
  for (const ScreenText& t : texts) DrawScreenString(t.text, t.x, t.y);
}

}  // namespace

// Each pass of the loop is one frame: clear, reset the menu choice, draw, then poll input. The
// title is left on Enter, after the help screen behind 'H', or once titleDoneFlag is 1; a frame
// that leaves is never flipped. The flag is not cleared here, so a 1 left by a click on the help
// screen ends the title on its first frame, unless a key decides first.
void TitleScreen(Battle& battle) {
  for (;;) {
    ClearScreen();
    // Cleared on every frame. The module menu runs until selectedModule holds a moduleCode, so
    // this keeps it from starting with an earlier pass's choice.
    battle.screens.selectedModule = 0;
    DrawTexts(kTitleTexts);
    // Tested in this order; a later key is not tested when an earlier one
    // decided, so its presses stay counted.
    if (CountKeyPresses(kKeyEnter) > 0) return;
    if (CountKeyPresses('H') > 0) {
      // The title returns as soon as the help screen does, whichever way help was left, so 'H'
      // reaches the menu by way of help.
      HelpScreen(battle);
      return;
    }
    // Escape is read only in a frame where neither Enter nor 'H' was pressed.
    if (CountKeyPresses(kKeyEscape) > 0) EndProgram(0);
    DrawImageAt(battle.pictures.title1Image, 0, 0, 0);
    if (MouseButtonDown(1) == 1) {
      // Go on only once the button is up, so the click does not also act on
      // the menu's first frame.
      while (MouseButtonDown(1) == 1) {
      }
      // Set only after the release, so the return below happens with the button already up.
      battle.screens.titleDoneFlag = 1;
    }
    if (battle.screens.titleDoneFlag == 1) return;
    // Shows the frame just drawn; only frames that stay on the title get here.
    FlipBuffers(-1);
  }
}

// One frame per loop, like the title, but Enter is tested before anything is drawn, so leaving by
// Enter shows no new frame. Leaving by a click sets titleDoneFlag and returns without waiting for
// the release.
void HelpScreen(Battle& battle) {
  for (;;) {
    // Cleared every frame, so only a click made on this screen ends it. After a click the flag
    // stays 1 for the caller.
    battle.screens.titleDoneFlag = 0;
    ClearScreen();
    if (CountKeyPresses(kKeyEnter) > 0) return;
    if (CountKeyPresses(kKeyEscape) > 0) EndProgram(0);
    DrawTexts(kHelpTexts);
    DrawImageAt(battle.pictures.title2Image, 0, 0, 0);
    // Acts while the button is still down: the menu's first frame sees it.
    if (MouseButtonDown(1) == 1) battle.screens.titleDoneFlag = 1;
    if (battle.screens.titleDoneFlag == 1) return;
    FlipBuffers(-1);
  }
}
