#include <memory>

#include "program.h"
#include "starhaul.h"

void RunStarhaulProgram() {
  // The state holds 115 MB of maps: it lives on the heap, created once, and
  // is freed on the way out whether the game returns or EndProgram unwinds.
  auto game = std::make_unique<TradingGame>();
  RunTradingGame(*game);
}
