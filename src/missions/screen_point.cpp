#include "missions/screen_point.h"

#include <cmath>

#include "platform/runtime.h"

namespace dv::missions {

namespace {
constexpr float kNearest = 0.3f;  // metres in front of the camera a point must be
}

ScreenPoint screenPoint(Vec3 world, UiRect canvas, float margin) {
  ScreenPoint p;
  SceneObject eye = Camera::drawing().object();
  Vec3 at;
  Quat turn;
  if (!eye.positionAndRotation(at, turn) || Screen::height() <= 0) return p;
  Vec3 rel = turn.conjugate() * (world - at);
  p.side = rel.x;
  p.ahead = rel.z > kNearest;
  if (!p.ahead) return p;
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  float tanHalf = std::tan(Camera::drawing().fieldOfView() * kDegToRad * 0.5f);
  float nx = rel.x / (rel.z * tanHalf * (w / h)), ny = rel.y / (rel.z * tanHalf);
  p.inView = std::fabs(nx) < 1 - margin && std::fabs(ny) < 1 - margin;
  p.local = canvas.screenToLocal({(nx + 1) * 0.5f * w, (1 - ny) * 0.5f * h});
  return p;
}

}  // namespace dv::missions
