/*
 * Builds Bullet shapes in two stages: a collider's shape() applies the world scale to its
 * dimensions, and makeShape turns that plain description into a Bullet object the caller owns.
 * Mirrored scales count by their magnitude, and sizes too small for a usable shape are raised to a
 * minimum.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics/convert.h"

namespace dv::engine {

namespace {

constexpr float kMinSize = 1e-3f;
constexpr float kMargin = 0.04f;

Vec3 absolute(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float largest(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }
float sized(float v) { return std::max(v, kMinSize); }

// Box and cylinder keep their margin inside their extents; a thin shape needs a thinner one.
template <class Shape>
std::unique_ptr<btCollisionShape> withInnerMargin(Vec3 halfExtents) {
  Vec3 h{sized(halfExtents.x), sized(halfExtents.y), sized(halfExtents.z)};
  auto shape = std::make_unique<Shape>(toBt(h));
  // Half extents of 0.5, 0.01 and 0.5 give a margin of 0.005, half the thinnest side, so the
  // margin can't use up the shape.
  shape->setMargin(std::min({kMargin, h.x * 0.5f, h.y * 0.5f, h.z * 0.5f}));
  return shape;
}

std::unique_ptr<btCollisionShape> capsule(float radius, float height, int axis) {
  float r = sized(radius);
  // Height includes both caps: radius 0.5 and height 2 leave 1 between the centres, while height
  // 0.8 leaves 0, a plain sphere.
  float between = std::max(0.0f, height - 2 * r);  // Bullet measures between the cap centres
  switch (axis) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(r, between);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(r, between);
    default:
      return std::make_unique<btCapsuleShape>(r, between);
  }
}

}  // namespace

std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& s) {
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      return withInnerMargin<btBoxShape>(s.halfExtents);
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(sized(s.radius));
    case ColliderShape::Kind::Capsule:
      return capsule(s.radius, s.height, s.axis);
    case ColliderShape::Kind::Cylinder:
      return withInnerMargin<btCylinderShape>({s.radius, s.height * 0.5f, s.radius});
  }
  return nullptr;
}

ColliderShape BoxCollider::shape(Vec3 s) const {
  // The size is a full width: 2 scaled by -3 gives a half extent of 3.
  return {.kind = ColliderShape::Kind::Box, .halfExtents = absolute(scale(size, s)) * 0.5f};
}

ColliderShape SphereCollider::shape(Vec3 s) const {
  // A sphere can't stretch, so the largest axis wins: radius 0.5 under scale (1, -3, 2) becomes
  // 1.5.
  return {.kind = ColliderShape::Kind::Sphere, .radius = radius * largest(s.x, largest(s.y, s.z))};
}

// The long axis scales the height, the larger of the other two the radius.
ColliderShape CapsuleCollider::shape(Vec3 s) const {
  // The clamp keeps the index into along within its three entries whatever direction holds.
  int axis = std::clamp(direction, 0, 2);
  float along[3] = {s.x, s.y, s.z};
  float across = axis == 0 ? largest(s.y, s.z) : axis == 1 ? largest(s.x, s.z) : largest(s.x, s.y);
  return {.kind = ColliderShape::Kind::Capsule,
          .radius = radius * across,
          .height = height * std::fabs(along[axis]),
          .axis = axis};
}

ColliderShape CylinderCollider::shape(Vec3 s) const {
  return {.kind = ColliderShape::Kind::Cylinder,
          .radius = radius * largest(s.x, s.z),
          .height = height * std::fabs(s.y)};
}

}  // namespace dv::engine
