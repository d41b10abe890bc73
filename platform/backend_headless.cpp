// The headless presenter: shows nothing, never waits, and counts time in
// ticks (one at every flip, one after every 1000 input queries without a
// flip) so that scripted play is exactly repeatable.
#include <utility>

#include "backend.h"
#include "platform.h"

namespace platform_detail {
namespace {

constexpr int kQueriesPerTick = 1000;

struct HeadlessTime {
  uint64_t ticks = 0;
  uint64_t ticksAtClockSet = 0;
  uint32_t clockAtSet = 0;
  int queriesSinceTick = 0;
  HeadlessHooks hooks;
};

HeadlessTime& Time() {
  static HeadlessTime time;
  return time;
}

void Tick() {
  HeadlessTime& time = Time();
  ++time.ticks;
  time.queriesSinceTick = 0;
  if (time.hooks.onTick) time.hooks.onTick();
}

class HeadlessBackend final : public Backend {
 public:
  bool Open() override { return true; }

  void Present(const uint32_t*) override {
    Tick();
    if (auto& hook = Time().hooks.onFlip) hook();
  }

  void PumpEvents() override {
    HeadlessTime& time = Time();
    if (++time.queriesSinceTick >= kQueriesPerTick) Tick();
    if (auto& hook = Time().hooks.onQuery) hook();
  }

  void WarpPointer(int, int) override {}

  uint32_t Milliseconds() override {
    const HeadlessTime& time = Time();
    uint64_t elapsed = (time.ticks - time.ticksAtClockSet) * 1000 / 60;
    return time.clockAtSet + static_cast<uint32_t>(elapsed);  // wraps at 2^32
  }
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

void SetHeadlessHooks(HeadlessHooks hooks) { Time().hooks = std::move(hooks); }

void ClearHeadlessHooks() { Time().hooks = HeadlessHooks{}; }

uint64_t HeadlessTicks() { return Time().ticks; }

void SetHeadlessClock(uint32_t ms) {
  HeadlessTime& time = Time();
  time.clockAtSet = ms;
  time.ticksAtClockSet = time.ticks;
}

void ResetHeadlessTime() {
  HeadlessHooks hooks = std::move(Time().hooks);
  Time() = HeadlessTime{};
  Time().hooks = std::move(hooks);
}

}  // namespace platform_detail
