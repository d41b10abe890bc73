// Starts a game on the X display in DISPLAY and checks what really reaches
// the screen: the 800 x 600 picture must show whole, scaled to fit the
// screen and centred, with the given texts where that scaling puts them.
// Optionally the game's window is then resized from outside (as a window
// manager would) and the picture must follow into the new size. Finally the
// game is sent Escape through the X server and must end with status 0.
// With --wm, a window manager is started first; the picture must then show
// whole in the game's window wherever that manager put it and whatever size
// it gave it, all of the window on the screen. Each --click after the texts
// clicks the picture point X,Y the way a touchpad tap or `xdotool click`
// does (pointer moved there, then press and release sent at once through the
// X server's test extension), and the texts after it must show next.
//
//   screen_check [--wm COMMAND] [--resize WxH] [--lit X,Y]... [--shot FILE] PROGRAM X Y TEXT [X Y TEXT ...]
//                [--click X,Y X Y TEXT [X Y TEXT ...]]...
//
// X, Y, TEXT: a text of the game's font at (X, Y) in the picture; --lit X,Y:
// a white picture pixel (where a line crosses text cells). Ends with 0
// when everything held, 1 when something did not (the last screen is written
// to FILE when given), 2 on bad arguments or no X display.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform.h"

namespace {

using Clock = std::chrono::steady_clock;

// A text at (x, y), or a white pixel there when the text is empty.
struct Expected {
  int x, y;
  std::string text;
};

struct Area {
  int x, y, w, h;
};

// The picture scaled as large as fits into `area` without changing shape,
// centred: worked out here on its own, not taken from the presenter.
Area FitPicture(const Area& area) {
  const double scale = std::min(area.w / 800.0, area.h / 600.0);
  const int w = static_cast<int>(800 * scale + 0.5);
  const int h = static_cast<int>(600 * scale + 0.5);
  return Area{area.x + (area.w - w) / 2, area.y + (area.h - h) / 2, w, h};
}

class Screen {
 public:
  explicit Screen(Display* display) : display_(display), root_(DefaultRootWindow(display)) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, root_, &attributes);
    width_ = attributes.width;
    height_ = attributes.height;
  }

  int width() const { return width_; }
  int height() const { return height_; }

  // The whole screen as 0x00RRGGBB pixels; false when it cannot be read.
  bool Capture() {
    XImage* image = XGetImage(display_, root_, 0, 0, width_, height_, AllPlanes, ZPixmap);
    if (!image) return false;
    pixels_.resize(static_cast<size_t>(width_) * height_);
    const int redShift = Shift(image->red_mask);
    const int greenShift = Shift(image->green_mask);
    const int blueShift = Shift(image->blue_mask);
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const unsigned long pixel = XGetPixel(image, x, y);
        const uint32_t r = (pixel & image->red_mask) >> redShift;
        const uint32_t g = (pixel & image->green_mask) >> greenShift;
        const uint32_t b = (pixel & image->blue_mask) >> blueShift;
        pixels_[static_cast<size_t>(y) * width_ + x] = (r << 16) | (g << 8) | b;
      }
    }
    XDestroyImage(image);
    return true;
  }

  // The 800 x 600 picture as shown in `placed`: each picture pixel read at
  // the screen pixel that covers its middle.
  std::vector<uint32_t> Picture(const Area& placed) const {
    std::vector<uint32_t> picture(800 * 600, 0);
    for (int y = 0; y < 600; ++y) {
      const int sy = placed.y + static_cast<int>((y + 0.5) * placed.h / 600);
      for (int x = 0; x < 800; ++x) {
        const int sx = placed.x + static_cast<int>((x + 0.5) * placed.w / 800);
        if (sx >= 0 && sx < width_ && sy >= 0 && sy < height_) {
          picture[y * 800 + x] = pixels_[static_cast<size_t>(sy) * width_ + sx];
        }
      }
    }
    return picture;
  }

  bool Save(const std::string& path) const {
    return !pixels_.empty() && WritePngFile(path, pixels_.data(), width_, height_);
  }

 private:
  static int Shift(unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
      mask >>= 1;
      ++shift;
    }
    return shift;
  }

  Display* display_;
  Window root_;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;
};

