// SirenYield: traffic makes way for the police car's siren. While either siren sounds and the
// police car comes closer from behind, a traffic car ahead of it going the same way, within
// 60 m, halts through its own stop request (the braking it does for a stop zone), so the police
// car can pass in the other lane; it drives on once the police car is 10 m past it, the siren
// stops, or 20 s have gone, whichever comes first. A car in a junction halts only once it has
// left it. The cars' routes, speeds and top speeds are never written.
#pragma once

#include <vector>

#include "platform/fields.h"
#include "platform/scene_script.h"
#include "vehicle/arac_genel.h"

namespace dv::world {

class SirenYield : public SceneScript {
 public:
  static constexpr float kReach = 60;         // m ahead of the police car
  static constexpr float kRoadHalfWidth = 10;  // m either side of the police car's line: its road
  static constexpr float kPassedBy = 10;      // m past the car, when it drives on
  static constexpr float kLongest = 20;       // s of scaled time a car makes way at most
  static constexpr float kSameWay = 0.7f;     // cosine of the widest angle between headings
  static constexpr float kClosing = 0.5f;     // m/s the gap must shrink by

  std::vector<SceneObject> cars;          // the traffic cars, each with its Waypoints
  ScriptRef<vehicle::AracGenel> sirens;   // the equipment whose two siren flags count
  std::vector<float> roadsX, roadsZ;      // m, the roads' centre lines, where junctions lie
  float junctionHalfWidth = 8;            // m from a junction's centre to its edge

  void onBegin() override;
  void onFrame() override;

  static void describe(Describe<SirenYield>& d) {
    d.field("cars", &SirenYield::cars)
        .field("sirens", &SirenYield::sirens)
        .field("roadsX", &SirenYield::roadsX)
        .field("roadsZ", &SirenYield::roadsZ)
        .field("junctionHalfWidth", &SirenYield::junctionHalfWidth);
  }

 private:
  struct Yield {
    bool halting = false;
    bool spent = false;  // made way for this approach already: not again until it ends
    double since = 0;
    float gap = 0;  // m, the police car behind it at the last frame; 0 when not behind
  };
  bool sirenOn() const;
  bool inJunction(Vec3 p) const;
  void follow(SceneObject car, Yield& y, bool siren, Vec3 police);
  void start(SceneObject car, Yield& y);
  void stop(SceneObject car, Yield& y);

  SceneObject police_;
  std::vector<Yield> yields_;
};

}  // namespace dv::world
