#include "engine/physics/dynamics_world.h"

namespace dv::engine {

void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody& body = *m_nonStaticRigidBodies[i];
    if (body.isStaticOrKinematicObject() || !body.isActive()) continue;
    body.applyDamping(timeStep);
    body.predictIntegratedTransform(timeStep, body.getInterpolationWorldTransform());
  }
}

namespace {

// Below this change of any element of the rotation in one step the body counts as not turning:
// a route follower that faces its way turns by rounding noise alone, which Bullet's velocity
// would take for a turn of some hundredths of a radian a second.
constexpr btScalar kTurnNoise = 1e-5f;

bool turned(const btMatrix3x3& a, const btMatrix3x3& b) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (btFabs(a[r][c] - b[r][c]) > kTurnNoise) return true;
  return false;
}

}  // namespace

// Bodies change motion type only outside the world (they leave and enter again), so the list of
// bodies that are not static holds every kinematic one.
void DynamicsWorld::saveKinematicState(btScalar timeStep) {
  if (timeStep == 0) return;
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody& body = *m_nonStaticRigidBodies[i];
    if (!body.isKinematicObject() || body.getActivationState() == ISLAND_SLEEPING) continue;
    const btTransform& now = body.getWorldTransform();
    const btTransform& was = body.getInterpolationWorldTransform();
    if (turned(now.getBasis(), was.getBasis())) {
      body.saveKinematicState(timeStep);
      continue;
    }
    btVector3 velocity = (now.getOrigin() - was.getOrigin()) / timeStep;
    body.setLinearVelocity(velocity);
    body.setAngularVelocity({0, 0, 0});
    body.setInterpolationLinearVelocity(velocity);
    body.setInterpolationAngularVelocity({0, 0, 0});
    body.setInterpolationWorldTransform(now);
  }
}

}  // namespace dv::engine
