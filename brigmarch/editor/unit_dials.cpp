// The three-digit dial, and the unit dials that set a placed unit's four
// combat values.
#include <string_view>

#include "editor/editor.h"
#include "editor/editor_input.h"
#include "platform.h"

using editor_input::LeftDownInside;
using editor_input::WaitForRelease;

// Each of the three columns lies 49 pixels right of the last, and its click area runs from x0+7 to
// x0+55 shifted by that step, so column 2 answers between x0+105 and x0+153. A press in the band
// y0+104..y0+134 raises the digit and one in y0+7..y0+41 lowers it, both wrapping: 9 up gives 0, 0
// down gives 9. A digit outside 0..9 is not drawn, and the wrap tests still catch it: 12 up gives
// 0, -3 down gives 9.
void DrawAndHandleDial(const Battle& battle, ThreeDigitDial& dial) {
  const auto& images = battle.pictures.editorImages;
  const int x0 = dial.originX;
  const int y0 = dial.originY;
  DrawImageAt(images.numbox, x0, y0, 0);
  for (int column = 0; column < 3; ++column) {
    int& digit = dial.digits[column];
    const int left = x0 + 7 + 49 * column;
    const int right = x0 + 55 + 49 * column;
    // Drawn before the clicks, so a change shows from the next frame on.
    if (digit >= 0 && digit <= 9) DrawImageAt(images.numb[digit], x0 + 10 + 49 * column, y0 + 44, 0);
    if (LeftDownInside(left, right, y0 + 104, y0 + 134)) {
      WaitForRelease(1);
      digit = digit >= 9 ? 0 : digit + 1;
    }
    if (LeftDownInside(left, right, y0 + 7, y0 + 41)) {
      WaitForRelease(1);
      digit = digit <= 0 ? 9 : digit - 1;
    }
  }
}

// Cancel (x 370..467) is tested before OK (x 500..597), both on rows 500..550. With no press in
// either, kNone lets the caller keep looping.
DialAnswer DrawAndHandleOkCancel(const Battle& battle) {
  DrawImageAt(battle.pictures.editorImages.okgo, 500, 500, 0);
  DrawImageAt(battle.pictures.editorImages.okno, 370, 500, 0);
  if (LeftDownInside(370, 467, 500, 550)) {
    WaitForRelease(1);
    return DialAnswer::kCancel;
  }
  if (LeftDownInside(500, 597, 500, 550)) {
    WaitForRelease(1);
    return DialAnswer::kOk;
  }
  return DialAnswer::kNone;
}

namespace {

using editor_input::PlacedText;

constexpr PlacedText kUnitDialTexts[] = {
    {"Enter Values By Pressing the UP/Down pointers on the Dials 100:10:1", 60, 10},
    {"___________________________________________________________________", 60, 16},
    {"What values should you put? a good setup is:", 280, 220},
    {"Your HQs STRENGTH=4 ARMOR=2 RANGE=105 ANTI-ARMOR=2", 280, 235},
    {"Your OTHER INF TROOPS get a Range Bonus from HQs", 280, 250},
    {"They are near, so STR=5 ARMOR=1 RANGE=50 ANTI=2", 280, 265},
    {"The Computer controled units,need more range,", 280, 280},
    {"than yours, they move slower but fire at targets", 280, 295},
    {"Whithin their range.Computers minimum Range is 100.", 280, 310},
    {"chit112-chit114 do Not move but Fire upto Range", 280, 340},
    {"these chits are for the computers Artilary etc...", 280, 355},
    {"STRENGTH DIAL", 80, 40},
    {"ANTI-ARMOR DIAL", 374, 40},
    {" ARMOR DIAL", 80, 210},
    {" RANGE DIAL", 80, 380},
};

}  // namespace

void EditUnitValues(Battle& battle) {
  EditorState& e = battle.editor;
  ThreeDigitDial strength{50, 50};
  ThreeDigitDial armor{50, 220};
  ThreeDigitDial range{50, 390};
  // The anti-armor digits live in the battle state as well.
  e.antiArmorDial = {0, 0, 0};
  ThreeDigitDial antiArmor{350, 50};

  // One pass per frame. Enter leaves without storing anything, while OK or Cancel end the loop
  // only after this frame's dials have been drawn and handled.
  for (;;) {
    if (editor_input::TakeKey(kKeyEnter)) {
      FlushKeyboard();
      return;
    }
    ClearScreen();
    DrawAndHandleDial(battle, strength);
    DrawAndHandleDial(battle, armor);
    DrawAndHandleDial(battle, range);
    DrawAndHandleDial(battle, antiArmor);
    // Copied every frame, so the battle state always holds the anti-armor digits shown on screen.
    e.antiArmorDial = antiArmor.digits;
    editor_input::DrawPlacedTexts(kUnitDialTexts);

    const DialAnswer answer = DrawAndHandleOkCancel(battle);
    if (answer == DialAnswer::kOk) {
      const int strengthValue = strength.Value();
      // A strength of 0 stores nothing at all, so OK then leaves the cell as it was.
      if (strengthValue != 0) {
        // On page 3 the stored chit number is the selection plus 100, so 14 becomes 114, and the
        // selection itself keeps the raised value.
        if (e.editorPage == 3) e.editorSelection += 100;
        BoardGrids& g = battle.grids;
        const int x = e.editorPlaceX;
        const int y = e.editorPlaceY;
        g.chitGrid.SetValue(x, y, e.editorSelection);
        g.strengthGrid.SetValue(x, y, strengthValue);
        g.armorGrid.SetValue(x, y, armor.Value());
        g.rangeGrid.SetValue(x, y, range.Value());
        g.antiArmorGrid.SetValue(x, y, antiArmor.Value());
      }
    }
    if (answer != DialAnswer::kNone) {
      FlushKeyboard();
      return;
    }
    FlipBuffers(-1);
  }
}
