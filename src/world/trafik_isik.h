// TrafikIsik: a traffic light that starts on red (see TrafficLight for the cycle).
#pragma once

#include "world/traffic_light.h"

namespace dv::world {

class TrafikIsik : public TrafficLight {
 public:
  SceneObject TrafikGec;  // nothing reads it

  TrafikIsik() : TrafficLight(Lamp::Red) {}

  static void describe(Describe<TrafikIsik>& d) {
    describeLamps(d);
    d.field("TrafikGec", &TrafikIsik::TrafikGec);
  }
};

// TrafikIsik2: the counterpart that starts on green, half a cycle apart.
class TrafikIsik2 : public TrafficLight {
 public:
  TrafikIsik2() : TrafficLight(Lamp::Green) {}

  static void describe(Describe<TrafikIsik2>& d) { describeLamps(d); }
};

}  // namespace dv::world
