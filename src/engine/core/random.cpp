// xoshiro256** seeded through splitmix64.
#include "engine/core/random.h"

namespace dv::engine {

namespace {
// Advances x in place, so the four calls in reseed draw four different state words from one seed.
std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void RandomSource::reseed(std::uint64_t seed) {
  for (auto& s : s_) s = splitmix(seed);
}

std::uint64_t RandomSource::next() {
  std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

int RandomSource::range(int lo, int hi) {
  if (hi <= lo) return lo;
  // Widened before subtracting, since the distance between two ints can overflow int.
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  // Reject the top sliver that would favour small results.
  std::uint64_t limit = ~0ull - (~0ull % span);
  std::uint64_t x;
  // The limit is a multiple of span, so each remainder is equally likely. For span 10 it is 2^64 -
  // 6, and the six draws from there up are thrown away.
  do x = next();
  while (x >= limit);
  return static_cast<int>(lo + static_cast<std::int64_t>(x % span));
}

float RandomSource::range(float lo, float hi) {
  // The top 24 bits fit a float exactly; dividing by 2^24 - 1 lets the unit reach 1, so hi itself
  // can come out.
  float unit = static_cast<float>(next() >> 40) / static_cast<float>((1u << 24) - 1);
  return lo + (hi - lo) * unit;
}

}  // namespace dv::engine
