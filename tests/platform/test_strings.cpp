/*
 * Checks the string helpers, then how RunProgram turns a program's end into a status: EndProgram
 * unwinds through destructors back to RunProgram and becomes its return value, other exceptions
 * pass through, and hardware faults end the process with status 1 and a one-line report.
 * EnterProgramFolder is checked last by starting from the root folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <stdexcept>

#include "platform.h"

namespace {

TEST(Strings, Helpers) {
  EXPECT_EQ(IntToString(0), "0");
  EXPECT_EQ(IntToString(-45), "-45");
  EXPECT_EQ(IntToString(INT_MIN), "-2147483648");
  EXPECT_EQ(IntToString(INT_MAX), "2147483647");
  EXPECT_EQ(ConcatStrings("Str=", IntToString(7)), "Str=7");
  EXPECT_EQ(ConcatStrings(u"a\u0141", u""), u"a\u0141");

  const struct {
    int count;
    const char* left;
  } cases[] = {{-3, ""}, {0, ""}, {2, "Br"}, {9, "Brigmarch"}, {50, "Brigmarch"}, {INT_MAX, "Brigmarch"}};
  for (const auto& c : cases) {
    EXPECT_EQ(LeftPart("Brigmarch", c.count), c.left) << c.count;
    EXPECT_EQ(LeftPart(std::u16string_view(u"Brigmarch"), c.count), Widen(c.left)) << c.count;
  }

  EXPECT_EQ(AbsInt(0), 0);
  EXPECT_EQ(AbsInt(-7), 7);
  EXPECT_EQ(AbsInt(7), 7);
  EXPECT_EQ(AbsInt(INT_MAX), INT_MAX);
  EXPECT_EQ(AbsInt(-INT_MAX), INT_MAX);
  // INT_MIN has no positive counterpart in an int, so it comes back unchanged.
  EXPECT_EQ(AbsInt(INT_MIN), INT_MIN);

  EXPECT_EQ(Widen("\xE9z"), u"\u00E9z");
  // Narrow keeps each code unit's low byte: U+0141 becomes 0x41, U+00E9 becomes 0xE9.
  EXPECT_EQ(Narrow(u"\u0141\u00E9z"), "\x41\xE9z");
  // An embedded NUL survives the round trip, so the conversions go by length, not by terminator.
  EXPECT_EQ(Narrow(Widen(std::string("a\0b", 3))), std::string("a\0b", 3));
}

TEST(Process, EndProgramUnwindsToRunProgramWithItsStatus) {
  bool unwound = false;
  struct Marker {
    bool& flag;
    ~Marker() { flag = true; }
  };
  EXPECT_EQ(RunProgram([&] {
              // The marker's destructor only runs if EndProgram unwinds the stack rather than
              // leaving at once.
              Marker marker{unwound};
              EndProgram(3);
            }),
            3);
  EXPECT_TRUE(unwound);
  EXPECT_EQ(RunProgram([] {}), 0);
  EXPECT_EQ(RunProgram([] { EndProgram(0); }), 0);
  // Other exceptions are not swallowed.
  EXPECT_THROW(RunProgram([] { throw std::runtime_error("x"); }), std::runtime_error);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Runs the stack out, one page a call.
volatile bool stopRecursing = false;
// Nothing sets stopRecursing, so the recursion runs until the stack is exhausted; adding page[1]
// after the call keeps it from being a tail call.
int Recurse(int depth) {
  volatile char page[4096];
  page[depth % 4096] = static_cast<char>(depth);
  if (stopRecursing) return page[0];
  return Recurse(depth + 1) + page[1];
}

TEST(Process, HardwareFaultIsReportedAsWindowsException) {
  if (kSanitized) GTEST_SKIP() << "the sanitizer reports faults itself";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RunProgram([] {
                volatile int* nowhere = nullptr;
                *nowhere = 1;
              }),
              testing::ExitedWithCode(1), "^Windows exception: access violation");
  EXPECT_EXIT(RunProgram([] { std::raise(SIGFPE); }), testing::ExitedWithCode(1), "^Windows exception: arithmetic");
  EXPECT_EXIT(RunProgram([] { std::raise(SIGILL); }), testing::ExitedWithCode(1), "^Windows exception: illegal");
  EXPECT_EXIT(RunProgram([] { std::raise(SIGBUS); }), testing::ExitedWithCode(1), "^Windows exception: bus");
  // A stack overflow leaves no stack for the report but its own.
  EXPECT_EXIT(RunProgram([] { Recurse(0); }), testing::ExitedWithCode(1), "^Windows exception: access violation");
}

TEST(Process, EnterProgramFolderMovesToTheProgramsFolder) {
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path("/");
  EnterProgramFolder();
  // The running binary's own file name must turn up in the folder it moved to.
  const auto program = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::current_path() / program.filename()));
  EXPECT_NE(std::filesystem::current_path(), std::filesystem::path("/"));
  // Restores the working folder so later tests see the one they started with.
  std::filesystem::current_path(before);
}

}  // namespace
