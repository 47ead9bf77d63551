/*
 * Builds the matrices that carry a point from model to world, to eye and to clip space. Vectors
 * are columns, so in a product the right-hand matrix acts first. Builders that start from a
 * default Mat4 rely on it being the identity and set only the entries that differ.
 */
#include "engine/render/matrix.h"

namespace dv::engine {

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
      r.at(row, c) = s;
    }
  return r;
}

Vec3 Mat4::transformPoint(Vec3 p) const {
  float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
  float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
  float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
  float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  // Affine matrices give w = 1 and pass unchanged; w = 0 has no finite point, so the division is
  // skipped.
  return w != 0 ? Vec3{x / w, y / w, z / w} : Vec3{x, y, z};
}

Vec3 Mat4::transformDirection(Vec3 d) const {
  return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z,
          at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
          at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
}

Mat4 modelMatrix(Vec3 position, Quat rotation, Vec3 scale) {
  Vec3 axes[3] = {rotation * Vec3::right(), rotation * Vec3::up(), rotation * Vec3::forward()};
  float s[3] = {scale.x, scale.y, scale.z};
  Mat4 r;
  for (int c = 0; c < 3; ++c) {
    r.at(0, c) = axes[c].x * s[c];
    r.at(1, c) = axes[c].y * s[c];
    r.at(2, c) = axes[c].z * s[c];
  }
  r.at(0, 3) = position.x;
  r.at(1, 3) = position.y;
  r.at(2, 3) = position.z;
  return r;
}

Mat4 rigidInverse(Vec3 position, Quat rotation) {
  // The conjugate undoes a rotation only if the quaternion has unit length.
  Quat inv = rotation.conjugate();
  Mat4 r = modelMatrix({}, inv, Vec3::one());
  // The inverse of p -> R p + t is p -> R⁻¹ p - R⁻¹ t, so the negated position must be rotated
  // too.
  Vec3 t = inv * (-position);
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

Mat4 glView(Vec3 eye, Quat rotation) {
  Mat4 flipZ;
  flipZ.at(2, 2) = -1;
  // The flip comes after the inverse: a point 5 m ahead of the camera has z = 5 there, then -5 for
  // OpenGL.
  return flipZ * rigidInverse(eye, rotation);
}

Mat4 glPerspective(float fovDegrees, float aspect, float nearM, float farM) {
  float f = 1.0f / std::tan(fovDegrees * kDegToRad * 0.5f);
  Mat4 r;
  // Clears the identity, whose 1 at (3, 3) would otherwise be added to w.
  r.m.fill(0);
  r.at(0, 0) = f / aspect;
  r.at(1, 1) = f;
  // With the next entry, maps eye z = -nearM to -1 and z = -farM to +1 after the divide by w = -z.
  r.at(2, 2) = (farM + nearM) / (nearM - farM);
  r.at(2, 3) = 2 * farM * nearM / (nearM - farM);
  r.at(3, 2) = -1;
  return r;
}

Mat4 glOrthographic(float halfW, float halfH, float nearM, float farM) {
  Mat4 r;
  r.at(0, 0) = 1 / halfW;
  r.at(1, 1) = 1 / halfH;
  r.at(2, 2) = -2 / (farM - nearM);
  r.at(2, 3) = -(farM + nearM) / (farM - nearM);
  return r;
}

}  // namespace dv::engine
