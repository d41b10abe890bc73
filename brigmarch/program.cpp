// The wargame as a whole: one battle state for the run, then the main program.
#include "program.h"

#include <memory>

#include "battle.h"
#include "start/wargame.h"

void RunBrigmarchProgram() {
  // About 35 MB of grids once created: on the heap, made once per run.
  auto battle = std::make_unique<Battle>();
  RunWargame(*battle);
}
