#include "core/random.hpp"

#include <cmath>

namespace wf {

namespace {
uint64_t splitmix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
inline uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::reseed(uint64_t seed) {
  uint64_t a = splitmix64(seed), b = splitmix64(seed);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::nextU32() {
  uint32_t result = rotl(s_[1] * 5, 7) * 9;
  uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 11);
  return result;
}

float Random::value() {
  // 24 bits over 2^24 - 1 steps so that both 0 and 1 occur.
  return static_cast<float>(nextU32() >> 8) / 16777215.0f;
}

float Random::range(float a, float b) {
  float t = value();
  // Weighted form so t == 0 gives exactly a and t == 1 exactly b; a + (b - a) * t
  // can round just short of b. The clamp keeps interior rounding inside [a, b].
  float v = a * (1.0f - t) + b * t;
  if (a <= b) return clamp(v, a, b);
  return clamp(v, b, a);
}

int Random::range(int a, int b) {
  if (b <= a) return a;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  // Lemire's unbiased bounded draw.
  uint64_t m = static_cast<uint64_t>(nextU32()) * span;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < span) {
    uint32_t threshold = static_cast<uint32_t>((0x100000000ull - span) % span);
    while (low < threshold) {
      m = static_cast<uint64_t>(nextU32()) * span;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int>(a + static_cast<int64_t>(m >> 32));
}

Vec3 Random::insideUnitSphere() {
  for (;;) {
    Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    if (p.sqrLength() <= 1.0f) return p;
  }
}

Vec3 Random::onUnitSphere() {
  for (;;) {
    Vec3 p = insideUnitSphere();
    float l = p.length();
    if (l > 1e-4f) return p / l;
  }
}

Quat Random::rotationUniform() {
  // Shoemake's method: uniform over SO(3).
  float u1 = value(), u2 = value() * 2.0f * kPi, u3 = value() * 2.0f * kPi;
  float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
  return Quat{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)}.normalized();
}

}  // namespace wf