// Each text as read from `picture`, empty when all of them match.
std::string Mismatches(const std::vector<uint32_t>& picture, const std::vector<Expected>& texts) {
  std::string report;
  for (const Expected& expected : texts) {
    if (expected.text.empty()) {
      const uint32_t pixel = picture[expected.y * 800 + expected.x];
      if (pixel != 0xFFFFFFu) {
        char line[80];
        std::snprintf(line, sizeof line, "  at %d, %d: colour %06X instead of white\n", expected.x, expected.y, pixel);
        report += line;
      }
      continue;
    }
    const std::string shown =
        ReadTextAt(picture.data(), expected.x, expected.y, static_cast<int>(expected.text.size()));
    if (shown != expected.text) {
      report += "  at " + std::to_string(expected.x) + ", " + std::to_string(expected.y) + ": \"" + shown +
                "\" instead of \"" + expected.text + "\"\n";
    }
  }
  return report;
}

// The window of process `pid` (SDL names its owner in _NET_WM_PID), searched
// from `under` down: a window manager puts its frame in between.
Window FindWindowOf(Display* display, Window under, Atom pidAtom, pid_t pid) {
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, under, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) ==
          Success &&
      data) {
    const bool mine = format == 32 && items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
    XFree(data);
    if (mine) return under;
  }
  Window rootReturn = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  Window found = None;
  if (!XQueryTree(display, under, &rootReturn, &parent, &children, &count)) return None;
  for (unsigned int i = 0; i < count && found == None; ++i) found = FindWindowOf(display, children[i], pidAtom, pid);
  if (children) XFree(children);
  return found;
}

Window FindWindowOf(Display* display, pid_t pid) {
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
  if (pidAtom == None) return None;
  return FindWindowOf(display, DefaultRootWindow(display), pidAtom, pid);
}

Area WindowArea(Display* display, Window window) {
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, window, &attributes);
  int x = 0;
  int y = 0;
  Window child = None;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  return Area{x, y, attributes.width, attributes.height};
}

void SendKey(Display* display, Window window, KeySym sym) {
  XKeyEvent key{};
  key.display = display;
  key.window = window;
  key.root = DefaultRootWindow(display);
  key.subwindow = None;
  key.time = CurrentTime;
  key.same_screen = True;
  key.keycode = XKeysymToKeycode(display, sym);
  key.type = KeyPress;
  XSendEvent(display, window, True, KeyPressMask, reinterpret_cast<XEvent*>(&key));
  key.type = KeyRelease;
  XSendEvent(display, window, True, KeyReleaseMask, reinterpret_cast<XEvent*>(&key));
  XFlush(display);
}

// An instant click of the left button at screen point (x, y): the pointer
// goes there first and rests, so the game knows where it is; then press and
// release leave together, and the game gets both between two of its polls.
void InstantClick(Display* display, int x, int y) {
  XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
  XFlush(display);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XFlush(display);
}

// The screen point over the middle of picture pixel (x, y) as placed.
void PictureToScreen(const Area& placed, int x, int y, int& screenX, int& screenY) {
  screenX = placed.x + static_cast<int>((x + 0.5) * placed.w / 800);
  screenY = placed.y + static_cast<int>((y + 0.5) * placed.h / 600);
}

// The game's exit status once it has ended, -1 while it runs, -2 when it
// ended by a signal.
int ExitStatus(pid_t child) {
  int raw = 0;
  if (waitpid(child, &raw, WNOHANG) != child) return -1;
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -2;
}

class Check {
 public:
  Check(Display* display, pid_t child, std::string shot)
      : display_(display), screen_(display), child_(child), shot_(std::move(shot)) {}

  ~Check() {
    if (ExitStatus(child_) == -1) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
  }

  Screen& screen() { return screen_; }

