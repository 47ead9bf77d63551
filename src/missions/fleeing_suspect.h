// FleeingSuspect: the car of a fleeing-suspect callout. It drives a closed route the way a
// criminal car does and takes hits as one does (only the player's, one at a time); on the last
// it brakes to a stop. It looks ahead for the city's traffic: it pulls out round a car in its
// lane and back in once past it, and brakes where neither way is clear. What a catch is worth is
// the callout's business, not the car's.
#pragma once

#include <vector>

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/scene_script.h"

namespace dv::missions {

class FleeingSuspect : public SceneScript {
 public:
  static constexpr float kPassOffset = 4;  // m left of its lane while passing: the centre line
  static constexpr float kBraking = 25;    // m/s² with its way blocked, as traffic brakes

  std::vector<SceneObject> waypoints;  // the route
  int current = 0;                     // the point being driven to
  float hizArtis = 3;                  // acceleration, m/s²
  float maxSpeed = 18;                 // m/s
  float speed = 0;                     // m/s
  float WPradius = 3;                  // m: a point this close counts as reached
  float DonusHizi = 3;                 // turning factor, per second
  float arabaHP = 2;                   // hits left
  SceneObject Smoke;                   // shown when one hit is left
  SoundSource hitSound;                // on every hit
  float lateral = 0;                   // m left of its lane it drives at now
  bool passing = false;                // pulling out round a car, or out already
  bool blocked = false;                // neither way clear: braking

  void onFrame() override;
  void onHit(const Hit& hit) override;

  // Sends the car off along `route` from point `from`, unhurt.
  void flee(const std::vector<SceneObject>& route, int from, float hits);
  bool caught() const { return arabaHP <= 0; }
  // Public action, as on the criminal cars: the car stands still until sent off again.
  void ArabayiDurdur() { maxSpeed = speed = 0; }

  static void describe(Describe<FleeingSuspect>& d) {
    d.field("waypoints", &FleeingSuspect::waypoints)
        .field("current", &FleeingSuspect::current)
        .field("hizArtis", &FleeingSuspect::hizArtis)
        .field("maxSpeed", &FleeingSuspect::maxSpeed)
        .field("speed", &FleeingSuspect::speed)
        .field("WPradius", &FleeingSuspect::WPradius)
        .field("DonusHizi", &FleeingSuspect::DonusHizi)
        .field("arabaHP", &FleeingSuspect::arabaHP)
        .field("Smoke", &FleeingSuspect::Smoke)
        .field("hitSound", &FleeingSuspect::hitSound)
        .field("lateral", &FleeingSuspect::lateral)
        .field("passing", &FleeingSuspect::passing)
        .field("blocked", &FleeingSuspect::blocked)
        .action("ArabayiDurdur", &FleeingSuspect::ArabayiDurdur);
  }

 private:
  void lookAhead(Vec3 at, Vec3 ahead, Vec3 left);
  bool carOn(Vec3 from, Vec3 direction, float reach) const;
};

}  // namespace dv::missions
