/*
 * Raises the speed first, moves along the route by it, and keeps the returned index for the next
 * frame.
 */
#include "world/human_waypoint.h"

#include "platform/runtime.h"
#include "world/route_mover.h"

namespace dv::world {

void HumanWaypoint::onFrame() {
  float dt = Time::delta();
  speed = accelerate(speed, maxSpeed, hizArtis, dt);
  current = followRoute(object(), waypoints, current, speed, {WPradius, DonusHizi}, dt);
}

DV_SCRIPT(HumanWaypoint);

}  // namespace dv::world
