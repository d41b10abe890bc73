/*
 * Moves into the program folder, then hands the wargame to RunProgram.
 */
#include "platform.h"
#include "program.h"

int main() {
  EnterProgramFolder();
  return RunProgram(RunBrigmarchProgram);
}
