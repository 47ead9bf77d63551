// The baseline the engine frame is measured against: Bullet alone holding the same boxes, moved
// or left still by a plain loop doing the scripts' arithmetic, stepped and its pairs walked as the
// engine does.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math.h"

namespace dv::bench {

inline constexpr float kTurnRate = 1.5f;  // radians per second
inline constexpr float kSpacing = 4;      // metres between circle centres: no two boxes ever meet

// The arithmetic every mover does: one step along a unit circle.
Vec3 circleStep(Vec3 centre, float& angle, float dt);

struct Plain {
  Vec3 centre;
  float angle = 0;
  Vec3 position;
};

// Circle centres on a square grid.
std::vector<Plain> plainMovers(std::int64_t n);

class RawScene {
 public:
  // `tuned`: Bullet set up as the engine sets it up, else left at its defaults.
  RawScene(std::int64_t n, bool moving, bool tuned);
  ~RawScene();
  RawScene(const RawScene&) = delete;
  RawScene& operator=(const RawScene&) = delete;

  void frame(float dt);

 private:
  bool moving_;
  std::vector<Plain> movers_;
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld dynamics_{&dispatcher_, &broadphase_, &solver_, &config_};
  btBoxShape box_{{0.5f, 0.5f, 0.5f}};
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

}  // namespace dv::bench
