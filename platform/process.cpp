// The process around a game: its working folder, its end, and the report of
// a hardware fault.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform.h"

#if defined(__SANITIZE_ADDRESS__)
#define PLATFORM_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLATFORM_SANITIZED 1
#endif
#endif

namespace {

// Thrown by EndProgram; only RunProgram catches it.
struct ProgramEnd {
  int status;
};

#ifndef PLATFORM_SANITIZED
constexpr int kFaultSignals[] = {SIGSEGV, SIGFPE, SIGILL, SIGBUS};

void WriteAll(const char* text) {
  size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t n = ::write(STDERR_FILENO, text, left);
    if (n <= 0) return;
    text += n;
    left -= static_cast<size_t>(n);
  }
}

// Runs in the signal handler: only async-signal-safe calls.
void OnFault(int signal) {
  const char* line = "Windows exception: hardware fault\n";
  switch (signal) {
    case SIGSEGV: line = "Windows exception: access violation (SIGSEGV)\n"; break;
    case SIGFPE: line = "Windows exception: arithmetic fault (SIGFPE)\n"; break;
    case SIGILL: line = "Windows exception: illegal instruction (SIGILL)\n"; break;
    case SIGBUS: line = "Windows exception: bus error (SIGBUS)\n"; break;
  }
  WriteAll(line);
  ::_exit(1);
}

// Own stack for the handler, so a stack overflow is reported as well.
alignas(16) char faultStack[64 * 1024];

// Installs the fault report for as long as it lives, then puts back what was
// there before.
class FaultReport {
 public:
  FaultReport() {
    stack_t altStack{};
    altStack.ss_sp = faultStack;
    altStack.ss_size = sizeof faultStack;
    ::sigaltstack(&altStack, &oldStack_);
    struct sigaction action{};
    action.sa_handler = OnFault;
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kFaultSignals); ++i) ::sigaction(kFaultSignals[i], &action, &previous_[i]);
  }
  ~FaultReport() {
    for (size_t i = 0; i < std::size(kFaultSignals); ++i) ::sigaction(kFaultSignals[i], &previous_[i], nullptr);
    ::sigaltstack(&oldStack_, nullptr);
  }
  FaultReport(const FaultReport&) = delete;
  FaultReport& operator=(const FaultReport&) = delete;

 private:
  stack_t oldStack_{};
  struct sigaction previous_[std::size(kFaultSignals)];
};
#else
// A sanitizer build keeps the sanitizer's own, more telling, fault report.
struct FaultReport {};
#endif

}  // namespace

[[noreturn]] void EndProgram(int status) { throw ProgramEnd{status}; }

int RunProgram(const std::function<void()>& body) {
  [[maybe_unused]] FaultReport report;
  try {
    body();
  } catch (const ProgramEnd& end) {
    return end.status;
  }
  return 0;
}

void EnterProgramFolder() {
  char path[4096];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) {
    std::fprintf(stderr, "Cannot find the program's folder; staying in the current one\n");
    return;
  }
  path[n] = '\0';
  std::string folder(path);
  const size_t slash = folder.find_last_of('/');
  folder = slash == 0 ? "/" : folder.substr(0, slash);
  if (::chdir(folder.c_str()) != 0) {
    std::fprintf(stderr, "Cannot enter the program's folder %s\n", folder.c_str());
  }
}
