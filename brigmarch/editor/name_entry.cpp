// The chit name entry: the dashboard name of the selected unit's chit type.
#include <string_view>

#include "editor/editor.h"
#include "editor/editor_input.h"
#include "platform.h"

namespace {

using editor_input::PlacedText;

constexpr PlacedText kEntryTexts[] = {
    {"Enter text that will show on the dashboard for this type of chit", 20, 150},
    {"Type of chit means all of the same type of chit! there are only 30 chit types in Total", 20, 165},
    {"15 are yours 15 are the computers, but there are multiple versions of chits.", 20, 180},
    {"So if your editing a HQ and there are 10 HQs this text entry would appear on all 10 HQs", 20, 195},
    {"You Must Fill the Box with Letters numbers or Spaces", 90, 260},
    {"Only letters A-B or 0-9 and Space are accepted", 90, 275},
    {"=============", 90, 290},
    {"=============", 90, 310},
    {">           <", 90, 300},
};

// The box holds 11 characters; the entry closes once more than 10 are typed.
constexpr int kClosingLength = 11;

}  // namespace

void EnterChitName(Battle& battle) {
  const int chit = battle.selection.selectedChit;
  if (chit == 0) return;
  EditorState& e = battle.editor;
  e.nameEntryText.clear();
  e.nameEntrySuffix = u"Strength =    ";
  FlushKeyboard();

  for (;;) {
    ClearScreen();
    editor_input::DrawPlacedTexts(kEntryTexts);
    const int n = static_cast<int>(e.nameEntryText.size());
    DrawScreenString("_", 100 + 8 * n, 303);
    DrawScreenString(e.nameEntryText, 100, 300);

    // Fixed test order, so keys of one frame append in this order.
    for (int key = 'A'; key <= 'Z'; ++key) {
      if (CountKeyPresses(key) != 0) e.nameEntryText.push_back(static_cast<char16_t>(key - 'A' + 'a'));
    }
    if (CountKeyPresses(kKeySpace) != 0) e.nameEntryText.push_back(u' ');
    for (int key = '0'; key <= '9'; ++key) {
      if (CountKeyPresses(key) != 0) e.nameEntryText.push_back(static_cast<char16_t>(key));
    }
    if (static_cast<int>(e.nameEntryText.size()) >= kClosingLength) break;
    FlipBuffers(-1);
  }

  const int slot = ChitSlot(chit);
  if (slot >= 0) battle.chitName[slot] = ConcatStrings(e.nameEntryText, e.nameEntrySuffix);
  // The battle-state file stores exactly 22 characters a name.
  for (std::u16string& name : battle.chitName) name = LeftPart(name, kChitNameLength);
  FlushKeyboard();
}
