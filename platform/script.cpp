// Headless play from an input script. The game runs as it would in its
// window; the script feeds it one input step per input query and watches
// time pass in ticks (design: one at every flip, one after every 1000 input
// queries without a flip).
#include "script.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "backend.h"
#include "platform.h"

namespace {

using namespace platform_detail;

constexpr uint64_t kTicksAfterLastStep = 600;
// An input step the game never takes (it stopped reading input for ten
// minutes of frames: hung in a loop that only flips) ends the run the same
// way, instead of hanging replay forever. Long enough for any animation.
constexpr uint64_t kTicksForAnInputStep = 60 * 60 * 10;
constexpr uint64_t kNotSeen = UINT64_MAX;

enum class StepKind { Key, Move, Press, Release, Wheel, Wait, Clock, Shot, ExpectText, PrintText };

struct Step {
  StepKind kind;
  int line = 0;
  std::vector<int> keys;
  long long a = 0, b = 0, c = 0;
  std::string text;
  // The release of a click: the button stays down until a tick has passed
  // after the game first saw it down, so a game that tests the button at
  // several places in one frame sees the click at each of them.
  bool clickRelease = false;
};

bool IsInputStep(StepKind kind) {
  return kind == StepKind::Key || kind == StepKind::Move || kind == StepKind::Press ||
         kind == StepKind::Release || kind == StepKind::Wheel;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Takes the next whitespace-separated word off the front of `rest`.
std::string_view NextWord(std::string_view& rest) {
  rest = Trim(rest);
  size_t end = 0;
  while (end < rest.size() && !IsSpace(rest[end])) ++end;
  std::string_view word = rest.substr(0, end);
  rest.remove_prefix(end);
  return word;
}

bool ParseInt(std::string_view word, long long low, long long high, long long& value) {
  if (word.empty()) return false;
  if (word.front() == '+') word.remove_prefix(1);
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc() && end == word.data() + word.size() && value >= low && value <= high;
}

struct ParseResult {
  std::vector<Step> steps;
  std::string error;  // empty when the whole script parsed
};

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

// Parses one step (a line that is neither blank nor a comment); returns an
// error text, empty when the step is good.
std::string ParseStep(std::string_view command, std::string_view rest, Step& step, bool& isClick) {
  constexpr long long kFar = 1LL << 31;
  const std::string name(command);
  auto number = [&rest](long long low, long long high, long long& value) {
    return ParseInt(NextWord(rest), low, high, value);
  };
  isClick = false;
  // expect-text keeps the rest of its line whole ('#' and spaces included:
  // game texts have both); every other step ends at a '#'.
  if (command != "expect-text") rest = rest.substr(0, rest.find('#'));
  if (command == "key") {
    step.kind = StepKind::Key;
    for (std::string_view word = NextWord(rest); !word.empty(); word = NextWord(rest)) {
      long long key = 0;
      if (!ParseInt(word, 0, 255, key)) return "key codes are numbers 0 to 255, not \"" + std::string(word) + "\"";
      step.keys.push_back(static_cast<int>(key));
    }
    if (step.keys.empty()) return "key needs at least one key code";
  } else if (command == "move") {
    step.kind = StepKind::Move;
    if (!number(-kFar, kFar, step.a) || !number(-kFar, kFar, step.b)) return "move needs X Y";
  } else if (command == "press" || command == "release" || command == "click") {
    step.kind = command == "release" ? StepKind::Release : StepKind::Press;
    isClick = command == "click";
    if (!number(1, 3, step.a)) return name + " needs a button 1, 2 or 3";
  } else if (command == "wheel") {
    step.kind = StepKind::Wheel;
    if (!number(-1000000, 1000000, step.a)) return "wheel needs a number of notches";
  } else if (command == "wait") {
    step.kind = StepKind::Wait;
    if (!number(0, 1LL << 40, step.a)) return "wait needs a number of ticks, 0 or more";
  } else if (command == "clock") {
    step.kind = StepKind::Clock;
    if (!number(0, 4294967295LL, step.a)) return "clock needs milliseconds 0 to 4294967295";
  } else if (command == "shot") {
    step.kind = StepKind::Shot;
    step.text = std::string(Trim(rest));
    rest = {};
    if (step.text.empty()) return "shot needs a file name";
  } else if (command == "expect-text") {
    step.kind = StepKind::ExpectText;
    if (!number(-kFar, kFar, step.a) || !number(-kFar, kFar, step.b)) return "expect-text needs X Y TEXT";
    // One separator, then the text to the end of the line.
    if (!rest.empty() && IsSpace(rest.front())) rest.remove_prefix(1);
    step.text = std::string(rest);
    rest = {};
    if (step.text.empty()) return "expect-text needs a text";
  } else if (command == "print-text") {
    step.kind = StepKind::PrintText;
    if (!number(-kFar, kFar, step.a) || !number(-kFar, kFar, step.b) || !number(1, kScreenWidth / 8, step.c))
      return "print-text needs X Y N (N from 1 to 100)";
  } else {
    return "unknown step \"" + name + "\"";
  }
  if (!Trim(rest).empty()) return name + " has more than it needs: \"" + std::string(Trim(rest)) + "\"";
  return {};
}

ParseResult ParseScript(std::string_view text) {
  ParseResult result;
  std::vector<std::string_view> lines = SplitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view rest = lines[i];
    std::string_view command = NextWord(rest);
    if (command.empty() || command.front() == '#') continue;
    Step step;
    step.line = static_cast<int>(i + 1);
    bool isClick = false;
    std::string error = ParseStep(command, rest, step, isClick);
    if (!error.empty()) {
      result.error = "script line " + std::to_string(step.line) + ": " + error;
      return result;
    }
    result.steps.push_back(step);
    if (isClick) {
      step.kind = StepKind::Release;
      step.clickRelease = true;
      result.steps.push_back(step);
    }
  }
  return result;
}

// The one script being played; the headless hooks reach it.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<Step> steps) : steps_(std::move(steps)) {}

