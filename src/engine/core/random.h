// The engine's seeded random source. Its own generator and range mapping, so that the same seed
// gives the same numbers with every compiler and standard library.
#pragma once

#include <cstdint>

namespace dv::engine {

class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed = 0) { reseed(seed); }
  void reseed(std::uint64_t seed);
  std::uint64_t next();
  // Uniform in [lo, hi); lo when the range is empty.
  int range(int lo, int hi);
  // Uniform in [lo, hi].
  float range(float lo, float hi);

 private:
  std::uint64_t s_[4] = {};
};

}  // namespace dv::engine
