// Conversions between the engine's vectors and poses and Bullet's. Internal to engine/physics.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/physics/physics_components.h"

namespace dv::engine {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform toBt(Vec3 position, Quat rotation) {
  return btTransform(toBt(rotation), toBt(position));
}
// Where a collider's shape sits: its centre offset is in the object's scaled frame.
inline btTransform colliderTransform(const Pose& pose, Vec3 center) {
  return toBt(pose.position + pose.rotation * scale(pose.scale, center), pose.rotation);
}

std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& s);

}  // namespace dv::engine
