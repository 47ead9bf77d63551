#include "vehicle/vehicle_camera.h"

#include <cmath>
#include <limits>

#include "platform/runtime.h"
#include "platform/vehicle.h"
#include "vehicle/rig.h"
#include "vehicle/vehicle_controller.h"

namespace dv::vehicle {

namespace {
constexpr int kThirdCar = 2;  // "whichCar" of the third car
}  // namespace

void VehicleCamera::onCreate() { chooseCar(); }

// The chosen car is switched on by the city manager's begin, after this camera was created.
void VehicleCamera::onBegin() {
  if (playerCar) return;
  chooseCar();
  snap();
}

// The package follows each car at that car's own distance and height; the game gives the third
// car its own.
void VehicleCamera::chooseCar() {
  auto path = flow::chosenCarPath(storedCar(), flow::CarRange::AllNine);
  if (path) oyuncu = findObject(*path);
  playerCar = ScriptRef<VehicleController>(oyuncu);
  if (playerCar) {
    TPSDistance = playerCar->cameraDistance;
    TPSHeight = playerCar->cameraHeight;
  }
  if (path && storedCar() == kThirdCar) {
    TPSDistance = kThirdCarDistance;
    TPSHeight = kThirdCarHeight;
  }
}

// Coming back (after a walk, or at the start) the camera is at once where it belongs.
void VehicleCamera::onEnabled() { snap(); }

void VehicleCamera::snap() {
  if (!playerCar) return;
  object().setPosition(clearOfBuildings(wantedPosition()));
  object().lookAt(lookPoint());
}

// Behind the car along its heading on the ground plane, so pitching and rolling do not swing it.
Vec3 VehicleCamera::wantedPosition() const {
  SceneObject car = playerCar.object();
  Vec3 back = -car.forward();
  back.y = 0;
  back = back.normalized();
  if (back == Vec3::zero()) back = -Vec3::forward();
  return car.position() + back * TPSDistance + Vec3::up() * TPSHeight;
}

Vec3 VehicleCamera::lookPoint() const {
  return playerCar.object().position() + Vec3::up() * kLookHeight;
}

// A ray from the car to the camera's place: a building on it pulls the camera in before it. The
// ray is cast again only when an end has moved or a while has passed.
Vec3 VehicleCamera::clearOfBuildings(Vec3 wanted) {
  Vec3 from = lookPoint();
  Vec3 d = wanted - from;
  float length = d.length();
  if (length <= 0) return wanted;
  double now = Time::now();
  bool moved = (from - checkedFrom_).length() > kRecheckDistance ||
               (wanted - checkedTo_).length() > kRecheckDistance;
  if (checkedAt_ < 0 || moved || now - checkedAt_ >= kRecheckSeconds || now < checkedAt_) {
    RayHit hit;
    bool blocked = PhysicsQuery::raycast(from, d, length, hit, playerCar.object());
    blockedAt_ = blocked ? hit.distance : std::numeric_limits<float>::infinity();
    checkedFrom_ = from, checkedTo_ = wanted, checkedAt_ = now;
  }
  if (blockedAt_ > length) return wanted;
  return from + d.normalized() * std::max(0.0f, blockedAt_ - kWallGap);
}

// Exponential smoothing in frame time: frames that saw two physics steps and frames that saw
// none both land on the same curve, so the car does not shake on screen.
void VehicleCamera::onFrame() {
  if (!playerCar) return;
  float k = 1 - std::exp(-followSharpness * Time::delta());
  Vec3 next = lerp(object().position(), wantedPosition(), k);
  object().setPosition(clearOfBuildings(next));
  object().lookAt(lookPoint());
}

DV_SCRIPT(VehicleCamera);

}  // namespace dv::vehicle