  // Waits until every text shows in the picture as fitted into the area that
  // `area` gives at that moment.
  template <typename AreaNow>
  bool WaitForTexts(const char* what, const std::vector<Expected>& texts, AreaNow area) {
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    std::string report = "  nothing captured\n";
    Area placed{};
    while (Clock::now() < deadline) {
      const int status = ExitStatus(child_);
      if (status != -1) {
        std::fprintf(stderr, "screen_check: the game ended (status %d) before %s showed\n", status, what);
        return false;
      }
      if (screen_.Capture()) {
        placed = FitPicture(area());
        report = Mismatches(screen_.Picture(placed), texts);
        if (report.empty()) {
          std::printf("screen_check: %s: the picture shows whole at %d, %d, %d x %d\n", what, placed.x, placed.y,
                      placed.w, placed.h);
          return true;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::fprintf(stderr, "screen_check: %s: the picture placed at %d, %d, %d x %d does not show the texts:\n%s", what,
                 placed.x, placed.y, placed.w, placed.h, report.c_str());
    if (!shot_.empty() && screen_.Save(shot_))
      std::fprintf(stderr, "screen_check: the screen is in %s\n", shot_.c_str());
    return false;
  }

  Window GameWindow() {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
      if (Window window = FindWindowOf(display_, child_)) return window;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return None;
  }

  // Escape must end the game normally; a game inside a screen that Escape
  // only leaves (a battle) is sent one more a little later.
  bool EndWithEscape(Window window) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    auto nextEscape = Clock::now();
    while (Clock::now() < deadline) {
      if (Clock::now() >= nextEscape) {
        SendKey(display_, window, XK_Escape);
        nextEscape += std::chrono::milliseconds(500);
      }
      const int status = ExitStatus(child_);
      if (status == 0) return true;
      if (status != -1) {
        std::fprintf(stderr, "screen_check: the game ended with status %d on Escape\n", status);
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::fprintf(stderr, "screen_check: Escape did not end the game\n");
    return false;
  }

 private:
  Display* display_;
  Screen screen_;
  pid_t child_;
  std::string shot_;
};

bool redirectRefused = false;

// Windows come and go while they are looked at (SDL may make its window
// anew, a window manager makes frames): a request on one that is gone fails
// and is not a reason to stop the check.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

int NoteRefusal(Display*, XErrorEvent* error) {
  if (error->error_code == BadAccess) redirectRefused = true;
  return 0;
}

// True once some client (a window manager) holds the root window's
// substructure redirection, which only one client at a time may hold.
bool WindowManagerRuns(Display* display) {
  redirectRefused = false;
  XErrorHandler previous = XSetErrorHandler(NoteRefusal);
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureRedirectMask);
  XSync(display, False);
  if (!redirectRefused) {
    XSelectInput(display, root, NoEventMask);
    XSync(display, False);
  }
  XSetErrorHandler(previous);
  return redirectRefused;
}

// Starts `command` (through the shell) and waits until it manages windows;
// its process id, or -1.
pid_t StartWindowManager(Display* display, const std::string& command) {
  const pid_t manager = fork();
  if (manager < 0) return -1;
  if (manager == 0) {
    execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < deadline) {
    if (WindowManagerRuns(display)) return manager;
    if (waitpid(manager, nullptr, WNOHANG) == manager) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::fprintf(stderr, "screen_check: the window manager did not start: %s\n", command.c_str());
  kill(manager, SIGKILL);
  waitpid(manager, nullptr, 0);
  return -1;
}

// Ends the window manager when the check ends, however it ends.
struct ManagerGuard {
  pid_t pid = -1;
  ~ManagerGuard() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
};

int Usage() {
  std::fprintf(stderr,
               "usage: screen_check [--wm COMMAND] [--resize WxH] [--lit X,Y]... [--shot FILE] PROGRAM X Y TEXT "
               "[X Y TEXT ...] [--click X,Y X Y TEXT [X Y TEXT ...]]...\n");
  return 2;
}

bool ParsePoint(const char* text, int& x, int& y) {
  return std::sscanf(text, "%d,%d", &x, &y) == 2 && x >= 0 && x < 800 && y >= 0 && y < 600;
}

// A click on the picture and the texts that must show after it.
struct ClickStage {
  int x = 0, y = 0;
  std::vector<Expected> texts;
};

}  // namespace

int main(int argc, char** argv) {
  int resizeW = 0;
  int resizeH = 0;
  std::string shot;
  std::string manager;
  std::vector<Expected> texts;
  int arg = 1;
  for (; arg + 1 < argc && argv[arg][0] == '-'; arg += 2) {
    if (std::strcmp(argv[arg], "--resize") == 0) {
      if (std::sscanf(argv[arg + 1], "%dx%d", &resizeW, &resizeH) != 2 || resizeW <= 0 || resizeH <= 0) return Usage();
    } else if (std::strcmp(argv[arg], "--lit") == 0) {
      Expected lit{};
      if (!ParsePoint(argv[arg + 1], lit.x, lit.y)) return Usage();
      texts.push_back(lit);
    } else if (std::strcmp(argv[arg], "--wm") == 0) {
      manager = argv[arg + 1];
    } else if (std::strcmp(argv[arg], "--shot") == 0) {
      shot = argv[arg + 1];
    } else {
      return Usage();
    }
  }
  if (arg >= argc) return Usage();
  const char* program = argv[arg];
  std::vector<ClickStage> clicks;
  for (int i = arg + 1; i < argc;) {
    if (std::strcmp(argv[i], "--click") == 0) {
      ClickStage stage;
      if (i + 1 >= argc || !ParsePoint(argv[i + 1], stage.x, stage.y)) return Usage();
      clicks.push_back(stage);
      i += 2;
      continue;
    }
    if (i + 2 >= argc || argv[i + 2][0] == '\0') return Usage();
    (clicks.empty() ? texts : clicks.back().texts).push_back(Expected{std::atoi(argv[i]), std::atoi(argv[i + 1]), argv[i + 2]});
    i += 3;
  }
  if (texts.empty()) return Usage();
  for (const ClickStage& stage : clicks) {
    if (stage.texts.empty()) return Usage();
  }

  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "screen_check: no X display\n");
    return 2;
  }
  XSetErrorHandler(IgnoreError);
  ManagerGuard managerGuard;
  if (!manager.empty()) {
    managerGuard.pid = StartWindowManager(display, manager);
    if (managerGuard.pid < 0) return 1;
  }
  const pid_t child = fork();
  if (child < 0) return 2;
  if (child == 0) {
    execl(program, program, static_cast<char*>(nullptr));
    std::perror(program);
    _exit(127);
  }

  Check check(display, child, shot);
  const Area whole{0, 0, check.screen().width(), check.screen().height()};
  if (manager.empty()) {
    // Nothing else decides: the window must cover the screen.
    if (!check.WaitForTexts("full screen", texts, [&] { return whole; })) return 1;
  } else {
    // Texts the screen does not show (a window partly off it) do not match.
    auto windowArea = [&] {
      const Window window = FindWindowOf(display, child);
      return window ? WindowArea(display, window) : whole;
    };
    if (!check.WaitForTexts("in the managed window", texts, windowArea)) return 1;
    const Area area = windowArea();
    std::printf("screen_check: the window is at %d, %d, %d x %d\n", area.x, area.y, area.w, area.h);
  }
  // The window showing the picture now is the game's window for good.
  const Window window = check.GameWindow();
  if (window == None) {
    std::fprintf(stderr, "screen_check: the game's window was not found\n");
    return 1;
  }
  if (resizeW > 0) {
    // No window manager stands between: the window takes this size at once,
    // and the game learns it only from the resize the X server reports.
    XResizeWindow(display, window, static_cast<unsigned>(resizeW), static_cast<unsigned>(resizeH));
    XFlush(display);
    const std::string what = "resized to " + std::to_string(resizeW) + " x " + std::to_string(resizeH);
    if (!check.WaitForTexts(what.c_str(), texts, [&] { return WindowArea(display, window); })) return 1;
  }
  if (!clicks.empty()) {
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
      std::fprintf(stderr, "screen_check: the X server has no test extension to click with\n");
      return 2;
    }
  }
  for (const ClickStage& stage : clicks) {
    int x = 0;
    int y = 0;
    PictureToScreen(FitPicture(WindowArea(display, window)), stage.x, stage.y, x, y);
    InstantClick(display, x, y);
    const std::string what = "after an instant click at " + std::to_string(stage.x) + ", " + std::to_string(stage.y);
    if (!check.WaitForTexts(what.c_str(), stage.texts, [&] { return WindowArea(display, window); })) return 1;
  }
  if (!check.EndWithEscape(window)) return 1;
  std::printf("screen_check: Escape ended the game\n");
  XCloseDisplay(display);
  return 0;
}
