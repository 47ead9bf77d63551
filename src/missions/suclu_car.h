// SucluCar: a criminal car of the mission ladder. It spins its wheels, flees faster once the
// police car comes close, and its last hit plays a two-second busted scene in slow motion through
// a second camera; then it drives on, wheels still. It pays and unlocks nothing.
#pragma once

#include <array>
#include <vector>

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::missions {

class SucluCar : public SceneScript {
 public:
  std::vector<SceneObject> waypoints;  // the circuit
  int current = 0;                     // the point being driven to
  float hizArtis = 2;                  // acceleration, m/s²
  float maxSpeed = 20;                 // m/s
  float speed = 0;                     // m/s
  float WPradius = 3;                  // m: a point this close counts as reached
  float DonusHizi = 3;                 // turning factor, per second
  bool tekerYeni = false;              // the wheels have stopped spinning
  std::array<SceneObject, 4> teker{};  // the wheels
  float maxKacOlsun = 0;               // m/s, top speed once the police car came close
  float hizArtisKacOlsun = 0;          // m/s², acceleration once the police car came close
  float arabaHP = 1;                   // hits left
  SceneObject arrow;                   // hidden when busted
  ParticleEffect smoke;                // played when busted
  SceneObject cam1;                    // the play camera
  SceneObject cam2;                    // the busted scene's camera
  SceneObject canvasUI;
  SceneObject busted;  // the busted overlay

  void onFrame() override;
  void onZoneEnter(SceneObject other) override;
  void onHit(const Hit& hit) override;

  // True once the car's busted scene has begun (hits past it, or a hit count that skips 0, do not
  // count).
  bool isBusted() const { return bustedSceneBegun_; }

  static void describe(Describe<SucluCar>& d) {
    d.field("waypoints", &SucluCar::waypoints)
        .field("current", &SucluCar::current)
        .field("hizArtis", &SucluCar::hizArtis)
        .field("maxSpeed", &SucluCar::maxSpeed)
        .field("speed", &SucluCar::speed)
        .field("WPradius", &SucluCar::WPradius)
        .field("DonusHizi", &SucluCar::DonusHizi)
        .field("tekerYeni", &SucluCar::tekerYeni)
        .family("teker", &SucluCar::teker)
        .field("maxKacOlsun", &SucluCar::maxKacOlsun)
        .field("hizArtisKacOlsun", &SucluCar::hizArtisKacOlsun)
        .field("arabaHP", &SucluCar::arabaHP)
        .field("arrow", &SucluCar::arrow)
        .field("smoke", &SucluCar::smoke)
        .field("cam1", &SucluCar::cam1)
        .field("cam2", &SucluCar::cam2)
        .field("canvasUI", &SucluCar::canvasUI)
        .field("busted", &SucluCar::busted);
  }

 private:
  void spinWheels();
  TimedRoutine Example();
  bool bustedSceneBegun_ = false;
};

}  // namespace dv::missions
