/*
 * Turns each playing effect on an active object into the frame's particle list. An effect's age
 * gives the range of particle numbers still alive, and a hash of object and number gives each its
 * direction and speed, so the same particle follows the same path from frame to frame without
 * stored state.
 */
#include "engine/render/particles.h"

#include <cmath>
#include <cstdint>

#include "engine/core/world.h"
#include "engine/render/visual_system.h"

namespace dv::engine {

namespace {

constexpr float kGravity = 9.81f;  // m/s², pulls sparks down
constexpr int kMaxPerEffect = 2000;

// How each preset moves, grows and fades.
struct Preset {
  const char* name;
  float spread;  // sideways speed as a share of the speed
  float growth;  // size at the end of life, times the start size
  float fall;    // share of gravity
};
constexpr Preset kPresets[] = {
    {"smoke", 0.35f, 3.0f, 0.0f},
    {"exhaust", 0.5f, 2.0f, 0.0f},
    {"sparks", 1.0f, 0.3f, 1.0f},
};

const Preset& presetNamed(const std::string& name) {
  for (const Preset& p : kPresets)
    if (name == p.name) return p;
  // An unknown preset name falls back to smoke, the first row.
  return kPresets[0];
}

// A number in [-1, 1] fixed by the particle and the effect (splitmix64).
float jitter(std::uint64_t seed) {
  seed += 0x9e3779b97f4a7c15ull;
  seed = (seed ^ (seed >> 30)) * 0xbf58476d1ce4e5b9ull;
  seed = (seed ^ (seed >> 27)) * 0x94d049bb133111ebull;
  seed ^= seed >> 31;
  // The top 24 bits over 2^23 give a value from 0 to just under 2; subtracting 1 centres it on
  // zero.
  return static_cast<float>(seed >> 40) / static_cast<float>(1ull << 23) - 1.0f;
}

void emit(const ParticleComponent& p, const Pose& pose, std::uint64_t id, FrameView& frame) {
  if (p.rate <= 0 || p.lifetime <= 0) return;
  const Preset& preset = presetNamed(p.preset);
  float age = p.age();
  // A one-shot effect stops births at its duration while those already born live on. With rate 10,
  // duration 3, lifetime 2 and age 4, particles 20 to 30 are considered.
  float emitEnd = p.loop ? age : std::min(age, p.duration);
  auto last = static_cast<long>(std::floor(emitEnd * p.rate));
  long first = std::max(0L, static_cast<long>(std::ceil((age - p.lifetime) * p.rate)));
  // Past the cap the oldest births are dropped, which bounds the work for high rates.
  first = std::max(first, last - kMaxPerEffect);
  Vec3 up = pose.rotation * Vec3::up();
  Vec3 side = pose.rotation * Vec3::right(), ahead = pose.rotation * Vec3::forward();
  for (long i = first; i <= last; ++i) {
    float born = static_cast<float>(i) / p.rate;
    float a = age - born;
    if (a < 0 || a > p.lifetime) continue;
    // Steps of 3 leave each particle its own key, key + 1 and key + 2: particle 5 uses 15 to 17,
    // particle 6 starts at 18.
    auto key = (id << 24) ^ static_cast<std::uint64_t>(i) * 3;
    Vec3 dir =
        up + side * (jitter(key) * preset.spread) + ahead * (jitter(key + 1) * preset.spread);
    Vec3 at = pose.position + dir * (p.speed * a * (0.8f + 0.2f * jitter(key + 2)));
    at.y -= 0.5f * kGravity * preset.fall * a * a;
    float life = a / p.lifetime;
    Color c = p.color;
    c.a *= 1 - life;
    // Size runs linearly from the start size to growth times it, so smoke is doubled at half its
    // life.
    frame.particles.push_back({at, p.size * (1 + (preset.growth - 1) * life), c});
  }
}

}  // namespace

void emitParticles(World& world, const VisualSystem& visuals, FrameView& frame) {
  for (const ParticleComponent* p : visuals.playingEffects()) {
    SceneObject o = p->owner();
    if (!o.activeInHierarchy()) continue;
    emit(*p, world.worldPose(o), o.index(), frame);
  }
}

}  // namespace dv::engine
