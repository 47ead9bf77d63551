/*
 * Projects a world point through the drawing camera to screen fractions, and maps such fractions
 * into a canvas's own coordinates.
 */
#include "missions/screen_point.h"

#include <cmath>

#include "platform/runtime.h"

namespace dv::missions {

namespace {
constexpr float kNearest = 0.3f;  // metres in front of the camera a point must be
}

ScreenPoint screenPoint(Vec3 world) {
  ScreenPoint p;
  Camera camera = Camera::drawing();
  Vec3 eye;
  Quat turn;
  if (!camera.object().positionAndRotation(eye, turn) || Screen::height() <= 0) return p;
  Vec3 rel = turn.conjugate() * (world - eye);
  p.side = rel.x;
  p.ahead = rel.z > kNearest;
  // Leaves before the division by depth; `side` is already set, so it also serves for points
  // behind.
  if (!p.ahead) return p;
  float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
  float tanHalf = camera.tanHalfView(aspect);
  // With tanHalf 0.5, aspect 2 and rel (1, 0, 2), nx is 0.5 and ny 0, which gives (0.75, 0.5).
  float nx = rel.x / (rel.z * tanHalf * aspect), ny = rel.y / (rel.z * tanHalf);
  p.at = {(nx + 1) * 0.5f, (1 - ny) * 0.5f};
  return p;
}

Vec2 onCanvas(UiRect canvas, Vec2 at) {
  return canvas.screenToLocal(
      {at.x * static_cast<float>(Screen::width()), at.y * static_cast<float>(Screen::height())});
}

}  // namespace dv::missions
