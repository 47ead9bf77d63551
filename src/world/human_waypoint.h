// HumanWaypoint: a pedestrian walking a closed route on the pavements for ever, speeding up to
// its walking pace and never stopping; its "Human" collider is what makes traffic halt.
#pragma once

#include <vector>

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::world {

class HumanWaypoint : public SceneScript {
 public:
  std::vector<SceneObject> waypoints;
  int current = 0;
  float hizArtis = 2;     // m/s²
  float maxSpeed = 20;    // m/s
  float speed = 0;        // m/s
  float WPradius = 0.1f;  // m
  float DonusHizi = 3;    // turning factor per second

  void onFrame() override;

  static void describe(Describe<HumanWaypoint>& d) {
    d.field("waypoints", &HumanWaypoint::waypoints)
        .field("current", &HumanWaypoint::current)
        .field("hizArtis", &HumanWaypoint::hizArtis)
        .field("maxSpeed", &HumanWaypoint::maxSpeed)
        .field("speed", &HumanWaypoint::speed)
        .field("WPradius", &HumanWaypoint::WPradius)
        .field("DonusHizi", &HumanWaypoint::DonusHizi);
  }
};

}  // namespace dv::world
