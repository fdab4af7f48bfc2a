#pragma once
// The run's seeded random source. Floats in [a, b] include both ends; integers in
// [a, b) exclude b and give a when b equals a. Same seed, same sequence, everywhere.
#include <cstdint>

#include "core/quat.hpp"

namespace wf {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { reseed(seed); }
  void reseed(uint64_t seed);

  /// Next raw 32 bits (xoshiro128**).
  uint32_t nextU32();
  /// Uniform float in [0, 1], both ends reachable.
  float value();
  /// Uniform float in [a, b], both ends included.
  float range(float a, float b);
  /// Uniform integer over a .. b-1; a when b <= a.
  int range(int a, int b);
  /// Uniform point inside the unit sphere.
  Vec3 insideUnitSphere();
  /// Uniform point on the unit sphere.
  Vec3 onUnitSphere();
  /// Uniformly distributed rotation.
  Quat rotationUniform();

  /// The generator's whole state: a replay restores it where its battle began.
  struct State {
    uint32_t s[4];
  };
  State state() const { return {{s_[0], s_[1], s_[2], s_[3]}}; }
  void setState(const State& st) {
    for (int i = 0; i < 4; ++i) s_[i] = st.s[i];
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
  }

 private:
  uint32_t s_[4];
};

}  // namespace wf
