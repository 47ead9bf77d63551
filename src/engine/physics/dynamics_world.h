// Bullet's dynamics world with two of its passes over every body narrowed to the bodies that
// need them, so a city of sleeping lamps and walking pedestrians pays only for what changed.
// Internal to engine/physics.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace dv::engine {

class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  // A sleeping body stands still: it is not integrated ahead, as Bullet does for every body.
  void predictUnconstraintMotion(btScalar timeStep) override;
  // A kinematic body's velocity from its last two places: one that did not turn (beyond rounding
  // noise) gets its straight-line velocity alone, without the turn Bullet would work out.
  void saveKinematicState(btScalar timeStep) override;
};

}  // namespace dv::engine
