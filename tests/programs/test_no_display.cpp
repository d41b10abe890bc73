// The real game programs started where no display exists (over SSH, in a
// terminal with no desktop): they must end at once with status 1 and say in
// one line what is missing, never run on in a window nobody can see. SDL's
// off-screen and dummy drivers still run when asked for by name.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "temp_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kBin = GAME_BIN_DIR;

struct ProgramRun {
  bool ended = false;  // false: still running when given up on (and killed)
  int status = -1;
  std::string out;
  std::string err;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Starts `program` with the environment minus every way of reaching a
// display, plus `extra` variables, output into files in the working folder.
// A program still running after `patience` is killed: a hang must fail the
// test, not stall it.
ProgramRun RunWithoutDisplay(const fs::path& program, std::chrono::seconds patience,
                             const std::vector<std::string>& extra = {}) {
  const char* hidden[] = {"DISPLAY=", "WAYLAND_DISPLAY=", "WAYLAND_SOCKET=", "XDG_RUNTIME_DIR=", "SDL_VIDEODRIVER="};
  std::vector<std::string> keep;
  for (char** entry = environ; *entry; ++entry) {
    const std::string variable = *entry;
    bool hide = false;
    for (const char* prefix : hidden) hide = hide || variable.rfind(prefix, 0) == 0;
    // What `extra` sets replaces the inherited value.
    for (const std::string& set : extra) hide = hide || variable.rfind(set.substr(0, set.find('=') + 1), 0) == 0;
    if (!hide) keep.push_back(variable);
  }
  keep.insert(keep.end(), extra.begin(), extra.end());
  std::vector<char*> env;
  for (std::string& variable : keep) env.push_back(variable.data());
  env.push_back(nullptr);

  ProgramRun run;
  const pid_t child = ::fork();
  if (child < 0) return run;
  if (child == 0) {
    const int out = ::open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0) ::_exit(126);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    ::execve(program.c_str(), argv, env.data());
    ::_exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + patience;
  int raw = 0;
  while (::waitpid(child, &raw, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &raw, 0);
      raw = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  run.ended = raw != -1;
  run.status = run.ended && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadFile("out.txt");
  run.err = ReadFile("err.txt");
  return run;
}

// A graphics device that SDL's console driver can open is a display: there
// the game rightly runs on the console.
bool ConsoleGraphicsAvailable() {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/dev/dri", error)) {
    if (entry.path().filename().string().rfind("card", 0) != 0) continue;
    const int fd = ::open(entry.path().c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0) {
      ::close(fd);
      return true;
    }
  }
  return false;
}

TEST(NoDisplayTest, EachGameEndsAtOnceAndSaysHowToRunIt) {
  if (ConsoleGraphicsAvailable()) GTEST_SKIP() << "this machine has a console graphics device SDL can show on";
  for (const char* game : {"starhaul", "brigmarch"}) {
    SCOPED_TRACE(game);
    const fs::path program = kBin / game;
    ASSERT_TRUE(fs::exists(program)) << program;
    TempWorkingFolder folder("no-display");
    const ProgramRun run = RunWithoutDisplay(program, std::chrono::seconds(30));
    ASSERT_TRUE(run.ended) << "still running without a display; stderr: " << run.err;
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // One line, naming the program, saying what is missing and the way out.
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_EQ(run.err.rfind(std::string(game) + ": no display could be opened", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("on a desktop"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("DISPLAY"), std::string::npos) << run.err;
  }
}

// sdl_smoke drives the same presenter the games use and ends by itself once
// its frames are shown and its own Escape arrived.
TEST(NoDisplayTest, DriversAskedForByNameStillRun) {
  for (const char* driver : {"dummy", "offscreen"}) {
    SCOPED_TRACE(driver);
    TempWorkingFolder folder("named-driver");
    // Leaks inside the graphics libraries these drivers load are not ours.
    const ProgramRun run = RunWithoutDisplay(SDL_SMOKE_PROGRAM, std::chrono::seconds(60),
                                             {std::string("SDL_VIDEODRIVER=") + driver, "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_TRUE(run.ended) << run.err;
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.err.find("no display"), std::string::npos) << run.err;
  }
}

}  // namespace
