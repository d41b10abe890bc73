// Placeholder bodies until the real routines land; the file goes then.
#include "editor/editor.h"

void RunScenarioEditor(Battle&) {}
void EditCommandValues(Battle&) {}
