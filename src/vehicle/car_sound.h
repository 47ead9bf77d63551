// CarSound: what a car sounds like from where it is: its engine's note rising with speed and
// throttle, tyres squealing as they slide (hard braking, the handbrake, sharp turns), knocks as
// hard as the hit, and the door as the driver gets in or out. Speed and turning come from the
// car's own movement, so a traffic car on its route sounds as the police car does.
#pragma once

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::vehicle {

// The engine's note and loudness at a speed (m/s, either way) and throttle (0..1).
struct EngineNote {
  float pitch, volume;
};
EngineNote engineNote(float speed, float throttle, float topSpeed);

// How loud the tyres squeal (0..1) when the car slows by `deceleration` and turns with
// `lateral` acceleration (m/s²) at `speed`, the handbrake pulled or not.
float tyreSqueal(float speed, float deceleration, float lateral, bool handbrake);

// How loud a hit of `impulse` newton seconds knocks; 0 for a touch.
float knockVolume(float impulse);

class CarSound : public SceneScript {
 public:
  SoundSource engine;
  SoundSource tyres;
  SoundSource knock;
  SoundSource door;
  float topSpeed = 40;  // m/s where the engine's note is highest

  void onBegin() override;
  void onFrame() override;
  void onHit(const Hit& hit) override;

  static void describe(Describe<CarSound>& d) {
    d.field("engine", &CarSound::engine)
        .field("tyres", &CarSound::tyres)
        .field("knock", &CarSound::knock)
        .field("door", &CarSound::door)
        .field("topSpeed", &CarSound::topSpeed);
  }

 private:
  void listenForDoor();

  Vec3 lastPosition_;
  Vec3 lastForward_;
  float lastSpeed_ = 0;
  float squeal_ = 0;        // smoothed, so one rough frame does not chirp
  EngineNote heard_{0, 0};  // the note the engine's source was last given
  bool driverIn_ = true;
};

}  // namespace dv::vehicle
