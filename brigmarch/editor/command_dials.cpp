// The command dials: the CombatHQ's range bonus and command radius.
#include <string>
#include <string_view>

#include "editor/editor.h"
#include "editor/editor_input.h"
#include "platform.h"

namespace {

using editor_input::PlacedText;

constexpr PlacedText kFixedTexts[] = {
    {"Press Cancel to keep Current Values", 300, 85},
    {"These 2 Values will be saved with the", 300, 100},
    {"Module when you Save it.", 300, 115},
    {"WARNING PRESS 'CANCEL'!!!, OR 'OK' TO SET THE NEW VALUES", 230, 475},
    {"COMMAND BONUS RANGE DIAL", 40, 40},
    {"COMMAND RADIOUS DIAL....", 40, 210},
    {"This is a very Powerfull command ! Good Values for them are (35 RangeBONUS & 100 CommandRadious)", 20, 390},
    {"Each unit in Command Radious of a CombatHQ will Have this Added to their Movement & Attack Range", 20, 405},
    {"The Command Radious is the distance from CombatHQ a unit can be to recieve the Range Bonus......", 20, 420},
};

}  // namespace

void EditCommandValues(Battle& battle) {
  // Every showing starts from the defaults, whatever is in force.
  ThreeDigitDial bonus{50, 50};
  bonus.SetDigits(0, 3, 5);
  ThreeDigitDial radius{50, 220};
  radius.SetDigits(1, 0, 0);

  for (;;) {
    if (editor_input::TakeKey(kKeyEnter)) {
      FlushKeyboard();
      return;
    }
    ClearScreen();
    DrawAndHandleDial(battle, bonus);
    DrawAndHandleDial(battle, radius);
    DrawScreenString(ConcatStrings("Current Command Range Bonus   = ", IntToString(battle.command.commandRangeBonus)),
                     300, 40);
    DrawScreenString(ConcatStrings("Current Command Radious       = ", IntToString(battle.command.commandRadius)),
                     300, 55);
    editor_input::DrawPlacedTexts(kFixedTexts);

    const DialAnswer answer = DrawAndHandleOkCancel(battle);
    if (answer == DialAnswer::kOk) {
      battle.command.commandRangeBonus = bonus.Value();
      battle.command.commandRadius = radius.Value();
    }
    if (answer != DialAnswer::kNone) {
      // Keys pressed on the dials must not act after them: an Escape here
      // would otherwise end the battle, unsaved, once the editor returns.
      FlushKeyboard();
      return;
    }
    FlipBuffers(-1);
  }
}
