// VehicleCamera: the vehicle package's driving camera. It follows the car in `oyuncu` from behind
// and above, at the distance and height its controller gives, smoothed in frame time so the
// physics steps do not show, and pulls in before any building between it and the car. The game
// chooses the followed car by the stored "whichCar" at creation, and gives the third car its own
// distance and height.
#pragma once

#include "platform/fields.h"
#include "platform/scene_script.h"
#include "vehicle/vehicle_controller.h"

namespace dv::vehicle {

class VehicleCamera : public SceneScript {
 public:
  static constexpr float kThirdCarDistance = 6.5f;  // metres behind the third car
  static constexpr float kThirdCarHeight = 2.8f;    // metres above it
  static constexpr float kLookHeight = 0.6f;        // metres above the car's origin it looks at
  static constexpr float kWallGap = 0.3f;           // metres kept in front of a building
  // The building check is cast again once the car or the camera's place has moved this far, or
  // this long after the last cast, for whatever came between them meanwhile.
  static constexpr float kRecheckDistance = 0.05f;  // metres
  static constexpr float kRecheckSeconds = 0.25f;

  SceneObject oyuncu;
  float TPSDistance = 6;      // metres behind the car
  float TPSHeight = 2.3f;     // metres above it
  float followSharpness = 8;  // per second: how fast the camera closes on its place behind
  ScriptRef<VehicleController> playerCar;

  void onCreate() override;
  void onBegin() override;
  void onEnabled() override;
  void onFrame() override;

  static void describe(Describe<VehicleCamera>& d) {
    d.field("oyuncu", &VehicleCamera::oyuncu)
        .field("TPSDistance", &VehicleCamera::TPSDistance)
        .field("TPSHeight", &VehicleCamera::TPSHeight)
        .field("followSharpness", &VehicleCamera::followSharpness)
        .field("playerCar", &VehicleCamera::playerCar);
  }

 private:
  void chooseCar();
  Vec3 wantedPosition() const;
  Vec3 lookPoint() const;
  Vec3 clearOfBuildings(Vec3 wanted);
  void snap();

  // The last building check: the ray's two ends, how far along a building stood (none: beyond
  // the end), and the time of the cast.
  Vec3 checkedFrom_, checkedTo_;
  float blockedAt_ = 0;
  double checkedAt_ = -1;
};

}  // namespace dv::vehicle
