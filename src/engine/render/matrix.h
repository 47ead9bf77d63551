// 4 x 4 matrices for the renderer, column-major as OpenGL reads them, and the one place where
// the game's world frame (+x right, +y up, +z forward, left-handed) becomes OpenGL's.
#pragma once

#include <array>

#include "platform/math.h"

namespace dv::engine {

struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // column-major

  float& at(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
  float at(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
  Mat4 operator*(const Mat4& o) const;
  Vec3 transformPoint(Vec3 p) const;  // with the perspective divide
  Vec3 transformDirection(Vec3 d) const;
  Vec3 translation() const { return {m[12], m[13], m[14]}; }
};

// Translation, rotation and scale in the world frame: a world-space model matrix.
Mat4 modelMatrix(Vec3 position, Quat rotation, Vec3 scale);
// Inverse of a model matrix without scale.
Mat4 rigidInverse(Vec3 position, Quat rotation);

// OpenGL's eye space looks down -z in a right-handed frame; ours looks down +z in a left-handed
// one. These two are the whole conversion: eye = glView(camera), clip = projection * eye. A
// mirror flips the winding, so front faces wind clockwise on the screen (see kFrontFaceCw).
Mat4 glView(Vec3 eye, Quat rotation);
// Vertical field of view in degrees, near and far in metres.
Mat4 glPerspective(float fovDegrees, float aspect, float nearM, float farM);
// A box in eye space: x in [-halfW, halfW], y in [-halfH, halfH], depth from nearM to farM.
Mat4 glOrthographic(float halfW, float halfH, float nearM, float farM);
inline constexpr bool kFrontFaceCw = true;

}  // namespace dv::engine
