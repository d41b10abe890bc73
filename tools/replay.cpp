// replay GAME SCRIPT [--dir DIR]: plays a game headless from an input script
// and exits with the game's status (2: bad script or failed expect-text,
// 3: the game did not end). DIR (default: this program's folder) becomes the
// working directory, so the game finds its files and `shot` writes there.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "platform.h"
#include "script.h"
#ifdef HAVE_STARHAUL
#include "../starhaul/program.h"
#endif
#ifdef HAVE_BRIGMARCH
#include "../brigmarch/program.h"
#endif

namespace {

int Usage(const char* why) {
  if (why) std::fprintf(stderr, "replay: %s\n", why);
  std::fprintf(stderr,
               "usage: replay GAME SCRIPT [--dir DIR]\n"
               "  GAME: starhaul or brigmarch\n"
               "  DIR:  working directory of the game (default: the folder of replay)\n"
               "  Relative paths in `shot` steps are taken from DIR.\n");
  return 2;
}

std::function<void()> FindGame(const std::string& name) {
#ifdef HAVE_STARHAUL
  if (name == "starhaul") return RunStarhaulProgram;
#endif
#ifdef HAVE_BRIGMARCH
  if (name == "brigmarch") return RunBrigmarchProgram;
#endif
  (void)name;
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  std::string positional[2];
  int count = 0;
  std::string dir;
  bool haveDir = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--dir") {
      if (i + 1 >= argc) return Usage("--dir needs a folder");
      dir = argv[++i];
      haveDir = true;
    } else if (count < 2) {
      positional[count++] = arg;
    } else {
      return Usage("too many arguments");
    }
  }
  if (count < 2) return Usage(nullptr);
  std::function<void()> game = FindGame(positional[0]);
  if (!game) return Usage(("unknown game \"" + positional[0] + "\"").c_str());

  // The script is named from where replay was started, before the move.
  std::error_code error;
  std::filesystem::path script = std::filesystem::absolute(positional[1], error);
  if (error) script = positional[1];
  if (haveDir) {
    std::filesystem::current_path(dir, error);
    if (error) {
      std::fprintf(stderr, "replay: cannot enter %s: %s\n", dir.c_str(), error.message().c_str());
      return 2;
    }
  } else {
    EnterProgramFolder();
  }

  ScriptRun run = RunScriptFile(game, script.string());
  std::fwrite(run.printed.data(), 1, run.printed.size(), stdout);
  std::fflush(stdout);
  if (!run.message.empty()) std::fprintf(stderr, "replay: %s\n", run.message.c_str());
  return run.status;
}
