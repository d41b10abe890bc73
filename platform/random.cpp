// The one random generator: Park-Miller's minimal standard generator
// (multiplier 48271, modulus 2^31 - 1), two steps per draw.
#include "platform.h"

namespace {

constexpr uint32_t kModulus = 2147483647u;
constexpr uint32_t kMultiplier = 48271u;
constexpr uint32_t kStartState = 4660u;

uint32_t state = kStartState;
uint64_t drawCount = 0;

uint32_t Step() {
  state = static_cast<uint32_t>(uint64_t{state} * kMultiplier % kModulus);
  return state;
}

}  // namespace

int RandomIntInRange(int a, int b) {
  const uint32_t s1 = Step();
  const uint32_t s2 = Step();
  ++drawCount;
  // u in [0, 1): 27 bits of s1 above 26 bits of s2.
  const double u = (static_cast<double>(s1 & 0x1FFFFFFCu) + static_cast<double>(s2 & 0x1FFFFFF8u) / 134217728.0) /
                   536870912.0;
  const int64_t low = a < b ? a : b;
  const int64_t high = a < b ? b : a;
  const int64_t span = high - low + 1;  // up to 2^32, so 64-bit
  return static_cast<int>(low + static_cast<int64_t>(u * static_cast<double>(span)));
}

void SeedRandom(int seed) {
  state = static_cast<uint32_t>(seed) & 0x7FFFFFFFu;
  // 0 and the modulus itself would lock the generator.
  if (state == 0 || state == kModulus) state = kStartState;
}

uint32_t RandomState() { return state; }
uint64_t RandomDrawCount() { return drawCount; }

void ResetRandom() {
  state = kStartState;
  drawCount = 0;
}