  // Clock steps at the top apply before the game starts (so a game that
  // seeds its generator from the clock sees them).
  void ApplyLeadingClocks() {
    while (next_ < steps_.size() && steps_[next_].kind == StepKind::Clock) {
      SetHeadlessClock(static_cast<uint32_t>(steps_[next_].a));
      ++next_;
    }
    if (next_ == steps_.size()) finished_ = true;
  }

  void OnTick() {
    RepeatEnd();
    const uint64_t now = HeadlessTicks();
    if (finished_) {
      if (now - finishedAt_ >= kTicksAfterLastStep) {
        Fail(3, "the game had not ended " + std::to_string(kTicksAfterLastStep) + " ticks after the last step (line " +
                    std::to_string(steps_.empty() ? 0 : steps_.back().line) + ")");
      }
    } else if (IsInputStep(steps_[next_].kind) && now - stepReadyAt_ >= kTicksForAnInputStep) {
      const Step& step = steps_[next_];
      Fail(3, "script line " + std::to_string(step.line) +
                  (step.clickRelease ? ": the game did not look at button " + std::to_string(step.a) + " for "
                                     : std::string(": the game read no input for ")) +
                  std::to_string(kTicksForAnInputStep) + " ticks");
    }
  }

  void OnQuery() {
    NoteButtonsSeen();
    lastQueryTick_ = HeadlessTicks();
    Advance(true);
  }
  void OnFlip() {
    NoteButtonsSeen();
    Advance(false);
  }

  // Called once the game has returned or ended.
  ScriptRun Finish(int gameStatus) {
    ScriptRun run;
    run.printed = printed_;
    if (forcedStatus_ >= 0) {
      run.status = forcedStatus_;
      run.message = message_;
      return run;
    }
    run.status = gameStatus;
    for (size_t i = next_; i < steps_.size(); ++i) {
      StepKind kind = steps_[i].kind;
      if (kind == StepKind::Shot || kind == StepKind::ExpectText || kind == StepKind::PrintText) {
        // A check that never ran must not read as a pass.
        run.status = 2;
        run.message = "script line " + std::to_string(steps_[i].line) + ": the game ended before this step";
        return run;
      }
    }
    if (next_ < steps_.size()) {
      run.message = "the game ended before script line " + std::to_string(steps_[next_].line);
    }
    return run;
  }

 private:
  // A game that caught the unwinding and went on is ended again.
  void RepeatEnd() {
    if (forcedStatus_ >= 0) EndProgram(forcedStatus_);
  }

  [[noreturn]] void Fail(int status, std::string message) {
    forcedStatus_ = status;
    message_ = std::move(message);
    EndProgram(status);
  }

  // The hooks run before every query and after every flip, so a button
  // first found seen was seen by the query just before: note its tick.
  void NoteButtonsSeen() {
    for (int button = 1; button <= 3; ++button) {
      if (seenAt_[button] == kNotSeen && ButtonIsDown(button) && ButtonSeenDown(button)) {
        seenAt_[button] = lastQueryTick_;
      }
    }
  }

  void Finished(uint64_t now) {
    if (!finished_) {
      finished_ = true;
      finishedAt_ = now;
    }
  }

