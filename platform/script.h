// Input scripts: play a game headless from a text of steps (one a line, '#'
// starts a comment):
//   key K [K ...] | move X Y | press B | release B | click B | wheel N |
//   wait N | clock MS | shot FILE | expect-text X Y TEXT | print-text X Y N
// Used by `replay` and by the play tests.
#pragma once

#include <functional>
#include <string>
#include <string_view>

struct ScriptRun {
  int status = 0;          // the game's exit status, or 2 / 3 as below
  std::string message;     // why the run failed (with the script's line number)
  std::string printed;     // everything print-text printed, one line each
};

// Selects the headless backend, runs `game` (a game's main routine, which
// ends by returning or by EndProgram) with input from `scriptText`, and
// reports. Status 2: the script could not be parsed or an expect-text failed
// (message names the line). Status 3: the game had not ended 600 ticks after
// the last step. Otherwise the game's own status.
ScriptRun RunScriptedGame(const std::function<void()>& game, std::string_view scriptText);

// Reads the script file first; a file that cannot be read gives status 2.
ScriptRun RunScriptFile(const std::function<void()>& game, const std::string& scriptPath);
