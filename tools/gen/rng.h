// A tiny fixed-seed random generator (xorshift32). Used for sprinkled
// details (stars, pebbles, noise) so every run draws the same pixels.
#pragma once

#include <cstdint>

namespace gen {

class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}

  std::uint32_t next_u32() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [0, 1).
  double uniform() { return static_cast<double>(next_u32() >> 8) / 16777216.0; }
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  // Uniform in [-1, 1).
  double bipolar() { return uniform() * 2.0 - 1.0; }

 private:
  std::uint32_t state_;
};

}  // namespace gen