  void Advance(bool atQuery) {
    RepeatEnd();
    const uint64_t now = HeadlessTicks();
    while (next_ < steps_.size()) {
      const Step& step = steps_[next_];
      switch (step.kind) {
        case StepKind::Wait:
          // N ticks from when the step before it took effect.
          if (now < stepReadyAt_ + static_cast<uint64_t>(step.a)) return;
          break;
        case StepKind::Clock:
          SetHeadlessClock(static_cast<uint32_t>(step.a));
          break;
        case StepKind::Shot:
          if (!WritePngFile(step.text, ShownFrame(), kScreenWidth, kScreenHeight))
            Fail(2, "script line " + std::to_string(step.line) + ": could not write " + step.text);
          break;
        case StepKind::ExpectText: {
          std::string shown = ReadTextAt(ShownFrame(), static_cast<int>(step.a), static_cast<int>(step.b),
                                         static_cast<int>(step.text.size()));
          if (shown != step.text) {
            Fail(2, "script line " + std::to_string(step.line) + ": expected \"" + step.text + "\" at (" +
                        std::to_string(step.a) + ", " + std::to_string(step.b) + "), the frame shows \"" + shown +
                        "\"");
          }
          break;
        }
        case StepKind::PrintText:
          printed_ += ReadTextAt(ShownFrame(), static_cast<int>(step.a), static_cast<int>(step.b),
                                 static_cast<int>(step.c));
          printed_ += '\n';
          break;
        default:
          if (!atQuery || !ApplyInput(step, now)) return;
          // The game answers this query with the step; what follows waits
          // for the next query or flip.
          ++next_;
          stepReadyAt_ = now;
          if (next_ == steps_.size()) Finished(now);
          return;
      }
      ++next_;
      stepReadyAt_ = now;
    }
    if (next_ == steps_.size()) Finished(now);
  }

  // False when the step has to wait for a later query.
  bool ApplyInput(const Step& step, uint64_t now) {
    const int button = static_cast<int>(step.a);
    switch (step.kind) {
      case StepKind::Key:
        for (int key : step.keys) PressKey(key);
        break;
      case StepKind::Move:
        SetPointer(static_cast<int>(std::clamp<long long>(step.a, INT32_MIN, INT32_MAX)),
                   static_cast<int>(std::clamp<long long>(step.b, INT32_MIN, INT32_MAX)));
        break;
      case StepKind::Press:
        if (!ButtonIsDown(button)) seenAt_[button] = kNotSeen;
        SetButton(button, true);
        pressedAt_[button] = now;
        break;
      case StepKind::Release:
        if (step.clickRelease && ButtonIsDown(button)) {
          if (seenAt_[button] == kNotSeen || now <= seenAt_[button]) return false;
          SetButton(button, false);
          break;
        }
        // Let the game see the button down first, or at least let a tick
        // pass, so a click is never lost between two of its polls.
        if (ButtonIsDown(button) && !ButtonSeenDown(button) && now == pressedAt_[button]) return false;
        SetButton(button, false);
        break;
      case StepKind::Wheel:
        TurnWheel(static_cast<int>(step.a));
        break;
      default:
        break;
    }
    return true;
  }

  std::vector<Step> steps_;
  size_t next_ = 0;
  uint64_t stepReadyAt_ = 0;
  bool finished_ = false;
  uint64_t finishedAt_ = 0;
  uint64_t pressedAt_[4] = {};
  uint64_t seenAt_[4] = {kNotSeen, kNotSeen, kNotSeen, kNotSeen};
  uint64_t lastQueryTick_ = 0;
  int forcedStatus_ = -1;
  std::string message_;
  std::string printed_;
};

}  // namespace

ScriptRun RunScriptedGame(const std::function<void()>& game, std::string_view scriptText) {
  SelectHeadlessBackend();
  ParseResult parsed = ParseScript(scriptText);
  if (!parsed.error.empty()) {
    ScriptRun run;
    run.status = 2;
    run.message = parsed.error;
    return run;
  }
  ScriptPlayer player(std::move(parsed.steps));
  player.ApplyLeadingClocks();
  SetHeadlessHooks({[&player] { player.OnTick(); }, [&player] { player.OnQuery(); },
                    [&player] { player.OnFlip(); }});
  int status = 0;
  try {
    status = RunProgram(game);
  } catch (...) {
    ClearHeadlessHooks();
    throw;
  }
  ClearHeadlessHooks();
  return player.Finish(status);
}

ScriptRun RunScriptFile(const std::function<void()>& game, const std::string& scriptPath) {
  std::error_code error;
  std::ifstream file;
  if (std::filesystem::is_regular_file(scriptPath, error)) file.open(scriptPath, std::ios::binary);
  std::ostringstream text;
  if (file.is_open()) text << file.rdbuf();
  if (!file.is_open() || file.bad()) {
    ScriptRun run;
    run.status = 2;
    run.message = "cannot read the script " + scriptPath;
    return run;
  }
  return RunScriptedGame(game, text.str());
}
