// Building blocks of the city generator: a seeded random source that gives the same numbers on
// every platform, the road grid read from the rules, and short helpers that write scene objects
// and components in the content format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace citygen {

using Json = nlohmann::ordered_json;

// splitmix64: small, fast and fixed, so a seed means the same city everywhere.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  int below(int n) { return static_cast<int>(uniform() * n); }
  template <class T>
  const T& pick(const std::vector<T>& v) {
    return v[static_cast<std::size_t>(below(static_cast<int>(v.size())))];
  }

 private:
  std::uint64_t state_;
};

struct Vec {
  double x = 0, y = 0, z = 0;
};

// The road grid: roads along z at each x of `xs`, roads along x at each z of `zs`; block (i, j)
// lies between roads xs[i], xs[i+1] and zs[j], zs[j+1].
struct Grid {
  std::vector<double> xs, zs;
  double ground = 95;  // m, the height of the road surface
  double roadWidth = 16;
  double lane = 4;  // m from a road's centre line to a lane's
  double pavement = 5;
  int blocksX() const { return static_cast<int>(xs.size()) - 1; }
  int blocksZ() const { return static_cast<int>(zs.size()) - 1; }
  // The pavement slab of a block: from kerb to kerb.
  double x0(int i) const { return xs[i] + roadWidth / 2; }
  double x1(int i) const { return xs[i + 1] - roadWidth / 2; }
  double z0(int j) const { return zs[j] + roadWidth / 2; }
  double z1(int j) const { return zs[j + 1] - roadWidth / 2; }
};

// Rounds to millimetres, so the output stays small and stable.
double mm(double v);
Json vec(double x, double y, double z);
Json vec(const Vec& v);
Json colour(double r, double g, double b);

Json object(const std::string& name, Vec position = {});
Json& child(Json& parent, Json child);
Json& component(Json& o, Json c);
Json& script(Json& o, Json s);

Json boxCollider(Vec size, bool trigger = false, Vec centre = {});
Json body(double mass, bool kinematic = false);
Json kinematicBody();
Json mesh(const std::string& shape, Vec size, const std::string& material, bool shadows = true);
Json model(const std::string& name);

// A static box that is both seen and collided with.
Json solidBox(const std::string& name, Vec centre, Vec size, const std::string& material,
              const std::string& tag = "");

}  // namespace citygen
